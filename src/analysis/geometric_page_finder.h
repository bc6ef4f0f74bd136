#pragma once
// Finds the sheet of paper by its shape: the brightest colourless regions of
// a downscaled copy give quadrilateral candidates, the candidate whose sides
// sit best on paper-to-desk steps wins, and its sides are then fitted to the
// steps in the full picture.

#include "analysis/detectors.h"

namespace vellora {

class GeometricPageFinder : public PageFinder {
 public:
  // `workingWidth`: the width of the downscaled copy the search runs on.
  explicit GeometricPageFinder(int workingWidth = 480);

  PageFindings find(const cv::Mat& bgr, const std::vector<Point>& handPoints,
                    const RectangleSettings& settings) override;

 private:
  int workingWidth_;
};

}  // namespace vellora
