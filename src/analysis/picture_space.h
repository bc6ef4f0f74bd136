#pragma once
// The one place where normalised lower-left coordinates meet OpenCV's
// pixel rows, which run from the top.

#include <opencv2/core/types.hpp>

#include "analysis/page_quad.h"

namespace vellora::pictureSpace {

// Pixel position (column, row from the top) of a normalised point.
inline cv::Point2d toPixel(Point p, cv::Size picture) {
  return {p.x * picture.width, (1.0 - p.y) * picture.height};
}

inline Point toNormalised(cv::Point2d pixel, cv::Size picture) {
  return {pixel.x / picture.width, 1.0 - pixel.y / picture.height};
}

}  // namespace vellora::pictureSpace
