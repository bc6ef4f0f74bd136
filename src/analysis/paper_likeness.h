#pragma once
// How much a pixel looks like paper: bright and without colour. Desks,
// hands and shadows are darker or coloured, so they score lower.

#include <opencv2/core/mat.hpp>
#include <opencv2/core/types.hpp>

#include <algorithm>

namespace vellora::paperLikeness {

// Brightness less one and a half times the colourfulness, 0…255.
inline int ofPixel(const unsigned char* bgr) {
  const int high = std::max({bgr[0], bgr[1], bgr[2]});
  const int low = std::min({bgr[0], bgr[1], bgr[2]});
  return std::max(0, high - (3 * (high - low)) / 2);
}

// The likeness of every pixel of an 8-bit BGR picture.
cv::Mat ofPicture(const cv::Mat& bgr);

// Reads likeness at sub-pixel positions, either from a likeness map or
// straight from a BGR picture (so full-resolution work touches only the
// pixels it needs).
class Sampler {
 public:
  explicit Sampler(const cv::Mat& image);  // CV_8UC1 likeness or CV_8UC3 BGR
  [[nodiscard]] cv::Size size() const { return image_.size(); }
  [[nodiscard]] bool inside(cv::Point2d p, double margin = 0) const;
  // Bilinear; positions outside repeat the border.
  [[nodiscard]] float at(cv::Point2d p) const;

 private:
  [[nodiscard]] int pixel(int x, int y) const;
  cv::Mat image_;
};

}  // namespace vellora::paperLikeness
