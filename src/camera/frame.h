#pragma once
// One camera frame: 8-bit BGRA pixels, rows from the top. Frames are shared,
// never changed once made.

#include <opencv2/core/mat.hpp>

#include <memory>

namespace vellora {

struct Frame {
  cv::Mat bgra;
};

using FramePtr = std::shared_ptr<const Frame>;

}  // namespace vellora
