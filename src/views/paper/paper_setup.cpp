/*
 * Builds the set-up guide as a vertical box: a title row with a close button, a picture showing
 * the flattened page, a placeholder or the live camera with its page outline, three step rows, a
 * privacy note and the Skip and Start buttons. update reads PaperFacts from the camera on every
 * camera change, picks which picture layer shows, sets the picture's aspect and lets each step row
 * show its state. Skip, Start and Return all call finishSetUp, while the close button only closes
 * the camera.
 */
#include "views/paper/paper_setup.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>

#include "presentation/paper/paper_colors.h"
#include "presentation/paper/paper_metrics.h"
#include "presentation/paper/paper_setup_rules.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/input.h"
#include "views/ustring.h"

namespace vellora {

using paperSetup::Picture;
using paperSetup::Step;

PaperSetup::PaperSetup(std::shared_ptr<DeskCamera> camera, const PaperViewServices& services)
    : Glib::ObjectBase("VelloraPaperSetup"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_DIALOG, "papersetup"),
      Gtk::Box(Gtk::Orientation::VERTICAL, paper::guideSpacing),
      camera_(std::move(camera)),
      title_(ustring(paperSetup::title)),
      flat_(camera_, services),
      live_(camera_, services),
      frame_(paperColor::orange),
      stepList_(Gtk::Orientation::VERTICAL, paper::stepSpacing),
      privacy_(ustring(paperSetup::privacyNote)),
      skip_(ustring(paperSetup::skipTitle)),
      start_(ustring(paperSetup::startTitle)) {
  add_css_class("paper-guide");
  set_size_request(paper::guideWidth, -1);
  set_halign(Gtk::Align::CENTER);
  set_valign(Gtk::Align::CENTER);
  setAccessibleLabel(*this, std::string(paperSetup::title));

  title_.add_css_class("guide-title");
  title_.set_xalign(0);
  title_.set_hexpand(true);
  title_.set_ellipsize(
      Pango::EllipsizeMode::END);  // one line: a wrapped one upsets the row's heights
  close_.set_icon_name(iconName(Icon::close));
  close_.set_has_frame(false);
  close_.add_css_class("guide-close");
  close_.set_valign(Gtk::Align::CENTER);
  close_.set_tooltip_text(ustring(paperSetup::closeHelp));
  setAccessibleLabel(close_, std::string(paperSetup::closeHelp));
  // Closes the camera without calling finishSetUp, unlike Skip and Start.
  close_.signal_clicked().connect([this] { camera_->setOpen(false, false); });
  titleRow_.append(title_);
  titleRow_.append(close_);
  append(titleRow_);

  flatFade_.setChild(flat_);
  placeholder_.set_orientation(Gtk::Orientation::VERTICAL);
  placeholder_.set_spacing(paper::placeholderSpacing);
  placeholder_.add_css_class("guide-placeholder");
  placeholder_.set_halign(Gtk::Align::CENTER);
  placeholder_.set_valign(Gtk::Align::CENTER);
  hideFromAssistiveTechnologies(placeholderSymbol_);
  placeholder_.append(placeholderSymbol_);
  placeholder_.append(placeholderText_);
  placeholderFade_.setChild(placeholder_);
  liveLayer_.set_child(live_);
  liveLayer_.add_overlay(frame_);
  liveFade_.setChild(liveLayer_);
  for (FadeBin* layer : {&liveFade_, &placeholderFade_, &flatFade_}) {
    // The picture's layers take no pointer events.
    layer->set_can_target(false);
    picture_.add(*layer);
  }
  picture_.setMostHeight(paper::guidePictureHeight);
  picture_.setRadius(paper::guidePictureRadius);
  append(picture_);

  auto allow = [this] { camera_->requestAccess(); };
  // Only the first step offers a camera choice, passed on as its id; the second asks for access;
  // the third has no action.
  steps_[0] = std::make_unique<SetupStepRow>(
      Step::camera, 1, [] {}, [this](const std::string& id) { camera_->choose(id); });
  steps_[1] = std::make_unique<SetupStepRow>(Step::allowed, 2, allow);
  steps_[2] = std::make_unique<SetupStepRow>(Step::page, 3, [] {});
  for (auto& row : steps_) stepList_.append(*row);
  append(stepList_);

  privacy_.add_css_class("guide-privacy");
  privacy_.set_xalign(0);
  privacy_.set_wrap(true);
  append(privacy_);

  spacer_.set_hexpand(true);
  skip_.add_css_class("guide-skip");
  skip_.set_has_frame(false);
  start_.add_css_class("guide-start");
  start_.set_has_frame(false);
  skip_.signal_clicked().connect([this] { finish(); });
  start_.signal_clicked().connect([this] { finish(); });
  buttonRow_.append(spacer_);
  buttonRow_.append(skip_);
  buttonRow_.append(start_);
  append(buttonRow_);

  // Return anywhere in the guide is "Start", before any button under the
  // keyboard takes it.
  auto keys = Gtk::EventControllerKey::create();
  // In the capture phase the guide sees Return before the focused child does, and returning true
  // stops it there, so Return on any child, the close button included, finishes the set-up.
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        if (!isEnterKey(key)) return false;
        finish();
        return true;
      },
      false);
  add_controller(keys);

  watches_ = watchCamera(*camera_, [this] { update(); });
  withoutAnimation([this] { update(); });
}

