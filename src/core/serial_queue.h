#pragma once
// Runs tasks one after another, in order, on a thread of its own. The
// destructor finishes the tasks already queued.

#include <functional>

#include "core/thread_pool.h"

namespace vellora {

class SerialQueue {
 public:
  void post(std::function<void()> task) { worker_.run(std::move(task)); }

 private:
  ThreadPool worker_{1};
};

}  // namespace vellora
