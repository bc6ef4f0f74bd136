#pragma once
// The account menu over the foot of the rail: the account and five rows
// (invite, usage, help, settings, log out), and two pages of its own. It
// takes the keyboard when it appears: the arrows light rows, Return runs the
// lit row, Escape goes back or closes.

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/stack.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/desktop.h"
#include "model/app_model.h"
#include "presentation/account_menu_keys.h"
#include "views/account/account_menu_row.h"
#include "views/account/avatar.h"

namespace vellora {

class AccountMenu : public Gtk::Box {
 public:
  AccountMenu(AppModel& model, const ChromeTheme& theme, Desktop& desktop);

  // Keys, as the menu handles them; true when handled.
  bool press(AccountMenuKeys::Key key);
  void activate(int row);
  [[nodiscard]] AccountMenuKeys::Page page() const { return keys_.page(); }
  [[nodiscard]] std::optional<int> lit() const { return keys_.selected(); }
  [[nodiscard]] AccountMenuRow& row(int index) {
    return *rows_.at(static_cast<std::size_t>(index));
  }
  [[nodiscard]] Gtk::Label& usageTitle() { return usageTitle_; }

 private:
  void buildAccountPage();
  void buildUsagePage();
  void buildHelpPage();
  Gtk::Widget& subPageHeader(const std::string& title);
  static Gtk::Widget& separator();
  void showPage();
  void showLit();
  void showAccount();
  void showUsage();
  void dismiss();

  AppModel& model_;
  const ChromeTheme& theme_;
  Desktop& desktop_;
  AccountMenuKeys keys_;
  Gtk::Stack pages_;
  Gtk::Box accountPage_;
  Gtk::Box usagePage_;
  Gtk::Box helpPage_;
  Avatar avatar_;
  Gtk::Label name_;
  Gtk::Label detail_;
  std::array<std::unique_ptr<AccountMenuRow>, AccountMenuKeys::rows> rows_;
  std::unique_ptr<AccountMenuRow> support_;
  Gtk::Label usageTitle_;
  Gtk::Label usageDetail_;
  Gtk::ProgressBar usageBar_;
  Gtk::Label usageNote_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
