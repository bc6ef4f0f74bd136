#pragma once
// What one analysis of one picture found: the page outline, the plain
// rectangles, and the points of any hands over the desk.

#include <opencv2/core/mat.hpp>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "analysis/detectors.h"
#include "analysis/page_quad.h"

namespace vellora {

struct PageLook {
  std::optional<PageQuad> quad;  // absent when nothing was found or confidence ≤ 0.3
  float confidence = 0;
  std::vector<PageQuad> rects;
  std::vector<Point> hands;

  // The tracked page keeps the nearest candidate within 0.2 of it; otherwise
  // the largest candidate wins.
  static std::optional<PageQuad> pick(const std::vector<PageQuad>& candidates,
                                      const std::optional<PageQuad>& near);

  // The outline to go by, given the stable sheet `picked` near the tracked
  // page: the sheet when this look's own outline is not `reliable` or is
  // clearly larger (over 1.5 times its area, a desk edge around the sheet);
  // otherwise this look's outline when reliable; otherwise nothing.
  [[nodiscard]] std::optional<PageQuad> trusted(const std::optional<PageQuad>& picked,
                                                bool reliable) const;
};

// Makes looks with one set of detectors. Safe to use from several threads.
class PageAnalyzer {
 public:
  PageAnalyzer(std::shared_ptr<PageFinder> pages, std::shared_ptr<HandDetector> hands);

  // Never fails: a failed analysis logs one line and gives an empty look.
  PageLook look(const cv::Mat& bgr, bool withHands) const;

 private:
  std::shared_ptr<PageFinder> pages_;
  std::shared_ptr<HandDetector> hands_;
  mutable std::mutex handsMutex_;  // the hand model runs one picture at a time
};

}  // namespace vellora
