/*
 * Holds either a success value or an error message in one variant; callers test `ok()` or the bool
 * conversion before reading `value()` or `error()`.
 */
#pragma once
// A value or an error text: how failures cross room boundaries.

#include <string>
#include <utility>
#include <variant>

namespace vellora {

struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  // Both constructors are implicit, so a function returning Result<T> can return a plain T or an
  // Error directly.
  Result(T value) : state_(std::move(value)) {}      // NOLINT(google-explicit-constructor)
  Result(Error error) : state_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  [[nodiscard]] bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  // Reading the value of an error result makes std::get throw std::bad_variant_access, and error()
  // throws the same way on a success.
  T& value() & { return std::get<T>(state_); }
  const T& value() const& { return std::get<T>(state_); }
  // This overload moves the value out of a temporary Result instead of copying it.
  T&& value() && { return std::get<T>(std::move(state_)); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  [[nodiscard]] const std::string& error() const { return std::get<Error>(state_).message; }

 private:
  std::variant<T, Error> state_;
};

}  // namespace vellora
