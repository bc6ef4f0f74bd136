#pragma once
// The set-up guide's rules: which of its three steps are done, what each
// row offers, and what its picture shows.

#include <optional>
#include <string_view>

#include "presentation/paper/paper_facts.h"

namespace vellora::paperSetup {

inline constexpr std::string_view title = "Your tutor can see your paper";
inline constexpr std::string_view closeHelp = "Not now";
inline constexpr std::string_view privacyNote =
    "Only your page goes to your tutor, never your desk. Photos aren’t kept.";
inline constexpr std::string_view skipTitle = "Skip for now";
inline constexpr std::string_view startTitle = "Start";
inline constexpr std::string_view noCameraText = "No camera found";
inline constexpr std::string_view chooseTitle = "Choose…";
inline constexpr double flatAspectAtLeast = 1.2;

enum class Step { camera, allowed, page };
std::string_view stepText(Step step);
bool done(Step step, const PaperFacts& facts);

// What a row offers at its end: for the camera, the cameras plugged in to
// choose from (one button for a single camera, a list for more), or word
// that there is none; for access, a button.
enum class Trailing { nothing, noCamera, useCamera, chooseCamera, allow, openSettings };
Trailing trailing(Step step, const PaperFacts& facts);
// The text of a trailing note or button ("Use Integrated Webcam").
std::string trailingTitle(Trailing trailing, const PaperFacts& facts);
// The camera chosen for the desk, when it is plugged in.
const CameraDevice* chosenCamera(const PaperFacts& facts);

enum class Picture { flat, noDeskCamera, notStarted, live };
Picture picture(const PaperFacts& facts);
std::string_view placeholderText(Picture picture);

// Width ÷ height of the guide's picture.
double pictureAspect(const PaperFacts& facts, double aspect, double flatAspect);

}  // namespace vellora::paperSetup
