#pragma once
// The detectors behind a page look. Each works on one picture (BGR, 8 bits,
// rows from the top) and keeps no state between calls that another call
// could disturb.

#include <opencv2/core/mat.hpp>

#include <optional>
#include <vector>

#include "analysis/page_quad.h"

namespace vellora {

struct HandJoint {
  Point location;    // normalised, origin lower left
  float confidence;  // 0…1
};

struct Hand {
  std::vector<HandJoint> joints;  // the 21 joints of the hand model, wrist first
  float presence = 0;             // 0…1
};

class HandDetector {
 public:
  virtual ~HandDetector() = default;
  // Up to `maxHands` hands, strongest first.
  virtual std::vector<Hand> detect(const cv::Mat& bgr, int maxHands) = 0;
};

struct PageOutline {
  PageQuad quad;
  float confidence = 0;  // 0…1
};

struct PageFindings {
  std::optional<PageOutline> outline;  // the strongest page outline
  std::vector<PageQuad> rects;         // at most 4 rectangles, strongest first
};

struct RectangleSettings {
  double minimumSize = 0.12;   // of the picture's shorter side
  double minimumAspect = 0.3;  // shorter side ÷ longer side
  double minimumConfidence = 0.5;
  int maximumCount = 4;
  double quadratureTolerance = 25;  // degrees a corner may differ from square
};

class PageFinder {
 public:
  virtual ~PageFinder() = default;
  // The page outline and the rectangles of one picture. Points of hands
  // (normalised) mark where the paper may be hidden.
  virtual PageFindings find(const cv::Mat& bgr, const std::vector<Point>& handPoints,
                            const RectangleSettings& settings) = 0;
};

}  // namespace vellora
