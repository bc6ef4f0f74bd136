#pragma once
// The status dot in the paper card's corner: what it shows for the camera's
// status and page, and the ring and tick that play when a photo is taken.
// The widget draws `look` at each frame and stops drawing once `animating`
// is false.

#include <optional>

#include "camera/paper_state.h"
#include "core/loop.h"

namespace vellora {

class StatusDot {
 public:
  static constexpr Seconds pulseLength{0.6};
  static constexpr Seconds tickLength{1.2};
  static constexpr double tickFadeFrom = 0.75;  // of the tick's time
  static constexpr double ringStart = 3.5, ringGrowth = 8;

  enum class Mark { none, danger, pause, hint, unseen };
  struct Look {
    std::optional<double> ringRadius;  // the pulse's ring, with
    double ringOpacity = 0;
    std::optional<double> tickOpacity;  // the green tick, drawn instead of the mark
    Mark mark = Mark::none;
  };

  // A photo was taken (the camera's look pulse).
  void pulse(MonoTime now);
  [[nodiscard]] Look look(MonoTime now, CameraStatus status, const PageState& page,
                          bool hint) const;
  // After a frame is drawn: a ring or tick that has played out is cleared,
  // whatever the page shows by then.
  void expire(MonoTime now);
  [[nodiscard]] bool animating() const { return pulseAt_ || tickAt_; }

 private:
  std::optional<MonoTime> pulseAt_;
  std::optional<MonoTime> tickAt_;
};

}  // namespace vellora
