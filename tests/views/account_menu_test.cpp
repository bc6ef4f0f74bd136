// The account menu with real widgets: the keyboard, its pages, what its rows
// do, and how it closes.

#include "views/shell_fixture.h"
#include "views/widget_probe.h"

namespace vellora::testing {
namespace {

using Page = AccountMenu::Page;

// Each test starts from a signed-in workspace with the menu already opened on its account page, so
// the tests only drive keys and rows from there.
class AccountMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // The whitespace-only name makes the header fall back to the e-mail, and 7 used against a
    // limit of 5 is expected to read "0 of 5 lessons left" on the usage page rather than a
    // negative count.
    auto state = snapshotJson({{"a", true}}, "a");
    state["user"] = {{"name", "  "}, {"email", "ada@example.com"}};
    state["usage"] = {{"used", 7}, {"limit", 5}};
    f.model->apply(WorkspaceState::decode(state).value());
    // The path is set to the app before the menu opens, so a later path change is what
    // ItClosesWhenTheStudentTurnsElsewhere sees closing it.
    f.model->pathChanged("/app");
    settle();
    open();
  }
  // Opening goes through the model's flag and a settle, and hands back the menu, so a test can
  // write open().activate(n) after a row has closed it.
  AccountMenu& open() {
    f.model->accountMenuOpen.set(true);
    settle();
    EXPECT_TRUE(menu().get_visible());
    return menu();
  }
  AccountMenu& menu() { return window->accountMenu(); }
  // The result says whether the menu handled the key; false means the key was left to the widgets
  // of the page shown.
  bool key(guint keyval) { return press(menu(), keyval); }
};

// There are five rows: six Downs light 0 to 4 and then wrap to 0. After reopening with nothing
// lit, Up starts from the last row, 4.
TEST_F(AccountMenuTest, TheArrowsLightRowsAndWrap) {
  EXPECT_TRUE(menu().body().has_focus()) << "the keyboard works at once";
  EXPECT_EQ(menu().lit(), std::nullopt);
  std::vector<int> lit;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(key(GDK_KEY_Down));
    lit.push_back(menu().lit().value_or(-1));
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_TRUE(menu().row(0).has_focus()) << "the lit row has the keyboard";
  f.model->accountMenuOpen.set(false);
  settle();
  EXPECT_FALSE(menu().get_visible());
  open();
  EXPECT_EQ(menu().lit(), std::nullopt) << "every opening starts afresh";
  EXPECT_TRUE(key(GDK_KEY_Up));
  EXPECT_EQ(menu().lit(), 4);
}

TEST_F(AccountMenuTest, ReturnRunsTheLitRowAndEscapeGoesBackThenCloses) {
  key(GDK_KEY_Down);
  key(GDK_KEY_Down);
  gtk_widget_activate(GTK_WIDGET(menu().row(1).gobj()));  // Return on the lit row
  EXPECT_EQ(menu().page(), Page::usage);
  EXPECT_EQ(menu().lit(), std::nullopt);
  EXPECT_EQ(menu().usageTitle().get_text(), "0 of 5 lessons left");
  for (auto arrow : {GDK_KEY_Up, GDK_KEY_Down}) EXPECT_FALSE(key(arrow)) << "the page's own";
  EXPECT_TRUE(key(GDK_KEY_Escape));
  EXPECT_EQ(menu().page(), Page::account);
  EXPECT_TRUE(*f.model->accountMenuOpen) << "Escape on a page goes back, not away";
  EXPECT_TRUE(key(GDK_KEY_Escape));
  EXPECT_FALSE(*f.model->accountMenuOpen);
  EXPECT_FALSE(menu().get_visible());
  EXPECT_EQ(f.web->calls.back().kind, "focus") << "the page gets the keyboard back";
}

TEST_F(AccountMenuTest, RowsDoWhatTheySay) {
  // Row 3 opens the settings path and closes the menu, row 4 sends signOut, and row 2 switches to
  // the help page. The menu is opened again before each of the next rows.
  menu().activate(3);
  EXPECT_FALSE(*f.model->accountMenuOpen);
  EXPECT_EQ(f.web->calls.back().kind, "open");
  EXPECT_EQ(f.web->calls.back().detail, "/settings");

  open().activate(4);
  EXPECT_EQ(sent().back(), nlohmann::json({{"cmd", "signOut"}}).dump());

  open().activate(2);
  EXPECT_EQ(menu().page(), Page::help);
  auto* keys = findByClass(menu(), "shortcut-keys");
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(keys)->get_text(), "Ctrl+N") << "from the shortcut table";
}

TEST_F(AccountMenuTest, AClickOutsideClosesItAndThePageGetsTheKeyboard) {
  menu().popdown();  // what the popover does with a click outside it
  settle();
  // Popping down alone is expected to clear the model's flag and the rail button's selected look.
  EXPECT_FALSE(*f.model->accountMenuOpen);
  EXPECT_FALSE(window->rail().accountButton().has_css_class("selected"));
  EXPECT_EQ(f.web->calls.back().kind, "focus");
  open();
  EXPECT_EQ(menu().page(), Page::account);
}

TEST_F(AccountMenuTest, ItClosesWhenTheStudentTurnsElsewhere) {
  f.model->pathChanged("/app/lesson/2");
  settle();
  EXPECT_FALSE(*f.model->accountMenuOpen);
  EXPECT_FALSE(menu().get_visible());
}

TEST_F(AccountMenuTest, TheHeaderNamesTheAccount) {
  auto* name = dynamic_cast<Gtk::Label*>(findByClass(menu(), "account-name"));
  auto* detail = dynamic_cast<Gtk::Label*>(findByClass(menu(), "account-detail"));
  EXPECT_EQ(name->get_text(), "ada@example.com") << "a blank name falls back to the e-mail";
  EXPECT_EQ(detail->get_text(), "ada@example.com");
  EXPECT_EQ(window->rail().accountButton().avatar().initials(), "A");
  EXPECT_TRUE(window->rail().accountButton().has_css_class("selected"));
  // The call returns null when the button's expanded state is TRUE, and otherwise a message
  // string, which is printed on failure and must be freed.
  char* expanded = gtk_test_accessible_check_state(
      GTK_ACCESSIBLE(window->rail().accountButton().gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, TRUE);
  EXPECT_EQ(expanded, nullptr) << expanded;
  g_free(expanded);
}

}  // namespace
}  // namespace vellora::testing
