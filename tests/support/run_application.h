#pragma once
// The whole application run in the test's process against `address`:
// `drive` gets it once `ready` says its window is ready, and the application
// quits when `drive` returns.

#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/vellora_application.h"
#include "support/spin.h"

namespace vellora::testing {

inline void runApplication(const std::string& address,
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

// Ready: the workspace has arrived and the page shows.
inline bool showsWorkspace(VelloraApplication& app) {
  return app.model()->workspace->has_value() && *app.model()->loaded;
}

}  // namespace vellora::testing
