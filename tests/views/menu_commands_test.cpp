// The commands of the menus: enabled as the model says, titled as it says,
// doing what the table says, with the accelerators of the one shortcut table.

#include "app/menu_commands.h"

#include <giomm/simpleactiongroup.h>
#include <gtest/gtest.h>
#include <gtkmm/application.h>
#include <gtkmm/builder.h>

#include "app/shortcuts_window.h"
#include "support/model_fixture.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

// Builds MenuCommands over a fresh action group and the fixture's model. The window-level handlers
// only record their names in `ran`, so the tests can see which one ran without a real window.
class MenuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override { build(); }
  // Can be called again after the model is recreated: it replaces the action group and the
  // commands, so the new menus read the new model.
  void build() {
    actions = Gio::SimpleActionGroup::create();
    CommandHandlers handlers;
    handlers.reload = [this] { ran.push_back("reload"); };
    handlers.closeWindow = [this] { ran.push_back("close window"); };
    handlers.toggleFullScreen = [this] { ran.push_back("full screen"); };
    commands = std::make_unique<MenuCommands>(*actions, *f.model, handlers, false);
    f.model->web();
  }
  bool enabled(Command command) { return commands->action(command)->get_enabled(); }
  void run(Command command) { commands->action(command)->activate(); }
  // The label of item `index` of section `section` of the menu titled `menu`.
  std::string label(const std::string& menu, int section, int index) {
    // Finds the top-level item labelled `menu`, follows its submenu to the `section`-th section,
    // and reads the `index`-th label there. The references from the item links are released before
    // returning.
    GMenuModel* bar = G_MENU_MODEL(commands->menu()->gobj());
    auto text = [](GMenuModel* model, int item) {
      char* value = nullptr;
      std::string result;
      // An item without a label leaves value null, so the result stays empty.
      if (g_menu_model_get_item_attribute(model, item, "label", "s", &value)) result = value;
      g_free(value);
      return result;
    };
    for (int i = 0; i < g_menu_model_get_n_items(bar); ++i) {
      if (text(bar, i) != menu) continue;
      GMenuModel* sections = g_menu_model_get_item_link(bar, i, "submenu");
      GMenuModel* items = g_menu_model_get_item_link(sections, section, "section");
      auto found = text(items, index);
      g_object_unref(items);
      g_object_unref(sections);
      return found;
    }
    // A distinct text for a menu that is not there, which the Develop test compares against.
    return "(no menu " + menu + ")";
  }
  // Only the dispatched commands, each as the JSON text sent to the page, in the order they were
  // sent.
  std::vector<std::string> sent() {
    std::vector<std::string> events;
    for (const auto& call : f.web->calls) {
      if (call.kind == "dispatch") events.push_back(call.detail);
    }
    return events;
  }

  ModelFixture f;
  Glib::RefPtr<Gio::SimpleActionGroup> actions;
  std::unique_ptr<MenuCommands> commands;
  std::vector<std::string> ran;
};

TEST_F(MenuCommandsTest, EnablementFollowsTheModel) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, bool>> papers;  // {id, blank}
    Command command;
    bool enabled;
  };
  // Each row names the state, the command, and whether it should be enabled. newLesson stays
  // enabled with no workspace, while newPaper and the paper shortcuts do not.
  const Case cases[] = {
      {"no workspace", {}, Command::newPaper, false},
      {"no workspace", {}, Command::newLesson, true},
      {"no workspace", {}, Command::paper1, false},
      {"two papers", {{"a", true}, {"b", true}}, Command::paper2, true},
      {"two papers", {{"a", true}, {"b", true}}, Command::paper3, false},
      {"a blank paper in front", {{"a", true}}, Command::downloadBoard, false},
      {"a blank paper in front", {{"a", true}}, Command::restartLesson, false},
      {"a lesson in front", {{"a", false}}, Command::copyTranscript, true},
      {"a lesson in front", {{"a", false}}, Command::goLive, true},
      {"the camera never opened", {{"a", false}}, Command::pinCamera, false},
      {"no history", {{"a", false}}, Command::back, false},
      {"no updater", {}, Command::checkForUpdates, false},
  };
  // An empty paper list leaves the workspace; otherwise the first paper is put in front. canGoBack
  // is only set after the loop, so the "no history" row sees it unset.
  for (const auto& c : cases) {
    if (c.papers.empty()) {
      f.model->leftWorkspace();
    } else {
      f.model->apply(snapshot(c.papers, c.papers.front().first));
    }
    // The action name in the message tells which row failed.
    EXPECT_EQ(enabled(c.command), c.enabled) << c.what << ": " << commandInfo(c.command).action;
  }
  f.model->canGoBack.set(true);
  EXPECT_TRUE(enabled(Command::back));
}

