/*
 * Closes the account menu by setting accountMenuOpen to false whenever the chrome hides or the
 * model's path changes.
 */
#include "presentation/account_menu_closer.h"

namespace vellora {

AccountMenuCloser::AccountMenuCloser(AppModel& model)
    : model_(model),
      chrome_(model.chromeShown().observe([this](const bool& shown) {
        // Only a change to hidden closes the menu; the chrome showing again leaves it as it is.
        if (!shown) close();
      })),
      path_(model.path.observe([this](const std::string&) { close(); })) {}

void AccountMenuCloser::close() { model_.accountMenuOpen.set(false); }

}  // namespace vellora
