/*
 * Animates the drawn page outline one frame at a time. step eases the corners toward a
 * jitter-filtered target and eases visibility toward 1 or 0; settled reports when further frames
 * would change nothing.
 */
#include "presentation/paper/quad_motion.h"

#include <algorithm>
#include <cmath>

namespace vellora {
namespace {

// Pushes each corner away from the centre by `factor`; at 1.08, a corner 10 units out moves to
// 10.8.
PageQuad enlarged(const PageQuad& quad, double factor) {
  const Point m = quad.center();
  auto away = [&](Point c) {
    return Point{m.x + (c.x - m.x) * factor, m.y + (c.y - m.y) * factor};
  };
  return {away(quad.topLeft), away(quad.topRight), away(quad.bottomRight), away(quad.bottomLeft)};
}

}  // namespace

std::optional<QuadMotion::Drawn> QuadMotion::step(const std::optional<PageQuad>& target,
                                                  MonoTime now) {
  // The first frame gets a dt of 0, so nothing moves until a second frame arrives.
  const double dt = last_ ? std::clamp(Seconds(now - *last_).count(), 0.0, longestStep.count()) : 0;
  last_ = now;

  if (target) {
    if (!target_ || target->moved(*target_) > jitter) target_ = *target;
    if (!corners_) corners_ = enlarged(*target_, growth);
  }
  // Also without a target: the outline keeps settling on the last one as it fades.
  if (corners_ && target_) corners_ = corners_->blended(*target_, 1 - std::exp(-glideRate * dt));

  const double goal = target ? 1 : 0;
  // Exponential approach: each frame closes 1 − e^(−rate·dt) of the gap, e.g. about 39 % at 10 per
  // second over 0.05 s.
  visible_ += (1 - std::exp(-fadeRate * dt)) * (goal - visible_);
  if (!target && visible_ < gone) {
    corners_.reset();
    target_.reset();
    visible_ = 0;
  }
  if (!corners_) return std::nullopt;
  return Drawn{*corners_, visible_};
}

bool QuadMotion::settled(const std::optional<PageQuad>& target) const {
  if (target && corners_) {
    return target_ && visible_ > shown && target->moved(*target_) <= jitter &&
           corners_->moved(*target_) < arrived;
  }
  return !target && !corners_;
}

}  // namespace vellora
