#pragma once
// What the paper camera tells the student and the web application: where it
// is in its life, which source feeds it, why a photo failed, and the flags of
// the page it watches.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <variant>

namespace vellora {

enum class CameraStatus { off, starting, asking, denied, noCamera, paused, noPage, hand, page };

// Which picture source feeds the camera; camera names as the device gives them.
struct PaperSource {
  struct DeskView {
    std::string name;
    bool operator==(const DeskView&) const = default;
  };
  struct Camera {
    std::string name;
    bool operator==(const Camera&) const = default;
  };
  struct Fixture {
    bool operator==(const Fixture&) const = default;
  };
  struct None {
    bool operator==(const None&) const = default;
  };
  std::variant<DeskView, Camera, Fixture, None> kind = None{};

  bool operator==(const PaperSource&) const = default;

  // "deskView", "camera", "fixture" or "none".
  [[nodiscard]] std::string name() const;
  // What the student reads: "Desk View · <camera>" (or the camera's own name
  // when it already says so), the camera's name, "Test pictures", "No camera".
  [[nodiscard]] std::string label() const;
};

// Whether a camera's name says it is a desk view ("desk view" in any letter case).
bool namesDeskView(std::string_view name);

enum class PaperError {
  closed,
  denied,
  noCamera,
  paused,
  notChosen,
  noFrame,
  encode,
  cameraBusy,
  cameraCouldNotStart,
  cameraStopped,
  cameraSilent
};

// The sentence shown to the student and sent to the page.
const char* sentence(PaperError error);

// The nine page flags.
struct PageState {
  bool found = false, steady = false, hand = false, changed = false, touched = false,
       newPage = false, cutOff = false, dark = false, glare = false;

  bool operator==(const PageState&) const = default;
  [[nodiscard]] nlohmann::json json() const;
};

}  // namespace vellora
