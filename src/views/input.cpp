/*
 * Attaches shared input handlers to a widget: a click gesture limited to the secondary button that
 * passes the press position on, and a key controller that calls back for the Menu key or
 * Shift+F10. It also provides a test for the three Enter keysyms.
 */
#include "views/input.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

namespace vellora {

void onSecondaryClick(Gtk::Widget& widget, std::function<void(double x, double y)> menuAt) {
  auto secondary = Gtk::GestureClick::create();
  secondary->set_button(GDK_BUTTON_SECONDARY);
  secondary->signal_pressed().connect(
      [menuAt = std::move(menuAt)](int, double x, double y) { menuAt(x, y); });
  widget.add_controller(secondary);
}

void onMenuKey(Gtk::Widget& widget, std::function<void()> open) {
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [open = std::move(open)](guint key, guint, Gdk::ModifierType state) {
        // Only Shift, Ctrl and Alt are kept, so lock modifiers such as Caps Lock do not spoil
        // Shift+F10, while Ctrl+Shift+F10 does not match.
        const auto mods = state & (Gdk::ModifierType::SHIFT_MASK | Gdk::ModifierType::CONTROL_MASK |
                                   Gdk::ModifierType::ALT_MASK);
        if (key == GDK_KEY_Menu || (key == GDK_KEY_F10 && mods == Gdk::ModifierType::SHIFT_MASK)) {
          open();
          // Returning true claims the key so it goes no further.
          return true;
        }
        return false;
      },
      false);
  widget.add_controller(keys);
}

bool isEnterKey(guint key) {
  return key == GDK_KEY_Return || key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter;
}

}  // namespace vellora
