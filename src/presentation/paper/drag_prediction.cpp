/*
 * Keeps a short trail of timed pointer positions and turns it into a velocity and a resting point.
 * begin() must come first because it clears the trail. moved() appends samples and drops stale
 * ones. velocity() and predictedEnd() only read the trail.
 */
#include "presentation/paper/drag_prediction.h"

namespace vellora {

void DragPrediction::begin(MonoTime now, Position at) {
  samples_.clear();
  samples_.push_back({now, at});
}

void DragPrediction::moved(MonoTime now, Position at) {
  samples_.push_back({now, at});
  while (samples_.size() > 2 && now - samples_.front().at > window) samples_.pop_front();
}

DragPrediction::Position DragPrediction::velocity(MonoTime now) const {
  if (samples_.size() < 2) return {};
  const Sample& last = samples_.back();
  // A pointer that stopped before letting go has no velocity left.
  if (now - last.at > window) return {};
  const Sample* first = &samples_.front();
  // The last sample always qualifies, so if it alone is recent the span is zero and the velocity
  // is zero.
  for (const auto& sample : samples_) {
    if (last.at - sample.at <= window) {
      first = &sample;
      break;
    }
  }
  const double span = Seconds(last.at - first->at).count();
  if (span <= 0) return {};
  return {(last.position.x - first->position.x) / span,
          (last.position.y - first->position.y) / span};
}

DragPrediction::Position DragPrediction::predictedEnd(MonoTime now) const {
  if (samples_.empty()) return {};
  const Position v = velocity(now);
  const Position end = samples_.back().position;
  // With samples at x = 0, 10 and 30, taken at 0.02, 0.06 and 0.10 s, the velocity is 30 ÷ 0.08 =
  // 375 px/s, and the drag rests near 30 + 375 × 0.499 ≈ 217.
  return {end.x + v.x * carry.count(), end.y + v.y * carry.count()};
}

}  // namespace vellora
