// The whole application as a screen reader meets it: its accessibility tree
// walked over AT-SPI by a separate program (tests/e2e/accessibility_walk.py),
// in the workspace, with the side panel closed and with the account menu
// open. No control may go without a name, and every lesson and course must
// be reachable and activatable through its action.

#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "app/vellora_application.h"
#include "support/local_service.h"
#include "support/run_application.h"
#include "support/scratch_home.h"
#include "support/spin.h"
#include "views/shell/main_window.h"

namespace vellora::testing {
namespace {

using nlohmann::json;

// Runs the walker while the application's loop keeps answering it.
json walk() {
  // The walker is run through python3 at an absolute path, with the script path taken from a
  // build-time define and "vellora" passed to it as its one argument; the array ends in nullptr as
  // g_spawn requires.
  gchar* argv[] = {const_cast<gchar*>("/usr/bin/python3"),
                   const_cast<gchar*>(VELLORA_ACCESSIBILITY_WALK), const_cast<gchar*>("vellora"),
                   nullptr};
  GPid pid = 0;
  int out = -1;
  GError* error = nullptr;
  // DO_NOT_REAP_CHILD leaves the child for the watch below to reap and report, and only the
  // walker's standard output is piped back; on a failed spawn the test is marked failed and an
  // empty object is returned, so the callers' lookups find nulls instead of throwing.
  if (!g_spawn_async_with_pipes(nullptr, argv, nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr,
                                &pid, nullptr, &out, nullptr, &error)) {
    ADD_FAILURE() << error->message;
    g_error_free(error);
    return json::object();
  }
  // The child watch is dispatched by the main loop, so the flag only turns true while spinUntil
  // runs that loop, and the same loop keeps answering the walker's AT-SPI queries meanwhile.
  bool exited = false;
  g_child_watch_add(
      pid, [](GPid, int, gpointer done) { *static_cast<bool*>(done) = true; }, &exited);
  std::string text;
  GIOChannel* channel = g_io_channel_unix_new(out);
  // Non-blocking reads give G_IO_STATUS_AGAIN on an empty pipe instead of stalling the loop the
  // walker depends on.
  g_io_channel_set_flags(channel, G_IO_FLAG_NONBLOCK, nullptr);
  spinUntil(
      [&] {
        gchar buffer[4096];
        gsize read = 0;
        // Draining on every spin keeps the pipe from filling and blocking the walker; the loop
        // ends on AGAIN, end of file or an empty read.
        while (g_io_channel_read_chars(channel, buffer, sizeof buffer, &read, nullptr) ==
                   G_IO_STATUS_NORMAL &&
               read > 0) {
          text.append(buffer, read);
        }
        // The read runs before the flag is returned, so output written just before exit is still
        // collected on the pass that sees the child gone.
        return exited;
      },
      std::chrono::seconds(60));
  // Shutting down the channel without a flush closes the pipe's read end, and g_spawn_close_pid
  // releases the reaped pid.
  g_io_channel_shutdown(channel, FALSE, nullptr);
  g_io_channel_unref(channel);
  g_spawn_close_pid(pid);
  // Parsing without exceptions turns malformed or empty output, as after a 60 s timeout, into a
  // discarded value instead of a throw.
  auto result = json::parse(text, nullptr, false);
  EXPECT_FALSE(result.is_discarded()) << text;
  return result.is_discarded() ? json::object() : result;
}

// Formats each value on its own line indented by two spaces for failure messages; an empty array
// gives an empty string.
std::string listed(const json& values) {
  std::string text;
  for (const auto& v : values) text += "\n  " + v.dump();
  return text;
}

class AccessibilityTree : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { useScratchHome("vellora-a11y"); }
};

TEST_F(AccessibilityTree, EveryControlHasANameAndEveryRowAnAction) {
  // The accessibility bus is reached through the session bus, so without one the walk cannot run
  // at all.
  if (g_getenv("DBUS_SESSION_BUS_ADDRESS") == nullptr) {
    GTEST_SKIP() << "needs a session bus for the accessibility bus";
  }
  LocalService service;
  runApplication(
      service.url("/app"),
      [](VelloraApplication& app) {
        auto& model = *app.model();
        // A predicate that is never true just runs the loop for one second so the panel can fill
        // its rows.
        spinUntil([] { return false; }, std::chrono::seconds(1));  // the panel has its rows

        // The workspace, the lessons panel open.
        auto tree = walk();
        EXPECT_TRUE(tree["unnamed"].empty()) << "unnamed:" << listed(tree["unnamed"]);
        std::set<std::string> groups;
        // Group headings also appear as rows in the lessons panel, so their names are collected to
        // leave them out of the lesson count.
        const auto& items = app.mainWindow()->sidePanels().lessons().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (items.at(i).group) groups.insert(*items.at(i).group);
        }
        int lessons = 0;
        for (const auto& row : tree["rows"]["lessons"]) {
          if (groups.contains(row["name"].get<std::string>())) continue;
          ++lessons;
          EXPECT_NE(std::find(row["actions"].begin(), row["actions"].end(), "lesson.open"),
                    row["actions"].end())
              << row.dump();
        }
        // At least ten lesson rows must be reached, not only the count the model holds.
        EXPECT_GE(lessons, 10) << "the lesson rows on screen";

        // The courses panel.
        model.showPanel(PanelTab::courses);
        spinUntil([] { return false; }, std::chrono::seconds(1));
        tree = walk();
        EXPECT_TRUE(tree["unnamed"].empty()) << "unnamed:" << listed(tree["unnamed"]);
        // Every course in the model must appear as a row, one for one.
        EXPECT_EQ(tree["rows"]["courses"].size(), model.courses->size());
        for (const auto& row : tree["rows"]["courses"]) {
          EXPECT_NE(std::find(row["actions"].begin(), row["actions"].end(), "course.open"),
                    row["actions"].end())
              << row.dump();
        }

        // The panel closed: none of it is read out.
        model.panelOpen.set(false);
        spinUntil([] { return false; }, std::chrono::seconds(1));
        tree = walk();
        EXPECT_TRUE(tree["unnamed"].empty()) << "unnamed:" << listed(tree["unnamed"]);
        EXPECT_TRUE(tree["rows"]["courses"].empty()) << listed(tree["rows"]["courses"]);
        EXPECT_TRUE(tree["rows"]["lessons"].empty()) << listed(tree["rows"]["lessons"]);

        // The account menu open.
        model.accountMenuOpen.set(true);
        spinUntil([] { return false; }, std::chrono::seconds(1));
        tree = walk();
        EXPECT_TRUE(tree["unnamed"].empty()) << "unnamed:" << listed(tree["unnamed"]);
        std::vector<std::string> accountRows;
        for (const auto& row : tree["rows"]["account"]) {
          accountRows.push_back(row["name"]);
          EXPECT_FALSE(row["actions"].empty()) << row.dump();
        }
        // The account menu rows must come in exactly this order, each with at least one action.
        EXPECT_EQ(accountRows, (std::vector<std::string>{"Invite a friend", "Usage remaining",
                                                         "Help", "Settings", "Log out"}));
      },
      showsWorkspace);
}

}  // namespace
}  // namespace vellora::testing
