#pragma once
// Recording stand-ins for the platform, for tests of the core rooms.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/clipboard.h"
#include "core/log.h"
#include "core/result.h"
#include "model/paper_camera.h"
#include "model/web_host.h"

namespace vellora::testing {

struct FakeClipboard final : Clipboard {
  std::vector<std::string> texts;
  void setText(std::string_view text) override { texts.emplace_back(text); }
};

// Records what the model asks of the web host, in one ordered list.
struct FakeWebHost final : WebHost {
  struct Call {
    std::string kind;  // "dispatch", "open", "load", "focus"
    std::string detail;
    bool operator==(const Call&) const = default;
  };
  std::vector<Call> calls;

  void dispatch(const EventDictionary& event) override {
    // The event is stored as its dump() text, so tests compare serialized JSON, where key order
    // and formatting both count.
    calls.push_back({"dispatch", event.dump()});
  }
  void open(std::string_view path) override { calls.push_back({"open", std::string(path)}); }
  void load(const Url& url) override { calls.push_back({"load", url.text()}); }
  void focusPage() override { calls.push_back({"focus", ""}); }

  // Returns a copy with one kind left out, keeping the others in their original order; for
  // example, dropping "focus" leaves the dispatches and loads to compare on their own.
  [[nodiscard]] std::vector<Call> without(std::string_view kind) const {
    std::vector<Call> kept;
    for (const auto& c : calls) {
      if (c.kind != kind) kept.push_back(c);
    }
    return kept;
  }
};

struct FakePaperCamera final : PaperCamera {
  struct Capture {
    bool fresh = false, quiet = false;
    // Left unrun by capture(); a test calls it to finish that capture with a value or an error.
    std::function<void(Result<nlohmann::json>)> done;
  };
  // Each pair is (open, automatic), in call order.
  std::vector<std::pair<bool, bool>> opens;
  std::function<void()> onChange, onPage;
  PaperReport state;
  nlohmann::json flags = nlohmann::json::object();
  std::vector<Capture> captures;
  std::vector<std::int64_t> seenPhotos;
  std::vector<bool> pins;

  void setOpen(bool open, bool automatic) override { opens.emplace_back(open, automatic); }
  void setOnChange(std::function<void()> callback) override { onChange = std::move(callback); }
  void setOnPage(std::function<void()> callback) override { onPage = std::move(callback); }
  [[nodiscard]] PaperReport report() const override { return state; }
  [[nodiscard]] nlohmann::json pageFlags() const override { return flags; }
  void capture(bool fresh, bool quiet, std::function<void(Result<nlohmann::json>)> done) override {
    captures.push_back({fresh, quiet, std::move(done)});
  }
  void seen(std::int64_t photo) override { seenPhotos.push_back(photo); }
  void setPinned(bool on) override { pins.push_back(on); }
};

// Collects log lines for as long as it lives.
class LogCapture {
 public:
  LogCapture()
      : previous_(log::setSink([this](std::string_view line) {
          // Locked so that lines() can read while another thread logs.
          std::lock_guard lock(mutex_);
          lines_.emplace_back(line);
        })) {}
  ~LogCapture() { log::setSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> lines_;
  log::Sink previous_;
};

}  // namespace vellora::testing
