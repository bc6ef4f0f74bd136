#pragma once
// The round button on the card's picture: a white symbol on a dark disc of
// 22 × 22, which is also what takes the click.

#include <gtkmm/button.h>

#include <string>

#include "views/icons.h"

namespace vellora {

class CircleButton : public Gtk::Button {
 public:
  CircleButton(Icon icon, const std::string& help);
  void setLook(Icon icon, const std::string& help);
};

}  // namespace vellora
