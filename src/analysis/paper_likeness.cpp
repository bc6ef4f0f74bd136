/*
 * Scores how much each pixel looks like paper. It can fill a whole map, or read scores at
 * fractional positions through a Sampler that works on either a likeness map or a BGR picture.
 * Both paths score a pixel with ofPixel, so a Sampler over the BGR picture gives the values the
 * map would hold.
 */
#include "analysis/paper_likeness.h"

#include <cmath>

namespace vellora::paperLikeness {

// Each row is read through its own row pointer, so any padding at the end of a row is stepped
// over.
cv::Mat ofPicture(const cv::Mat& bgr) {
  cv::Mat likeness(bgr.size(), CV_8UC1);
  for (int y = 0; y < bgr.rows; ++y) {
    const unsigned char* in = bgr.ptr<unsigned char>(y);
    unsigned char* out = likeness.ptr<unsigned char>(y);
    for (int x = 0; x < bgr.cols; ++x) out[x] = static_cast<unsigned char>(ofPixel(in + 3 * x));
  }
  return likeness;
}

Sampler::Sampler(const cv::Mat& image) : image_(image) {}

bool Sampler::inside(cv::Point2d p, double margin) const {
  return p.x >= margin && p.y >= margin && p.x <= image_.cols - 1 - margin &&
         p.y <= image_.rows - 1 - margin;
}

int Sampler::pixel(int x, int y) const {
  x = std::clamp(x, 0, image_.cols - 1);
  y = std::clamp(y, 0, image_.rows - 1);
  // A one-channel image is taken as a finished likeness map; any other type is read as three BGR
  // bytes per pixel and scored here.
  if (image_.type() == CV_8UC1) return image_.at<unsigned char>(y, x);
  return ofPixel(image_.ptr<unsigned char>(y) + 3 * x);
}

// Clamping in pixel makes x + 1 and y + 1 at the last column or row read the border pixel again.
// Example: p = (2.25, 0.5) weighs columns 2 and 3 by 0.75 and 0.25, and rows 0 and 1 by half each.
float Sampler::at(cv::Point2d p) const {
  const int x = static_cast<int>(std::floor(p.x));
  const int y = static_cast<int>(std::floor(p.y));
  const float fx = static_cast<float>(p.x - x);
  const float fy = static_cast<float>(p.y - y);
  const float top = pixel(x, y) * (1 - fx) + pixel(x + 1, y) * fx;
  const float bottom = pixel(x, y + 1) * (1 - fx) + pixel(x + 1, y + 1) * fx;
  return top * (1 - fy) + bottom * fy;
}

}  // namespace vellora::paperLikeness
