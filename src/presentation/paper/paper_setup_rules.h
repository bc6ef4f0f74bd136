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
inline constexpr std::string_view waitingText = "Waiting for it…";
inline constexpr double flatAspectAtLeast = 1.2;

enum class Step { camera, allowed, page };
std::string_view stepText(Step step);
bool done(Step step, const PaperFacts& facts);

// What a row offers at its end.
enum class Trailing { nothing, waiting, allow, openSettings };
Trailing trailing(Step step, const PaperFacts& facts);
std::string_view trailingTitle(Trailing trailing);

enum class Picture { flat, noDeskCamera, notStarted, live };
Picture picture(const PaperFacts& facts);
std::string_view placeholderText(Picture picture);

// Width ÷ height of the guide's picture.
double pictureAspect(const PaperFacts& facts, double aspect, double flatAspect);

}  // namespace vellora::paperSetup
