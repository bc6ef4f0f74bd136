#pragma once
// A square icon button of the rail: 36 × 36, filled while its panel is open.
// Its tooltip names the shortcut; assistive technologies read the name
// without it.

#include <gtkmm/button.h>

#include <string>

#include "views/icons.h"

namespace vellora {

class RailButton : public Gtk::Button {
 public:
  RailButton(Icon icon, const std::string& help);
  void setSelected(bool selected);
  void setHelp(const std::string& help);
};

}  // namespace vellora
