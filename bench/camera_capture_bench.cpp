// The capture path on full-size camera frames: a photo flattened from a
// 1920 × 1080 desk picture (the page found again, corrected, evened, the scan
// look, scaled and encoded), and the sharpness score that ranks the frames of
// a burst; and the card's flat preview, made from the same frame on a worker
// every 66 ms while it shows; and the glance that spares a still picture its
// analysis. Targets on two cores: flatten ≤ 60 ms, sharpness ≤ 4 ms, flat
// preview ≤ 12 ms, glance ≤ 1 ms.

#include <benchmark/benchmark.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

#include "analysis/geometric_page_finder.h"
#include "analysis/picture_glance.h"
#include "camera/frame_sink.h"
#include "camera/page_photo.h"

namespace {

using namespace vellora;

const std::filesystem::path deskPages =
    std::filesystem::path(__FILE__).parent_path() / "../../shared/data/desk-pages";

// A desk picture with one written sheet, as a 1080p BGRA camera frame.
// Empty, with the benchmark told why, when the picture cannot be read.
cv::Mat fullHdFrame(benchmark::State& state) {
  const cv::Mat picture = cv::imread((deskPages / "page-038.jpg").string(), cv::IMREAD_COLOR);
  if (picture.empty()) {
    state.SkipWithError("cannot read the desk picture");
    return {};
  }
  cv::Mat frame;
  cv::resize(picture, frame, {1920, 1080}, 0, 0, cv::INTER_AREA);
  cv::cvtColor(frame, frame, cv::COLOR_BGR2BGRA);
  return frame;
}

void Flatten(benchmark::State& state) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  const PageAnalyzer analyzer(std::make_shared<GeometricPageFinder>(), nullptr);
  const MonoTime now = std::chrono::steady_clock::now();
  for (auto _ : state) {
    auto photo = pagePhoto::flatten(frame, 1, std::nullopt, false, analyzer, now);
    if (!photo || !photo->page) {
      state.SkipWithError("no page photo");
      return;
    }
    benchmark::DoNotOptimize(photo);
  }
}
BENCHMARK(Flatten)->Unit(benchmark::kMillisecond);

// The same frame with its page outline known: what the live grey costs the
// watch loop every 0.3 s.
void LiveGrey(benchmark::State& state) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  const PageQuad quad{{0.28, 0.86}, {0.50, 0.85}, {0.51, 0.32}, {0.27, 0.32}};
  for (auto _ : state) benchmark::DoNotOptimize(pagePhoto::liveGrey(frame, quad, false));
}
BENCHMARK(LiveGrey)->Unit(benchmark::kMillisecond);

// The card's flat preview: the page cut out and made upright straight into a
// picture at most 420 pixels wide.
void FlatPreview(benchmark::State& state) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  const PageQuad quad{{0.28, 0.86}, {0.50, 0.85}, {0.51, 0.32}, {0.27, 0.32}};
  for (auto _ : state) benchmark::DoNotOptimize(pagePhoto::preview(frame, quad, false, 420));
}
BENCHMARK(FlatPreview)->Unit(benchmark::kMillisecond);

// The glance that tells a still picture from a changed one, taken of every
// frame that is due a look.
void Glance(benchmark::State& state) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  for (auto _ : state) benchmark::DoNotOptimize(PictureGlance::of(frame));
}
BENCHMARK(Glance)->Unit(benchmark::kMillisecond);

// The finer glance at the page alone that spares a still page its comparison
// with the warm photo (LiveGrey and the comparison) on each watch step.
void GlanceAtPage(benchmark::State& state) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  const PageQuad quad{{0.28, 0.86}, {0.50, 0.85}, {0.51, 0.32}, {0.27, 0.32}};
  for (auto _ : state) benchmark::DoNotOptimize(PictureGlance::ofPage(frame, quad));
}
BENCHMARK(GlanceAtPage)->Unit(benchmark::kMillisecond);

void SharpnessOn(benchmark::State& state, std::optional<Rect> region) {
  const cv::Mat frame = fullHdFrame(state);
  if (frame.empty()) return;
  const Frame f{frame, nullptr};
  for (auto _ : state) benchmark::DoNotOptimize(FrameSink::sharpness(f, region));
}
void Sharpness(benchmark::State& state) { SharpnessOn(state, std::nullopt); }
void SharpnessOfPage(benchmark::State& state) { SharpnessOn(state, Rect{0.27, 0.32, 0.25, 0.54}); }
BENCHMARK(Sharpness)->Unit(benchmark::kMillisecond);
BENCHMARK(SharpnessOfPage)->Unit(benchmark::kMillisecond);

}  // namespace
