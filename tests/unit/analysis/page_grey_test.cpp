#include "analysis/page_grey.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/image_ops.h"
#include "analysis/page_diff.h"
#include "analysis/page_scan.h"

namespace vellora {
namespace {

PageGrey uniform(std::int64_t w, std::int64_t h, float v) {
  return {w, h, std::vector<float>(static_cast<std::size_t>(w * h), v)};
}

// A light page with dark strokes, as a grey.
PageGrey notebook(std::int64_t w = 64, std::int64_t h = 48) {
  PageGrey g = uniform(w, h, 0.9f);
  for (std::int64_t y = 10; y < h - 10; y += 7) {
    for (std::int64_t x = 8; x < w - 8; ++x) g.values[static_cast<std::size_t>(y * w + x)] = 0.2f;
  }
  return g;
}

void paint(PageGrey& g, std::int64_t x0, std::int64_t y0, std::int64_t size, float v) {
  for (auto y = y0; y < y0 + size; ++y) {
    for (auto x = x0; x < x0 + size; ++x) g.values[static_cast<std::size_t>(y * g.width + x)] = v;
  }
}

TEST(PageGrey, OfAnImageIs256WideWithLumaValues) {
  cv::Mat picture(300, 600, CV_8UC3, cv::Scalar(0, 0, 255));  // pure red, BGR
  const auto grey = PageGrey::of(imageOps::fromPicture(picture));
  ASSERT_TRUE(grey);
  EXPECT_EQ(grey->width, 256);
  EXPECT_EQ(grey->height, 128);
  EXPECT_NEAR(grey->values[1000], 0.299f, 1e-6);
  EXPECT_FALSE(PageGrey::of(cv::Mat(1, 500, CV_32FC3)));
  EXPECT_FALSE(PageGrey::of(cv::Mat(500, 1, CV_32FC3)));
  EXPECT_FALSE(PageGrey::of(cv::Mat(1, 2, CV_32FC3)));
  // A sliver 2 wide would grow to 256 × 4,000,128 values: too big to render.
  EXPECT_FALSE(PageGrey::of(cv::Mat(31251, 2, CV_32FC3, cv::Scalar::all(0.5))));
}

TEST(PageGrey, ClippedResampledNormalised) {
  PageGrey g = uniform(4, 2, 0.5f);
  g.values[0] = 0.98f;
  g.values[1] = 0.97f;  // not above
  EXPECT_FLOAT_EQ(g.clipped(), 1.0f / 8);
  EXPECT_EQ(PageGrey{}.clipped(), 0);

  const PageGrey small{2, 2, {0.1f, 0.2f, 0.3f, 0.4f}};
  const auto big = small.resampled(6, 6);
  EXPECT_EQ(big.values[0], 0.1f);
  EXPECT_EQ(big.values[2], 0.1f);
  EXPECT_EQ(big.values[3], 0.2f);
  EXPECT_EQ(big.values[3 * 6 + 5], 0.4f);
  EXPECT_EQ(small.resampled(2, 2), small);

  EXPECT_FLOAT_EQ(uniform(3, 3, 0.01f).normalised()[0], 0.2f);  // divided by 0.05, not 0.01
  const PageGrey even{4, 1, {0.1f, 0.2f, 0.4f, 0.8f}};          // upper middle: 0.4
  EXPECT_FLOAT_EQ(even.normalised()[3], 2.0f);
}

TEST(PageDiff, HighPassBoxIsCutAtTheBorders) {
  const std::vector<float> values{1, 2, 3, 4, 5, 6};  // 3 × 2
  const auto out = PageDiff::highPassed(values, 3, 2, 1);
  // The top-left box holds 1, 2, 4, 5: mean 3.
  EXPECT_FLOAT_EQ(out[0], 1 - 3.0f);
  // The middle column sees everything: mean 3.5.
  EXPECT_FLOAT_EQ(out[1], 2 - 3.5f);
}

TEST(PageDiff, DilationAndComponents) {
  const std::int64_t w = 20, h = 20;
  std::vector<bool> mask(w * h, false);
  for (int y = 5; y < 9; ++y) {
    for (int x = 5; x < 9; ++x) mask[y * w + x] = true;  // a 4 × 4 block
  }
  mask[15 * w + 15] = true;  // a lone pixel
  const auto grown = PageDiff::dilated(mask, w, h);
  EXPECT_EQ(std::count(grown.begin(), grown.end(), true), 36 + 9);
  EXPECT_EQ(PageDiff::components(grown, w, h, 12), 1);
  EXPECT_EQ(PageDiff::components(grown, w, h, 9), 2);
  // Touching only at a corner: two regions.
  std::vector<bool> diagonal(16, false);
  diagonal[0] = diagonal[5] = true;
  EXPECT_EQ(PageDiff::components(diagonal, 4, 4, 1), 2);
  EXPECT_EQ(PageDiff::components({}, 0, 0, 1), 0);
}

TEST(PageDiff, AGreyMatchesItselfAndAShiftedCopy) {
  const PageGrey page = notebook();
  const PageDiff same = PageDiff::between(page, page);
  EXPECT_EQ(same, PageDiff{});
  const auto a = PageDiff::highPassed(page.normalised(), page.width, page.height, 4);
  // The copy moved down and right by 2: its content sits 2 further on.
  PageGrey moved = uniform(page.width, page.height, 0.9f);
  for (std::int64_t y = 0; y + 2 < page.height; ++y) {
    for (std::int64_t x = 0; x + 2 < page.width; ++x) {
      moved.values[(y + 2) * page.width + x + 2] = page.values[y * page.width + x];
    }
  }
  const auto b = PageDiff::highPassed(moved.normalised(), page.width, page.height, 4);
  const auto offset = PageDiff::alignment(a, b, page.width, page.height);
  EXPECT_EQ(offset.dy, 2);
  EXPECT_EQ(offset.dx, 2);
  EXPECT_FALSE(PageDiff::between(page, moved).differs);
}

TEST(PageDiff, NewMarksAndVanishedInk) {
  const PageGrey page = notebook();
  PageGrey marked = page;
  paint(marked, 30, 26, 4, 0.1f);  // a new dot between the lines
  const auto diff = PageDiff::between(page, marked);
  EXPECT_TRUE(diff.differs);
  EXPECT_EQ(diff.marks, 1);
  EXPECT_GT(diff.changedArea, 0);
  // Ignoring where the dot is (columns and rows as fractions, top row first).
  EXPECT_FALSE(PageDiff::between(page, marked, 0.12f, 12, Rect{0.4, 0.4, 0.3, 0.3}).differs);

  // Erased: all the lines are gone.
  const auto erased = PageDiff::between(page, uniform(page.width, page.height, 0.9f));
  EXPECT_GT(erased.vanished, 0.9f);
  EXPECT_TRUE(erased.differs);
  EXPECT_EQ(PageDiff::between(uniform(8, 300, 0.5f), page), PageDiff{});
}

TEST(PageScan, EvenedFlattensLightAndKeepsInk) {
  // A page lit from the left: brightness falls from 1.0 to 0.5 across it.
  cv::Mat page(400, 600, CV_32FC3);
  for (int x = 0; x < page.cols; ++x) {
    const float light = 1.0f - 0.5f * static_cast<float>(x) / static_cast<float>(page.cols);
    page.col(x).setTo(cv::Scalar::all(light * 0.95));
  }
  cv::rectangle(page, cv::Rect(450, 180, 40, 40), cv::Scalar::all(0.1), cv::FILLED);
  const cv::Mat even = PageScan::evened(page);
  const double left = cv::mean(even(cv::Rect(20, 20, 40, 40)))[0];
  const double right = cv::mean(even(cv::Rect(540, 20, 40, 40)))[0];
  EXPECT_NEAR(left, right, 0.05);
  EXPECT_LT(cv::mean(even(cv::Rect(460, 190, 20, 20)))[0], 0.5);
  const cv::Mat tiny(8, 50, CV_32FC3, cv::Scalar::all(0.3));
  EXPECT_EQ(cv::norm(PageScan::evened(tiny), tiny), 0);
}

TEST(PageScan, StretchPointsAndTheScanLook) {
  PageGrey grey = uniform(20, 20, 0.9f);  // 400 values
  for (int i = 0; i < 400; ++i) grey.values[i] = 0.7f + 0.25f * static_cast<float>(i) / 400;
  const auto s = PageScan::stretchOf(grey);
  EXPECT_FLOAT_EQ(s.black, 0.55f);  // the 0.5 % point is 0.7: capped
  EXPECT_GE(s.white, 0.85f);
  EXPECT_LE(s.gain, 3.0f);

  // Without a grey only gamma and sharpening apply: a flat image just gets its gamma.
  const cv::Mat flat(32, 32, CV_32FC3, cv::Scalar::all(0.5));
  const cv::Mat look = PageScan::scanned(flat, std::nullopt);
  EXPECT_NEAR(look.at<cv::Vec3f>(16, 16)[0], std::pow(0.5, 1.25), 1e-5);
}

}  // namespace
}  // namespace vellora