TEST_F(MenuCommandsTest, TitlesFlipInTheMenu) {
  // There is one lesson paper, "a". Setting its call flag and applying again flips the Lesson
  // menu's first title from Go Live to End Live.
  auto state = snapshotJson({{"a", false}}, "a");
  f.model->apply(WorkspaceState::decode(state).value());
  EXPECT_EQ(label("Lesson", 0, 0), "Go Live");
  state["papers"][0]["call"] = true;
  f.model->apply(WorkspaceState::decode(state).value());
  EXPECT_EQ(label("Lesson", 0, 0), "End Live");
  // The View menu's second item follows whether the lessons panel is shown.
  f.model->setPanelTab(PanelTab::lessons);
  f.model->panelOpen.set(true);
  EXPECT_EQ(label("View", 0, 1), "Hide Lessons");
  f.model->panelOpen.set(false);
  EXPECT_EQ(label("View", 0, 1), "Show Lessons");
  EXPECT_EQ(label("View", 0, 0), "Show Courses");
  EXPECT_EQ(label("Lesson", 0, 1), "Keep Paper Camera Shown");
}

TEST_F(MenuCommandsTest, ClosePaperClosesTheWindowOnlyWhenThereIsNoPaperToClose) {
  f.model->apply(snapshot({{"a", true}}, "a"));
  // With one blank paper there is nothing to close, so the closeWindow handler runs. With two, the
  // front paper "b" is closed on the page and `ran` keeps its single entry.
  run(Command::closePaper);
  EXPECT_EQ(ran, std::vector<std::string>{"close window"});
  f.model->apply(snapshot({{"a", true}, {"b", false}}, "b"));
  run(Command::closePaper);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(sent().back(), json({{"cmd", "closePaper"}, {"id", "b"}}).dump());
  run(Command::reload);
  EXPECT_EQ(ran.back(), "reload");
  run(Command::fullScreen);
  EXPECT_EQ(ran.back(), "full screen");
  EXPECT_EQ(label("View", 2, 0), "Full Screen");
  EXPECT_EQ(accelerator(commandInfo(Command::fullScreen).keys.front()), "F11");
  // paper1 activates the first paper, "a", even though "b" is in front.
  run(Command::paper1);
  EXPECT_EQ(sent().back(), json({{"cmd", "activatePaper"}, {"id", "a"}}).dump());
}

// The title bar's menu, the GNOME way: sections of one menu, no submenus,
// titles flipping there as in the menu bar.
TEST_F(MenuCommandsTest, TheMainMenuIsOneMenuInSections) {
  // Collects each section's labels. Any top-level item that is not a section is reported and
  // skipped so that the rest are still compared, and a submenu at either level fails.
  auto sections = [&] {
    std::vector<std::vector<std::string>> found;
    GMenuModel* menu = G_MENU_MODEL(commands->mainMenu()->gobj());
    for (int i = 0; i < g_menu_model_get_n_items(menu); ++i) {
      EXPECT_EQ(g_menu_model_get_item_link(menu, i, "submenu"), nullptr) << "item " << i;
      GMenuModel* section = g_menu_model_get_item_link(menu, i, "section");
      if (section == nullptr) {
        ADD_FAILURE() << "item " << i << " is not a section";
        continue;
      }
      found.emplace_back();
      for (int j = 0; j < g_menu_model_get_n_items(section); ++j) {
        char* value = nullptr;
        g_menu_model_get_item_attribute(section, j, "label", "s", &value);
        // A missing label counts as an empty string, which keeps the positions aligned.
        found.back().push_back(value ? value : "");
        g_free(value);
        EXPECT_EQ(g_menu_model_get_item_link(section, j, "submenu"), nullptr) << value;
      }
      g_object_unref(section);
    }
    return found;
  };
  using Sections = std::vector<std::vector<std::string>>;
  // The panel is closed first, so the View section's first title reads Show Lessons.
  f.model->panelOpen.set(false);
  EXPECT_EQ(sections(), (Sections{{"New Lesson", "New Paper"},
                                  {"Show Lessons", "Show Courses", "Search Lessons", "Full Screen"},
                                  {"Go Live", "Keep Paper Camera Shown"},
                                  {"Settings\u2026", "Keyboard Shortcuts",
                                   "Check for Updates\u2026", "About Vellora", "Quit"}}));
  // A lesson in front with the lessons panel open flips the title in both menus at once.
  f.model->apply(snapshot({{"a", false}}, "a"));
  f.model->setPanelTab(PanelTab::lessons);
  f.model->panelOpen.set(true);
  EXPECT_EQ(sections()[1][0], "Hide Lessons");
  EXPECT_EQ(label("View", 0, 1), "Hide Lessons") << "and in the menu bar";
}

