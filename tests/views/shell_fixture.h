#pragma once
// The window shell built from real widgets over a model fed snapshots: the
// web host is a fake that records what is sent to the page, and the page is a
// plain widget.

#include <gdkmm/frameclock.h>
#include <gtest/gtest.h>
#include <gtkmm/box.h>

#include <memory>

#include "support/manual_workers.h"
#include "support/model_fixture.h"
#include "support/spin.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/main_window.h"

namespace vellora::testing {

class ShellFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    theme = std::make_unique<ChromeTheme>(*f.model);
    window = std::make_unique<MainWindow>(*f.model, *theme, page, services(), std::nullopt);
    window->present();
    f.model->web();
  }
  void TearDown() override {
    window.reset();
    theme.reset();
  }

  // Runs the views' queued work, then the toolkit until its queued work is
  // done and two frames have been laid out (what the first changes shows in
  // the second). An idle window draws no
  // frames of its own, so each is asked for.
  void settle() {
    // The views' own work first: pictures scaled on the workers come back posted.
    do f.loop.runPosted();
    while (workers.runAll() > 0);
    auto clock = window->get_frame_clock();
    for (int i = 0; i < 2 && clock; ++i) {
      const auto frame = clock->get_frame_counter();
      clock->request_phase(Gdk::FrameClock::Phase::LAYOUT);
      spinUntil([&] { return clock->get_frame_counter() > frame; }, std::chrono::seconds(2));
    }
    spinUntil([] { return !g_main_context_pending(nullptr); }, std::chrono::seconds(2));
  }

  // What reached the page, as {"cmd": …} texts.
  std::vector<std::string> sent() const {
    std::vector<std::string> events;
    for (const auto& call : f.web->calls) {
      if (call.kind == "dispatch") events.push_back(call.detail);
    }
    return events;
  }

  // A fixed clock: noon, the day starting at midnight UTC.
  static constexpr double now = 1'781'870'400'000;  // 2026-06-19 12:00 UTC
  static constexpr double today = 1'781'827'200'000;
  ShellServices services() {
    return {desktop,
            [] { return now; },
            [](double) { return today; },
            {f.loop, workers, f.settings},
            deskCamera};
  }
  // The paper camera the window's views are given, once the model has one.
  std::function<std::shared_ptr<DeskCamera>()> deskCamera;

  struct RecordingDesktop final : Desktop {
    std::vector<std::string> opened;
    void open(const Url& url) override { opened.push_back(url.text()); }
  } desktop;
  ModelFixture f;
  ManualWorkers workers;
  Gtk::Box page;
  std::unique_ptr<ChromeTheme> theme;
  std::unique_ptr<MainWindow> window;
};

}  // namespace vellora::testing
