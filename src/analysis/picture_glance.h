#pragma once
// A glance at a camera picture: its grey averaged over cells about 24 pixels
// across. Averaging leaves a camera's noise far below a level of grey, while a
// hand coming in, a sheet moving by a few pixels or a change of light moves
// whole cells; two glances that agree mean the picture held still, and what
// was found in one holds for the other.

#include <opencv2/core/mat.hpp>

namespace vellora {

class PictureGlance {
 public:
  static constexpr int cellSize = 24;  // pixels across, in the picture
  // How far one cell may move, in levels of grey of 255, and still count as
  // the same picture.
  static constexpr float cellTolerance = 6;

  // `picture`: 8-bit BGRA, BGR or grey; empty gives an empty glance.
  static PictureGlance of(const cv::Mat& picture);

  // Whether both show the same picture within camera noise; never for a
  // glance at a picture of another size, nor for an empty one.
  [[nodiscard]] bool sameAs(const PictureGlance& other) const;

 private:
  cv::Mat cells_;  // 32-bit float grey, one value a cell
};

}  // namespace vellora
