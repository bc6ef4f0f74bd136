/*
 * Keeps the menu's page, its lit row and the row Return chose. On a sub-page only Escape is
 * handled, and it returns to the account page. On the account page the arrows cycle through the
 * five rows, and Return hands the lit row to the view.
 */
#include "presentation/account_menu_keys.h"

namespace vellora {

AccountMenuKeys::Outcome AccountMenuKeys::press(Key key) {
  // Cleared on every key, so activatedRow only reports a row when this same key returns activate.
  activated_.reset();
  if (page_ != Page::account) {
    if (key != Key::escape) return Outcome::ignored;
    showAccountPage();
    return Outcome::back;
  }
  switch (key) {
    case Key::escape:
      return Outcome::dismiss;
    case Key::down:
      // Wraps around: down from row 4 gives 0, and with nothing lit it starts at 0.
      selected_ = selected_ ? (*selected_ + 1) % rows : 0;
      return Outcome::moved;
    case Key::up:
      // Adding rows before subtracting keeps the value non-negative, so up from row 0 gives 4, not
      // -1; with nothing lit it starts at 4.
      selected_ = selected_ ? (*selected_ + rows - 1) % rows : rows - 1;
      return Outcome::moved;
    case Key::enter:
      if (!selected_) return Outcome::ignored;
      // The view runs the row as a click would, and a click calls `ran`;
      // the page changes there, not here.
      activated_ = selected_;
      selected_.reset();
      return Outcome::activate;
  }
  return Outcome::ignored;
}

void AccountMenuKeys::pointerEntered(int row) {
  if (row >= 0 && row < rows) selected_ = row;
}

void AccountMenuKeys::pointerLeft(int row) {
  if (selected_ == row) selected_.reset();
}

void AccountMenuKeys::ran(int row) {
  selected_.reset();
  if (row == 1) page_ = Page::usage;
  if (row == 2) page_ = Page::help;
}

void AccountMenuKeys::showAccountPage() {
  page_ = Page::account;
  selected_.reset();
}

}  // namespace vellora
