#pragma once
// The account menu's pages and its keyboard: which row is lit, where the
// arrows move it, and what Return and Escape do.

#include <optional>

namespace vellora {

class AccountMenuKeys {
 public:
  enum class Page { account, usage, help };
  enum class Key { up, down, enter, escape };
  // What a key asks the menu to do.
  enum class Outcome {
    ignored,   // not handled: the key passes on
    moved,     // the lit row changed
    activate,  // run row `activatedRow()`; the view then calls `ran` as for a click
    back,      // back to the account page
    dismiss,   // close the menu
  };
  static constexpr int rows = 5;

  [[nodiscard]] Page page() const { return page_; }
  [[nodiscard]] std::optional<int> selected() const { return selected_; }

  // Applies a key. For `activate`, the row to run is `activatedRow()`.
  Outcome press(Key key);
  [[nodiscard]] std::optional<int> activatedRow() const { return activated_; }

  // The pointer: entering a row lights it (rows outside 0 to 4 are ignored);
  // leaving clears the light only when it is still that row's.
  void pointerEntered(int row);
  void pointerLeft(int row);
  // A row ran (by click or Return): rows 1 and 2 open their page.
  void ran(int row);
  void showAccountPage();

 private:
  Page page_ = Page::account;
  std::optional<int> selected_;
  std::optional<int> activated_;
};

}  // namespace vellora
