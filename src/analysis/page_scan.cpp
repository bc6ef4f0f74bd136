#include "analysis/page_scan.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/image_ops.h"

namespace vellora::PageScan {
namespace {

// The light falling on the page: a Gaussian blur of large σ, computed on a
// copy small enough that σ there is about 3 pixels. The light varies slowly,
// so nothing of it is lost, and the cost stays a few milliseconds at any size.
cv::Mat smallLight(const cv::Mat& image, double sigma) {
  const double factor = std::min(1.0, 3.0 / sigma);
  const cv::Size size(std::max(2, static_cast<int>(std::lround(image.cols * factor))),
                      std::max(2, static_cast<int>(std::lround(image.rows * factor))));
  cv::Mat small;
  cv::resize(image, small, size, 0, 0, cv::INTER_AREA);
  const double smallSigma = sigma * static_cast<double>(size.width) / image.cols;
  cv::GaussianBlur(small, small, cv::Size(), smallSigma, smallSigma, cv::BORDER_REPLICATE);
  return small;
}

// Where each full-size column falls in the small light: two source columns
// and the weight of the second, as bilinear scaling places pixel centres.
struct Taps {
  std::vector<int> first, second;
  std::vector<float> weight;
  Taps(int full, int small) : first(full), second(full), weight(full) {
    const double scale = static_cast<double>(small) / full;
    for (int i = 0; i < full; ++i) {
      const double at = std::clamp((i + 0.5) * scale - 0.5, 0.0, small - 1.0);
      first[i] = static_cast<int>(at);
      second[i] = std::min(first[i] + 1, small - 1);
      weight[i] = static_cast<float>(at - first[i]);
    }
  }
};

// The value at rank ⌊p·n⌋ of the sorted values; reorders `values`.
float percentile(std::vector<float>& values, double p) {
  const auto i =
      std::min(values.size() - 1,
               static_cast<std::size_t>(std::floor(p * static_cast<double>(values.size()))));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(i), values.end());
  return values[i];
}

}  // namespace

cv::Mat evened(const cv::Mat& image) {
  if (image.cols <= 8 || image.rows <= 8) return image;
  CV_Assert(image.type() == CV_32FC3);
  const double sigma = std::max(image.cols, image.rows) / 40.0;
  const cv::Mat light = smallLight(image, sigma);
  const Taps columns(image.cols, light.cols), rows(image.rows, light.rows);
  // Scale the light back up row by row and divide by it in the same pass,
  // so no full-size copy of the light is ever made.
  cv::Mat out(image.size(), image.type());
  cv::parallel_for_(cv::Range(0, image.rows), [&](const cv::Range& range) {
    std::vector<float> lightRow(static_cast<std::size_t>(light.cols) * 3),
        full(static_cast<std::size_t>(image.cols) * 3);
    for (int y = range.start; y < range.end; ++y) {
      const auto* upper = light.ptr<float>(rows.first[y]);
      const auto* lower = light.ptr<float>(rows.second[y]);
      const float wy = rows.weight[y];
      for (std::size_t i = 0; i < lightRow.size(); ++i)
        lightRow[i] = upper[i] + (lower[i] - upper[i]) * wy;
      for (int x = 0; x < image.cols; ++x) {
        const float wx = columns.weight[x];
        const float* a = &lightRow[static_cast<std::size_t>(columns.first[x]) * 3];
        const float* b = &lightRow[static_cast<std::size_t>(columns.second[x]) * 3];
        for (int c = 0; c < 3; ++c)
          full[static_cast<std::size_t>(x) * 3 + c] = std::max(a[c] + (b[c] - a[c]) * wx, 1e-6f);
      }
      const auto* in = image.ptr<float>(y);
      auto* o = out.ptr<float>(y);
      for (std::size_t i = 0; i < full.size(); ++i)
        o[i] = std::min(std::max(in[i] / full[i], 0.0f), 1.0f);
    }
  });
  return out;
}

Stretch stretchOf(const PageGrey& grey) {
  std::vector<float> values = grey.values;
  const float black = std::min(percentile(values, 0.005), 0.55f);
  const float white = std::max(std::min(percentile(values, 0.8), 0.97f), black + 0.3f);
  return {black, white, std::min(1.0f / (white - black), 3.0f)};
}

cv::Mat scanned(const cv::Mat& image, const std::optional<PageGrey>& grey) {
  if (image.empty()) return image;
  // The stretch, its clamp and the gamma in one pass; the gamma through a
  // table fine enough (1/4096) that no step shows in an 8-bit result.
  const bool stretch = grey && grey->values.size() > 100;
  const Stretch s = stretch ? stretchOf(*grey) : Stretch{0, 1, 1};
  constexpr int steps = 4096;
  std::vector<float> gamma(steps + 1);
  for (int i = 0; i <= steps; ++i)
    gamma[i] = static_cast<float>(std::pow(static_cast<double>(i) / steps, 1.25));
  cv::Mat toned(image.size(), image.type());
  const int values = image.cols * image.channels();
  cv::parallel_for_(cv::Range(0, image.rows), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      const auto* in = image.ptr<float>(y);
      auto* o = toned.ptr<float>(y);
      for (int i = 0; i < values; ++i) {
        float v = stretch ? std::clamp(s.gain * in[i] - s.black * s.gain, 0.0f, 1.0f)
                          : std::max(in[i], 0.0f);
        if (v > 1) {  // only without a stretch; clipped white takes the table
          o[i] = static_cast<float>(std::pow(v, 1.25));
        } else {
          o[i] = gamma[static_cast<int>(v * steps + 0.5f)];
        }
      }
    }
  });
  return imageOps::unsharpMasked(toned, 1.6, 0.55);
}

}  // namespace vellora::PageScan
