/*
 * Runs a test's loop by hand: post queues tasks, after files timers under their due time and a
 * sequence number, and advance walks simulated time from one due timer to the next, draining
 * posted tasks around each.
 */
#include "support/manual_loop.h"

#include <chrono>

namespace vellora::testing {

struct ManualLoop::Due final : Timer::Token {
  std::function<void()> task;
  // Cancelling only empties the task; the entry stays in the map until its time and then runs
  // nothing.
  void cancel() override { task = nullptr; }
};

void ManualLoop::post(std::function<void()> task) { posted_.push_back(std::move(task)); }

Timer ManualLoop::after(Seconds delay, std::function<void()> task) {
  auto due = std::make_shared<Due>();
  due->task = std::move(task);
  const auto at = now_ + std::chrono::duration_cast<MonoTime::duration>(delay);
  // The sequence number breaks ties, so two timers due at the same moment run in the order they
  // were set.
  timers_.emplace(std::make_pair(at, sequence_++), due);
  return Timer(due);
}

void ManualLoop::runPosted() {
  while (!posted_.empty()) {
    // Swapping the list out lets tasks posted during the batch land in a fresh list, which the
    // next round of the while runs.
    auto batch = std::exchange(posted_, {});
    for (auto& task : batch) task();
  }
}

void ManualLoop::advance(Seconds span) {
  const auto end = now_ + std::chrono::duration_cast<MonoTime::duration>(span);
  runPosted();
  while (!timers_.empty() && timers_.begin()->first.first <= end) {
    auto node = timers_.extract(timers_.begin());
    // The clock is moved to the timer's due time before it runs, so the task sees its own time.
    now_ = node.key().first;
    if (auto task = std::exchange(node.mapped()->task, nullptr)) task();
    runPosted();
  }
  now_ = end;
}

}  // namespace vellora::testing
