// The whole application against the local service under Xvfb: an idle window
// draws nothing, and a window closed by Close Paper comes back fresh.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include <gdkmm/frameclock.h>
#include <glibmm/main.h>

#include "app/vellora_application.h"
#include "presentation/commands.h"
#include "support/local_service.h"
#include "support/spin.h"
#include "views/shell/main_window.h"
#include "web/webkit_host.h"

namespace vellora::testing {
namespace {

namespace fs = std::filesystem;

class AppEndToEnd : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Settings, website data and window sizes go to a scratch home.
    const auto home = fs::temp_directory_path() / ("vellora-app-e2e-" + std::to_string(::getpid()));
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
      fs::create_directories(home / name);
      g_setenv(name, (home / name).c_str(), TRUE);
    }
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
  }

  // Runs the application; `drive` gets it once its window shows the
  // workspace, and the application quits when `drive` returns.
  void runApplication(const std::function<void(VelloraApplication&)>& drive) {
    LocalService service;
    runApplicationAt(service.url("/app"), drive, [](VelloraApplication& app) {
      return app.model()->workspace->has_value() && *app.model()->loaded;
    });
  }
  // …at `address`, once `ready` says so.
  void runApplicationAt(const std::string& address,
                        const std::function<void(VelloraApplication&)>& drive,
                        const std::function<bool(VelloraApplication&)>& ready) {
    auto app = VelloraApplication::create({"vellora", "--url", address});
    app->set_flags(app->get_flags() | Gio::Application::Flags::NON_UNIQUE);
    bool driven = false;
    Glib::signal_timeout().connect_once(
        [&] {
          app->hold();  // the test decides when it ends, not the last window
          const bool arrived = spinUntil([&] { return app->model() && ready(*app); });
          EXPECT_TRUE(arrived) << "the window never got ready";
          if (arrived) drive(*app);
          driven = true;
          app->release();
          app->quit();
        },
        50);
    char name[] = "vellora";
    char* argv[] = {name, nullptr};
    app->run(1, argv);
    EXPECT_TRUE(driven);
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
    spinUntil([] { return false; }, std::chrono::seconds(2));  // the page settles
    int paints = 0;
    auto counting = window.get_frame_clock()->signal_paint().connect([&] { ++paints; });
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
  runApplicationAt(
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
