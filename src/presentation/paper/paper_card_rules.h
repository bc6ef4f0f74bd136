#pragma once
// The paper card's rules: where it sits and how big it is (both stored),
// which corner a drag ends in, what its picture shows, its status line, its
// action pill, its buttons and its menu.

#include <optional>
#include <string>
#include <string_view>

#include "presentation/commands.h"
#include "presentation/paper/paper_facts.h"

namespace vellora {

enum class PaperCorner { topLeading, topTrailing, bottomLeading, bottomTrailing };
enum class PaperSize { pip, card };

std::string_view storedName(PaperCorner corner);
std::string_view storedName(PaperSize size);
// The stored value, or the default for anything else.
PaperCorner paperCornerNamed(std::string_view text);
PaperSize paperSizeNamed(std::string_view text);

[[nodiscard]] inline bool isTop(PaperCorner c) {
  return c == PaperCorner::topLeading || c == PaperCorner::topTrailing;
}
[[nodiscard]] inline bool isLeading(PaperCorner c) {
  return c == PaperCorner::topLeading || c == PaperCorner::bottomLeading;
}

// The corner whose quarter of the area holds `end` (y down, x from the
// leading edge); the middle lines belong to the trailing and bottom sides.
PaperCorner cornerAt(double x, double y, double width, double height);

// The room kept between the card and the page card's edges in a corner.
struct CornerMargins {
  int leading, trailing, top, bottom;
  bool operator==(const CornerMargins&) const = default;
};
CornerMargins marginsFor(PaperCorner corner);

// The key that checks the paper from the focused card.
inline constexpr Key checkPaperKey{Key::none, "Return", "Return"};

namespace paperCard {

// The student can ask for a check: a camera that sees, page or not.
bool canCheck(CameraStatus status);
// The card shows the page as it goes to the tutor, rather than the camera.
bool flat(const PaperFacts& facts);

enum class Picture { sent, paused, flat, live };
Picture picture(const PaperFacts& facts);

enum class Tone { failure, hint, plain };
struct StatusLine {
  std::string text;
  Tone tone = Tone::plain;
  bool operator==(const StatusLine&) const = default;
};
StatusLine statusLine(const PaperFacts& facts);

// The pill's action also names its symbol; `looking` has neither.
enum class PillAction { openSettings, allow, looking, check, retry, chooseCamera };
enum class PillLook { light, orange, dark };
struct Pill {
  std::string_view title;
  PillAction action;
  PillLook look;
  bool operator==(const Pill&) const = default;
};
std::optional<Pill> pill(const PaperFacts& facts);
// Whether the pill shows: on the large card; on the small one too when it is
// the only way on (a camera at fault, a desk camera to choose).
bool showsPill(PaperSize size, const PaperFacts& facts);
// The pill's tooltip, when it has one.
std::string pillHelp(PillAction action);

bool showsCheckButton(PaperSize size, const PaperFacts& facts);
std::string checkButtonHelp();
std::string_view sizeButtonHelp(PaperSize size);
inline constexpr std::string_view hideHelp = "Hide the camera";

// The card's tooltip: what it sees when big, what it says when small.
std::string tooltip(PaperSize size, const PaperFacts& facts);

std::string_view sizeMenuTitle(PaperSize size);
inline constexpr std::string_view automaticCamera = "Automatic";
inline constexpr std::string_view cameraMenu = "Camera";
inline constexpr std::string_view upsideDownTitle = "Turn Picture Upside Down";
inline constexpr std::string_view adjustDeskViewTitle = "Adjust Desk View…";
bool offersAdjustDeskView(const PaperSource& source, bool setUpExists);

}  // namespace paperCard
}  // namespace vellora
