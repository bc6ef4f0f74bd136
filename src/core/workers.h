#pragma once
// Where heavy work goes so the main thread stays free: page analysis,
// flattening, grey renderings. Results come back through Loop::post.

#include <functional>

namespace vellora {

class Workers {
 public:
  virtual ~Workers() = default;
  // Runs `work` on some other thread, soon. Safe to call from any thread.
  virtual void run(std::function<void()> work) = 0;
};

}  // namespace vellora
