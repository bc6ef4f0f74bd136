/*
 * Builds the rail as a vertical column of buttons. Clicks call the model. Changes to the panel's
 * open state, its tab or the usage rerun show, which marks the open panel's button and shows the
 * upgrade button only while usage has a limit.
 */
#include "views/panels/rail.h"

#include "model/commands.h"
#include "presentation/account_text.h"
#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

Rail::Rail(AppModel& model, const ChromeTheme& theme)
    : Gtk::Box(Gtk::Orientation::VERTICAL, shell::railSpacing),
      model_(model),
      courses_(Icon::courses, withShortcut("Courses", Command::showCourses)),
      lessons_(Icon::lessons, withShortcut("Lessons", Command::showLessons)),
      search_(Icon::search, withShortcut("Search lessons", Command::searchLessons)),
      upgrade_(Icon::upgrade, "Upgrade to Orbit"),
      account_(model, theme) {
  add_css_class("rail");
  set_size_request(shell::railWidth, -1);
  set_margin_top(shell::railTop);
  set_margin_bottom(shell::railBottom);
  setAccessibleLabel(*this, "Rail");
  spacer_.set_vexpand(true);
  // spacer_ expands vertically, pushing the upgrade button and the account to the bottom.
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&courses_, &lessons_, &search_,
                                                               &spacer_, &upgrade_, &account_}) {
    append(*part);
  }
  courses_.signal_clicked().connect([this] { model_.showPanel(PanelTab::courses); });
  lessons_.signal_clicked().connect([this] { model_.showPanel(PanelTab::lessons); });
  search_.signal_clicked().connect([this] { model_.focusSearch(); });
  upgrade_.signal_clicked().connect([this] { model_.send(command::orbit()); });

  // One handler serves all three observables. It ignores the value passed in and reads the model
  // again.
  auto refresh = [this](const auto&) { show(); };
  watches_.push_back(model.panelOpen.observe(refresh));
  watches_.push_back(model.panelTab().observe(refresh));
  watches_.push_back(model.usage.observe(refresh));
  show();
}

void Rail::show() {
  // A button is selected only while the panel is open on its tab; a closed panel clears both
  // buttons.
  courses_.setSelected(*model_.panelOpen && *model_.panelTab() == PanelTab::courses);
  lessons_.setSelected(*model_.panelOpen && *model_.panelTab() == PanelTab::lessons);
  const auto& usage = *model_.usage;
  // With no usage, or usage without a limit, the upgrade button is hidden, and its tooltip is only
  // computed while it is shown.
  const bool limited = usage && usage->limit;
  upgrade_.set_visible(limited);
  if (limited) upgrade_.setHelp(upgradeTooltip(*usage));
}

}  // namespace vellora
