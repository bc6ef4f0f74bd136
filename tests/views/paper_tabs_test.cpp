// The paper tabs in the real title bar: what a click, a key, the close button
// and the context menu send to the page, and that snapshots update tabs in
// place.

#include <adwaita.h>
#include <gtkmm/adjustment.h>

#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/shell_fixture.h"
#include "views/widget_probe.h"
#include "views/x11_pointer.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

// Fixture for the paper tabs that live in the window's real title bar, with helpers to find a tab
// by paper id and read the last command sent to the page.
class PaperTabsTest : public ShellFixture {
 protected:
  PaperTabs& tabs() { return window->titleBar().paperTabs(); }
  // Looks the tab up by paper id; when no tab has that id the failure is recorded with the id in
  // its message.
  PaperTab& tab(const std::string& id) {
    auto* found = tabs().tab(id);
    EXPECT_NE(found, nullptr) << id;
    return *found;
  }
  // Gives the most recent command sent to the page, or an empty string when nothing was sent, so
  // an expectation fails on a text mismatch rather than reading from an empty list.
  std::string last() { return sent().empty() ? "" : sent().back(); }
};

// Turns an expected command into the same text form that sent() records; nlohmann::json objects
// keep their keys sorted, so {"cmd", "id"} always dumps with "cmd" first.
std::string event(const json& value) { return value.dump(); }

TEST_F(PaperTabsTest, ClicksKeysCloseButtonAndMenuSendTheirCommands) {
  // Two papers, a and b, with b active; a is the blank kind, as the closing test below shows by
  // flipping that flag.
  f.model->apply(snapshot({{"a", true}, {"b", false}}, "b"));
  ASSERT_TRUE(click(tab("a")));
  EXPECT_EQ(last(), event({{"cmd", "activatePaper"}, {"id", "a"}}));
  ASSERT_TRUE(click(tab("b")));
  EXPECT_EQ(last(), event({{"cmd", "activatePaper"}, {"id", "b"}})) << "also when already active";
  // Return on the tab works like a click, sending activatePaper for the tab that had the key.
  ASSERT_TRUE(press(tab("a"), GDK_KEY_Return));
  EXPECT_EQ(last(), event({{"cmd", "activatePaper"}, {"id", "a"}}));

  auto* close = findByClass(tab("b"), "tab-close");
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(close->get_visible());
  clickButton(*close);
  EXPECT_EQ(last(), event({{"cmd", "closePaper"}, {"id", "b"}}));
  // The action the context menu item uses; a is blank here, but it is not the only paper, so
  // closing it is still allowed and sends closePaper.
  gtk_widget_activate_action(tab("a").gobj(), "tab.close", nullptr);
  EXPECT_EQ(last(), event({{"cmd", "closePaper"}, {"id", "a"}}));

  // The chrome-button in the tab strip is the New paper button; its label is checked in the
  // accessibility test.
  clickButton(*findByClass(tabs(), "chrome-button"));
  EXPECT_EQ(last(), event({{"cmd", "addPaper"}}));
}

TEST_F(PaperTabsTest, APressOnATabIsTheTabsNotTheTitleBars) {
  f.model->apply(snapshot({{"a", true}, {"b", false}}, "b"));
  settle();
  X11Pointer pointer(tab("a"));
  if (!pointer.available()) GTEST_SKIP() << "needs X with XTest";
  // Presses 20 px in from the tab's leading edge at half its height, a point inside the tab
  // itself.
  pointer.moveTo(tab("a"), 20, tab("a").get_height() / 2.0);
  pointer.press();
  // Settles before reading the gesture, so the press has been delivered and the tab's gesture has
  // had its chance to claim it.
  settle();
  // Claimed, the press goes to no gesture of the title bar around the tab:
  // a double click does not maximise the window and a drag does not move it.
  GtkGesture* gesture = clickGesture(tab("a"), GDK_BUTTON_PRIMARY);
  ASSERT_NE(gesture, nullptr);
  GdkEventSequence* sequence = gtk_gesture_get_last_updated_sequence(gesture);
  EXPECT_EQ(gtk_gesture_get_sequence_state(gesture, sequence), GTK_EVENT_SEQUENCE_CLAIMED);
  pointer.release();
  settle();
  // Releasing the claimed press completes the click, which activates the tab.
  EXPECT_EQ(last(), event({{"cmd", "activatePaper"}, {"id", "a"}}));
}

