#pragma once
// The action row at the top of a panel ("New lesson", "New course") and in
// the usage footer: an icon, a title, the whole row a button.

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

#include "views/icons.h"

namespace vellora {

class PanelRow : public Gtk::Button {
 public:
  PanelRow(Icon icon, const std::string& title);

 private:
  Gtk::Box content_;
  Gtk::Image icon_;
  Gtk::Label title_;
};

}  // namespace vellora
