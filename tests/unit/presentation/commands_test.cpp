/*
 * Tests for the command table and for menu state. Each command carries a display label such as
 * "Ctrl+T" and a list of keys, and each key renders to an accelerator string with angle-bracketed
 * modifiers. The table must give every command its own "app." action and must never bind one
 * accelerator twice. The MenuState fixture feeds a test model to commandState, so each test
 * changes the model and then reads back whether a command is enabled and what its title is.
 */
#include "presentation/commands.h"

#include <gtest/gtest.h>

#include <set>

#include "presentation/menu_state.h"
#include "support/model_fixture.h"

namespace vellora {
namespace {

// Each case pairs the menu label with the accelerator of the command's first key. A null
// accelerator marks a command with no keys, and its label must then be empty.
TEST(Commands, ShortcutsAreWrittenTheLinuxWay) {
  struct Case {
    Command command;
    const char* label;
    const char* accelerator;
  };
  const Case cases[] = {
      {Command::newPaper, "Ctrl+T", "<Control>t"},
      {Command::settings, "Ctrl+,", "<Control>comma"},
      {Command::showCourses, "Ctrl+Alt+C", "<Control><Alt>c"},
      {Command::goLive, "Ctrl+Shift+D", "<Control><Shift>d"},
      {Command::back, "Alt+Left", "<Alt>Left"},
      {Command::previousPaper, "Ctrl+Shift+Tab", "<Control><Shift>Tab"},
      {Command::paper3, "Ctrl+3", "<Control>3"},
      {Command::keyboardShortcuts, "Ctrl+?", "<Control>question"},
      {Command::downloadNotes, "", nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortcutLabel(c.command), c.label);
    const auto keys = commandInfo(c.command).keys;
    if (c.accelerator) {
      // ASSERT ends the test here, so front() is never called on an empty key list.
      ASSERT_FALSE(keys.empty());
      EXPECT_EQ(accelerator(keys.front()), c.accelerator);
    } else {
      EXPECT_TRUE(keys.empty());
    }
  }
  // Back has a second key. The loop above checks only the first key of each command.
  EXPECT_EQ(accelerator(commandInfo(Command::back).keys[1]), "<Control>bracketleft");
  EXPECT_EQ(withShortcut("New paper", Command::newPaper), "New paper (Ctrl+T)");
  // Restart has no shortcut label, so withShortcut returns the text unchanged instead of adding "
  // ()".
  EXPECT_EQ(withShortcut("Restart", Command::restartLesson), "Restart");
}

TEST(Commands, EveryCommandHasItsOwnActionAndNoShortcutIsTakenTwice) {
  std::set<std::string_view> actions;
  std::set<std::string> accelerators;
  for (const auto& info : commandTable()) {
    // The address comparison proves that commandInfo hands back the table's own entry, not a copy.
    EXPECT_EQ(&commandInfo(info.command), &info);
    EXPECT_TRUE(info.action.starts_with("app.")) << info.action;
    // insert().second is false for a duplicate, so a repeated action or accelerator fails and
    // prints its name.
    EXPECT_TRUE(actions.insert(info.action).second) << info.action;
    for (const auto& key : info.keys) {
      EXPECT_TRUE(accelerators.insert(accelerator(key)).second) << accelerator(key);
    }
  }
}

class MenuState : public ::testing::Test {
 protected:
  // updater defaults to false; only the checkForUpdates case passes true.
  CommandState state(Command command, bool updater = false) {
    return commandState(command, *f.model, updater);
  }
  bool enabled(Command command) { return state(command).enabled; }
  testing::ModelFixture f;
};

// No snapshot is applied here, so commands that need a workspace or a paper are off.
// checkForUpdates depends only on the updater flag.
TEST_F(MenuState, WithoutAWorkspace) {
  EXPECT_FALSE(enabled(Command::newPaper));
  EXPECT_TRUE(enabled(Command::newLesson));
  EXPECT_TRUE(enabled(Command::closePaper));
  for (auto c : {Command::paper1, Command::paper6, Command::showLessons, Command::searchLessons,
                 Command::goLive, Command::downloadBoard, Command::restartLesson,
                 Command::pinCamera, Command::back, Command::forward}) {
    EXPECT_FALSE(enabled(c)) << commandInfo(c).action;
  }
  EXPECT_FALSE(enabled(Command::checkForUpdates));
  EXPECT_TRUE(state(Command::checkForUpdates, true).enabled);
}

TEST_F(MenuState, PapersAndLessonsInFront) {
  auto& m = *f.model;
  m.apply(testing::snapshot({{"a", true}, {"b", true}}, "a"));
  // With two papers, the paper2 shortcut works and paper3 does not.
  EXPECT_TRUE(enabled(Command::paper2));
  EXPECT_FALSE(enabled(Command::paper3));
  EXPECT_TRUE(enabled(Command::newPaper));
  EXPECT_FALSE(enabled(Command::downloadBoard)) << "a blank paper holds no lesson";
  m.apply(testing::snapshot({{"a", true}, {"b", false}}, "b"));
  for (auto c : {Command::downloadBoard, Command::downloadNotes, Command::copyTranscript,
                 Command::restartLesson}) {
    EXPECT_TRUE(enabled(c)) << commandInfo(c).action;
  }
  // The JSON form lets canAddPaper be set before decoding. value() throws if decoding fails, which
  // fails the test.
  auto json = testing::snapshotJson({{"a", false}}, "a");
  json["canAddPaper"] = false;
  m.apply(WorkspaceState::decode(json).value());
  EXPECT_FALSE(enabled(Command::newPaper));
}

TEST_F(MenuState, TitlesFlipWithTheModel) {
  auto& m = *f.model;
  m.apply(testing::snapshot({{"a", false}}, "a"));
  EXPECT_EQ(state(Command::goLive).title, "Go Live");
  auto json = testing::snapshotJson({{"a", false}}, "a");
  // Setting the call flag on the first paper flips goLive's title.
  json["papers"][0]["call"] = true;
  m.apply(WorkspaceState::decode(json).value());
  EXPECT_EQ(state(Command::goLive).title, "End Live");

  m.panelOpen.set(true);
  m.setPanelTab(PanelTab::lessons);
  // The title says Hide only while the panel is open and on that command's own tab, so showCourses
  // still says Show.
  EXPECT_EQ(state(Command::showLessons).title, "Hide Lessons");
  EXPECT_EQ(state(Command::showCourses).title, "Show Courses");
  m.panelOpen.set(false);
  EXPECT_EQ(state(Command::showLessons).title, "Show Lessons");

  // Both fields are compared: the pin command stays disabled until the desk camera is actually
  // open, although pinning alone already flips the title.
  EXPECT_EQ(state(Command::pinCamera), (CommandState{false, "Keep Paper Camera Shown"}));
  m.desk();
  f.camera->state.pinned = true;
  EXPECT_EQ(state(Command::pinCamera), (CommandState{false, "Hide Paper Camera"}))
      << "pinned but closed";
  f.camera->state.open = true;
  EXPECT_EQ(state(Command::pinCamera), (CommandState{true, "Hide Paper Camera"}));
}

}  // namespace
}  // namespace vellora
