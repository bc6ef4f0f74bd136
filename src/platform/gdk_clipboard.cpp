/*
 * Puts text on the default display's clipboard, or does nothing when no display exists.
 */
#include "platform/gdk_clipboard.h"

#include <gdk/gdk.h>

#include <string>

namespace vellora {

void GdkClipboard::setText(std::string_view text) {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) return;
  // A string_view need not end in a NUL; the copy supplies one.
  const std::string copy(text);
  gdk_clipboard_set_text(gdk_display_get_clipboard(display), copy.c_str());
}

}  // namespace vellora
