/*
 * Drives PageTracker through timed sequences of PageLook sightings and checks the tracked quad,
 * the steady and hand flags, and when a page is lost or reappears. Each test builds a fresh
 * tracker and Clock, then calls apply with strictly increasing wall times. The helpers keep the
 * geometry to plain squares, so centres, corners and areas can be worked out by hand.
 */
#include "camera/page_tracker.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

// Corners run top-left, top-right, bottom-right, bottom-left, with y growing upward. At the
// default half of 0.2, squareAt(0.5, 0.5) spans 0.3 to 0.7 on both axes.
PageQuad squareAt(double x, double y, double half = 0.2) {
  return {{x - half, y + half}, {x + half, y + half}, {x + half, y - half}, {x - half, y - half}};
}

// Builds a sighting with no re-seen sheets. The braced fields are outline, confidence, sheets and
// hand points, in that order.
PageLook lookAt(double x, double y, float confidence = 0.9f, std::vector<Point> hands = {}) {
  return {squareAt(x, y), confidence, {}, std::move(hands)};
}

// Starts at a fixed wall time and only moves forward. tick converts fractional seconds into the
// clock's own duration and returns the new time, so it can be passed straight to apply.
struct Clock {
  WallTime now{std::chrono::seconds(1'800'000'000)};
  WallTime tick(double seconds) {
    now += std::chrono::duration_cast<WallTime::duration>(Seconds(seconds));
    return now;
  }
};

TEST(PageTracker, SmallMovesBlendAndJumpsAreTakenAsTheyAre) {
  PageTracker tracker;
  Clock clock;
  auto first = tracker.apply(lookAt(0.5, 0.5), clock.now, false);
  EXPECT_TRUE(first.found && first.reappeared);
  EXPECT_EQ(tracker.quad(), squareAt(0.5, 0.5));
  tracker.apply(lookAt(0.55, 0.5), clock.tick(0.16), false);  // 0.05: blended 45 %
  // The centre moves 45% of the 0.05 step: 0.5 + 0.0225 = 0.5225.
  EXPECT_NEAR(tracker.quad()->center().x, 0.5 + 0.45 * 0.05, 1e-12);
  tracker.apply(lookAt(0.8, 0.5), clock.tick(0.16), false);  // a jump
  // The move from 0.5225 to 0.8 is far beyond a small step, so the new outline replaces the old
  // one with no blending.
  EXPECT_EQ(tracker.quad(), squareAt(0.8, 0.5));
}

TEST(PageTracker, SteadyAfterHalfASecondWithinOneHundredth) {
  PageTracker tracker;
  Clock clock;
  tracker.apply(lookAt(0.5, 0.5), clock.now, false);
  // This moves only 0.005, inside the hundredth, but just 0.3 s have passed.
  tracker.apply(lookAt(0.505, 0.5), clock.tick(0.3), false);
  EXPECT_FALSE(tracker.steady());
  tracker.apply(lookAt(0.5, 0.505), clock.tick(0.2), false);  // 0.5 s since stillness began
  EXPECT_TRUE(tracker.steady());
  tracker.apply(lookAt(0.52, 0.5), clock.tick(0.16), false);  // moved 0.02: starts over
  EXPECT_FALSE(tracker.steady());
}

TEST(PageTracker, WeakOutlinesCountOnlyForAPageAlreadyTracked) {
  PageTracker tracker;
  Clock clock;
  // Confidence 0.4 cannot start tracking a page, though two frames later it keeps one already
  // tracked. 0.3 does neither.
  EXPECT_FALSE(tracker.apply(lookAt(0.5, 0.5, 0.4f), clock.now, false).found);
  tracker.apply(lookAt(0.5, 0.5, 0.9f), clock.tick(0.16), false);
  EXPECT_TRUE(tracker.apply(lookAt(0.5, 0.5, 0.4f), clock.tick(0.16), false).found);
  EXPECT_FALSE(tracker.apply(lookAt(0.5, 0.5, 0.3f), clock.tick(0.16), false).found);
}

TEST(PageTracker, ThePageIsLostAfterThreeMissesAndTheGraceTime) {
  struct Case {
    std::vector<Point> hands;
    double lostAfter;  // seconds without a sighting
  };
  // Without hands the grace time is 0.5 s. Any hand point stretches it to 4 s, even one outside
  // the page as here.
  for (const auto& c : {Case{{}, 0.5}, Case{{{0.9, 0.9}}, 4.0}}) {
    PageTracker tracker;
    Clock clock;
    tracker.apply(lookAt(0.5, 0.5), clock.now, false);
    const PageLook nothing{std::nullopt, 0, {}, c.hands};
    // The three ticks add to 0.1 + 0.1 + (lostAfter - 0.2) = lostAfter. The third miss therefore
    // lands exactly at the grace time and the page is still held, so the limit counts only when
    // strictly exceeded.
    tracker.apply(nothing, clock.tick(0.1), false);
    tracker.apply(nothing, clock.tick(0.1), false);
    tracker.apply(nothing, clock.tick(c.lostAfter - 0.2),
                  false);  // third miss, exactly at the grace time
    EXPECT_TRUE(tracker.quad()) << c.lostAfter;
    // At 0.01 s past the grace time, with three misses counted, the quad is dropped and steadiness
    // with it.
    tracker.apply(nothing, clock.tick(0.01), false);
    EXPECT_FALSE(tracker.quad()) << c.lostAfter;
    EXPECT_FALSE(tracker.steady());
    // For lostAfter 0.5 the last sighting was 0.5 + 0.01 + 2 = 2.51 s ago, so sinceLastSeen
    // exceeds 2.
    const auto back = tracker.apply(lookAt(0.5, 0.5), clock.tick(2), false);
    EXPECT_TRUE(back.reappeared);
    EXPECT_GT(back.sinceLastSeen.count(), 2);
  }
}

TEST(PageTracker, AHandNeedsTwoFramesToComeAndTwoToGo) {
  PageTracker tracker;
  Clock clock;
  const std::vector<Point> onPage{{0.5, 0.5}}, offPage{{0.95, 0.95}};
  tracker.apply(lookAt(0.5, 0.5), clock.now, false);
  // A single frame with a hand on the page is not yet enough.
  tracker.apply(lookAt(0.5, 0.5, 0.9f, onPage), clock.tick(0.16), false);
  EXPECT_FALSE(tracker.hand());
  tracker.apply(lookAt(0.5, 0.5, 0.9f, onPage), clock.tick(0.16), false);
  EXPECT_TRUE(tracker.hand());
  // One frame off the page does not clear the flag; the second one does.
  tracker.apply(lookAt(0.5, 0.5, 0.9f, offPage), clock.tick(0.16), false);
  EXPECT_TRUE(tracker.hand());
  tracker.apply(lookAt(0.5, 0.5, 0.9f, offPage), clock.tick(0.16), false);
  EXPECT_FALSE(tracker.hand());
  // With an ordinary camera a hand at the page's edge does not count.
  const std::vector<Point> edge{{0.68, 0.5}};
  // The point sits 0.02 inside the page's right edge at 0.7. With true as the last argument, two
  // frames do not raise the hand flag; with false, two frames do.
  tracker.apply(lookAt(0.5, 0.5, 0.9f, edge), clock.tick(0.16), true);
  tracker.apply(lookAt(0.5, 0.5, 0.9f, edge), clock.tick(0.16), true);
  EXPECT_FALSE(tracker.hand());
  tracker.apply(lookAt(0.5, 0.5, 0.9f, edge), clock.tick(0.16), false);
  tracker.apply(lookAt(0.5, 0.5, 0.9f, edge), clock.tick(0.16), false);
  EXPECT_TRUE(tracker.hand());
}

TEST(PageTracker, SheetsSeenAgainWinOverAnOutlineMuchLargerThanThem) {
  PageTracker tracker;
  Clock clock;
  const PageQuad sheet = squareAt(0.3, 0.5, 0.15);
  for (int i = 0; i < 3; ++i)
    tracker.apply({std::nullopt, 0, {sheet}, {}}, clock.tick(0.16), false);
  EXPECT_EQ(tracker.quad(), sheet);
  // An outline more than 1.5 times the sheet's area likely takes in the desk.
  tracker.apply({squareAt(0.3, 0.5, 0.3), 0.9f, {sheet}, {}}, clock.tick(0.16), false);
  EXPECT_EQ(tracker.quad(), sheet);
  // One of about the sheet's size is the detector's own, sharper outline.
  const PageQuad own = squareAt(0.3, 0.5, 0.16);
  tracker.apply({own, 0.9f, {sheet}, {}}, clock.tick(0.16), false);
  // Half 0.16 gives an area of 0.1024, about 1.14 times the sheet's, so it is blended in. The left
  // edge moves 45% of the way from 0.15 to 0.14, giving 0.1455.
  EXPECT_NEAR(tracker.quad()->topLeft.x, 0.15 + 0.45 * (0.14 - 0.15), 1e-12);  // blended toward it
  // forget clears the tracked quad at once, with no grace time.
  tracker.forget();
  EXPECT_FALSE(tracker.quad());
}

}  // namespace
}  // namespace vellora
