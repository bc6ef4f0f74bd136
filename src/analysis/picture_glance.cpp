#include "analysis/picture_glance.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/page_grey.h"
#include "analysis/picture_space.h"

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

PictureGlance PictureGlance::ofPage(const cv::Mat& picture, const PageQuad& quad) {
  PictureGlance glance;
  if (picture.empty() || picture.depth() != CV_8U) return glance;
  const Rect bounds = quad.bounds();
  const cv::Point2d topLeft =
      pictureSpace::toPixel({bounds.x, bounds.y + bounds.height}, picture.size());
  const cv::Rect page =
      cv::Rect(static_cast<int>(std::floor(topLeft.x)), static_cast<int>(std::floor(topLeft.y)),
               static_cast<int>(std::ceil(bounds.width * picture.cols)) + 1,
               static_cast<int>(std::ceil(bounds.height * picture.rows)) + 1) &
      cv::Rect(0, 0, picture.cols, picture.rows);
  if (page.area() == 0) return glance;
  // The page's grey is PageGrey::standardWidth pixels across the page; a cell here
  // is at most one of them.
  const double cell = std::max(1.0, static_cast<double>(page.width) / PageGrey::standardWidth);
  const cv::Size cells(std::max(1, static_cast<int>(std::ceil(page.width / cell))),
                       std::max(1, static_cast<int>(std::ceil(page.height / cell))));
  cv::Mat small;
  cv::resize(picture(page), small, cells, 0, 0, cv::INTER_AREA);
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
