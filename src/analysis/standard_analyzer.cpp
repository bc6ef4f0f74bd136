/*
 * Builds a shared page analyzer that pairs a newly made geometric page finder with a newly made
 * hand detector.
 */
#include "analysis/standard_analyzer.h"

#include "analysis/geometric_page_finder.h"
#include "analysis/mediapipe_hand_detector.h"

namespace vellora {

std::shared_ptr<PageAnalyzer> standardAnalyzer() {
  return std::make_shared<PageAnalyzer>(std::make_shared<GeometricPageFinder>(),
                                        std::make_shared<MediaPipeHandDetector>());
}

}  // namespace vellora
