#pragma once
// Workers for tests: work waits in a queue until the test runs it, on the
// test's own thread, so the order of events is the test's to choose.

#include <deque>
#include <functional>
#include <utility>

#include "core/workers.h"

namespace vellora::testing {

class ManualWorkers final : public Workers {
 public:
  void run(std::function<void()> work) override { queued_.push_back(std::move(work)); }

  // Runs queued work, also work queued meanwhile; returns how many ran.
  int runAll() {
    int ran = 0;
    while (!queued_.empty()) {
      auto work = std::move(queued_.front());
      queued_.pop_front();
      work();
      ++ran;
    }
    return ran;
  }
  [[nodiscard]] std::size_t waiting() const { return queued_.size(); }

 private:
  std::deque<std::function<void()>> queued_;
};

}  // namespace vellora::testing
