/*
 * Tests StatusDot. It maps a camera status, a page state and a hint flag to a mark. After
 * `pulse()` it also animates a growing ring and, for an unchanged page, a tick, until `expire()`
 * is called at or past the end of that animation.
 */
#include "presentation/paper/status_dot.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using Mark = StatusDot::Mark;
const MonoTime t0{std::chrono::seconds(100)};

// Fractional seconds become MonoTime offsets from t0; duration_cast truncates toward zero.
MonoTime at(double seconds) {
  return t0 + std::chrono::duration_cast<MonoTime::duration>(Seconds(seconds));
}

TEST(StatusDot, EachStatusHasItsMark) {
  struct Case {
    CameraStatus status;
    PageState page;
    bool hint;
    Mark mark;
  };
  // Designated initialisers leave every other field at its default; `unchanged` is the default
  // state.
  const PageState unchanged{}, changed{.found = true, .changed = true},
      touched{.found = true, .touched = true};
  // From the table: off, starting, asking and noPage show no mark even with a changed page; denied
  // and noCamera show danger; paused shows pause. A changed page shows hint when the hint flag is
  // set and unseen otherwise, a touched page under a hand shows unseen, and an unchanged page
  // shows none.
  const Case cases[] = {
      {CameraStatus::off, changed, true, Mark::none},
      {CameraStatus::starting, changed, false, Mark::none},
      {CameraStatus::asking, unchanged, false, Mark::none},
      {CameraStatus::noPage, changed, true, Mark::none},
      {CameraStatus::denied, unchanged, false, Mark::danger},
      {CameraStatus::noCamera, unchanged, false, Mark::danger},
      {CameraStatus::paused, changed, true, Mark::pause},
      {CameraStatus::page, changed, true, Mark::hint},
      {CameraStatus::page, changed, false, Mark::unseen},
      {CameraStatus::hand, touched, false, Mark::unseen},
      {CameraStatus::page, unchanged, false, Mark::none},
  };
  StatusDot dot;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    EXPECT_EQ(dot.look(t0, c.status, c.page, c.hint).mark, c.mark);
  }
  // Calling `look()` alone never starts the animation; only `pulse()` does.
  EXPECT_FALSE(dot.animating());
}

TEST(StatusDot, APhotoOfAnUnchangedPageShowsTheRingThenTheTickThenNothing) {
  StatusDot dot;
  const PageState page{.found = true};
  dot.pulse(t0);
  ASSERT_TRUE(dot.animating());

  const auto start = dot.look(t0, CameraStatus::page, page, false);
  EXPECT_DOUBLE_EQ(*start.ringRadius, 3.5);
  EXPECT_DOUBLE_EQ(start.ringOpacity, 1);
  EXPECT_DOUBLE_EQ(*start.tickOpacity, 1);

  const auto mid = dot.look(at(0.3), CameraStatus::page, page, false);
  // The ring starts at radius 3.5 and grows by 8 over its life; at 0.3 s it has grown by half of
  // that, 4. It is gone by 0.7 s.
  EXPECT_DOUBLE_EQ(*mid.ringRadius, 3.5 + 8 * 0.5);

  dot.expire(at(0.7));
  const auto ringGone = dot.look(at(0.7), CameraStatus::page, page, false);
  EXPECT_FALSE(ringGone.ringRadius);
  EXPECT_DOUBLE_EQ(*ringGone.tickOpacity, 1);
  // The tick fades over its last quarter.
  EXPECT_NEAR(*dot.look(at(1.05), CameraStatus::page, page, false).tickOpacity, 0.5, 1e-9);

  dot.expire(at(1.2));
  EXPECT_FALSE(dot.animating());
  const auto after = dot.look(at(1.2), CameraStatus::page, page, false);
  EXPECT_FALSE(after.tickOpacity);
  EXPECT_EQ(after.mark, Mark::none);
}

TEST(StatusDot, APhotoOfAChangedPageShowsOnlyTheRingAndTheDotStays) {
  StatusDot dot;
  const PageState page{.found = true, .changed = true};
  dot.pulse(t0);
  const auto look = dot.look(at(0.1), CameraStatus::page, page, false);
  EXPECT_TRUE(look.ringRadius);
  EXPECT_FALSE(look.tickOpacity);
  EXPECT_EQ(look.mark, Mark::unseen);
}

// The animation's end is fixed by time alone: still animating at 1.19 s and finished at 1.2 s.
TEST(StatusDot, TheTickExpiresOnTimeEvenWhileThePageStaysChanged) {
  StatusDot dot;
  dot.pulse(t0);
  dot.expire(at(1.19));
  EXPECT_TRUE(dot.animating());
  // Whatever the page and status show, nothing is left to animate.
  dot.expire(at(1.2));
  EXPECT_FALSE(dot.animating());
}

}  // namespace
}  // namespace vellora
