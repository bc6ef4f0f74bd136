#pragma once
// An observable field. `set` notifies only when the value changes; fields that
// must notify on every write use `EveryWrite`.

#include <utility>

#include "core/signal.h"

namespace vellora {

enum class Notify { onChange, everyWrite };

template <class T, Notify policy = Notify::onChange>
class Observed {
 public:
  Observed() = default;
  explicit Observed(T initial) : value_(std::move(initial)) {}
  Observed(const Observed&) = delete;
  Observed& operator=(const Observed&) = delete;

  [[nodiscard]] const T& get() const { return value_; }
  const T& operator*() const { return value_; }
  const T* operator->() const { return &value_; }

  // Returns whether observers were notified.
  bool set(T value) {
    if constexpr (policy == Notify::onChange) {
      if (value == value_) return false;
    }
    value_ = std::move(value);
    changed_.emit(value_);
    return true;
  }

  [[nodiscard]] Subscription observe(typename Signal<T>::Slot slot) const {
    return changed_.connect(std::move(slot));
  }

 private:
  T value_{};
  Signal<T> changed_;
};

template <class T>
using EveryWrite = Observed<T, Notify::everyWrite>;

}  // namespace vellora
