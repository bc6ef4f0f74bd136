/*
 * Turns the palm detector's raw outputs into palms in model-input pixels, then merges duplicates.
 * palmAnchors builds one anchor per model output row. decodePalms reads boxes and scores by that
 * same row index, so both must keep the model's order. mergeOverlapping then folds each group of
 * overlapping detections into one score-weighted palm.
 */
#include "analysis/hand_palms.h"

#include <algorithm>
#include <cmath>

namespace vellora::hands {

std::vector<Anchor> palmAnchors() {
  // Layers of strides 8, 16, 16 and 16; layers of one stride share a grid,
  // and each layer puts two anchors (of fixed unit size) in every cell.
  struct Grid {
    int cells;
    int anchorsPerCell;
  };
  // The first grid has palmInputSize/8 cells a side with 2 anchors per cell. The second has
  // palmInputSize/16 cells a side with 6 anchors per cell, which is its three layers times two.
  constexpr std::array<Grid, 2> grids{{{palmInputSize / 8, 2}, {palmInputSize / 16, 6}}};
  std::vector<Anchor> anchors;
  anchors.reserve(palmAnchorCount);
  for (const auto& grid : grids) {
    for (int row = 0; row < grid.cells; ++row) {
      for (int column = 0; column < grid.cells; ++column) {
        // Anchors sit at cell centres in unit coordinates, so column 0 of a grid of n cells has x
        // = 0.5/n.
        const Anchor anchor{(column + 0.5f) / grid.cells, (row + 0.5f) / grid.cells};
        for (int i = 0; i < grid.anchorsPerCell; ++i) anchors.push_back(anchor);
      }
    }
  }
  return anchors;
}

std::vector<Palm> decodePalms(const float* boxes, const float* scores,
                              const std::vector<Anchor>& anchors, float minimumScore) {
  std::vector<Palm> palms;
  // The model's logits are clipped before the sigmoid, as it was trained.
  constexpr float clip = 100;
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    const float logit = std::clamp(scores[i], -clip, clip);
    // A logit of 0 gives a score of 0.5.
    const float score = 1.0f / (1.0f + std::exp(-logit));
    if (score < minimumScore) continue;
    // Each anchor's row holds palmValuesPerAnchor values. The centre and the 7 keypoints are
    // offsets from the anchor's pixel position, while width and height are taken as they are.
    const float* raw = boxes + i * palmValuesPerAnchor;
    const float anchorX = anchors[i].x * palmInputSize;
    const float anchorY = anchors[i].y * palmInputSize;
    Palm palm;
    palm.score = score;
    palm.x = raw[0] + anchorX;
    palm.y = raw[1] + anchorY;
    palm.width = raw[2];
    palm.height = raw[3];
    for (int k = 0; k < 7; ++k) {
      palm.keypoints[2 * k] = raw[4 + 2 * k] + anchorX;
      palm.keypoints[2 * k + 1] = raw[5 + 2 * k] + anchorY;
    }
    palms.push_back(palm);
  }
  return palms;
}

float overlap(const Palm& a, const Palm& b) {
  const float left = std::max(a.x - a.width / 2, b.x - b.width / 2);
  const float right = std::min(a.x + a.width / 2, b.x + b.width / 2);
  const float top = std::max(a.y - a.height / 2, b.y - b.height / 2);
  const float bottom = std::min(a.y + a.height / 2, b.y + b.height / 2);
  // Boxes that only touch or do not meet share nothing. As an example, two 10 × 10 boxes offset by
  // 5 sideways share 50 of a 150 union, giving 1/3.
  if (right <= left || bottom <= top) return 0;
  const float shared = (right - left) * (bottom - top);
  const float both = a.width * a.height + b.width * b.height - shared;
  return both > 0 ? shared / both : 0;
}

// Greedy merging runs from the highest score down. Each unused palm claims every later unused palm
// whose overlap with it, not with the group, exceeds maximumOverlap.
std::vector<Palm> mergeOverlapping(std::vector<Palm> palms, float maximumOverlap) {
  std::sort(palms.begin(), palms.end(),
            [](const Palm& a, const Palm& b) { return a.score > b.score; });
  std::vector<Palm> merged;
  std::vector<bool> used(palms.size(), false);
  for (std::size_t i = 0; i < palms.size(); ++i) {
    if (used[i]) continue;
    // Averaging the group steadies the box more than keeping its best member.
    Palm sum{};
    float weights = 0;
    for (std::size_t j = i; j < palms.size(); ++j) {
      if (used[j] || (j != i && overlap(palms[i], palms[j]) <= maximumOverlap)) continue;
      used[j] = true;
      const Palm& p = palms[j];
      const float w = p.score;
      sum.x += w * p.x;
      sum.y += w * p.y;
      sum.width += w * p.width;
      sum.height += w * p.height;
      for (std::size_t k = 0; k < sum.keypoints.size(); ++k) sum.keypoints[k] += w * p.keypoints[k];
      weights += w;
    }
    Palm palm;
    // The merged palm keeps its leader's score rather than the average score.
    palm.score = palms[i].score;
    palm.x = sum.x / weights;
    palm.y = sum.y / weights;
    palm.width = sum.width / weights;
    palm.height = sum.height / weights;
    for (std::size_t k = 0; k < sum.keypoints.size(); ++k)
      palm.keypoints[k] = sum.keypoints[k] / weights;
    merged.push_back(palm);
  }
  return merged;
}

}  // namespace vellora::hands
