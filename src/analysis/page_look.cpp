/*
 * Runs one analysis of a picture and chooses which page outline to believe. `look` collects
 * confident hand joints and passes them to the page finder as points to avoid. It keeps the
 * finder's outline only above confidence 0.3. `pick` and `trusted` then weigh such outlines
 * against a tracked sheet by centre distance and area.
 */
#include "analysis/page_look.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/log.h"

namespace vellora {

std::optional<PageQuad> PageLook::pick(const std::vector<PageQuad>& candidates,
                                       const std::optional<PageQuad>& near) {
  if (near) {
    const Point m = near->center();
    const PageQuad* best = nullptr;
    double bestDistance = 0;
    for (const auto& candidate : candidates) {
      const Point c = candidate.center();
      const double d = std::hypot(c.x - m.x, c.y - m.y);
      // Distance is measured between centres, in the quads' own coordinates.
      if (d < 0.2 && (best == nullptr || d < bestDistance)) {
        best = &candidate;
        bestDistance = d;
      }
    }
    if (best != nullptr) return *best;
  }
  const PageQuad* largest = nullptr;
  for (const auto& candidate : candidates) {
    if (largest == nullptr || candidate.area() > largest->area()) largest = &candidate;
  }
  // With no candidates the result is empty.
  return largest ? std::optional<PageQuad>(*largest) : std::nullopt;
}

PageAnalyzer::PageAnalyzer(std::shared_ptr<PageFinder> pages, std::shared_ptr<HandDetector> hands)
    : pages_(std::move(pages)), hands_(std::move(hands)) {}

std::optional<PageQuad> PageLook::trusted(const std::optional<PageQuad>& picked,
                                          bool reliable) const {
  // Folding the presence of `quad` into `reliable` means the next line reads `quad->area()` only
  // when `quad` exists.
  reliable = reliable && quad.has_value();
  // For a picked area of 0.2 and an outline area of 0.35, 0.3 < 0.35, so the sheet wins.
  if (picked) return !reliable || 1.5 * picked->area() < quad->area() ? picked : quad;
  return reliable ? quad : std::nullopt;
}

PageLook PageAnalyzer::look(const cv::Mat& bgr, bool withHands) const {
  PageLook look;
  try {
    if (bgr.empty()) throw std::runtime_error("the picture is empty");
    if (withHands && hands_) {
      std::vector<Hand> found;
      {
        // Only the hand model is serialised; page finding on other threads does not wait for this
        // lock.
        std::lock_guard lock(handsMutex_);
        found = hands_->detect(bgr, 2);
      }
      for (const auto& hand : found) {
        for (const auto& joint : hand.joints) {
          if (joint.confidence > 0.3f) look.hands.push_back(joint.location);
        }
      }
    }
    const auto findings = pages_->find(bgr, look.hands, RectangleSettings{});
    if (findings.outline) {
      look.confidence = findings.outline->confidence;
      if (findings.outline->confidence > 0.3f) look.quad = findings.outline->quad;
    }
    look.rects = findings.rects;
  } catch (const std::exception& error) {
    log::paper(std::string("Vision failed: ") + error.what());
    // Any hands already gathered are dropped along with the rest of the look.
    return PageLook{};
  }
  return look;
}

}  // namespace vellora
