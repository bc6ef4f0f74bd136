/*
 * Sends every log line through one replaceable sink guarded by a single mutex; the prefixed
 * helpers build the full line and pass it to `line`.
 */
#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <utility>

namespace vellora::log {
namespace {

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}

Sink& installed() {
  static Sink sink = [](std::string_view text) {
    std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
  };
  return sink;
}

}  // namespace

void line(std::string_view text) {
  std::lock_guard lock(sinkMutex());
  // An empty sink, installed through setSink, drops lines quietly instead of throwing
  // bad_function_call.
  if (installed()) installed()(text);
}

void web(std::string_view text) { line(std::string(webPrefix).append(text)); }

void paper(std::string_view text) { line(std::string(paperPrefix).append(text)); }

Sink setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  // Swapping under the same lock keeps a line from being written while the sink is being replaced.
  return std::exchange(installed(), std::move(sink));
}

}  // namespace vellora::log