TEST_F(MenuCommandsTest, TheDevelopMenuOnlyForDevelopers) {
  // There is no Develop menu until the developer flag is set and the model is created again with
  // it.
  EXPECT_EQ(label("Develop", 0, 0), "(no menu Develop)");
  f.settings.setFlag("developer", true);
  f.create({"vellora"});
  // Rebuilt so that the commands see the new model and the flag.
  build();
  const auto servers = MenuCommands::developmentServers();
  EXPECT_EQ(label("Develop", 0, 0), servers[0].first);
  EXPECT_EQ(label("Develop", 0, 1), "Local (localhost:3000)");
  // The "server" action takes the server's URL as a string. The model switches to it and the page
  // loads that server's /app?guest path.
  actions->activate_action("server", Glib::Variant<Glib::ustring>::create("http://localhost:3000"));
  EXPECT_EQ(f.model->server()->text(), "http://localhost:3000");
  EXPECT_EQ(f.web->calls.back().detail, "http://localhost:3000/app?guest");
}

TEST(MenuAccelerators, EveryShortcutOfTheTableIsInstalled) {
  auto application = Gtk::Application::create("app.vellora.Tests.Accelerators");
  // Installs the accelerators onto a bare application, with no window and no MenuCommands
  // instance.
  MenuCommands::installAccelerators(*application);
  using Accels = std::vector<Glib::ustring>;
  // Several keys for one action keep their order; an action without keys gets none.
  EXPECT_EQ(application->get_accels_for_action("app.back"),
            (Accels{"<Alt>Left", "<Control>bracketleft"}));
  EXPECT_EQ(application->get_accels_for_action("app.previous-paper"),
            (Accels{"<Shift><Control>Tab"}));
  EXPECT_EQ(application->get_accels_for_action("app.next-paper"), (Accels{"<Control>Tab"}));
  EXPECT_EQ(application->get_accels_for_action("app.show-courses"), (Accels{"<Control><Alt>c"}));
  EXPECT_TRUE(application->get_accels_for_action("app.download-notes").empty());
}

TEST(ShortcutsWindow, ListsEveryShortcutOfTheTable) {
  const auto xml = shortcutsWindowXml();
  auto builder = Gtk::Builder::create_from_string(xml);
  // Held in a unique_ptr so that the builder's toplevel window is deleted when the test ends.
  std::unique_ptr<Gtk::Window> window(builder->get_widget<Gtk::Window>("shortcuts"));
  ASSERT_NE(window, nullptr);
  // Accelerator text such as <Control>Tab appears in the XML with < and > written as entities, so
  // each one is replaced before searching. The replacements contain neither character, so the scan
  // moves on.
  auto escaped = [](std::string text) {
    for (std::size_t at = 0; (at = text.find_first_of("<>", at)) != std::string::npos;) {
      text.replace(at, 1, text[at] == '<' ? "&lt;" : "&gt;");
    }
    return text;
  };
  // Every key of every table entry must appear, and a failure names its action.
  for (const auto& info : commandTable()) {
    for (const auto& key : info.keys) {
      EXPECT_NE(xml.find(escaped(accelerator(key))), std::string::npos) << info.action;
    }
  }
}

}  // namespace
}  // namespace vellora::testing
