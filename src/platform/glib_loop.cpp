#include "platform/glib_loop.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

namespace vellora {
namespace {

// One scheduled callback (main thread only). GLib's source holds one reference
// until the source is gone; the timer handle holds another to remove it.
struct Scheduled final : Timer::Token {
  std::function<void()> task;
  guint source = 0;

  void cancel() override {
    if (source != 0) g_source_remove(std::exchange(source, 0));
    task = nullptr;
  }

  static gboolean run(gpointer data) {
    auto& self = *static_cast<std::shared_ptr<Scheduled>*>(data);
    self->source = 0;
    if (auto task = std::exchange(self->task, nullptr)) task();
    return G_SOURCE_REMOVE;
  }

  static void release(gpointer data) { delete static_cast<std::shared_ptr<Scheduled>*>(data); }
};

gboolean runPosted(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_REMOVE;
}

void releasePosted(gpointer data) { delete static_cast<std::function<void()>*>(data); }

}  // namespace

void GLibLoop::post(std::function<void()> task) {
  // Idle sources of one priority run in the order they were added.
  g_idle_add_full(G_PRIORITY_DEFAULT, &runPosted, new std::function<void()>(std::move(task)),
                  &releasePosted);
}

Timer GLibLoop::after(Seconds delay, std::function<void()> task) {
  auto scheduled = std::make_shared<Scheduled>();
  scheduled->task = std::move(task);
  const auto ms = static_cast<guint>(std::ceil(std::max(0.0, delay.count()) * 1000.0));
  scheduled->source =
      g_timeout_add_full(G_PRIORITY_DEFAULT, ms, &Scheduled::run,
                         new std::shared_ptr<Scheduled>(scheduled), &Scheduled::release);
  return Timer(scheduled);
}

MonoTime GLibLoop::monotonicNow() const { return std::chrono::steady_clock::now(); }

WallTime GLibLoop::wallNow() const { return std::chrono::system_clock::now(); }

}  // namespace vellora
