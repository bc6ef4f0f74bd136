#include "platform/gio_desktop.h"

#include <gio/gio.h>

#include <string>

#include "core/log.h"

namespace vellora {

void GioDesktop::open(const Url& url) {
  GError* error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.text().c_str(), nullptr, &error)) {
    // The address may carry private data; name only its scheme.
    log::web("couldn't open a " + url.scheme() + " link: " + error->message);
    g_error_free(error);
  }
}

}  // namespace vellora
