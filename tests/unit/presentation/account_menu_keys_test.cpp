/*
 * Tests AccountMenuKeys, the keyboard model of a five-row account menu with an account page and
 * two sub-pages. Arrow presses move a lit row that wraps around and starts from the row under the
 * pointer. Return on a lit row reports activate and records the row, but the page changes only
 * when ran is called with that row. On a sub-page, arrows and Return are ignored and Escape goes
 * back. On the first page, Escape dismisses.
 */
#include "presentation/account_menu_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace vellora {
namespace {

using Keys = AccountMenuKeys;
using Key = Keys::Key;
using Outcome = Keys::Outcome;
using Page = Keys::Page;

// The rows lit after each press, from a fresh menu.
std::vector<int> litAfter(Keys& keys, Key key, int presses) {
  // Each press must report moved. A press that leaves nothing lit is recorded as -1.
  std::vector<int> lit;
  for (int i = 0; i < presses; ++i) {
    EXPECT_EQ(keys.press(key), Outcome::moved);
    lit.push_back(keys.selected().value_or(-1));
  }
  return lit;
}

TEST(AccountMenuKeys, ArrowsWrapAroundTheFiveRows) {
  Keys down;
  EXPECT_EQ(down.selected(), std::nullopt);
  // With nothing lit, down lights row 0 first, and the sixth press wraps from 4 to 0. Up starts at
  // row 4.
  EXPECT_EQ(litAfter(down, Key::down, 6), (std::vector<int>{0, 1, 2, 3, 4, 0}));
  Keys up;
  EXPECT_EQ(litAfter(up, Key::up, 6), (std::vector<int>{4, 3, 2, 1, 0, 4}));
}

TEST(AccountMenuKeys, ArrowsMoveOnFromTheRowUnderThePointer) {
  Keys keys;
  keys.pointerEntered(2);
  EXPECT_EQ(keys.selected(), 2);
  EXPECT_EQ(keys.press(Key::down), Outcome::moved);
  EXPECT_EQ(keys.selected(), 3);
  keys.pointerEntered(0);
  // Up from row 0 wraps to row 4.
  EXPECT_EQ(keys.press(Key::up), Outcome::moved);
  EXPECT_EQ(keys.selected(), 4);
}

TEST(AccountMenuKeys, LeavingARowClearsOnlyItsOwnLight) {
  Keys keys;
  keys.pointerEntered(1);
  keys.pointerEntered(3);  // moved on before row 1 reported leaving
  // Row 1's late leave must not clear row 3, which is the one lit now.
  keys.pointerLeft(1);
  EXPECT_EQ(keys.selected(), 3);
  keys.pointerLeft(3);
  EXPECT_EQ(keys.selected(), std::nullopt);

  keys.pointerEntered(7);  // no such row
  EXPECT_EQ(keys.selected(), std::nullopt);
  // An out-of-range row lights nothing, so down starts from row 0.
  EXPECT_EQ(keys.press(Key::down), Outcome::moved);
  EXPECT_EQ(keys.selected(), 0);
}

TEST(AccountMenuKeys, ReturnRunsTheLitRow) {
  Keys keys;
  EXPECT_EQ(keys.press(Key::enter), Outcome::ignored) << "nothing lit";
  EXPECT_EQ(keys.activatedRow(), std::nullopt);

  keys.pointerEntered(1);
  EXPECT_EQ(keys.press(Key::enter), Outcome::activate);
  EXPECT_EQ(keys.activatedRow(), 1);
  // Activating clears the light.
  EXPECT_EQ(keys.selected(), std::nullopt);
  EXPECT_EQ(keys.page(), Page::account) << "the page changes when the row runs";
  keys.ran(*keys.activatedRow());
  EXPECT_EQ(keys.page(), Page::usage);

  EXPECT_EQ(keys.press(Key::escape), Outcome::back);
  EXPECT_EQ(keys.activatedRow(), std::nullopt) << "no stale row after another key";
}

TEST(AccountMenuKeys, RowsOneAndTwoOpenTheirPages) {
  struct Case {
    int row;
    Page page;
  };
  for (const auto& c : {Case{0, Page::account}, Case{1, Page::usage}, Case{2, Page::help},
                        Case{3, Page::account}, Case{4, Page::account}}) {
    Keys keys;
    keys.pointerEntered(c.row);
    keys.ran(c.row);
    EXPECT_EQ(keys.page(), c.page) << "row " << c.row;
    EXPECT_EQ(keys.selected(), std::nullopt) << "row " << c.row;
  }
}

TEST(AccountMenuKeys, EscapeGoesBackFromASubPageAndClosesFromTheFirst) {
  for (const int row : {1, 2}) {
    Keys keys;
    // Calling ran directly opens the page, with no Return or light needed first.
    keys.ran(row);
    keys.pointerEntered(3);
    for (const Key key : {Key::up, Key::down, Key::enter}) {
      EXPECT_EQ(keys.press(key), Outcome::ignored) << "row " << row;
    }
    EXPECT_EQ(keys.selected(), 3) << "ignored keys move nothing";
    EXPECT_EQ(keys.press(Key::escape), Outcome::back);
    EXPECT_EQ(keys.page(), Page::account);
    EXPECT_EQ(keys.selected(), std::nullopt);
    EXPECT_EQ(keys.press(Key::escape), Outcome::dismiss);
    EXPECT_EQ(keys.page(), Page::account);
  }
}

TEST(AccountMenuKeys, ShowingTheAccountPageStartsUnlit) {
  Keys keys;
  keys.ran(2);
  keys.pointerEntered(4);
  // showAccountPage returns from help to the account page and drops the pointer's light.
  keys.showAccountPage();
  EXPECT_EQ(keys.page(), Page::account);
  EXPECT_EQ(keys.selected(), std::nullopt);
  EXPECT_EQ(keys.press(Key::down), Outcome::moved);
  EXPECT_EQ(keys.selected(), 0);
}

}  // namespace
}  // namespace vellora
