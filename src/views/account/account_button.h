#pragma once
// The account's button at the foot of the rail: the avatar, lit while the
// account menu is open or a settings page is shown. It opens and closes the
// menu.

#include <gtkmm/button.h>

#include <optional>
#include <vector>

#include "model/app_model.h"
#include "views/account/avatar.h"

namespace vellora {

class AccountButton : public Gtk::Button {
 public:
  AccountButton(AppModel& model, const ChromeTheme& theme);
  [[nodiscard]] Avatar& avatar() { return avatar_; }

 private:
  void show();

  AppModel& model_;
  Avatar avatar_;
  std::optional<bool> expanded_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
