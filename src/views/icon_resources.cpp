#include "views/icon_resources.h"

#include <gtk/gtk.h>

extern "C" void vellora_icons_register_resource(void);

namespace vellora {

void installIcons() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  vellora_icons_register_resource();
  // An application named app.vellora.Vellora finds these by itself; tests
  // and tools without one need the folder named.
  gtk_icon_theme_add_resource_path(gtk_icon_theme_get_for_display(gdk_display_get_default()),
                                   "/app/vellora/Vellora/icons");
}

}  // namespace vellora
