/*
 * Builds one row of the set-up guide and keeps it in step with each new PaperFacts. The
 * constructor lays out the badge, text, note, button and camera menu once, hiding the note, button
 * and menu. show() is then called with each new facts: it works out the done state and the
 * trailing kind through the paperSetup rules, and for the camera step it hands over to
 * showCameras(). A click goes back out through act_ or choose_, and a pick in the menu goes out
 * through choose_. The "guide.camera" radio action keeps the chosen camera's id as its state.
 */
#include "views/paper/setup_step_row.h"

#include <giomm/menu.h>

#include <algorithm>

#include "presentation/paper/paper_metrics.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/ustring.h"

namespace vellora {

using paperSetup::Trailing;

SetupStepRow::SetupStepRow(paperSetup::Step step, int number, std::function<void()> act,
                           std::function<void(const std::string&)> choose)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, paper::stepRowSpacing),
      step_(step),
      act_(std::move(act)),
      choose_(std::move(choose)),
      number_(std::to_string(number)),
      badgeShown_(badge_, 1,
                  [this](double shown) {
                    // One animated value fades the number and the tick together, so whichever of
                    // the two is visible is the one that springs in.
                    number_.set_opacity(shown);
                    tick_.set_opacity(shown);
                  }),
      text_(ustring(paperSetup::stepText(step))) {
  badge_.add_css_class("step-badge");
  badge_.set_valign(Gtk::Align::CENTER);
  badge_.set_halign(Gtk::Align::CENTER);
  badge_.set_hexpand(false);  // its centred contents must not widen it
  number_.set_hexpand(true);
  tick_.set_from_icon_name(iconName(Icon::checkmark));
  tick_.set_hexpand(true);
  tick_.set_visible(false);
  hideFromAssistiveTechnologies(tick_);
  badge_.append(number_);
  badge_.append(tick_);
  text_.add_css_class("guide-step");
  text_.set_xalign(0);
  text_.set_wrap(true);
  text_.set_hexpand(true);  // room to stay on one line beside what the row offers
  note_.add_css_class("guide-waiting");
  note_.set_visible(false);
  button_.add_css_class("guide-small-button");
  button_.set_has_frame(false);
  button_.set_valign(Gtk::Align::CENTER);
  button_.set_visible(false);
  if (auto* label = dynamic_cast<Gtk::Label*>(button_.get_child())) {
    label->set_ellipsize(Pango::EllipsizeMode::END);
  }
  // What a click does depends on trailing_ at the time of the click. For useCamera it passes
  // choose_ the first id in listedIds_, which showCameras() keeps current. Otherwise it runs act_,
  // if there is one.
  button_.signal_clicked().connect([this] {
    if (trailing_ == Trailing::useCamera && !listedIds_.empty() && choose_) {
      choose_(listedIds_.front());
    } else if (act_) {
      act_();
    }
  });
  // A radio action with a string state that starts empty. Picking a camera sets the state to its
  // id first, so the menu's radio mark moves, and then reports the id.
  cameraChoice_ = actions_->add_action_radio_string(
      "camera",
      [this](const Glib::ustring& id) {
        cameraChoice_->set_state(Glib::Variant<Glib::ustring>::create(id));
        if (choose_) choose_(id.raw());
      },
      "");
  // The "guide" prefix must match the "guide.camera" name that showCameras() puts on each menu
  // item.
  insert_action_group("guide", actions_);
  cameraMenu_.set_valign(Gtk::Align::CENTER);
  cameraMenu_.set_has_frame(false);
  cameraMenu_.set_visible(false);
  cameraMenu_.add_css_class("guide-small-button");
  cameraMenu_.set_tooltip_text("Desk camera");
  append(badge_);
  append(text_);
  append(note_);
  append(button_);
  append(cameraMenu_);
}

void SetupStepRow::show(const PaperFacts& facts) {
  const bool done = paperSetup::done(step_, facts);
  // Only a change in done restyles the row and replays the badge, so repeated show() calls with
  // the same state leave a running fade alone.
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
    // Jumping to 0 and then moving to 1 restarts the fade from invisible. For example, a step that
    // turns done hides the number and fades the tick from 0 to 1 over badgeChange.
    badgeShown_.jumpTo(0);
    badgeShown_.moveTo(1, paper::badgeChange);
  }
  trailing_ = paperSetup::trailing(step_, facts);
  const auto title = ustring(paperSetup::trailingTitle(trailing_, facts));
  note_.set_visible(trailing_ == Trailing::noCamera);
  // The text is compared first, so an unchanged title is not set again.
  if (note_.get_visible() && note_.get_text() != title) note_.set_text(title);
  const bool offers = trailing_ == Trailing::allow || trailing_ == Trailing::openSettings ||
                      trailing_ == Trailing::useCamera;
  button_.set_visible(offers);
  if (offers && button_.get_label() != title) button_.set_label(title);
  // Only the camera step has a camera menu; the other rows never touch it.
  if (step_ == paperSetup::Step::camera) showCameras(facts);
}

void SetupStepRow::showCameras(const PaperFacts& facts) {
  std::vector<std::string> ids;
  for (const auto& device : facts.cameras) ids.push_back(device.id);
  // The rows are compared by id, not by name. Ids {a, b} followed by {a, b} keep the menu as it
  // is, while {a} rebuilds it.
  if (ids != listedIds_) {
    // Cameras plugged in or out: the menu is made again, in their order.
    auto menu = Gio::Menu::create();
    for (const auto& device : facts.cameras) {
      auto item = Gio::MenuItem::create(menuLabel(device.name), "");
      item->set_action_and_target("guide.camera", Glib::Variant<Glib::ustring>::create(device.id));
      menu->append_item(item);
    }
    cameraMenu_.set_menu_model(menu);
    listedIds_ = std::move(ids);
  }
  const auto* chosen = paperSetup::chosenCamera(facts);
  // The state is set on every call, and is empty when no camera is chosen, so the radio marks
  // follow the facts even when the choice was made elsewhere.
  cameraChoice_->set_state(Glib::Variant<Glib::ustring>::create(chosen ? chosen->id : ""));
  const Glib::ustring label = chosen ? ustring(chosen->name) : ustring(paperSetup::chooseTitle);
  if (cameraMenu_.get_label() != label) cameraMenu_.set_label(label);
  // The menu shows only for chooseCamera; useCamera offers the small button instead.
  cameraMenu_.set_visible(trailing_ == Trailing::chooseCamera);
}

}  // namespace vellora
