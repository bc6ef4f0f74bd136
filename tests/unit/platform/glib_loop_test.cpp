/*
 * Checks GLibLoop against the default GLib main context. Tasks from post and zero-delay timers
 * from after run when that context is iterated, in the order they were queued. A cancelled timer
 * never fires. The monotonic clock does not go backwards, and the wall clock reads past the epoch.
 */
#include "platform/glib_loop.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>

namespace vellora {
namespace {

// Iterates the default main context until `done` or nothing is left to do.
void spin(const bool& done) {
  while (!done && g_main_context_iteration(nullptr, TRUE)) {
  }
}

TEST(GLibLoop, PostedTasksRunInOrderAndCancelledTimersNever) {
  GLibLoop loop;
  std::string order;
  bool done = false;
  // The handle is kept so this timer can be cancelled before the loop runs; an x in the result
  // would mean it still fired.
  auto cancelled = loop.after(Seconds(0), [&] { order += "x"; });
  loop.post([&] { order += "a"; });
  loop.post([&] { order += "b"; });
  cancelled.cancel();
  loop.after(Seconds(0), [&] {
    order += "t";
    done = true;
  });
  spin(done);
  EXPECT_EQ(order, "abt");
}

TEST(GLibLoop, ClocksMoveForward) {
  GLibLoop loop;
  const auto a = loop.monotonicNow();
  EXPECT_LE(a, loop.monotonicNow());
  EXPECT_GT(loop.wallNow().time_since_epoch().count(), 0);
}

}  // namespace
}  // namespace vellora
