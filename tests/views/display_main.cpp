// The entry point of tests that drive real widgets: a display (Xvfb in the
// test run), the toolkit, its style library and our icons.

#include <adwaita.h>
#include <gtest/gtest.h>
#include <gtkmm/init.h>

#include "views/icon_resources.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  g_set_prgname("vellora");
  gtk_init();
  Gtk::init_gtkmm_internals();
  adw_init();
  vellora::installIcons();
  // Changes jump to their end, as on a desktop with animations turned off;
  // what animates is tested apart.
  g_object_set(gtk_settings_get_default(), "gtk-enable-animations", FALSE, nullptr);
  return RUN_ALL_TESTS();
}
