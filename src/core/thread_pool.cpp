#include "core/thread_pool.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/log.h"

namespace vellora {

ThreadPool::ThreadPool(unsigned threads) {
  threads_.reserve(threads);
  for (unsigned i = 0; i < std::max(threads, 1u); ++i) threads_.emplace_back([this] { serve(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void ThreadPool::run(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(work));
  }
  wake_.notify_one();
}

unsigned ThreadPool::defaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 2 ? cores - 1 : 1;
}

void ThreadPool::serve() {
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // A task that throws ends itself, never the thread and the application:
    // tasks that owe an answer catch what they expect and give it.
    try {
      task();
    } catch (const std::exception& e) {
      log::web(std::string("a background task failed: ") + e.what());
    } catch (...) {
      log::web("a background task failed");
    }
  }
}

}  // namespace vellora
