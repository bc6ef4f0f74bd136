#pragma once
// The account menu: a popover from the account button, over the foot of the
// rail, with the account and five rows (invite, usage, help, settings, log
// out) and two pages of its own. Open exactly while the model says so; it
// fades in and out, and a click outside, Escape on its first page or a row
// closes it. The arrows move between rows (Down from none lights the first,
// Up the last, and both wrap), Return runs one, Escape on a page goes back.

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/popover.h>
#include <gtkmm/progressbar.h>
#include <gtkmm/stack.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "core/desktop.h"
#include "model/app_model.h"
#include "views/account/account_menu_row.h"
#include "views/account/avatar.h"
#include "views/motion/animated_value.h"

namespace vellora {

class AccountMenu : public Gtk::Popover {
 public:
  enum class Page { account, usage, help };
  static constexpr int rows = 5;

  // Opens from `button`, which must outlive the menu.
  AccountMenu(AppModel& model, const ChromeTheme& theme, Desktop& desktop, Gtk::Widget& button);
  ~AccountMenu() override;

  // Runs row n of the first page, as a click or Return does.
  void activate(int row);
  // Escape, as the menu takes it.
  void escape();
  [[nodiscard]] Page page() const { return page_; }
  // The row with the keyboard, if any.
  [[nodiscard]] std::optional<int> lit() const;
  [[nodiscard]] AccountMenuRow& row(int index) {
    return *rows_.at(static_cast<std::size_t>(index));
  }
  [[nodiscard]] Gtk::Label& usageTitle() { return usageTitle_; }
  // The menu's surface, which has the keyboard while no row has.
  [[nodiscard]] Gtk::Box& body() { return body_; }

 private:
  void buildAccountPage();
  void buildUsagePage();
  void buildHelpPage();
  Gtk::ListBox& rowList();
  Gtk::Widget& subPageHeader(const std::string& title);
  static Gtk::Widget& separator();
  bool arrow(bool down);
  void showPage(Page page);
  void showOpen();
  void placeOverTheRail();
  void showAccount();
  void showUsage();
  void dismiss();

  AppModel& model_;
  Desktop& desktop_;
  Gtk::Widget& button_;
  Page page_ = Page::account;
  Gtk::Box body_;
  Gtk::Stack pages_;
  Gtk::Box accountPage_;
  Gtk::Box usagePage_;
  Gtk::Box helpPage_;
  Avatar avatar_;
  Gtk::Label name_;
  Gtk::Label detail_;
  Gtk::ListBox* accountRows_ = nullptr;
  std::array<AccountMenuRow*, rows> rows_{};
  Gtk::Label usageTitle_;
  Gtk::Label usageDetail_;
  Gtk::ProgressBar usageBar_;
  Gtk::Label usageNote_;
  AnimatedValue opacity_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
