// What the open desk camera costs a student's laptop: the whole frame path
// (GStreamer camera, decoding, conversion, page analysis, hand detection,
// tracking, warm photos) on a live 1920 × 1080, 30 fps virtual camera, for a
// while, as a share of one core of this process's CPU time; with "window",
// the whole window too, the paper card pinned on screen over the page.
//
//   vellora_desk_camera_cpu raw|mjpeg still|changing [SECONDS] [window]
//
// The virtual camera shows a desk picture with a sheet on it; "changing"
// writes more on the sheet every second. Prints one line; bench/desk-camera-cpu
// runs every case. Needs the hand models for a true figure (the hand detector
// is off without them, and the line says so), and a display for the window
// (GSK_RENDERER chooses GTK's renderer).

#include <glib.h>
#include <gtkmm/box.h>
#include <gtkmm/init.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "analysis/mediapipe_hand_detector.h"
#include "analysis/standard_analyzer.h"
#include "bench/virtual_desk.h"
#include "bridge/desk_paper_camera.h"
#include "camera/desk_camera.h"
#include "core/memory_settings.h"
#include "core/thread_pool.h"
#include "platform/glib_loop.h"
#include "platform/gst_camera_service.h"
#include "support/fakes.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/main_window.h"

namespace {

using namespace vellora;
using namespace vellora::bench;

int usage() {
  std::fprintf(stderr,
               "usage: vellora_desk_camera_cpu raw|mjpeg still|changing [SECONDS] [window]\n");
  return 2;
}

// The main window as the application shows it, over a page that draws
// nothing, with the desk camera's card pinned at its small size.
struct ShownWindow {
  struct NoDesktop final : Desktop {
    void open(const Url&) override {}
  } desktop;
  testing::FakeClipboard clipboard;
  std::shared_ptr<AppModel> model;
  std::unique_ptr<ChromeTheme> theme;
  Gtk::Box page;
  std::unique_ptr<MainWindow> window;

  ShownWindow(std::shared_ptr<DeskCamera> camera, GLibLoop& loop, MemorySettings& settings,
              Workers& workers) {
    model = AppModel::create({settings, loop, clipboard,
                              [](AppModel&) { return std::make_unique<testing::FakeWebHost>(); },
                              [camera, &loop](const std::vector<Url>&) {
                                return std::make_shared<DeskPaperCamera>(camera, loop);
                              }},
                             std::vector<std::string>{"vellora"});
    model->web();
    model->loaded.set(true);
    theme = std::make_unique<ChromeTheme>(*model);
    window = std::make_unique<MainWindow>(*model, *theme, page,
                                          ShellServices{desktop,
                                                        [] { return 1.78e12; },
                                                        [](double) { return 1.78e12; },
                                                        {loop, workers, settings},
                                                        [camera] { return camera; }},
                                          std::nullopt);
    window->set_default_size(1280, 800);
    window->present();
    model->desk();
    camera->setSetUp(true);
    camera->setPinned(true);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  const std::string format = argv[1], scene = argv[2];
  if ((format != "raw" && format != "mjpeg") || (scene != "still" && scene != "changing")) {
    return usage();
  }
  const int measured = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;
  const bool withWindow = argc > 4 && std::string(argv[4]) == "window";
  if (argc > 4 && !withWindow) return usage();
  if (withWindow) {
    gtk_init();
    Gtk::init_gtkmm_internals();
  }
  constexpr int warmUp = 3;  // models loaded, page found, first warm photo

  char pattern[] = "/tmp/vellora-camera-cpu-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const fs::path folder = pattern;
  writePictures(folder, scene == "changing");

  GLibLoop loop;
  MemorySettings settings;
  ThreadPool workers(2);
  auto service = std::make_shared<GstCameraService>(
      GstCameraService::Virtual{"Desk View (bench)", cameraDescription(folder, format == "mjpeg")});
  const auto analyzer = standardAnalyzer();
  const bool hands = MediaPipeHandDetector().ready();
  auto camera = DeskCamera::create({loop, loop, settings, workers, service, analyzer}, {});
  int frames = 0;
  const auto counting = camera->frameArrived.connect([&] { ++frames; });
  std::unique_ptr<ShownWindow> shown;
  if (withWindow) shown = std::make_unique<ShownWindow>(camera, loop, settings, workers);
  camera->setOpen(true, false);

  GMainLoop* main = g_main_loop_new(nullptr, FALSE);
  const auto runFor = [&](int s) {
    g_timeout_add_seconds(
        s,
        [](gpointer m) {
          g_main_loop_quit(static_cast<GMainLoop*>(m));
          return G_SOURCE_REMOVE;
        },
        main);
    g_main_loop_run(main);
  };
  runFor(warmUp);
  const int framesBefore = frames;
  const double cpuBefore = cpuSeconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  runFor(measured);
  const double cpu = cpuSeconds() - cpuBefore;
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();

  const bool found = camera->page->found;
  const char* renderer = g_getenv("GSK_RENDERER");
  const std::string what =
      withWindow ? std::string("window (") + (renderer ? renderer : "default") + ")" : "camera";
  std::printf("%-5s %-8s %-16s cpu %5.1f %% of one core  new pictures %4.1f/s  page %s%s%s\n",
              format.c_str(), scene.c_str(), what.c_str(), 100 * cpu / wall,
              (frames - framesBefore) / wall, found ? "found" : "not found",
              *camera->steady ? ", steady" : "",
              hands ? "" : "  (no hand models: hand detection off)");
  camera->setOpen(false, false);
  shown.reset();
  g_main_loop_unref(main);
  fs::remove_all(folder);
  return found ? 0 : 1;
}
