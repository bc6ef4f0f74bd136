/*
 * Tests QuadMotion, which glides a drawn page outline toward the latest target quad and fades it
 * in when a page is found and out when it is lost. Frames drives it at 60 steps a second from a
 * fixed start time, and its clock carries over from one `run()` to the next. The cases cover how a
 * found page first appears, the jitter threshold, a lost page, a page found again, and the limit
 * on how far one step can advance after a long gap.
 */
#include "presentation/paper/quad_motion.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellora {
namespace {

// Corners go top-left, top-right, bottom-right, bottom-left; the sheet is centred on (0.5, 0.5),
// with half-width 0.2 and half-height 0.3.
const PageQuad sheet{{0.3, 0.8}, {0.7, 0.8}, {0.7, 0.2}, {0.3, 0.2}};

// Moves all four corners by the same offset.
PageQuad shifted(const PageQuad& q, double dx, double dy) {
  auto at = [&](Point p) { return Point{p.x + dx, p.y + dy}; };
  return {at(q.topLeft), at(q.topRight), at(q.bottomRight), at(q.bottomLeft)};
}

// A display that draws 60 frames a second.
struct Frames {
  QuadMotion motion;
  // Starts at 50 s, so no step ever sees a zero time.
  MonoTime now{std::chrono::seconds(50)};
  // Steps once at the current time, then lround(seconds * 60) more times, 16 667 µs apart. For
  // example, 4.0 / 60 gives 4 more frames, about 0.067 s. Returns the last Drawn.
  std::optional<QuadMotion::Drawn> run(const std::optional<PageQuad>& target, double seconds) {
    std::optional<QuadMotion::Drawn> drawn = motion.step(target, now);
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
      now += std::chrono::microseconds(16'667);
      drawn = motion.step(target, now);
    }
    return drawn;
  }
};

TEST(QuadMotion, AFoundPageGrowsInFromAroundItsCentreAndSettles) {
  Frames f;
  // On the first sighting the outline is invisible and 8 % larger, e.g. top-left x = 0.5 − 0.216 =
  // 0.284 and y = 0.5 + 0.324 = 0.824.
  const auto first = f.motion.step(sheet, f.now);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->visible, 0);
  // 8 % larger about the centre (0.5, 0.5).
  EXPECT_NEAR(first->corners.topLeft.x, 0.5 - 0.2 * 1.08, 1e-12);
  EXPECT_NEAR(first->corners.topLeft.y, 0.5 + 0.3 * 1.08, 1e-12);
  EXPECT_FALSE(f.motion.settled(sheet));

  // Half faded in after about 0.07 s.
  const auto early = f.run(sheet, 4.0 / 60);
  EXPECT_NEAR(early->visible, 0.5, 0.02);

  const auto late = f.run(sheet, 1.0);
  // The outline has settled once `moved()` from the target falls below `arrived`.
  EXPECT_LT(late->corners.moved(sheet), QuadMotion::arrived);
  EXPECT_TRUE(f.motion.settled(sheet));
}

TEST(QuadMotion, JitterBelowTheThresholdMovesNothing) {
  Frames f;
  f.run(sheet, 2);
  ASSERT_TRUE(f.motion.settled(sheet));
  const PageQuad drawnBefore = *f.motion.corners();

  const PageQuad jittered = shifted(sheet, 0.01, 0);
  // A 0.01 shift still counts as settled, so the target stays the old sheet; a 0.02 shift does
  // not. The threshold lies between these two shifts.
  EXPECT_TRUE(f.motion.settled(jittered));
  f.run(jittered, 0.5);
  EXPECT_EQ(*f.motion.target(), sheet);
  EXPECT_LT(f.motion.corners()->moved(drawnBefore), QuadMotion::arrived);

  // A larger move starts the outline gliding again.
  const PageQuad moved = shifted(sheet, 0.02, 0);
  EXPECT_FALSE(f.motion.settled(moved));
  f.run(moved, 2);
  EXPECT_EQ(*f.motion.target(), moved);
  EXPECT_TRUE(f.motion.settled(moved));
}

TEST(QuadMotion, ALostPageFadesOutStillSettlingAndIsThenCleared) {
  Frames f;
  // 0.05 s is 3 frames, not enough to arrive.
  f.run(sheet, 0.05);  // found, still gliding in
  const double before = f.motion.corners()->moved(sheet);
  const auto fading = f.run(std::nullopt, 0.1);
  ASSERT_TRUE(fading);
  EXPECT_LT(fading->visible, 0.5);
  EXPECT_LT(fading->corners.moved(sheet), before);  // still gliding onto the last page
  EXPECT_FALSE(f.motion.settled(std::nullopt));

  // After another second of no page, step returns nothing, the target is cleared and visibility is
  // 0.
  EXPECT_FALSE(f.run(std::nullopt, 1.0));
  EXPECT_FALSE(f.motion.target());
  EXPECT_DOUBLE_EQ(f.motion.visible(), 0);
  EXPECT_TRUE(f.motion.settled(std::nullopt));
}

// A new page only starts afresh once the old outline is fully gone: after 2 s of fading, the new
// outline appears 8 % larger about its own centre (0.6, 0.5), so top-left x = 0.6 − 0.216 = 0.384.
// While the old outline is still fading, the new page is glided to from the current corners
// instead.
TEST(QuadMotion, APageFoundAgainGrowsAfreshOnlyOnceTheOutlineHasGone) {
  const PageQuad other = shifted(sheet, 0.1, 0);

  Frames gone;
  gone.run(sheet, 2);
  gone.run(std::nullopt, 2);
  const auto fresh = gone.motion.step(other, gone.now);
  EXPECT_NEAR(fresh->corners.topLeft.x, 0.6 - 0.2 * 1.08, 1e-12);

  Frames fading;
  fading.run(sheet, 2);
  fading.run(std::nullopt, 0.1);
  const PageQuad where = *fading.motion.corners();
  fading.now += std::chrono::milliseconds(16);
  const auto glide = fading.motion.step(other, fading.now);
  EXPECT_LT(glide->corners.moved(where), 0.05);  // glides on from where it was
}

TEST(QuadMotion, AFrameAfterAPauseStepsAtMostFiftyMilliseconds) {
  QuadMotion paused, steady;
  const MonoTime t0{std::chrono::seconds(10)};
  paused.step(sheet, t0);
  steady.step(sheet, t0);
  // A 3 s gap gives exactly the same result as a 50 ms step, so the time one step can advance is
  // capped at 50 ms.
  const auto afterPause = paused.step(sheet, t0 + std::chrono::seconds(3));
  const auto oneStep = steady.step(sheet, t0 + std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(afterPause->visible, oneStep->visible);
  EXPECT_EQ(afterPause->corners, oneStep->corners);
}

}  // namespace
}  // namespace vellora
