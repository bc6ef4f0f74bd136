#include "analysis/picture_glance.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace vellora {

PictureGlance PictureGlance::of(const cv::Mat& picture) {
  PictureGlance glance;
  if (picture.empty() || picture.depth() != CV_8U) return glance;
  const cv::Size cells(std::max(1, picture.cols / cellSize), std::max(1, picture.rows / cellSize));
  // Every other row is plenty for an average and halves the reading; a
  // stroke of two pixels or more still crosses one. Averaging first leaves
  // the colour conversion a few thousand pixels.
  const cv::Mat rows = picture.rows >= 2 * cells.height
                           ? cv::Mat(picture.rows / 2, picture.cols, picture.type(), picture.data,
                                     picture.step[0] * 2)
                           : picture;
  cv::Mat small;
  cv::resize(rows, small, cells, 0, 0, cv::INTER_AREA);
  cv::Mat grey = small;
  if (small.channels() == 4) cv::cvtColor(small, grey, cv::COLOR_BGRA2GRAY);
  if (small.channels() == 3) cv::cvtColor(small, grey, cv::COLOR_BGR2GRAY);
  grey.convertTo(glance.cells_, CV_32F);
  return glance;
}

bool PictureGlance::sameAs(const PictureGlance& other) const {
  if (cells_.empty() || cells_.size() != other.cells_.size()) return false;
  cv::Mat difference;
  cv::absdiff(cells_, other.cells_, difference);
  double largest = 0;
  cv::minMaxLoc(difference, nullptr, &largest);
  return largest <= cellTolerance;
}

}  // namespace vellora
