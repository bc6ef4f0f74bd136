#include "views/paper/setup_step_row.h"

#include "presentation/paper/paper_metrics.h"
#include "views/icons.h"
#include "views/ustring.h"

namespace vellora {

SetupStepRow::SetupStepRow(paperSetup::Step step, int number, std::function<void()> act)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, paper::stepRowSpacing),
      step_(step),
      number_(std::to_string(number)),
      text_(ustring(paperSetup::stepText(step))),
      waiting_(ustring(paperSetup::waitingText)) {
  badge_.add_css_class("step-badge");
  badge_.set_valign(Gtk::Align::CENTER);
  badge_.set_halign(Gtk::Align::CENTER);
  badge_.set_hexpand(false);  // its centred contents must not widen it
  number_.set_hexpand(true);
  tick_.set_from_icon_name(iconName(Icon::checkmark));
  tick_.set_hexpand(true);
  tick_.set_visible(false);
  badge_.append(number_);
  badge_.append(tick_);
  text_.add_css_class("guide-step");
  text_.set_xalign(0);
  text_.set_wrap(true);
  spacer_.set_hexpand(true);
  waiting_.add_css_class("guide-waiting");
  waiting_.set_visible(false);
  button_.add_css_class("guide-small-button");
  button_.set_has_frame(false);
  button_.set_valign(Gtk::Align::CENTER);
  button_.set_visible(false);
  button_.signal_clicked().connect([act = std::move(act)] { act(); });
  append(badge_);
  append(text_);
  append(spacer_);
  append(waiting_);
  append(button_);
}

void SetupStepRow::show(const PaperFacts& facts) {
  const bool done = paperSetup::done(step_, facts);
  if (done != done_) {
    done_ = done;
    for (Gtk::Widget* w : {static_cast<Gtk::Widget*>(&badge_), static_cast<Gtk::Widget*>(&text_)}) {
      if (done)
        w->add_css_class("done");
      else
        w->remove_css_class("done");
    }
    number_.set_visible(!done);
    tick_.set_visible(done);
  }
  const auto trailing = paperSetup::trailing(step_, facts);
  waiting_.set_visible(trailing == paperSetup::Trailing::waiting);
  const bool offers =
      trailing == paperSetup::Trailing::allow || trailing == paperSetup::Trailing::openSettings;
  button_.set_visible(offers);
  const auto title = ustring(paperSetup::trailingTitle(trailing));
  if (offers && button_.get_label() != title) button_.set_label(title);
}

}  // namespace vellora
