// The whole application against the local service under Xvfb: an idle window
// draws nothing, and a window closed by Close Paper comes back fresh.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include <gdkmm/frameclock.h>

#include "app/vellora_application.h"
#include "presentation/commands.h"
#include "support/local_service.h"
#include "support/run_application.h"
#include "support/scratch_home.h"
#include "support/spin.h"
#include "views/shell/main_window.h"
#include "web/webkit_host.h"

namespace vellora::testing {
namespace {

class AppEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { useScratchHome("vellora-app-e2e"); }

  // Runs the application against the local service, driven once it shows
  // the workspace.
  void runApplication(const std::function<void(VelloraApplication&)>& drive) {
    LocalService service;
    testing::runApplication(service.url("/app"), drive, showsWorkspace);
  }
};

TEST_F(AppEndToEnd, AnIdleWindowDrawsNoFrames) {
  runApplication([](VelloraApplication& app) {
    MainWindow& window = *app.mainWindow();
    // The settings page: the lesson page's drawing board makes the engine
    // repaint a few times a second under Xvfb even in a bare web view, which
    // would hide what the window itself does.
    app.model()->web().open("/settings");
    ASSERT_TRUE(spinUntil([&] { return *app.model()->path == "/settings"; }));
    // The page settles: half a second without a frame, however long a loaded
    // machine takes to get there (a window that never stops drawing is
    // caught by the count below all the same).
    int paints = 0;
    auto counting = window.get_frame_clock()->signal_paint().connect([&] { ++paints; });
    spinUntil(
        [&] {
          const int before = paints;
          const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
          spinUntil([&] { return std::chrono::steady_clock::now() > until; },
                    std::chrono::seconds(1));
          return paints == before;
        },
        std::chrono::seconds(10));
    paints = 0;
    spinUntil([] { return false; }, std::chrono::seconds(3));
    counting.disconnect();
    std::printf("frames painted in 3 s of an idle window: %d\n", paints);
    EXPECT_EQ(paints, 0);
  });
}

TEST_F(AppEndToEnd, ClosingTheLastWindowAndActivatingAgainOpensAFreshWindow) {
  runApplication([](VelloraApplication& app) {
    MainWindow* first = app.mainWindow();
    // Close Paper with one blank paper closes the window as its close button would.
    first->close();
    ASSERT_TRUE(spinUntil([&] { return app.mainWindow() == nullptr; }));
    app.activate();
    ASSERT_TRUE(spinUntil([&] { return app.mainWindow() != nullptr; }));
    MainWindow& second = *app.mainWindow();
    EXPECT_TRUE(second.get_visible());
    // The page came along into the new window, still loaded.
    ASSERT_TRUE(spinUntil([&] { return second.get_mapped(); }));
    auto* page = dynamic_cast<WebKitHost&>(app.model()->web()).webView();
    EXPECT_EQ(gtk_widget_get_root(GTK_WIDGET(page)), GTK_ROOT(second.gobj()));
    EXPECT_TRUE(*app.model()->loaded);
    const auto lessons = app.model()->lessons->size();
    app.activate_action("new-lesson");
    EXPECT_TRUE(spinUntil([&] { return app.model()->lessons->size() == lessons + 1; }))
        << "commands still reach the page";
  });
}

TEST_F(AppEndToEnd, ReloadReachesTheWorkspaceOnceTheServiceIsUpAfterAnOfflineStart) {
  const int port = LocalService::freePort();
  testing::runApplication(
      "http://127.0.0.1:" + std::to_string(port) + "/app",
      [port](VelloraApplication& app) {
        const LocalService up("", port);
        app.activate_action("reload");  // Ctrl+R, and the error page's Try Again
        EXPECT_TRUE(spinUntil([&] { return app.model()->workspace->has_value(); }));
        EXPECT_FALSE(app.model()->loadError->has_value());
      },
      [](VelloraApplication& app) { return app.model()->loadError->has_value(); });
}

}  // namespace
}  // namespace vellora::testing
