#pragma once
// A fixed set of worker threads taking tasks in order. The destructor
// finishes the tasks already queued.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "core/workers.h"

namespace vellora {

class ThreadPool final : public Workers {
 public:
  explicit ThreadPool(unsigned threads = defaultThreads());
  ~ThreadPool() override;
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  void run(std::function<void()> work) override;

  // One fewer than the machine's cores (the main thread keeps one), at least one.
  static unsigned defaultThreads();

 private:
  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;  // last: they start once the rest is ready
};

}  // namespace vellora
