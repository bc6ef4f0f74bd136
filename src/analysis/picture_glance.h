#pragma once
// A glance at a camera picture: its grey averaged over cells about 24 pixels
// across. Averaging leaves a camera's noise far below a level of grey, while a
// hand coming in, a sheet moving by a few pixels or a change of light moves
// whole cells; two glances that agree mean the picture held still, and what
// was found in one holds for the other.

#include <opencv2/core/mat.hpp>

#include "analysis/page_quad.h"

namespace vellora {

class PictureGlance {
 public:
  static constexpr int cellSize = 24;  // pixels across, in the picture
  // How far one cell may move, in levels of grey of 255, and still count as
  // the same picture.
  static constexpr float cellTolerance = 6;

  // `picture`: 8-bit BGRA, BGR or grey; empty gives an empty glance.
  static PictureGlance of(const cv::Mat& picture);
  // A glance at the page inside `quad` (normalised, origin lower left) in
  // cells as fine as the pixels of the page's grey (see PageGrey), every row
  // read: a mark the grey of the page would show moves a cell of it by more
  // than the tolerance.
  static PictureGlance ofPage(const cv::Mat& picture, const PageQuad& quad);

  // Whether both show the same picture within camera noise; never for a
  // glance at a picture of another size, nor for an empty one.
  [[nodiscard]] bool sameAs(const PictureGlance& other) const;

 private:
  cv::Mat cells_;  // 32-bit float grey, one value a cell
};

}  // namespace vellora