TEST_F(PaperTabsTest, TheOnlyBlankPaperCannotBeClosed) {
  f.model->apply(snapshot({{"a", true}}, "a"));
  // The count of commands before the attempt; a refused close must leave it unchanged.
  const auto before = sent().size();
  EXPECT_FALSE(findByClass(tab("a"), "tab-close")->get_visible());
  gtk_widget_activate_action(tab("a").gobj(), "tab.close", nullptr);
  EXPECT_EQ(sent().size(), before) << "no menu item, no command";

  // The same paper, no longer blank: its close button comes back.
  f.model->apply(snapshot({{"a", false}}, "a"));
  EXPECT_TRUE(findByClass(tab("a"), "tab-close")->get_visible()) << "a lesson can be closed";
}

TEST_F(PaperTabsTest, SnapshotsUpdateTabsInPlace) {
  // The raw JSON is kept so titles, order and canAddPaper can be edited before each decode.
  auto state = snapshotJson({{"a", true}, {"b", false}, {"c", false}}, "b");
  f.model->apply(WorkspaceState::decode(state).value());
  // The tab's address is kept to prove the later snapshot reuses this widget rather than building
  // a new one.
  PaperTab* b = &tab("b");
  state["papers"][1]["title"] = "Fractions";
  // Reverses the papers to c, b, a; the initializer copies the three entries before the array is
  // assigned back.
  state["papers"] = json::array({state["papers"][2], state["papers"][1], state["papers"][0]});
  state["canAddPaper"] = false;
  f.model->apply(WorkspaceState::decode(state).value());
  settle();

  EXPECT_EQ(&tab("b"), b) << "the same tab, not a new one";
  EXPECT_EQ(tooltipOf(*b), "Fractions");
  EXPECT_TRUE(labelMismatch(*b, "Fractions").empty()) << labelMismatch(*b, "Fractions");
  // In the workspace's order, with separators only between tabs.
  std::vector<std::string> order;
  int separators = 0;
  // Each paper tab sits as the first child of a wrapper in the strip, with separators as siblings
  // of those wrappers; hidden children are skipped so a hidden separator is not counted.
  for (auto* child = tabs().strip().get_first_child(); child; child = child->get_next_sibling()) {
    if (!child->get_visible()) continue;
    if (child->has_css_class("tab-separator")) ++separators;
    if (auto* paper = dynamic_cast<PaperTab*>(child->get_first_child()))
      order.push_back(paper->id());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "a"}));
  // Three visible tabs give exactly two separators: none before the first or after the last.
  EXPECT_EQ(separators, 2);
  EXPECT_FALSE(findByClass(tabs(), "chrome-button")->get_visible())
      << "no New paper button when no paper can be added";

  // A paper that goes away takes its tab with it.
  f.model->apply(snapshot({{"b", false}}, "b"));
  settle();
  // Only b remains in the new snapshot, so a's tab is gone while b's widget is the one kept
  // earlier.
  EXPECT_EQ(tabs().tab("a"), nullptr);
  EXPECT_EQ(&tab("b"), b);
}

TEST_F(PaperTabsTest, EveryTabHasTheSameSizeWhateverItsTitle) {
  auto state = snapshotJson({{"blank", true}, {"long", false}}, "long");
  state["papers"][1]["title"] = "Integration by parts, by substitution and by partial fractions";
  f.model->apply(WorkspaceState::decode(state).value());
  settle();
  for (const char* id : {"blank", "long"}) {
    graphene_rect_t box;
    // Bounds computed relative to the tab itself give its own allocated size, independent of where
    // it sits in the strip.
    ASSERT_TRUE(gtk_widget_compute_bounds(tab(id).gobj(), tab(id).gobj(), &box));
    EXPECT_EQ(box.size.width, shell::tabIdealWidth) << id;
    EXPECT_EQ(box.size.height, shell::tabHeight) << id;
    // The title starts just after its icon, however short it is.
    auto* title = findByClass(tab(id), "tab-title");
    ASSERT_NE(title, nullptr);
    graphene_point_t origin{0, 0}, at{};
    ASSERT_TRUE(gtk_widget_compute_point(title->gobj(), tab(id).gobj(), &origin, &at));
    // The title's left edge must sit no further than padding plus icon slot plus spacing, with 1
    // px allowed for rounding.
    EXPECT_LE(at.x, shell::tabLeadingPadding + shell::tabIconSlot + shell::tabContentSpacing + 1)
        << id;
  }
}

