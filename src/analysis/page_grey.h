#pragma once
// A small grey rendering of a flattened page, 256 columns wide, for telling
// whether the page changed. Values run from 0 (black) to 1 (white), top row first.

#include <opencv2/core/mat.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace vellora {

struct PageGrey {
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::vector<float> values;  // row after row

  bool operator==(const PageGrey&) const = default;

  static constexpr int standardWidth = 256;

  // The grey of an image (see image_ops.h); nothing for an image of one pixel
  // or less either way, or one too large to render.
  static std::optional<PageGrey> of(const cv::Mat& image);

  // The share of values above 0.97: how much of the page is blown out.
  [[nodiscard]] float clipped() const;
  // Stretched to W × H by nearest-neighbour sampling.
  [[nodiscard]] PageGrey resampled(std::int64_t w, std::int64_t h) const;
  // Every value divided by the median (at least 0.05).
  [[nodiscard]] std::vector<float> normalised() const;
};

}  // namespace vellora
