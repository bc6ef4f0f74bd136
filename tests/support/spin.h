#pragma once
// For tests against real GLib sources (web engine, GStreamer): run the
// default main context until a condition holds or a time limit passes.

#include <glib.h>

#include <chrono>
#include <functional>

namespace vellora::testing {

// Says whether `done` came true within `limit`.
inline bool spinUntil(const std::function<bool()>& done,
                      std::chrono::seconds limit = std::chrono::seconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    g_main_context_iteration(nullptr, FALSE);
    if (!g_main_context_pending(nullptr)) g_usleep(2000);
  }
  return true;
}

}  // namespace vellora::testing