TEST_F(PaperTabsTest, HundredsOfPapersScrollInsteadOfWideningTheWindow) {
  settle();
  const int width = window->get_width();
  auto state = snapshotJson({{"first", true}}, "p239");
  // 240 papers with 500-character titles on top of "first", 241 tabs in all, far wider than the
  // window.
  for (int n = 0; n < 240; ++n) {
    state["papers"].push_back({{"id", "p" + std::to_string(n)},
                               {"title", std::string(500, 'W')},
                               {"live", false},
                               {"blank", false}});
  }
  state["active"] = "p98";
  f.model->apply(WorkspaceState::decode(state).value());
  settle();
  settle();
  // The window keeps the width it had before the tabs arrived.
  EXPECT_EQ(window->get_width(), width);
  EXPECT_LE(tabs().get_width(), width);
  EXPECT_TRUE(tabs().newPaperButton().get_child_visible()) << "New paper stays in reach";
  // Every tab at its least width, and the front one scrolled into view.
  EXPECT_EQ(outerWidth(tab("p0")), shell::tabMinimumWidth);
  const auto scroll = tabs().scroller().get_hadjustment();
  // p98 is far from the strip's start, so showing it needs a scroll offset above zero.
  EXPECT_GT(scroll->get_value(), 0);
  graphene_rect_t front;
  // Bounds of the active tab in the scroller's coordinates; both its edges must fall within 0 and
  // the scroller's width.
  ASSERT_TRUE(gtk_widget_compute_bounds(GTK_WIDGET(tab("p98").gobj()),
                                        GTK_WIDGET(tabs().scroller().gobj()), &front));
  EXPECT_GE(front.origin.x, 0);
  EXPECT_LE(front.origin.x + front.size.width, tabs().scroller().get_width());
}

TEST_F(PaperTabsTest, AssistiveTechnologiesSeeTabsInATabList) {
  auto state = snapshotJson({{"a", true}, {"b", false}}, "b");
  // b is made live as well as active, so its icon is replaced by the live dot.
  state["papers"][1]["live"] = true;
  f.model->apply(WorkspaceState::decode(state).value());
  EXPECT_TRUE(hasRole(tabs(), GTK_ACCESSIBLE_ROLE_TAB_LIST));
  EXPECT_TRUE(hasRole(tab("a"), GTK_ACCESSIBLE_ROLE_TAB));
  EXPECT_EQ(labelMismatch(tab("a"), "Paper a"), "");
  // Returns null when the tab's selected state matches, or a message describing the mismatch,
  // which must be freed.
  char* selected = gtk_test_accessible_check_state(GTK_ACCESSIBLE(tab("b").gobj()),
                                                   GTK_ACCESSIBLE_STATE_SELECTED, TRUE);
  EXPECT_EQ(selected, nullptr) << selected;
  g_free(selected);
  auto* live = findByClass(tab("b"), "live-dot");
  ASSERT_NE(live, nullptr) << "a live paper shows the dot in place of its icon";
  EXPECT_EQ(findByClass(tab("b"), "tab-icon"), nullptr);
  EXPECT_TRUE(hasRole(*live, GTK_ACCESSIBLE_ROLE_IMG));
  EXPECT_EQ(labelMismatch(*live, "Live"), "");
  auto* close = findByClass(tab("b"), "tab-close");
  EXPECT_EQ(labelMismatch(*close, "Close paper"), "");
  EXPECT_EQ(tooltipOf(*close), "Close paper (Ctrl+W)");
  auto* add = findByClass(tabs(), "chrome-button");
  EXPECT_EQ(labelMismatch(*add, "New paper"), "");
  EXPECT_EQ(tooltipOf(*add), "New paper (Ctrl+T)");
  EXPECT_TRUE(tab("a").get_focusable());
}

}  // namespace
}  // namespace vellora::testing
