#pragma once
// A number that moves to each new target with the animation of the change
// that caused it (a spring or an ease-out, see core/animation.h), or jumps
// when the change had none. Driven by the owner widget's frame clock, so it
// ticks only while moving; it jumps when animations are turned off on the
// desktop or the widget is not on screen.

#include <functional>
#include <optional>

#include "core/animation.h"

typedef struct _AdwAnimation AdwAnimation;
namespace Gtk {
class Widget;
}

namespace vellora {

class AnimatedValue {
 public:
  using Apply = std::function<void(double value)>;

  AnimatedValue(Gtk::Widget& owner, double initial, Apply apply);
  ~AnimatedValue();
  AnimatedValue(const AnimatedValue&) = delete;
  AnimatedValue& operator=(const AnimatedValue&) = delete;

  // Moves with the current change's animation (currentAnimation()).
  void moveTo(double target);
  void moveTo(double target, const std::optional<Animation>& animation);
  void jumpTo(double target);

  [[nodiscard]] double value() const { return value_; }
  [[nodiscard]] double target() const { return target_; }
  [[nodiscard]] bool moving() const;

 private:
  static void tick(double value, void* self);
  void stop();

  Gtk::Widget& owner_;
  double value_;
  double target_;
  Apply apply_;
  AdwAnimation* animation_ = nullptr;
};

}  // namespace vellora
