#include "views/input.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/gestureclick.h>

namespace vellora {

void onSecondaryClick(Gtk::Widget& widget, std::function<void(double x, double y)> menuAt) {
  auto secondary = Gtk::GestureClick::create();
  secondary->set_button(GDK_BUTTON_SECONDARY);
  secondary->signal_pressed().connect(
      [menuAt = std::move(menuAt)](int, double x, double y) { menuAt(x, y); });
  widget.add_controller(secondary);
}

bool isEnterKey(guint key) {
  return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

}  // namespace vellora
