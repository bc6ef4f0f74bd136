#pragma once
// The main thread's loop and clocks on the GLib main context.

#include "core/loop.h"

namespace vellora {

class GLibLoop final : public Loop, public Clock {
 public:
  void post(std::function<void()> task) override;
  Timer after(Seconds delay, std::function<void()> task) override;
  [[nodiscard]] MonoTime monotonicNow() const override;
  [[nodiscard]] WallTime wallNow() const override;
};

}  // namespace vellora
