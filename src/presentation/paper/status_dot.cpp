/*
 * Works out the status dot's look for one frame from the camera status, the page state and two
 * start times that pulse sets. expire clears those times once they have played out, which ends
 * animating.
 */
#include "presentation/paper/status_dot.h"

namespace vellora {
namespace {

double progress(MonoTime since, MonoTime now, Seconds length) {
  return Seconds(now - since).count() / length.count();
}

}  // namespace

void StatusDot::pulse(MonoTime now) {
  pulseAt_ = now;
  tickAt_ = now;
}

StatusDot::Look StatusDot::look(MonoTime now, CameraStatus status, const PageState& page,
                                bool hint) const {
  Look look;
  switch (status) {
    case CameraStatus::off:
    case CameraStatus::starting:
    case CameraStatus::asking:
    case CameraStatus::noPage:
      return look;
    case CameraStatus::denied:
    case CameraStatus::noCamera:
      look.mark = Mark::danger;
      return look;
    case CameraStatus::paused:
      look.mark = Mark::pause;
      return look;
    case CameraStatus::hand:
    case CameraStatus::page:
      break;
  }
  // The ring grows from 3.5 by 8 units over 0.6 s while fading; at p = 0.5 it has radius 7.5 at
  // opacity 0.5.
  if (pulseAt_) {
    const double p = progress(*pulseAt_, now, pulseLength);
    if (p < 1) {
      look.ringRadius = ringStart + ringGrowth * p;
      look.ringOpacity = 1 - p;
    }
  }
  if (tickAt_ && !page.changed) {
    const double q = progress(*tickAt_, now, tickLength);
    if (q < 1) {
      // Full until 75 % of 1.2 s, then linear down to 0: q = 0.875 gives (1 − 0.875) × 4 = 0.5.
      look.tickOpacity = q < tickFadeFrom ? 1 : (1 - q) * 4;
      return look;
    }
  }
  // A hint outranks the unseen mark.
  if (hint)
    look.mark = Mark::hint;
  else if (page.changed || page.touched)
    look.mark = Mark::unseen;
  return look;
}

void StatusDot::expire(MonoTime now) {
  if (pulseAt_ && progress(*pulseAt_, now, pulseLength) >= 1) pulseAt_.reset();
  if (tickAt_ && progress(*tickAt_, now, tickLength) >= 1) tickAt_.reset();
}

}  // namespace vellora
