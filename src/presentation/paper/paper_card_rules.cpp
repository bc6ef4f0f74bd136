/*
 * Turns a PaperFacts value and the card's size into what the card shows. The stored names
 * round-trip corners and sizes, with bottomLeading and pip for anything unknown. Drag ends map to
 * a quarter of the area. The picture, status line and pill are each chosen by a fixed priority
 * order. showsPill, showsCheckButton and the help texts build on pill() and canCheck().
 */
#include "presentation/paper/paper_card_rules.h"

#include <array>
#include <utility>

namespace vellora {
namespace {

// The order matches cornerAt's index: +1 for the trailing half, +2 for the bottom half.
constexpr std::array<std::pair<PaperCorner, std::string_view>, 4> cornerNames = {{
    {PaperCorner::topLeading, "topLeading"},
    {PaperCorner::topTrailing, "topTrailing"},
    {PaperCorner::bottomLeading, "bottomLeading"},
    {PaperCorner::bottomTrailing, "bottomTrailing"},
}};

constexpr int sideMargin = 14;
constexpr int topMargin = 64;
constexpr int bottomMargin = 76;

template <class T>
bool holds(const PaperSource& source) {
  return std::holds_alternative<T>(source.kind);
}

}  // namespace

std::string_view storedName(PaperCorner corner) {
  for (const auto& [c, name] : cornerNames) {
    if (c == corner) return name;
  }
  // Reached only for a value outside the enum; it gives bottomLeading, the same default that
  // paperCornerNamed uses.
  return cornerNames[2].second;
}

std::string_view storedName(PaperSize size) { return size == PaperSize::card ? "card" : "pip"; }

PaperCorner paperCornerNamed(std::string_view text) {
  for (const auto& [c, name] : cornerNames) {
    if (name == text) return c;
  }
  return PaperCorner::bottomLeading;
}

PaperSize paperSizeNamed(std::string_view text) {
  return text == "card" ? PaperSize::card : PaperSize::pip;
}

PaperCorner cornerAt(double x, double y, double width, double height) {
  // On a 400 × 300 area, (300, 50) gives 1 + 0 = topTrailing. (200, 150) lies on both middle lines
  // and gives 3, bottomTrailing.
  const int index = (x >= width / 2 ? 1 : 0) + (y >= height / 2 ? 2 : 0);
  return cornerNames[static_cast<std::size_t>(index)].first;
}

CornerMargins marginsFor(PaperCorner corner) {
  // A top corner keeps 64 above it and 0 below; a bottom corner keeps 76 below it and 0 above.
  return isTop(corner) ? CornerMargins{sideMargin, sideMargin, topMargin, 0}
                       : CornerMargins{sideMargin, sideMargin, 0, bottomMargin};
}

namespace paperCard {

bool canCheck(CameraStatus status) {
  return status == CameraStatus::noPage || status == CameraStatus::hand ||
         status == CameraStatus::page;
}

bool flat(const PaperFacts& facts) {
  // True exactly when picture() would give anything but live.
  return facts.sent || facts.flatReady ||
         (facts.status == CameraStatus::paused && facts.pausedPicture);
}

Picture picture(const PaperFacts& facts) {
  if (facts.sent) return Picture::sent;
  if (facts.status == CameraStatus::paused && facts.pausedPicture) return Picture::paused;
  if (facts.flatReady) return Picture::flat;
  return Picture::live;
}

StatusLine statusLine(const PaperFacts& facts) {
  // A failure outranks a hint, and both outrank every status text.
  if (facts.failure) return {*facts.failure, Tone::failure};
  if (facts.hint) return {*facts.hint, Tone::hint};
  auto plain = [](std::string text) { return StatusLine{std::move(text), Tone::plain}; };
  switch (facts.status) {
    case CameraStatus::off:
      return plain("Paper is off");
    case CameraStatus::starting:
      return plain("Starting the camera…");
    case CameraStatus::asking:
      return plain("Vellora needs the camera to see your page");
    case CameraStatus::denied:
      return plain("Vellora can’t use the camera");
    case CameraStatus::noCamera:
      if (facts.fault) return plain(sentence(DeskCamera::photoError(*facts.fault)));
      return plain("No camera found");
    case CameraStatus::paused:
      // An automatic opening without its desk camera: say which to choose or plug in.
      return plain(facts.chosen ? "Your desk camera isn’t connected"
                                : "Choose the camera that looks at your desk");
    case CameraStatus::noPage:
      return plain(holds<PaperSource::Camera>(facts.source) ? "Hold your page up to the camera"
                                                            : "Put your page under the camera");
    case CameraStatus::hand:
    case CameraStatus::page:
      break;
  }
  // Only a seeing camera gets here; the page state chooses between the last two texts.
  if (facts.sent) return plain("Sent to your tutor");
  if (!facts.page.changed && !facts.page.touched) return plain("Your tutor can see your page");
  return plain("Your tutor hasn’t seen this yet");
}

std::optional<Pill> pill(const PaperFacts& facts) {
  // The first match wins: permissions first, then a fault, a missing desk camera, a check under
  // way, and finally the check itself.
  if (facts.status == CameraStatus::denied)
    return Pill{"Open Camera Settings", PillAction::openSettings, PillLook::light};
  if (facts.status == CameraStatus::asking)
    return Pill{"Allow the camera", PillAction::allow, PillLook::orange};
  // A camera at fault starts afresh on the student's word.
  if (facts.status == CameraStatus::noCamera && facts.fault)
    return Pill{"Try Again", PillAction::retry, PillLook::light};
  if (facts.status == CameraStatus::paused)
    return Pill{"Choose Camera…", PillAction::chooseCamera, PillLook::light};
  if (facts.looking) return Pill{"Looking…", PillAction::looking, PillLook::dark};
  if (canCheck(facts.status)) return Pill{"Check my paper", PillAction::check, PillLook::orange};
  return std::nullopt;
}

bool showsPill(PaperSize size, const PaperFacts& facts) {
  const auto shown = pill(facts);
  if (!shown) return false;
  // The small card shows the pill only for retry and chooseCamera. Its other actions are left to
  // the check button or to nothing.
  return size == PaperSize::card || shown->action == PillAction::retry ||
         shown->action == PillAction::chooseCamera;
}

std::string pillHelp(PillAction action) {
  // Only the check action has a tooltip; every other action gets an empty string.
  return action == PillAction::check ? keyLabel(checkPaperKey) + " on the card" : std::string();
}

bool showsCheckButton(PaperSize size, const PaperFacts& facts) {
  // On the small card a round button takes over from the check pill, and it is hidden while a
  // check is running.
  return size == PaperSize::pip && canCheck(facts.status) && !facts.looking;
}

std::string checkButtonHelp() { return withKey("Check my paper", checkPaperKey); }

std::string_view sizeButtonHelp(PaperSize size) {
  return size == PaperSize::card ? "Make it small" : "Make it bigger";
}

std::string tooltip(PaperSize size, const PaperFacts& facts) {
  // The small card shows no status line of its own, so its status becomes the tooltip.
  return size == PaperSize::card ? facts.source.label() : statusLine(facts).text;
}

std::string_view sizeMenuTitle(PaperSize size) {
  return size == PaperSize::card ? "Make Small" : "Make Bigger";
}

bool offersAdjustDeskView(const PaperSource& source, bool setUpExists) {
  // Only a Desk View source that already has a set-up offers adjustment.
  return setUpExists && holds<PaperSource::DeskView>(source);
}

}  // namespace paperCard
}  // namespace vellora
