#pragma once
// The foot of the side panel while lessons are limited: today's free lessons
// as a count and a bar, and the (inactive) offer to upgrade.

#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>

#include <vector>

#include "model/app_model.h"
#include "presentation/account_text.h"
#include "views/panels/panel_row.h"
#include "views/shell/chrome_theme.h"

namespace vellora {

// The bar: a track in `hover`, filled in `ink` (or `danger` once used up).
class UsageBar : public Gtk::Widget {
 public:
  explicit UsageBar(const ChromeTheme& theme);
  void show(double fraction, bool usedUp);

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  const ChromeTheme& theme_;
  double fraction_ = 0;
  bool usedUp_ = false;
  Subscription themeChanged_;
};

class UsageFooter : public Gtk::Box {
 public:
  UsageFooter(AppModel& model, const ChromeTheme& theme);

 private:
  void show();

  AppModel& model_;
  Gtk::Box line_;
  Gtk::Label state_;
  Gtk::Label count_;
  UsageBar bar_;
  Gtk::Overlay upgradeOverlay_;
  PanelRow upgrade_;
  Gtk::Label soon_;
  Subscription usage_;
};

}  // namespace vellora
