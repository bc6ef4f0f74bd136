#pragma once
// The main window over a model fed by hand, with every view listening as in
// the running application, and the desk camera on fakes behind its paper
// views. Needs a display.

#include <gtkmm/box.h>

#include "support/desk_camera_fixture.h"
#include "support/manual_workers.h"
#include "support/model_fixture.h"
#include "support/spin.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/main_window.h"

namespace vellora::bench {

struct BenchWindow {
  struct NoDesktop final : Desktop {
    void open(const Url&) override {}
  } desktop;
  testing::ModelFixture f;
  ChromeTheme theme{*f.model};
  Gtk::Box page;
  testing::ManualWorkers workers;
  testing::DeskCameraFixture cam;
  MainWindow window{*f.model, theme, page,
                    ShellServices{desktop,
                                  [] { return 1.78e12; },
                                  [](double) { return 1.78e12; },
                                  {f.loop, workers, f.settings},
                                  [this] { return cam.camera; }},
                    std::nullopt};
  BenchWindow() {
    window.present();
    f.model->web();
  }
  // Lets the toolkit finish what is queued.
  static void settle() {
    testing::spinUntil([] { return !g_main_context_pending(nullptr); }, std::chrono::seconds(2));
  }
};

}  // namespace vellora::bench
