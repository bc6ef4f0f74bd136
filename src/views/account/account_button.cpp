/*
 * Keeps the rail's account button in step with the model. A click toggles accountMenuOpen inside
 * an ease-out animation. Changes to the account, the menu state, the path or the server each rerun
 * show, which updates the selected class, the tooltip, the accessible expanded state and the
 * avatar. The constructor calls show once itself, so the first state is drawn before any change
 * arrives.
 */
#include "views/account/account_button.h"

#include "core/animation.h"
#include "presentation/account_text.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

AccountButton::AccountButton(AppModel& model, const ChromeTheme& theme)
    : model_(model), avatar_(theme, shell::avatarInRail) {
  add_css_class("account-button");
  set_has_frame(false);
  set_halign(Gtk::Align::CENTER);
  set_child(avatar_);
  setAccessibleLabel(*this, "Account");
  signal_clicked().connect([this] {
    withAnimation(Animation::easeOut(shell::hoverSeconds),
                  [this] { model_.accountMenuOpen.set(!*model_.accountMenuOpen); });
  });
  auto refresh = [this](const auto&) { show(); };
  watches_.push_back(model.account.observe(refresh));
  watches_.push_back(model.accountMenuOpen.observe(refresh));
  watches_.push_back(model.path.observe(refresh));
  watches_.push_back(model.server().observe(refresh));
  show();
}

void AccountButton::show() {
  // Any path beginning with /settings lights the button, such as /settings/profile, even with the
  // menu closed.
  const bool lit = *model_.accountMenuOpen || model_.path->starts_with("/settings");
  if (lit) {
    add_css_class("selected");
  } else {
    remove_css_class("selected");
  }
  setTooltip(*this, accountButtonTooltip(*model_.account));
  // expanded_ starts empty, so the first show always reports the state; after that, only a real
  // change is reported.
  if (expanded_ != *model_.accountMenuOpen) setAccessibleExpanded(*this, *model_.accountMenuOpen);
  expanded_ = *model_.accountMenuOpen;
  avatar_.setAccount(*model_.account, *model_.server());
}

}  // namespace vellora
