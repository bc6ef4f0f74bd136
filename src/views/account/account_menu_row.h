#pragma once
// A row of the account menu: an icon, a title, and on the right a hint (a
// shortcut) or a chevron for rows that open a page.

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <functional>
#include <optional>
#include <string>

#include "views/icons.h"

namespace vellora {

class AccountMenuRow : public Gtk::Box {
 public:
  AccountMenuRow(Icon icon, const std::string& title, const std::optional<std::string>& hint,
                 bool disclosure);
  void setLit(bool lit);
  // A click on the row.
  std::function<void()> onClick;
  // The pointer entering (true) or leaving (false) the row.
  std::function<void(bool)> onHover;

 private:
  Gtk::Image icon_;
  Gtk::Label title_;
  Gtk::Label hint_;
  Gtk::Image chevron_;
};

}  // namespace vellora
