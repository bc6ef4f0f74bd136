#pragma once
// The main thread's loop and the clocks, as the core sees them. The platform
// runs them on GLib; tests use a manual loop that advances time by hand.

#include <chrono>
#include <functional>
#include <memory>
#include <utility>

namespace vellora {

using Seconds = std::chrono::duration<double>;
using MonoTime = std::chrono::steady_clock::time_point;
using WallTime = std::chrono::system_clock::time_point;

class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual MonoTime monotonicNow() const = 0;
  [[nodiscard]] virtual WallTime wallNow() const = 0;
};

// A scheduled callback that can be cancelled. Dropping the handle does not
// cancel it; cancelling twice, or after it ran, does nothing.
class Timer {
 public:
  struct Token {
    virtual ~Token() = default;
    virtual void cancel() = 0;
  };
  Timer() = default;
  explicit Timer(std::shared_ptr<Token> token) : token_(std::move(token)) {}
  void cancel() {
    if (auto token = std::exchange(token_, nullptr)) token->cancel();
  }

 private:
  std::shared_ptr<Token> token_;
};

class Loop {
 public:
  virtual ~Loop() = default;
  // Runs `task` on the loop's thread soon, after the tasks posted before it.
  // Safe to call from any thread.
  virtual void post(std::function<void()> task) = 0;
  // Runs `task` on the loop's thread once `delay` has passed on the monotonic clock.
  virtual Timer after(Seconds delay, std::function<void()> task) = 0;
};

}  // namespace vellora
