#pragma once
// What the model and the page's bridge ask of the paper camera, in the
// page's own terms.

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/result.h"

namespace vellora {

// The camera's state as the web page is told it.
struct PaperReport {
  bool open = false;
  bool automatic = false;
  bool paused = false;
  bool setUp = false;
  bool pinned = false;
  std::string source = "none";  // "deskView", "camera", "fixture" or "none"
  std::string label = "No camera";
  bool operator==(const PaperReport&) const = default;
};

class PaperCamera {
 public:
  virtual ~PaperCamera() = default;
  // `automatic`: opened by the page on its own, not at the student's request.
  virtual void setOpen(bool open, bool automatic) = 0;
  // Called on the main thread when the camera's state or its page flags change.
  virtual void setOnChange(std::function<void()> callback) = 0;
  virtual void setOnPage(std::function<void()> callback) = 0;

  [[nodiscard]] virtual PaperReport report() const = 0;
  // The nine page flags, by name.
  [[nodiscard]] virtual nlohmann::json pageFlags() const = 0;
  // A photo as the page reads it (its "id" is the camera's number for it), or
  // the sentence of what went wrong. `done` runs once, on the main thread.
  virtual void capture(bool fresh, bool quiet,
                       std::function<void(Result<nlohmann::json>)> done) = 0;
  // The tutor looked at photo `photo`.
  virtual void seen(std::int64_t photo) = 0;
  virtual void setPinned(bool on) = 0;
};

}  // namespace vellora
