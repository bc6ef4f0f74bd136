#pragma once
// One camera frame: 8-bit BGRA pixels, rows from the top. Frames are shared,
// never changed once made.

#include <opencv2/core/mat.hpp>

#include <memory>

namespace vellora {

struct Frame {
  cv::Mat bgra;
  // Keeps the memory under `bgra` alive when it belongs to someone else (a
  // mapped camera buffer); empty when `bgra` owns its pixels.
  std::shared_ptr<void> keeper;
};

using FramePtr = std::shared_ptr<const Frame>;

}  // namespace vellora
