#include "views/motion/animated_value.h"

#include <adwaita.h>
#include <gtkmm/widget.h>

#include <cmath>
#include <numbers>

namespace vellora {

AnimatedValue::AnimatedValue(Gtk::Widget& owner, double initial, Apply apply)
    : owner_(owner), value_(initial), target_(initial), apply_(std::move(apply)) {
  apply_(value_);
}

AnimatedValue::~AnimatedValue() { stop(); }

void AnimatedValue::moveTo(double target) { moveTo(target, currentAnimation()); }

void AnimatedValue::moveTo(double target, const std::optional<Animation>& animation) {
  if (target == target_ && (moving() || value_ == target)) return;
  if (!animation) {
    jumpTo(target);
    return;
  }
  stop();
  target_ = target;
  auto* callback = adw_callback_animation_target_new(&AnimatedValue::tick, this, nullptr);
  if (animation->curve == Animation::Curve::spring) {
    // A spring of response r and damping fraction f, as a mass of 1 on a
    // spring of stiffness (2π / r)².
    const double stiffness = std::pow(2 * std::numbers::pi / animation->duration, 2);
    // The animation takes over the parameters and the target.
    AdwSpringParams* params = adw_spring_params_new(animation->damping, 1, stiffness);
    animation_ = adw_spring_animation_new(owner_.gobj(), value_, target, params, callback);
    adw_spring_animation_set_clamp(ADW_SPRING_ANIMATION(animation_), animation->damping >= 1);
  } else {
    const auto ms = static_cast<guint>(std::lround(animation->duration * 1000));
    animation_ = adw_timed_animation_new(owner_.gobj(), value_, target, ms, callback);
    adw_timed_animation_set_easing(ADW_TIMED_ANIMATION(animation_), ADW_EASE_OUT_CUBIC);
  }
  adw_animation_play(animation_);
}

void AnimatedValue::jumpTo(double target) {
  stop();
  target_ = target;
  if (value_ == target) return;
  value_ = target;
  apply_(value_);
}

bool AnimatedValue::moving() const {
  return animation_ != nullptr && adw_animation_get_state(animation_) == ADW_ANIMATION_PLAYING;
}

void AnimatedValue::tick(double value, void* self) {
  auto& animated = *static_cast<AnimatedValue*>(self);
  if (animated.value_ == value) return;
  animated.value_ = value;
  animated.apply_(value);
}

void AnimatedValue::stop() {
  if (animation_ == nullptr) return;
  // Pausing keeps the value where it is; the next move starts from there.
  adw_animation_pause(animation_);
  g_object_unref(animation_);
  animation_ = nullptr;
}

}  // namespace vellora
