#pragma once
// The square icon button of the chrome: 28 × 28, a hover fill, dimmed while
// pressed. Its tooltip names the shortcut; assistive technologies read the
// name without it.

#include <gtkmm/button.h>

#include <string>

#include "views/icons.h"

namespace vellora {

class ChromeButton : public Gtk::Button {
 public:
  ChromeButton(Icon icon, const std::string& help);
  void setHelp(const std::string& help);
};

// "New paper (Ctrl+T)" is read out as "New paper".
std::string spokenName(const std::string& help);

}  // namespace vellora
