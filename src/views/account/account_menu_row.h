#pragma once
// A row of the account menu: an icon, a title, and on the right a hint (a
// shortcut) or a chevron for rows that open a page. The row with the keyboard
// is the lit one, and the pointer over a row gives it the keyboard, so the
// pointer and the arrows share one light; the pointer leaving the lit row
// calls `onPointerLeft`, whose owner puts the keyboard back on the menu.

#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listboxrow.h>

#include <functional>
#include <optional>
#include <string>

#include "views/icons.h"

namespace vellora {

class AccountMenuRow : public Gtk::ListBoxRow {
 public:
  AccountMenuRow(Icon icon, const std::string& title, const std::optional<std::string>& hint,
                 bool disclosure);
  std::function<void()> onPointerLeft;

 private:
  Gtk::Box content_;
  Gtk::Image icon_;
  Gtk::Label title_;
  Gtk::Label hint_;
  Gtk::Image chevron_;
};

}  // namespace vellora
