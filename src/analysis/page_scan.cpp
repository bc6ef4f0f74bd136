#include "analysis/page_scan.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/image_ops.h"

namespace vellora::PageScan {
namespace {

// A Gaussian blur of a large σ, computed on a copy small enough that σ there
// is about 3 pixels, then brought back: the light varies slowly, so nothing
// of it is lost, and the cost stays a few milliseconds at any size.
cv::Mat wideBlur(const cv::Mat& image, double sigma) {
  const double factor = std::min(1.0, 3.0 / sigma);
  if (factor >= 1) return imageOps::blurred(image, sigma);
  cv::Mat small;
  const cv::Size smallSize(std::max(1, static_cast<int>(std::lround(image.cols * factor))),
                           std::max(1, static_cast<int>(std::lround(image.rows * factor))));
  cv::resize(image, small, smallSize, 0, 0, cv::INTER_AREA);
  const double smallSigma = sigma * static_cast<double>(smallSize.width) / image.cols;
  cv::GaussianBlur(small, small, cv::Size(), smallSigma, smallSigma, cv::BORDER_REPLICATE);
  cv::Mat back;
  cv::resize(small, back, image.size(), 0, 0, cv::INTER_LINEAR);
  return back;
}

float percentile(const std::vector<float>& sorted, double p) {
  const auto i = std::min(sorted.size() - 1, static_cast<std::size_t>(std::floor(p * static_cast<double>(sorted.size()))));
  return sorted[i];
}

}  // namespace

cv::Mat evened(const cv::Mat& image) {
  if (image.cols <= 8 || image.rows <= 8) return image;
  const double sigma = std::max(image.cols, image.rows) / 40.0;
  const cv::Mat light = wideBlur(image, sigma);
  // Divide and clamp in one pass over the rows.
  cv::Mat out(image.size(), image.type());
  const int values = image.cols * image.channels();
  cv::parallel_for_(cv::Range(0, image.rows), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      const auto* in = image.ptr<float>(y);
      const auto* by = light.ptr<float>(y);
      auto* o = out.ptr<float>(y);
      for (int i = 0; i < values; ++i) o[i] = std::clamp(in[i] / std::max(by[i], 1e-6f), 0.0f, 1.0f);
    }
  });
  return out;
}

Stretch stretchOf(const PageGrey& grey) {
  std::vector<float> sorted = grey.values;
  std::sort(sorted.begin(), sorted.end());
  const float black = std::min(percentile(sorted, 0.005), 0.55f);
  const float white = std::max(std::min(percentile(sorted, 0.8), 0.97f), black + 0.3f);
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
  for (int i = 0; i <= steps; ++i) gamma[i] = static_cast<float>(std::pow(static_cast<double>(i) / steps, 1.25));
  cv::Mat toned(image.size(), image.type());
  const int values = image.cols * image.channels();
  cv::parallel_for_(cv::Range(0, image.rows), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      const auto* in = image.ptr<float>(y);
      auto* o = toned.ptr<float>(y);
      for (int i = 0; i < values; ++i) {
        float v = stretch ? std::clamp(s.gain * in[i] - s.black * s.gain, 0.0f, 1.0f) : std::max(in[i], 0.0f);
        if (v >= 1) {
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
