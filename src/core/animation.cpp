/*
 * Keeps one process-wide current animation; each change runs under the animation it was given, and
 * the previous one is put back afterwards, so nested animated and unanimated changes unwind to the
 * outer setting.
 */
#include "core/animation.h"

#include <utility>

namespace vellora {
namespace {

std::optional<Animation>& current() {
  static std::optional<Animation> value;
  return value;
}

void runWith(std::optional<Animation> animation, const std::function<void()>& change) {
  auto previous = std::exchange(current(), animation);
  // Restoring in a destructor puts the outer animation back even when `change` throws.
  struct Restore {
    std::optional<Animation> previous;
    ~Restore() { current() = previous; }
  } restore{previous};
  change();
}

}  // namespace

void withAnimation(const Animation& animation, const std::function<void()>& change) {
  runWith(animation, change);
}

void withoutAnimation(const std::function<void()>& change) { runWith(std::nullopt, change); }

std::optional<Animation> currentAnimation() { return current(); }

}  // namespace vellora
