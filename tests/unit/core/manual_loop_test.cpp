/*
 * Checks ManualLoop, whose clock moves only when advance is called. Timers fire once advance
 * reaches their due time, ordered by due time, with ties kept in the order they were set. Posted
 * tasks run first in, first out.
 */
#include "support/manual_loop.h"

#include <gtest/gtest.h>

#include <string>

namespace vellora::testing {
namespace {

TEST(ManualLoop, TimersRunAtTheirTimeInOrderAndNotBefore) {
  ManualLoop loop;
  const auto start = loop.monotonicNow();
  std::string order;
  loop.after(Seconds(2.0), [&] { order += "b"; });
  loop.after(Seconds(1.0), [&] { order += "a"; });
  loop.after(Seconds(2.0), [&] { order += "c"; });
  // At 1.999 s only the 1 s timer is due. b and c, both due at 2 s, wait and then run in the order
  // they were set.
  loop.advance(Seconds(1.999));
  EXPECT_EQ(order, "a");
  loop.advance(Seconds(0.001));
  EXPECT_EQ(order, "abc");
  EXPECT_EQ(loop.monotonicNow() - start, std::chrono::seconds(2));
}

TEST(ManualLoop, ATimerSeesItsOwnTimeAndMaySetAnother) {
  ManualLoop loop;
  const auto start = loop.monotonicNow();
  Seconds firedAt{0};
  // The inner timer is set at 1 s, in the middle of advance(5). It still fires within the same
  // advance, at 1 + 0.5 = 1.5 s, and monotonicNow reports that time inside it.
  loop.after(Seconds(1.0),
             [&] { loop.after(Seconds(0.5), [&] { firedAt = loop.monotonicNow() - start; }); });
  loop.advance(Seconds(5.0));
  EXPECT_DOUBLE_EQ(firedAt.count(), 1.5);
}

TEST(ManualLoop, CancelledTimersDoNotRun) {
  ManualLoop loop;
  bool ran = false;
  auto timer = loop.after(Seconds(1.0), [&] { ran = true; });
  timer.cancel();
  // Cancelling a second time is allowed and has no further effect.
  timer.cancel();
  loop.advance(Seconds(2.0));
  EXPECT_FALSE(ran);
}

TEST(ManualLoop, PostedTasksRunInOrderIncludingThoseTheyPost) {
  ManualLoop loop;
  std::string order;
  loop.post([&] {
    order += "a";
    // A task posted while runPosted is running joins the back of the queue. It still runs within
    // the same call, after b.
    loop.post([&] { order += "c"; });
  });
  loop.post([&] { order += "b"; });
  loop.runPosted();
  EXPECT_EQ(order, "abc");
}

}  // namespace
}  // namespace vellora::testing
