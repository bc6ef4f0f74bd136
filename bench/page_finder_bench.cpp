// The page finder on a full-size camera picture: outline and rectangles of
// one 1920 × 1080 frame with a sheet, writing and a hand over one corner.
// Target on two cores: ≤ 15 ms a frame.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "analysis/geometric_page_finder.h"

namespace {

using namespace vellora;

cv::Mat deskWithSheet() {
  const cv::Size size(1920, 1080);
  cv::RNG rng(11);
  cv::Mat blotches(size.height / 24, size.width / 24, CV_8UC3);
  rng.fill(blotches, cv::RNG::UNIFORM, cv::Scalar(30, 45, 70), cv::Scalar(70, 90, 120));
  cv::Mat picture;
  cv::resize(blotches, picture, size, 0, 0, cv::INTER_CUBIC);
  const std::vector<cv::Point> sheet{{700, 160}, {1230, 230}, {1150, 960}, {600, 880}};
  cv::fillConvexPoly(picture, sheet, cv::Scalar(228, 232, 235), cv::LINE_AA);
  for (int row = 300; row < 800; row += 40) {
    cv::line(picture, {720, row}, {1080, row + 40}, cv::Scalar(70, 50, 40), 3, cv::LINE_AA);
  }
  cv::circle(picture, {1150, 940}, 90, cv::Scalar(120, 150, 205), -1, cv::LINE_AA);
  cv::line(picture, {1150, 940}, {1700, 1080}, cv::Scalar(120, 150, 205), 120, cv::LINE_AA);
  return picture;
}

void FindPage(benchmark::State& state) {
  const cv::Mat picture = deskWithSheet();
  GeometricPageFinder finder;
  const std::vector<Point> hand{{0.6, 0.13}, {0.7, 0.08}, {0.8, 0.03}};
  for (auto _ : state) benchmark::DoNotOptimize(finder.find(picture, hand, RectangleSettings{}));
}
BENCHMARK(FindPage)->Unit(benchmark::kMillisecond);

}  // namespace
