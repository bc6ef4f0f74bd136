/*
 * Gives the paper camera's state its words and wire form: each source kind maps to a fixed key and
 * a label for the student, each error maps to a sentence, and the page flags become a JSON object
 * with one key per flag.
 */
#include "camera/paper_state.h"

#include "core/text.h"

namespace vellora {
namespace {

// Merges several lambdas into one callable, so `std::visit` calls the one whose parameter matches
// the kind the variant holds.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// A deduction guide, so `Overloaded{...}` can be written without naming the lambda types.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

// Matching is a substring search on the ASCII-lowered name, so both "DESK VIEW" and "Built-in Desk
// View Camera" count.
bool namesDeskView(std::string_view name) {
  return asciiLowered(name).find("desk view") != std::string::npos;
}

std::string PaperSource::name() const {
  return std::visit(Overloaded{[](const DeskView&) { return std::string("deskView"); },
                               [](const Camera&) { return std::string("camera"); },
                               [](const Fixture&) { return std::string("fixture"); },
                               [](const None&) { return std::string("none"); }},
                    kind);
}

std::string PaperSource::label() const {
  // A desk-view name that already says "desk view" is shown unchanged; any other name gets the
  // prefix, so "Studio" becomes "Desk View · Studio".
  return std::visit(Overloaded{[](const DeskView& d) {
                                 return namesDeskView(d.name) ? d.name
                                                              : "Desk View \u00b7 " + d.name;
                               },
                               [](const Camera& c) { return c.name; },
                               [](const Fixture&) { return std::string("Test pictures"); },
                               [](const None&) { return std::string("No camera"); }},
                    kind);
}

// Every enumerator has its own case; the empty string after the switch is reached only by a value
// outside the list, such as one cast from an integer.
const char* sentence(PaperError error) {
  switch (error) {
    case PaperError::closed:
      return "Paper is off.";
    case PaperError::denied:
      return "Vellora isn\u2019t allowed to use the camera.";
    case PaperError::noCamera:
      return "No camera found.";
    case PaperError::paused:
      return "Your desk camera isn\u2019t connected.";
    case PaperError::notChosen:
      return "Choose the camera that looks at your desk.";
    case PaperError::noFrame:
      return "The camera hasn\u2019t shown a picture yet.";
    case PaperError::encode:
      return "Couldn\u2019t make a photo of the page.";
    case PaperError::cameraBusy:
      return "Another application is using the camera.";
    case PaperError::cameraCouldNotStart:
      return "The camera couldn\u2019t start.";
    case PaperError::cameraStopped:
      return "The camera stopped.";
    case PaperError::cameraSilent:
      return "The camera isn\u2019t sending any pictures.";
  }
  return "";
}

// Each key is spelled like its field, so the page reads every flag under the same name the code
// uses.
nlohmann::json PageState::json() const {
  return {{"found", found},     {"steady", steady},   {"hand", hand},
          {"changed", changed}, {"touched", touched}, {"newPage", newPage},
          {"cutOff", cutOff},   {"dark", dark},       {"glare", glare}};
}

}  // namespace vellora
