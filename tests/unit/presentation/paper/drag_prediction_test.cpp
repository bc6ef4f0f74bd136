/*
 * Tests for DragPrediction, which keeps timed pointer samples from begin() and moved() and
 * estimates velocity in pixels per second from recent motion only. predictedEnd adds velocity ×
 * carry seconds to the last point, so a pointer held still before release gets zero velocity and
 * ends where it rests.
 */
#include "presentation/paper/drag_prediction.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

const MonoTime t0{std::chrono::seconds(7)};

// Offsets from a fixed base time in milliseconds.
MonoTime ms(int milliseconds) { return t0 + std::chrono::milliseconds(milliseconds); }

TEST(DragPrediction, AFlickCarriesOnInItsDirection) {
  DragPrediction drag;
  drag.begin(t0, {100, 100});
  // Each step is 10 px in 10 ms, which is 1000 px/s, ending at x = 200.
  for (int i = 1; i <= 10; ++i) drag.moved(ms(i * 10), {100.0 + i * 10, 100});  // 1000 px/s
  const auto v = drag.velocity(ms(100));
  EXPECT_NEAR(v.x, 1000, 1e-6);
  EXPECT_NEAR(v.y, 0, 1e-6);
  const auto end = drag.predictedEnd(ms(100));
  EXPECT_NEAR(end.x, 200 + 1000 * DragPrediction::carry.count(), 1e-6);
  EXPECT_NEAR(end.y, 100, 1e-6);
}

TEST(DragPrediction, APointerHeldStillBeforeLettingGoEndsWhereItIs) {
  DragPrediction drag;
  drag.begin(t0, {0, 0});
  drag.moved(ms(10), {50, 40});
  drag.moved(ms(20), {100, 80});
  // The last move was 280 ms before this call, so no recent motion remains and the velocity is
  // zero.
  const auto end = drag.predictedEnd(ms(300));
  EXPECT_DOUBLE_EQ(end.x, 100);
  EXPECT_DOUBLE_EQ(end.y, 80);
}

TEST(DragPrediction, OnlyTheRecentMotionCounts) {
  DragPrediction drag;
  drag.begin(t0, {0, 0});
  drag.moved(ms(10), {300, 0});  // fast, long ago
  drag.moved(ms(500), {300, 0});
  drag.moved(ms(550), {300, 50});  // then slowly down
  // Only the 50 px drop over the final 50 ms counts, which is 1000 px/s downward. The 300 px jump
  // at 10 ms falls outside the window.
  const auto v = drag.velocity(ms(550));
  EXPECT_NEAR(v.x, 0, 1e-6);
  EXPECT_NEAR(v.y, 1000, 1e-6);
}

}  // namespace
}  // namespace vellora
