#pragma once
// The animation that goes with a state change. The model wraps its changes in
// `withAnimation`; observers that draw read `currentAnimation()` while they are
// notified and animate accordingly (or jump when there is none).

#include <functional>
#include <optional>

namespace vellora {

struct Animation {
  enum class Curve { spring, easeOut };
  Curve curve = Curve::spring;
  double duration = 0.25;  // a spring's response, or an ease-out's length, in seconds
  double damping = 1.0;    // a spring's damping fraction

  static constexpr Animation spring(double response, double damping = 1.0) {
    return {Curve::spring, response, damping};
  }
  static constexpr Animation easeOut(double length) { return {Curve::easeOut, length, 1.0}; }
  bool operator==(const Animation&) const = default;
};

// Runs `change` with `animation` as the current animation (main thread only).
void withAnimation(const Animation& animation, const std::function<void()>& change);
// Runs `change` with no animation, also inside an animated change.
void withoutAnimation(const std::function<void()>& change);
[[nodiscard]] std::optional<Animation> currentAnimation();

}  // namespace vellora
