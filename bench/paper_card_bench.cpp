// The paper card's share of the main thread, on a display (run with the
// window's benchmarks). Targets: a new 1080p camera frame taken by the live
// picture in under 2 ms of main-thread work (one texture made over the
// frame's own pixels, no copy); the page frame drawn at the large card's size,
// with the sweep running, in under 1 ms.

#include <benchmark/benchmark.h>

#include "bench/bench_window.h"
#include "support/camera_fakes.h"
#include "views/paper/page_frame_painter.h"

namespace {

using namespace vellora;

void ShowOneCameraFrame(benchmark::State& state) {
  bench::BenchWindow w;
  w.cam.camera->setSetUp(true);
  w.cam.camera->setPinned(true);
  w.cam.camera->setOpen(true, false);
  w.f.model->desk();
  w.cam.settle();
  bench::BenchWindow::settle();
  PaperCard* card = w.window.mainCard().pageCard().paper().card();
  if (card == nullptr || !card->livePicture().get_mapped()) {
    state.SkipWithError("the card's live picture is not showing");
    return;
  }
  const FramePtr frames[2] = {testing::deskFrame({1920, 1080}),
                              testing::deskFrame({1920, 1080}, 0.9)};
  std::size_t i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.cam.service->deliver(frames[i++ % 2]);  // on the camera's own thread in the application
    state.ResumeTiming();
    w.cam.loop.runPosted();  // the notice of a new frame, on the main thread
  }
  state.counters["frames shown"] = static_cast<double>(card->livePicture().framesShown());
}
BENCHMARK(ShowOneCameraFrame)->Unit(benchmark::kMicrosecond);

void DrawPageFrame(benchmark::State& state) {
  constexpr int width = 266, height = 200;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  const MonoTime start = std::chrono::steady_clock::now();
  PageFrameDrawing drawing{
      QuadMotion::Drawn{{{0.3, 0.85}, {0.7, 0.8}, {0.75, 0.15}, {0.25, 0.2}}, 1},
      true,
      true,
      start,
      start,
      {0.96, 0.6, 0.125, 1}};
  double seconds = 0;
  for (auto _ : state) {
    seconds += 0.016;
    drawing.now = start + std::chrono::duration_cast<MonoTime::duration>(Seconds(seconds));
    paintPageFrame(cr, width, height, drawing);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(DrawPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
