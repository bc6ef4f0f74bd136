#include "analysis/hand_crop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vellora::hands {

namespace {

float normalisedAngle(float radians) {
  constexpr float turn = 2 * std::numbers::pi_v<float>;
  return radians - turn * std::floor((radians + std::numbers::pi_v<float>) / turn);
}

}  // namespace

HandRegion regionAroundPalm(const Palm& palm) {
  const float wristX = palm.keypoints[2 * wristKeypoint];
  const float wristY = palm.keypoints[2 * wristKeypoint + 1];
  const float fingerX = palm.keypoints[2 * middleFingerBaseKeypoint];
  const float fingerY = palm.keypoints[2 * middleFingerBaseKeypoint + 1];
  // Rows run down, so the upward direction has a negative row difference.
  const float rotation = normalisedAngle(std::numbers::pi_v<float> / 2 -
                                         std::atan2(-(fingerY - wristY), fingerX - wristX));
  HandRegion region;
  // Move toward the fingers along the hand's own "up".
  const float shift = -regionShift * palm.height;
  region.center = {palm.x - shift * std::sin(rotation), palm.y + shift * std::cos(rotation)};
  region.size = std::max(palm.width, palm.height) * regionScale;
  region.rotation = rotation;
  return region;
}

cv::Matx23f cropToPicture(const HandRegion& region, int side) {
  const float c = std::cos(region.rotation);
  const float s = std::sin(region.rotation);
  const float k = region.size / static_cast<float>(side);
  // crop (u, v) → centred (u·k − size/2, v·k − size/2) → turned → moved to the centre.
  const float half = region.size / 2;
  return {c * k, -s * k, region.center.x - c * half + s * half,
          s * k, c * k,  region.center.y - s * half - c * half};
}

}  // namespace vellora::hands
