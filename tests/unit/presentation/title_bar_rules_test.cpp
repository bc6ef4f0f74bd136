/*
 * Tests the title-bar rules and the paper-tab rules. These cover how far the brand slot moves past
 * leading window controls and what it shows, what fills the middle of the bar, when lesson actions
 * appear, and which icon a paper tab gets and whether it can be closed.
 */
#include "presentation/title_bar_rules.h"

#include <gtest/gtest.h>

#include "presentation/paper_tab_rules.h"
#include "support/model_fixture.h"

namespace vellora {
namespace {

// Window controls at the leading end as wide as the ones the layout was
// first drawn for; 0 when there are none or in full screen.
constexpr int controls = 66;

// Content starts at controls + leadingMargin: 66 + 18 = 84, or 0 + 18 = 18. Unless the panel is
// open, the slot also widens by the controls' width: 14 becomes 80 and 54 becomes 120. With the
// panel open it stays 338 either way.
TEST(TitleBarRules, BrandSlotMakesRoomForLeadingWindowControls) {
  struct Case {
    bool chrome, panelOpen;
    int controls;
    int start, width;  // where the slot's content starts, and how wide the slot is
    bool mark, name;
  };
  const Case cases[] = {
      {false, true, controls, 84, 80, false, false},  // signed out
      {false, true, 0, 18, 14, false, false},         // signed out, full screen
      {true, false, controls, 84, 120, true, false},  // panel closed
      {true, false, 0, 18, 54, true, false},
      {true, true, controls, 84, 338, true, true},  // panel open: controls change nothing
      {true, true, 0, 18, 338, true, true},
  };
  for (const auto& c : cases) {
    const auto slot = brandSlot(c.chrome, c.panelOpen, c.controls);
    SCOPED_TRACE(::testing::Message() << c.chrome << c.panelOpen << " controls " << c.controls);
    EXPECT_EQ(c.controls + slot.leadingMargin, c.start);
    EXPECT_EQ(slot.width, c.width);
    EXPECT_EQ(slot.showsMark, c.mark);
    EXPECT_EQ(slot.showsName, c.name);
  }
}

// In a workspace the tabs show on every path. Outside one, only a /settings path with chrome gets
// the heading.
TEST(TitleBarRules, TheMiddleShowsTabsOrTheSettingsHeading) {
  using M = TitleMiddle;
  struct Case {
    bool workspace;
    const char* path;
    bool chrome;
    M middle;
  };
  for (const auto& c :
       {Case{true, "/app", true, M::paperTabs}, Case{true, "/settings", true, M::paperTabs},
        Case{false, "/settings/billing", true, M::settingsHeading},
        Case{false, "/settings", false, M::nothing}, Case{false, "/app", true, M::nothing}}) {
    EXPECT_EQ(titleMiddle(c.workspace, c.path, c.chrome), c.middle) << c.path;
  }
}

TEST(TitleBarRules, LessonActionsOnlyForALessonInFront) {
  // No snapshot, a front paper flagged true, and a front id missing from the list all hide the
  // actions.
  EXPECT_FALSE(showsLessonActions(std::nullopt));
  EXPECT_FALSE(showsLessonActions(testing::snapshot({{"a", true}}, "a")));
  EXPECT_TRUE(showsLessonActions(testing::snapshot({{"a", true}, {"b", false}}, "b")));
  EXPECT_FALSE(showsLessonActions(testing::snapshot({{"a", false}}, "gone")));
}

// Every paper gets id "a"; call and course stay empty unless passed.
WorkspaceState::Paper paper(bool blank, bool live = false, std::optional<bool> call = {},
                            std::optional<std::string> course = {}) {
  WorkspaceState::Paper p;
  p.id = "a";
  p.blank = blank;
  p.live = live;
  p.call = call;
  p.course = std::move(course);
  return p;
}

TEST(PaperTabRules, IconsAndClosing) {
  struct Case {
    WorkspaceState::Paper paper;
    std::size_t count;
    TabIcon icon;
    bool closable;
  };
  // Icons follow an order: a live paper with a call shows the live dot even when blank; otherwise
  // a call beats a course, a course beats a plain lesson, and a blank paper shows blank. The only
  // tabs that cannot be closed are a lone blank tab and the live-dot case.
  const Case cases[] = {
      {paper(true), 1, TabIcon::blank, false},
      {paper(false), 1, TabIcon::lesson, true},
      {paper(true), 2, TabIcon::blank, true},
      {paper(false, false, {}, "c"), 2, TabIcon::course, true},
      {paper(false, false, true, "c"), 2, TabIcon::call, true},
      {paper(false, false, false), 2, TabIcon::lesson, true},
      {paper(true, true, true), 1, TabIcon::liveDot, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tabIcon(c.paper), c.icon);
    EXPECT_EQ(isClosable(c.paper, c.count), c.closable);
  }
}

}  // namespace
}  // namespace vellora
