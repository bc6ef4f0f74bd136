/*
 * Connects callbacks to a signal; each connection ends through a Subscription that owns a closure
 * removing its entry. The signal keeps its list behind a shared pointer, and the closure holds
 * only weak pointers, so ending a subscription after the signal is gone does nothing. Each entry
 * also carries a live flag, which lets an emission skip a slot that was disconnected earlier in
 * the same pass.
 */
#pragma once
// A list of callbacks with scoped connections. Emission works on a copy of the
// list, so a callback may connect or disconnect (itself included) safely.

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vellora {

// Ends its connection when destroyed or reset.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> end) : end_(std::move(end)) {}
  Subscription(Subscription&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
  // The current connection is ended before the new one is taken, so assignment never leaves it
  // running; the self-check keeps a self-move from ending its own connection.
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      end_ = std::exchange(other.end_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (auto end = std::exchange(end_, nullptr)) end();
  }

 private:
  std::function<void()> end_;
};

template <class... Args>
class Signal {
 public:
  using Slot = std::function<void(const Args&...)>;

  [[nodiscard]] Subscription connect(Slot slot) const {
    auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
    slots_->push_back(entry);
    std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = slots_;
    std::weak_ptr<Entry> weakEntry = entry;
    return Subscription([list, weakEntry] {
      auto slots = list.lock();
      auto e = weakEntry.lock();
      if (!slots || !e) return;
      // Clearing the flag matters because an emission already under way holds its own copy of this
      // entry and checks the flag before calling it.
      e->live = false;
      std::erase(*slots, e);
    });
  }

  void emit(const Args&... args) const {
    // Copying the vector of shared pointers keeps removed entries alive until this pass ends.
    const auto snapshot = *slots_;
    for (const auto& entry : snapshot) {
      if (entry->live) entry->slot(args...);
    }
  }

  [[nodiscard]] bool empty() const { return slots_->empty(); }

 private:
  struct Entry {
    Slot slot;
    bool live;
  };
  std::shared_ptr<std::vector<std::shared_ptr<Entry>>> slots_ =
      std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace vellora
