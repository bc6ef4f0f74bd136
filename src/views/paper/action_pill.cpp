/*
 * Dresses a frameless button with the pill it is given: a symbol chosen from the pill's action, a
 * CSS class from its look, its title, tooltip and accessible label. A click passes the action of
 * the last pill shown to the callback. show keeps the pill it was given, so a repeat of the same
 * pill changes nothing and the old look's class can be removed before the new one is added.
 */
#include "views/paper/action_pill.h"

#include "presentation/paper/paper_metrics.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/ustring.h"

namespace vellora {
namespace {

using paperCard::PillAction;
using paperCard::PillLook;

// The looking and retry actions have no symbol, so show hides the image for them.
std::optional<Icon> symbolOf(PillAction action) {
  switch (action) {
    case PillAction::openSettings:
      return Icon::settings;
    case PillAction::allow:
      return Icon::camera;
    case PillAction::check:
      return Icon::checkmark;
    case PillAction::chooseCamera:
      return Icon::camera;
    case PillAction::looking:
    case PillAction::retry:
      break;
  }
  return std::nullopt;
}

// The dark look falls through to the final return, which gives the "dark" class.
const char* lookClass(PillLook look) {
  switch (look) {
    case PillLook::light:
      return "light";
    case PillLook::orange:
      return "orange";
    case PillLook::dark:
      break;
  }
  return "dark";
}

}  // namespace

ActionPill::ActionPill(std::function<void(PillAction)> act)
    : act_(std::move(act)), row_(Gtk::Orientation::HORIZONTAL, paper::pillSpacing) {
  set_has_frame(false);
  set_focus_on_click(false);
  add_css_class("paper-pill");
  row_.set_halign(Gtk::Align::CENTER);
  hideFromAssistiveTechnologies(symbol_);
  row_.append(symbol_);
  row_.append(title_);
  set_child(row_);
  // Until the first show, pill_ is empty and a click does nothing.
  signal_clicked().connect([this] {
    if (pill_) act_(pill_->action);
  });
}

void ActionPill::show(const paperCard::Pill& pill) {
  if (pill == pill_) return;
  // The previous look's class must go first, or the button would keep two look classes at once.
  if (pill_) remove_css_class(lookClass(pill_->look));
  pill_ = pill;
  add_css_class(lookClass(pill.look));
  const auto symbol = symbolOf(pill.action);
  symbol_.set_visible(symbol.has_value());
  if (symbol) symbol_.set_from_icon_name(iconName(*symbol));
  title_.set_text(ustring(pill.title));
  // "Looking…" only says what is happening.
  set_can_target(pill.action != PillAction::looking);
  set_focusable(pill.action != PillAction::looking);
  const auto help = paperCard::pillHelp(pill.action);
  setTooltip(*this, help);
  setAccessibleLabel(*this, std::string(pill.title));
}

}  // namespace vellora
