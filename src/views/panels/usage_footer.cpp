/*
 * Draws the usage bar and lays out the usage footer. The footer reads usageNumbers from the model
 * whenever usage changes, writes its text and count, and passes the fraction and the used-up flag
 * to the bar, which redraws itself when these or the theme change. The footer hides itself
 * entirely when there are no numbers.
 */
#include "views/panels/usage_footer.h"

#include <gtkmm/snapshot.h>

#include <algorithm>
#include <numbers>

#include "model/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {
namespace {

// Builds a pill-shaped path: a right half circle centred at (width - r, r), then a left half
// circle, with close_path joining them by straight edges. It assumes the width is at least the
// height.
void roundedBar(const Cairo::RefPtr<Cairo::Context>& cr, double width, double height) {
  const double r = height / 2;
  cr->begin_new_sub_path();
  cr->arc(width - r, r, r, -std::numbers::pi / 2, std::numbers::pi / 2);
  cr->arc(r, r, r, std::numbers::pi / 2, 3 * std::numbers::pi / 2);
  cr->close_path();
}

// alpha scales the colour's own alpha; for example, 0.8 × 0.75 gives 0.6.
void source(const Cairo::RefPtr<Cairo::Context>& cr, const Rgba& c, double alpha = 1) {
  cr->set_source_rgba(c.red, c.green, c.blue, c.alpha * alpha);
}

}  // namespace

// The ObjectBase name gives the widget its own GType name. themeChanged_ holds the connection that
// redraws the bar on theme changes.
UsageBar::UsageBar(const ChromeTheme& theme)
    : Glib::ObjectBase("VelloraUsageBar"),
      theme_(theme),
      themeChanged_(theme.changed().connect([this] { queue_draw(); })) {
  set_hexpand(true);
}

void UsageBar::show(double fraction, bool usedUp) {
  // Exact equality skips a redraw when nothing has changed.
  if (fraction == fraction_ && usedUp == usedUp_) return;
  fraction_ = fraction;
  usedUp_ = usedUp;
  queue_draw();
}

void UsageBar::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                             int& minimumBaseline, int& naturalBaseline) const {
  // The height is fixed, and the width asks for nothing, so hexpand decides it.
  minimum = natural = orientation == Gtk::Orientation::VERTICAL ? shell::usageBarHeight : 0;
  minimumBaseline = naturalBaseline = -1;
}

// The full-width track is drawn first in the hover colour; the fill is painted over it.
void UsageBar::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double width = get_width(), height = get_height();
  graphene_rect_t bounds;
  graphene_rect_init(&bounds, 0, 0, static_cast<float>(width), static_cast<float>(height));
  auto cr = snapshot->append_cairo(&bounds);
  const auto& p = theme_.palette();
  source(cr, p.hover);
  roundedBar(cr, width, height);
  cr->fill();
  const double filled = width * fraction_;
  // A fraction of zero or less leaves only the track.
  if (filled <= 0) return;
  if (usedUp_) {
    source(cr, p.danger);
  } else {
    source(cr, p.ink, 0.75);
  }
  // The fill is widened to at least the height so it stays a pill. For example, width 200, height
  // 6 and fraction 0.02 give 4, which is drawn as 6.
  roundedBar(cr, std::max(filled, height), height);
  cr->fill();
}

UsageFooter::UsageFooter(AppModel& model, const ChromeTheme& theme)
    : Gtk::Box(Gtk::Orientation::VERTICAL, shell::footerSpacing),
      model_(model),
      line_(Gtk::Orientation::HORIZONTAL),
      bar_(theme),
      upgrade_(Icon::upgrade, "Upgrade to Orbit"),
      soon_("Soon") {
  add_css_class("usage-footer");
  set_margin_top(0);
  // The count and the bar keep the footer's margins; the upgrade row reaches
  // out to line up with the panel's other rows.
  constexpr int rowReach = 10;
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&line_, &bar_}) {
    part->set_margin_start(shell::footerSideMargin);
    part->set_margin_end(shell::footerSideMargin);
  }
  line_.set_margin_top(shell::footerTop);
  upgradeOverlay_.set_margin_start(shell::footerSideMargin - rowReach);
  upgradeOverlay_.set_margin_end(shell::footerSideMargin - rowReach);
  upgradeOverlay_.set_margin_bottom(shell::footerBottom);
  state_.add_css_class("usage-line");
  state_.set_xalign(0);
  state_.set_hexpand(true);
  count_.add_css_class("usage-count");
  line_.append(state_);
  line_.append(count_);
  soon_.add_css_class("soon-badge");
  soon_.set_halign(Gtk::Align::END);
  soon_.set_valign(Gtk::Align::CENTER);
  soon_.set_margin_end(shell::panelRowPadding);
  // The badge cannot be targeted, so clicks reach the upgrade button beneath it.
  soon_.set_can_target(false);
  upgradeOverlay_.set_child(upgrade_);
  upgradeOverlay_.add_overlay(soon_);
  upgrade_.signal_clicked().connect([this] { model_.send(command::orbit()); });
  setAccessibleLabel(bar_, "Free lessons used today");
  append(line_);
  append(bar_);
  append(upgradeOverlay_);
  usage_ = model.usage.observe([this](const auto&) { show(); });
  show();
}

void UsageFooter::show() {
  const auto numbers = usageNumbers(*model_.usage);
  // With no numbers, the whole footer hides and nothing is written. Otherwise, for example, used 3
  // and limit 5 show "3 / 5".
  set_visible(numbers.has_value());
  if (!numbers) return;
  state_.set_text(numbers->usedUp ? "Free lessons used up" : "Free lessons today");
  count_.set_text(std::to_string(numbers->used) + " / " + std::to_string(numbers->limit));
  bar_.show(numbers->fraction, numbers->usedUp);
}

}  // namespace vellora
