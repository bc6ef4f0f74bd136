// The turned square the landmark model looks at.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/hand_crop.h"

namespace vellora::hands {
namespace {

// A 40-pixel palm at (200, 100) whose middle finger base lies in `direction`
// (picture pixels, rows down) from the wrist.
Palm palmPointing(cv::Point2f direction) {
  Palm palm;
  palm.score = 1;
  palm.x = 200;
  palm.y = 100;
  palm.width = 40;
  palm.height = 40;
  palm.keypoints[2 * wristKeypoint] = 200 - 10 * direction.x;
  palm.keypoints[2 * wristKeypoint + 1] = 100 - 10 * direction.y;
  palm.keypoints[2 * middleFingerBaseKeypoint] = 200 + 10 * direction.x;
  palm.keypoints[2 * middleFingerBaseKeypoint + 1] = 100 + 10 * direction.y;
  return palm;
}

cv::Point2f apply(const cv::Matx23f& m, cv::Point2f p) {
  const cv::Vec2f q = m * cv::Vec3f(p.x, p.y, 1);
  return {q[0], q[1]};
}

TEST(HandRegion, TurnsWithTheHandAndMovesTowardTheFingers) {
  constexpr float pi = std::numbers::pi_v<float>;
  struct Case {
    const char* name;
    cv::Point2f fingers;  // direction from the wrist
    float rotation;
  };
  const std::vector<Case> cases = {
      {"up", {0, -1}, 0},
      {"right", {1, 0}, pi / 2},
      {"left", {-1, 0}, -pi / 2},
      {"up and right", {1, -1}, pi / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto region = regionAroundPalm(palmPointing(c.fingers));
    EXPECT_NEAR(region.rotation, c.rotation, 1e-5);
    EXPECT_FLOAT_EQ(region.size, 40 * regionScale);
    // Half a palm toward the fingers.
    const cv::Point2f unit = c.fingers / std::hypot(c.fingers.x, c.fingers.y);
    EXPECT_NEAR(region.center.x, 200 + regionShift * 40 * unit.x, 1e-3);
    EXPECT_NEAR(region.center.y, 100 + regionShift * 40 * unit.y, 1e-3);
  }
  // Pointing down is a half turn, either way round.
  EXPECT_NEAR(std::abs(regionAroundPalm(palmPointing({0, 1})).rotation), pi, 1e-5);
}

TEST(HandRegion, UsesTheLongerSideOfThePalm) {
  Palm palm = palmPointing({0, -1});
  palm.width = 30;
  palm.height = 50;
  EXPECT_FLOAT_EQ(regionAroundPalm(palm).size, 50 * regionScale);
}

TEST(CropToPicture, PutsTheCropsTopTowardTheFingers) {
  const auto region = regionAroundPalm(palmPointing({1, 0}));  // fingers to the right
  const auto m = cropToPicture(region, 224);
  const cv::Point2f centre = apply(m, {112, 112});
  EXPECT_NEAR(centre.x, region.center.x, 1e-3);
  EXPECT_NEAR(centre.y, region.center.y, 1e-3);
  // The crop's top middle lies half a region to the right of its centre.
  const cv::Point2f top = apply(m, {112, 0});
  EXPECT_NEAR(top.x, region.center.x + region.size / 2, 1e-3);
  EXPECT_NEAR(top.y, region.center.y, 1e-3);
  // Its top left corner is then above-right: the crop's left is the picture's up.
  const cv::Point2f corner = apply(m, {0, 0});
  EXPECT_NEAR(corner.x, region.center.x + region.size / 2, 1e-3);
  EXPECT_NEAR(corner.y, region.center.y - region.size / 2, 1e-3);
}

}  // namespace
}  // namespace vellora::hands
