#pragma once
// The square, turned region of the picture that the hand-landmark model looks
// at: built from a palm so that the fingers point up inside it.

#include <opencv2/core/types.hpp>

#include "analysis/hand_palms.h"

namespace vellora::hands {

struct HandRegion {
  cv::Point2f center;  // picture pixels
  float size = 0;      // side of the square, picture pixels
  float rotation = 0;  // radians, clockwise on screen; 0 when the fingers point up
};

// How much larger than the palm box the region is, and how far toward the
// fingers it moves (in palm box heights): the palm covers only part of the hand.
inline constexpr float regionScale = 2.6f;
inline constexpr float regionShift = 0.5f;

// The region for a palm already mapped to picture pixels.
HandRegion regionAroundPalm(const Palm& palm);

// Maps a point of a `side` × `side` crop of the region to picture pixels.
cv::Matx23f cropToPicture(const HandRegion& region, int side);

}  // namespace vellora::hands
