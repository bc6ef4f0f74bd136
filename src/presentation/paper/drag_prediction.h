#pragma once
// Where a drag would come to rest if the pointer's motion carried on and
// slowed down as a flicked list does: the release point plus the distance
// the recent velocity would still cover.

#include <deque>

#include "core/loop.h"

namespace vellora {

class DragPrediction {
 public:
  // Only motion this recent counts toward the velocity.
  static constexpr Seconds window{0.1};
  // How far the motion carries: velocity × this (a deceleration of 0.998 per
  // millisecond, as lists scroll on).
  static constexpr Seconds carry{0.499};

  struct Position {
    double x = 0, y = 0;
  };

  void begin(MonoTime now, Position at);
  void moved(MonoTime now, Position at);
  // Pixels per second over the recent motion; nothing moving gives zero.
  [[nodiscard]] Position velocity(MonoTime now) const;
  [[nodiscard]] Position predictedEnd(MonoTime now) const;

 private:
  struct Sample {
    MonoTime at;
    Position position;
  };
  std::deque<Sample> samples_;
};

}  // namespace vellora
