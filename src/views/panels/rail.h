#pragma once
// The rail at the window's leading edge: the courses and lessons panels,
// search, the upgrade offer while lessons are limited, and the account.

#include <gtkmm/box.h>

#include <vector>

#include "model/app_model.h"
#include "views/account/account_button.h"
#include "views/panels/rail_button.h"

namespace vellora {

class Rail : public Gtk::Box {
 public:
  Rail(AppModel& model, const ChromeTheme& theme);

  [[nodiscard]] RailButton& coursesButton() { return courses_; }
  [[nodiscard]] RailButton& lessonsButton() { return lessons_; }
  [[nodiscard]] RailButton& searchButton() { return search_; }
  [[nodiscard]] RailButton& upgradeButton() { return upgrade_; }
  [[nodiscard]] AccountButton& accountButton() { return account_; }

 private:
  void show();

  AppModel& model_;
  RailButton courses_;
  RailButton lessons_;
  RailButton search_;
  Gtk::Box spacer_;
  RailButton upgrade_;
  AccountButton account_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
