// The account menu with real widgets: the keyboard, its pages, what its rows
// do, and how it closes.

#include "views/shell_fixture.h"
#include "views/widget_probe.h"

namespace vellora::testing {
namespace {

using Key = AccountMenuKeys::Key;
using Page = AccountMenuKeys::Page;

class AccountMenuTest : public ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    auto state = snapshotJson({{"a", true}}, "a");
    state["user"] = {{"name", "  "}, {"email", "ada@example.com"}};
    state["usage"] = {{"used", 7}, {"limit", 5}};
    f.model->apply(WorkspaceState::decode(state).value());
    f.model->pathChanged("/app");
    open();
  }
  AccountMenu& open() {
    f.model->accountMenuOpen.set(true);
    settle();
    EXPECT_NE(window->accountMenu(), nullptr);
    return *window->accountMenu();
  }
  AccountMenu& menu() { return *window->accountMenu(); }
};

TEST_F(AccountMenuTest, TheArrowsLightRowsAndWrap) {
  EXPECT_TRUE(menu().has_focus()) << "the keyboard works at once";
  EXPECT_EQ(menu().lit(), std::nullopt);
  std::vector<int> lit;
  for (int i = 0; i < 6; ++i) {
    EXPECT_TRUE(menu().press(Key::down));
    lit.push_back(*menu().lit());
  }
  EXPECT_EQ(lit, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  EXPECT_TRUE(menu().row(0).has_css_class("lit"));
  f.model->accountMenuOpen.set(false);
  settle();
  open();
  EXPECT_EQ(menu().lit(), std::nullopt) << "every opening starts afresh";
  EXPECT_TRUE(menu().press(Key::up));
  EXPECT_EQ(menu().lit(), 4);
}

TEST_F(AccountMenuTest, ReturnRunsTheLitRowAndEscapeGoesBackThenCloses) {
  EXPECT_FALSE(menu().press(Key::enter)) << "nothing lit: the key passes on";
  menu().press(Key::down);
  menu().press(Key::down);
  EXPECT_TRUE(menu().press(Key::enter));
  EXPECT_EQ(menu().page(), Page::usage);
  EXPECT_EQ(menu().lit(), std::nullopt);
  EXPECT_EQ(menu().usageTitle().get_text(), "0 of 5 lessons left");
  for (auto key : {Key::up, Key::down, Key::enter}) EXPECT_FALSE(menu().press(key));
  EXPECT_TRUE(menu().press(Key::escape));
  EXPECT_EQ(menu().page(), Page::account);
  EXPECT_TRUE(*f.model->accountMenuOpen) << "Escape on a page goes back, not away";
  EXPECT_TRUE(menu().press(Key::escape));
  EXPECT_FALSE(*f.model->accountMenuOpen);
  EXPECT_EQ(f.web->calls.back().kind, "focus");
}

TEST_F(AccountMenuTest, RowsDoWhatTheySay) {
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

TEST_F(AccountMenuTest, TheHeaderNamesTheAccount) {
  auto* name = dynamic_cast<Gtk::Label*>(findByClass(menu(), "account-name"));
  auto* detail = dynamic_cast<Gtk::Label*>(findByClass(menu(), "account-detail"));
  EXPECT_EQ(name->get_text(), "ada@example.com") << "a blank name falls back to the e-mail";
  EXPECT_EQ(detail->get_text(), "ada@example.com");
  EXPECT_EQ(window->rail().accountButton().avatar().initials(), "A");
  EXPECT_TRUE(window->rail().accountButton().has_css_class("selected"));
  char* expanded = gtk_test_accessible_check_state(
      GTK_ACCESSIBLE(window->rail().accountButton().gobj()), GTK_ACCESSIBLE_STATE_EXPANDED, TRUE);
  EXPECT_EQ(expanded, nullptr) << expanded;
  g_free(expanded);
}

}  // namespace
}  // namespace vellora::testing
