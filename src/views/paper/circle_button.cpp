/*
 * Sets up a frameless round button and lets its symbol, tooltip and spoken name be changed later
 * through setLook. The constructor uses setLook for its first look.
 */
#include "views/paper/circle_button.h"

#include "views/accessible.h"
#include "views/shell/chrome_button.h"

namespace vellora {

CircleButton::CircleButton(Icon icon, const std::string& help) {
  set_has_frame(false);
  set_focus_on_click(false);
  add_css_class("paper-circle");
  setLook(icon, help);
}

void CircleButton::setLook(Icon icon, const std::string& help) {
  if (get_icon_name() != iconName(icon)) set_icon_name(iconName(icon));
  setTooltip(*this, help);
  setAccessibleLabel(*this, spokenName(help));
}

}  // namespace vellora
