/*
 * Makes a frameless, centred icon button. setHelp puts the full help text in the tooltip and gives
 * the accessible label spokenName of it. setSelected toggles the "selected" CSS class.
 */
#include "views/panels/rail_button.h"

#include "views/accessible.h"
#include "views/shell/chrome_button.h"

namespace vellora {

RailButton::RailButton(Icon icon, const std::string& help) {
  set_icon_name(iconName(icon));
  set_has_frame(false);
  set_halign(Gtk::Align::CENTER);
  add_css_class("rail-button");
  setHelp(help);
}

void RailButton::setSelected(bool selected) {
  if (selected) {
    add_css_class("selected");
  } else {
    remove_css_class("selected");
  }
}

void RailButton::setHelp(const std::string& help) {
  setTooltip(*this, help);
  setAccessibleLabel(*this, spokenName(help));
}

}  // namespace vellora
