/*
 * Stacks the lessons and courses panels in a card, with the usage footer below. The visible page
 * follows the model's panel tab, and any tab other than courses shows lessons.
 */
#include "views/panels/side_panels.h"

#include "presentation/shell_metrics.h"

namespace vellora {

SidePanels::SidePanels(AppModel& model, const ChromeTheme& theme, LessonsPanel::Time time)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      lessons_(model, theme, std::move(time)),
      courses_(model),
      footer_(model, theme) {
  add_css_class("panel-card");
  set_size_request(shell::panelCardWidth, -1);
  set_overflow(Gtk::Overflow::HIDDEN);
  // Equal margins on all four sides centre the card in its slot. For example, a slot 20 wider than
  // the card gives 10 on each side.
  const int margin = (shell::panelWidth - shell::panelCardWidth) / 2;
  set_margin_start(margin);
  set_margin_end(margin);
  set_margin_top(margin);
  set_margin_bottom(margin);
  stack_.add(lessons_, "lessons");
  stack_.add(courses_, "courses");
  stack_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  stack_.set_transition_duration(140);
  stack_.set_vexpand(true);
  stack_.set_hhomogeneous(true);
  append(stack_);
  append(footer_);
  auto show = [this](const PanelTab& tab) {
    stack_.set_visible_child(tab == PanelTab::courses ? "courses" : "lessons");
  };
  // The subscription lives in tab_, and the current tab is also applied straight away.
  tab_ = model.panelTab().observe(show);
  show(*model.panelTab());
}

}  // namespace vellora
