#pragma once
// What the paper views read of the camera, gathered in one value so that
// their rules are plain functions of it.

#include <optional>
#include <string>

#include "camera/desk_camera.h"
#include "camera/paper_state.h"

namespace vellora {

struct PaperFacts {
  CameraStatus status = CameraStatus::off;
  PaperSource source;
  std::optional<std::string> failure;
  std::optional<CameraFault> fault;  // why a started camera gives no pictures
  std::optional<std::string> hint;
  PageState page;
  bool looking = false;
  bool sent = false;           // a photo's thumbnail is showing
  bool pausedPicture = false;  // the last page, kept while paused
  bool flatReady = false;
  bool testPicture = false;           // a test picture is loaded and shown
  std::vector<CameraDevice> cameras;  // connected, as last listed
  std::optional<std::string> chosen;  // the camera chosen for the desk

  static PaperFacts of(const DeskCamera& camera);
  bool operator==(const PaperFacts&) const = default;
};

// Every field the paper views read, so one watcher sees every change.
std::vector<Subscription> watchCamera(const DeskCamera& camera,
                                      const std::function<void()>& changed);

}  // namespace vellora