PaperSetup::~PaperSetup() {
  // Unparents the heap-owned step rows and every direct child before the member widgets are
  // destroyed.
  for (auto& row : steps_) stepList_.remove(*row);
  for (Gtk::Widget* child : std::initializer_list<Gtk::Widget*>{&titleRow_, &picture_, &stepList_,
                                                                &privacy_, &buttonRow_}) {
    remove(*child);
  }
}

void PaperSetup::takeFocus() { start_.grab_focus(); }

void PaperSetup::finish() { camera_->finishSetUp(); }

void PaperSetup::update() {
  const PaperFacts facts = PaperFacts::of(*camera_);
  const Picture picture = paperSetup::picture(facts);
  // Only flatReady turning on or off, or the first update, animates the picture; other changes
  // apply at once.
  const bool flatChanged = !facts_ || facts_->flatReady != facts.flatReady;
  auto change = [&] {
    flatFade_.setShown(picture == Picture::flat);
    placeholderFade_.setShown(picture == Picture::noDeskCamera || picture == Picture::notStarted);
    liveFade_.setShown(picture == Picture::live);
    // Recomputed on every update from the facts and both of the camera's aspects.
    picture_.setAspect(paperSetup::pictureAspect(facts, *camera_->aspect, *camera_->flatAspect));
  };
  if (flatChanged)
    withAnimation(paper::guidePictureChange, change);
  else
    withoutAnimation(change);
  // Icon and text change only on the first update or when the picture has just become a
  // placeholder kind.
  const bool placeholderChanged = !facts_ || paperSetup::picture(*facts_) != picture;
  if (placeholderChanged && (picture == Picture::noDeskCamera || picture == Picture::notStarted)) {
    placeholderSymbol_.set_from_icon_name(
        iconName(picture == Picture::noDeskCamera ? Icon::deskCamera : Icon::camera));
    placeholderText_.set_text(ustring(paperSetup::placeholderText(picture)));
  }
  // The outline is shown as found only while the camera sees a page or a hand.
  const bool found = facts.status == CameraStatus::page || facts.status == CameraStatus::hand;
  frame_.show(*camera_->quad, found, false, false);

  for (auto& row : steps_) row->show(facts);
  // The "ready" class marks Start while the flattened page is ready.
  if (facts.flatReady)
    start_.add_css_class("ready");
  else
    start_.remove_css_class("ready");
  // Stored last, so the next update compares against these facts.
  facts_ = facts;
}

}  // namespace vellora
