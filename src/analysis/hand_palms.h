#pragma once
// Reading the palm model's raw output: the anchors its boxes are relative
// to, the decoded palms, and the suppression of palms that repeat each other.

#include <array>
#include <vector>

namespace vellora::hands {

inline constexpr int palmInputSize = 192;
inline constexpr int palmAnchorCount = 2016;
inline constexpr int palmValuesPerAnchor = 18;  // box (4) and 7 keypoints (x, y)

struct Anchor {
  float x = 0, y = 0;  // centre, 0…1 of the model's input
};

// Palm keypoints the crop is built from.
inline constexpr int wristKeypoint = 0;
inline constexpr int middleFingerBaseKeypoint = 2;

struct Palm {
  float score = 0;                            // 0…1
  float x = 0, y = 0, width = 0, height = 0;  // box centre and size, model input pixels
  std::array<float, 14> keypoints{};          // 7 × (x, y), model input pixels
};

// The palm model's 2016 anchors: a 24 × 24 grid with 2 anchors per cell, then
// a 12 × 12 grid with 6, each at its cell's centre.
std::vector<Anchor> palmAnchors();

// Palms scoring at least `minimumScore`, in model input pixels. `boxes` holds
// 18 values per anchor; `scores` one logit per anchor.
std::vector<Palm> decodePalms(const float* boxes, const float* scores,
                              const std::vector<Anchor>& anchors, float minimumScore);

// Overlap ÷ union of two palms' boxes.
float overlap(const Palm& a, const Palm& b);

// Groups palms that overlap more than `maximumOverlap` and replaces each group
// by the score-weighted mean of its members (keeping the best score),
// strongest first.
std::vector<Palm> mergeOverlapping(std::vector<Palm> palms, float maximumOverlap);

}  // namespace vellora::hands
