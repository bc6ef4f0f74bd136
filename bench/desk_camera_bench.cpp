// The main thread's share of the paper camera: a requested photo answered
// with the warm photo, and one analysed frame applied to the tracked page.

#include <benchmark/benchmark.h>

#include "support/desk_camera_fixture.h"

namespace vellora {
namespace {

using testing::DeskCameraFixture;
using testing::deskFrame;
using testing::deskSheet;

void BM_CaptureWithWarmPhoto(benchmark::State& state) {
  DeskCameraFixture f;
  f.steadyPage();
  f.service->deliver(deskFrame({1280, 960}));
  f.advance(0.3);
  if (!*f.camera->warm) {
    state.SkipWithError("no warm photo");
    return;
  }
  int replies = 0;
  for (auto _ : state) {
    f.camera->capture(false, true, [&](const PhotoResult&) { ++replies; });
  }
  benchmark::DoNotOptimize(replies);
}
BENCHMARK(BM_CaptureWithWarmPhoto)->Unit(benchmark::kMicrosecond);

// What each analysed frame costs the main thread once its look arrives.
void BM_ApplyLook(benchmark::State& state) {
  DeskCameraFixture f;
  f.steadyPage();
  PageLook look = DeskCameraFixture::look(deskSheet(), 0.9f, {{0.1, 0.1}, {0.9, 0.9}});
  look.rects = {deskSheet(), deskSheet().blended({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0.02)};
  for (auto _ : state) {
    f.camera->apply(look);
  }
}
BENCHMARK(BM_ApplyLook)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vellora
