/*
 * Turns a picture into a small grey grid of standardWidth columns and measures that grid. `of`
 * scales the picture so its width becomes standardWidth. It reduces by a whole factor with area
 * averaging first, then converts to float luma, resizes the remainder, and stores the values
 * clamped to 0…1 row after row. `clipped`, `resampled` and `normalised` only read an existing
 * grey's values.
 */
#include "analysis/page_grey.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace vellora {

std::optional<PageGrey> PageGrey::of(const cv::Mat& image) {
  if (image.empty() || image.cols <= 1 || image.rows <= 1) return std::nullopt;
  // A 1024 × 768 picture gives s = 0.25, so w = 256 and h = 192.
  const double s = static_cast<double>(standardWidth) / image.cols;
  const auto w = static_cast<std::int64_t>(std::lround(image.cols * s));
  const auto h = static_cast<std::int64_t>(std::lround(image.rows * s));
  // At width 256 this refuses any height above 15,624 rows.
  if (w <= 0 || h <= 0 || w * h > 3'999'999) return std::nullopt;
  // Most of the reduction by a whole factor first, which OpenCV averages in a
  // fast path (the few columns and rows past a multiple of it are dropped),
  // then the small rest.
  cv::Mat source = image;
  // For 1024 columns k is 4, and the second resize keeps the 256 × 192 size; for 700 columns k is
  // 2, giving 350 columns before the final step to 256.
  const int k = image.cols / standardWidth;
  if (k >= 2) {
    const cv::Mat whole = image(cv::Rect(0, 0, image.cols / k * k, image.rows / k * k));
    cv::resize(whole, source, cv::Size(whole.cols / k, whole.rows / k), 0, 0, cv::INTER_AREA);
  }
  // Eight-bit pictures are scaled to 0…1 floats so the luma and the later clamp share that range.
  if (source.depth() == CV_8U) source.convertTo(source, CV_32F, 1.0 / 255);
  cv::Mat luma;
  cv::cvtColor(source, luma, source.channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  cv::Mat small;
  // Area averaging for the usual reduction; Lanczos when the page is smaller than a grey.
  cv::resize(luma, small, cv::Size(static_cast<int>(w), static_cast<int>(h)), 0, 0,
             s < 1 ? cv::INTER_AREA : cv::INTER_LANCZOS4);
  PageGrey grey{w, h, {}};
  grey.values.reserve(static_cast<std::size_t>(w * h));
  for (int y = 0; y < small.rows; ++y) {
    const auto* row = small.ptr<float>(y);
    // Lanczos can overshoot past black and white, hence the clamp.
    for (int x = 0; x < small.cols; ++x) grey.values.push_back(std::clamp(row[x], 0.0f, 1.0f));
  }
  return grey;
}

float PageGrey::clipped() const {
  if (values.empty()) return 0;
  const auto bright =
      std::count_if(values.begin(), values.end(), [](float v) { return v > 0.97f; });
  return static_cast<float>(bright) / static_cast<float>(values.size());
}

PageGrey PageGrey::resampled(std::int64_t w, std::int64_t h) const {
  if (w == width && h == height) return *this;
  PageGrey out{w, h, std::vector<float>(static_cast<std::size_t>(w * h))};
  for (std::int64_t y = 0; y < h; ++y) {
    // Source rows are picked by integer division: halving 192 rows to 96 reads row 2y.
    const auto sy = std::min(y * height / h, height - 1);
    for (std::int64_t x = 0; x < w; ++x) {
      const auto sx = std::min(x * width / w, width - 1);
      out.values[static_cast<std::size_t>(y * w + x)] =
          values[static_cast<std::size_t>(sy * width + sx)];
    }
  }
  return out;
}

std::vector<float> PageGrey::normalised() const {
  std::vector<float> sorted = values;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  // For an even count the median is the upper middle value; the 0.05 floor keeps a nearly black
  // page from being scaled up without bound.
  const float divisor = std::max(sorted[sorted.size() / 2], 0.05f);
  std::vector<float> out(values.size());
  std::transform(values.begin(), values.end(), out.begin(),
                 [divisor](float v) { return v / divisor; });
  return out;
}

}  // namespace vellora
