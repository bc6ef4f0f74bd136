/*
 * Rules for the set-up guide's three steps, as plain functions of PaperFacts. Each step has its
 * text, a done test, and a trailing control with its title. The guide also picks its picture, the
 * placeholder text for it, and its aspect. chosenCamera() links the chosen id to the listed
 * devices, and both the camera step and the trailing control use it.
 */
#include "presentation/paper/paper_setup_rules.h"

#include <algorithm>

namespace vellora::paperSetup {
namespace {

// A Desk View or fixture source already is a desk camera, so the camera step needs no choice.
bool deskSource(const PaperSource& source) {
  return std::holds_alternative<PaperSource::DeskView>(source.kind) ||
         std::holds_alternative<PaperSource::Fixture>(source.kind);
}

bool sees(CameraStatus status) {
  return status == CameraStatus::noPage || status == CameraStatus::hand ||
         status == CameraStatus::page;
}

}  // namespace

std::string_view stepText(Step step) {
  switch (step) {
    case Step::camera:
      return "Choose the camera that looks at your desk.";
    case Step::allowed:
      return "Let Vellora use the camera.";
    case Step::page:
      return "Put your page under it.";
  }
  return {};
}

bool done(Step step, const PaperFacts& facts) {
  switch (step) {
    case Step::camera:
      return deskSource(facts.source) || chosenCamera(facts) != nullptr;
    case Step::allowed:
      // The `>` compares by CameraStatus's declaration order. A desk source therefore counts as
      // allowed for any status declared after denied, even before the camera sees.
      return sees(facts.status) ||
             (facts.status > CameraStatus::denied && deskSource(facts.source));
    case Step::page:
      return facts.flatReady;
  }
  return false;
}

Trailing trailing(Step step, const PaperFacts& facts) {
  switch (step) {
    case Step::camera:
      // A fixture needs no control. No cameras shows the notice, and more than one camera always
      // offers a choice, even if one is already chosen. A single camera asks to be used unless it
      // is the chosen one.
      if (std::holds_alternative<PaperSource::Fixture>(facts.source.kind)) return Trailing::nothing;
      if (facts.cameras.empty()) return Trailing::noCamera;
      if (facts.cameras.size() > 1) return Trailing::chooseCamera;
      return chosenCamera(facts) ? Trailing::nothing : Trailing::useCamera;
    case Step::allowed:
      if (facts.status == CameraStatus::asking) return Trailing::allow;
      if (facts.status == CameraStatus::denied) return Trailing::openSettings;
      return Trailing::nothing;
    case Step::page:
      return Trailing::nothing;
  }
  return Trailing::nothing;
}

// The pointer points into facts.cameras, so it is valid only while that list lives unchanged. A
// chosen id that is not connected gives null.
const CameraDevice* chosenCamera(const PaperFacts& facts) {
  if (!facts.chosen) return nullptr;
  for (const auto& device : facts.cameras) {
    if (device.id == *facts.chosen) return &device;
  }
  return nullptr;
}

std::string trailingTitle(Trailing trailing, const PaperFacts& facts) {
  switch (trailing) {
    case Trailing::noCamera:
      return std::string(noCameraText);
    case Trailing::useCamera:
      // Reached through trailing() only with exactly one camera, so that camera's name is used.
      return facts.cameras.empty() ? "Use This Camera" : "Use " + facts.cameras.front().name;
    case Trailing::allow:
      return "Allow";
    case Trailing::openSettings:
      return "Open Camera Settings";
    case Trailing::chooseCamera:
    case Trailing::nothing:
      break;
  }
  return {};
}

Picture picture(const PaperFacts& facts) {
  // A ready flat picture outranks every status.
  if (facts.flatReady) return Picture::flat;
  switch (facts.status) {
    case CameraStatus::paused:
      return Picture::noDeskCamera;
    case CameraStatus::asking:
    case CameraStatus::denied:
    case CameraStatus::starting:
      return Picture::notStarted;
    default:
      return Picture::live;
  }
}

std::string_view placeholderText(Picture picture) {
  switch (picture) {
    case Picture::noDeskCamera:
      return "No desk camera yet";
    case Picture::notStarted:
      return "Camera not started";
    default:
      return {};
  }
}

double pictureAspect(const PaperFacts& facts, double aspect, double flatAspect) {
  // A flat aspect below flatAspectAtLeast is raised to it; the live aspect passes through
  // unchanged.
  return facts.flatReady ? std::max(flatAspect, flatAspectAtLeast) : aspect;
}

}  // namespace vellora::paperSetup
