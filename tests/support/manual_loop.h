#pragma once
// A loop and clocks for tests: nothing happens until the test runs posted
// tasks or advances time by hand.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/loop.h"

namespace vellora::testing {

class ManualLoop final : public Loop, public Clock {
 public:
  void post(std::function<void()> task) override;
  Timer after(Seconds delay, std::function<void()> task) override;
  [[nodiscard]] MonoTime monotonicNow() const override { return now_; }
  [[nodiscard]] WallTime wallNow() const override { return wallStart_ + (now_ - MonoTime{}); }

  // Runs posted tasks, also those they post, until none are left.
  void runPosted();
  // Moves time forward by `span`, running every timer that falls due on the
  // way at its own time, and posted tasks in between.
  void advance(Seconds span);
  [[nodiscard]] std::size_t pendingTimers() const { return timers_.size(); }

 private:
  struct Due;
  MonoTime now_{std::chrono::seconds(1000)};
  WallTime wallStart_{std::chrono::seconds(1'800'000'000)};
  std::vector<std::function<void()>> posted_;
  // Ordered by due time, then by the order they were set.
  std::map<std::pair<MonoTime, std::uint64_t>, std::shared_ptr<Due>> timers_;
  std::uint64_t sequence_ = 0;
};

}  // namespace vellora::testing
