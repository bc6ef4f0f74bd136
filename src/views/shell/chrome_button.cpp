/*
 * Sets up a chrome icon button and its help text. The tooltip shows the full help, while the
 * accessible label gets spokenName() of it.
 */
#include "views/shell/chrome_button.h"

#include "views/accessible.h"

namespace vellora {

// Cuts the help at its first " (". When there is none, find gives npos and substr keeps the whole
// string.
std::string spokenName(const std::string& help) { return help.substr(0, help.find(" (")); }

ChromeButton::ChromeButton(Icon icon, const std::string& help) {
  set_icon_name(iconName(icon));
  set_has_frame(false);
  set_valign(Gtk::Align::CENTER);
  add_css_class("chrome-button");
  setHelp(help);
}

void ChromeButton::setHelp(const std::string& help) {
  setTooltip(*this, help);
  setAccessibleLabel(*this, spokenName(help));
}

}  // namespace vellora
