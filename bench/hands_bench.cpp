// The hand detector on a 1920 × 1080 desk picture. Target on two cores:
// ≤ 60 ms with one hand in view. Needs the models that
// tools/models/fetch-hand-models makes.

#include <benchmark/benchmark.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>

#include "analysis/mediapipe_hand_detector.h"

namespace {

using namespace vellora;

// Found from this source file's own folder, so the benchmark reads the photo from any working
// directory.
const std::filesystem::path handPhoto =
    std::filesystem::path(__FILE__).parent_path() / "../tests/fixtures/hands/open_hand_on_desk.jpg";

// A 1080p picture of plain desk colour, with the hand photo pasted at (900, 300) when asked; empty
// when that photo cannot be read.
cv::Mat fullHdDesk(bool withHand) {
  cv::Mat desk(1080, 1920, CV_8UC3, cv::Scalar(205, 210, 212));
  if (withHand) {
    const cv::Mat hand = cv::imread(handPhoto.string());
    if (hand.empty()) return {};
    hand.copyTo(desk(cv::Rect(900, 300, hand.cols, hand.rows)));
  }
  return desk;
}

void detectOn(benchmark::State& state, bool withHand) {
  // Static, so both benchmarks share one detector and its models load once.
  static MediaPipeHandDetector detector;
  if (!detector.ready()) {
    state.SkipWithError(detector.problem().c_str());
    return;
  }
  const cv::Mat picture = fullHdDesk(withHand);
  if (picture.empty()) {
    state.SkipWithError("cannot read the hand photo");
    return;
  }
  std::size_t found = 0;
  for (auto _ : state) {
    // Up to two hands are asked for, so the empty desk checks that nothing is found.
    const auto hands = detector.detect(picture, 2);
    found = hands.size();
    benchmark::DoNotOptimize(found);
  }
  // The count from the last pass shows whether the timing was of a detection or a miss.
  state.counters["hands"] = static_cast<double>(found);
}

void HandsOneHandFullHd(benchmark::State& state) { detectOn(state, true); }
BENCHMARK(HandsOneHandFullHd)->Unit(benchmark::kMillisecond);

void HandsEmptyDeskFullHd(benchmark::State& state) { detectOn(state, false); }
BENCHMARK(HandsEmptyDeskFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
