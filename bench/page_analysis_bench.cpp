// The page steps of a capture at their real sizes: a grey of a flattened
// page, the comparison of two greys, and the lighting evener.
// Targets on two cores: grey ≤ 3 ms, comparison ≤ 3 ms, evener ≤ 15 ms.

#include <benchmark/benchmark.h>

#include <opencv2/imgproc.hpp>

#include "analysis/image_ops.h"
#include "analysis/page_diff.h"
#include "analysis/page_grey.h"
#include "analysis/page_scan.h"

namespace {

using namespace vellora;

// A flattened page: paper with uneven light and lines of writing.
cv::Mat flattenedPage(cv::Size size = {1568, 1100}) {
  cv::Mat page(size, CV_32FC3);
  for (int y = 0; y < size.height; ++y) {
    page.row(y).setTo(cv::Scalar::all(0.75 + 0.2 * y / size.height));
  }
  cv::RNG rng(7);
  for (int line = 80; line < size.height - 60; line += 46) {
    for (int x = 90; x < size.width - 120; x += rng.uniform(18, 40)) {
      cv::line(page, {x, line}, {x + rng.uniform(8, 22), line - rng.uniform(0, 18)},
               cv::Scalar::all(0.15), 3, cv::LINE_AA);
    }
  }
  return page;
}

void Grey(benchmark::State& state) {
  const cv::Mat page = flattenedPage();
  for (auto _ : state) benchmark::DoNotOptimize(PageGrey::of(page));
}
BENCHMARK(Grey)->Unit(benchmark::kMillisecond);

void Compare(benchmark::State& state) {
  const cv::Mat page = flattenedPage();
  const auto before = *PageGrey::of(page);
  cv::Mat written = page.clone();
  cv::circle(written, {700, 500}, 30, cv::Scalar::all(0.1), 4);
  const auto after = *PageGrey::of(written);
  for (auto _ : state) benchmark::DoNotOptimize(PageDiff::between(before, after));
}
BENCHMARK(Compare)->Unit(benchmark::kMillisecond);

void Evened(benchmark::State& state) {
  const cv::Mat page = flattenedPage();
  for (auto _ : state) benchmark::DoNotOptimize(PageScan::evened(page));
}
BENCHMARK(Evened)->Unit(benchmark::kMillisecond);

void ScanLook(benchmark::State& state) {
  const cv::Mat page = PageScan::evened(flattenedPage());
  const auto grey = PageGrey::of(page);
  for (auto _ : state) benchmark::DoNotOptimize(PageScan::scanned(page, grey));
}
BENCHMARK(ScanLook)->Unit(benchmark::kMillisecond);

}  // namespace
