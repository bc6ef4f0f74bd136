/*
 * Builds the paper card: a stack of four fading picture layers under a status dot, hover buttons
 * and an action pill, with a cross-fading status line below. The layers are the live picture with
 * its page frame, the flat preview with its sweep, the greyed paused page and the sent page. Each
 * camera change runs update, which takes PaperFacts once and passes them through showPicture,
 * showControls and showStatus before storing them in facts_, so each step can compare them with
 * the previous facts. The card size is read from settings and written back to them. A size change
 * animates the width, the icons, the corner radius and whether the status line shows.
 */
#include "views/paper/paper_card.h"

#include <gdk/gdkkeysyms.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/gestureclick.h>

#include <opencv2/imgproc.hpp>

#include "presentation/paper/paper_colors.h"
#include "presentation/paper/paper_metrics.h"
#include "views/accessible.h"
#include "views/input.h"
#include "views/paper/frame_time.h"
#include "views/paper/picture_texture.h"
#include "views/ustring.h"

namespace vellora {
namespace {

int widthOf(PaperSize size) { return size == PaperSize::card ? paper::cardWidth : paper::pipWidth; }

// The last page, kept while paused, without its colour.
Glib::RefPtr<Gdk::Texture> greyTexture(const Bitmap& picture) {
  // A missing or empty picture gives an empty texture.
  if (!picture || picture->empty()) return {};
  cv::Mat grey;
  // Four channels are read as BGRA; any other count is read as BGR.
  cv::cvtColor(*picture, grey, picture->channels() == 4 ? cv::COLOR_BGRA2GRAY : cv::COLOR_BGR2GRAY);
  auto shown = std::make_shared<cv::Mat>();
  // The grey is turned back into three-channel BGR, and the shared Mat is handed in as the
  // texture's keeper.
  cv::cvtColor(grey, *shown, cv::COLOR_GRAY2BGR);
  return textureOf(*shown, shown);
}

void setTone(Gtk::Label& label, paperCard::Tone tone) {
  // Both tone classes are cleared first, so a status label that is reused carries only the current
  // tone.
  label.remove_css_class("hint");
  label.remove_css_class("failure");
  if (tone == paperCard::Tone::hint) label.add_css_class("hint");
  if (tone == paperCard::Tone::failure) label.add_css_class("failure");
}

}  // namespace

PaperCard::PaperCard(std::shared_ptr<DeskCamera> camera, const ChromeTheme& theme,
                     const PaperViewServices& services, std::function<void()> onCheck)
    : Glib::ObjectBase("VelloraPaperCard"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_GROUP, "papercard"),
      Gtk::Box(Gtk::Orientation::VERTICAL, paper::cardSpacing),
      camera_(std::move(camera)),
      theme_(theme),
      services_(services),
      onCheck_(std::move(onCheck)),
      size_(paperSizeNamed(services.settings.get(setting::paperSize))),
      flat_(camera_, services),
      sweep_(paperColor::orange),
      live_(camera_, services),
      frame_(paperColor::orange),
      dot_(camera_, theme),
      check_(Icon::checkmark, paperCard::checkButtonHelp()),
      resize_(Icon::expand, std::string(paperCard::sizeButtonHelp(size_))),
      hide_(Icon::close, std::string(paperCard::hideHelp)),
      buttons_(Gtk::Orientation::HORIZONTAL, paper::buttonsSpacing),
      buttonsOpacity_(buttons_, 0, [this](double v) { buttons_.set_opacity(v); }),
      pill_([this](paperCard::PillAction action) { act(action); }),
      pillFade_(FadeBin::Look{.fromScale = paper::pillFromScale}),
      width_(*this, widthOf(size_),
             [this](double w) { set_size_request(static_cast<int>(std::lround(w)), -1); }),
      menu_(*this, camera_, [this] { toggleSize(); }) {
  add_css_class("paper-card");
  set_focusable(true);
  setAccessibleLabel(*this, "Paper camera");

  // The picture's layers, over black; one shows at a time.
  sentFade_.setChild(sent_);
  paused_.set_opacity(paper::pausedOpacity);
  pausedFade_.setChild(paused_);
  flatLayer_.set_child(flat_);
  flatLayer_.add_overlay(sweep_);
  flatFade_.setChild(flatLayer_);
  liveLayer_.set_child(live_);
  liveLayer_.add_overlay(frame_);
  liveFade_.setChild(liveLayer_);
  // The layers are added in this order, so sent is drawn over paused, paused over flat, and flat
  // over live. None of them takes clicks, which leaves clicks to the overlay and its controllers.
  for (FadeBin* layer : {&liveFade_, &flatFade_, &pausedFade_, &sentFade_}) {
    layer->set_can_target(false);
    stack_.add(*layer);
  }

  dot_.set_halign(Gtk::Align::START);
  dot_.set_valign(Gtk::Align::START);
  dot_.set_margin(paper::dotInset);
  buttons_.set_halign(Gtk::Align::END);
  buttons_.set_valign(Gtk::Align::START);
  buttons_.set_margin(paper::buttonsInset);
  buttons_.append(check_);
  buttons_.append(resize_);
  buttons_.append(hide_);
  // The buttons start out unclickable and unfocusable, and setHovering turns both on as they fade
  // in.
  buttons_.set_can_target(false);
  buttons_.set_can_focus(false);
  pillFade_.setChild(pill_);
  pillFade_.set_halign(Gtk::Align::CENTER);
  pillFade_.set_valign(Gtk::Align::END);
  pillFade_.set_margin_bottom(paper::pillBottom);
  pictureOverlay_.set_child(stack_);
  pictureOverlay_.add_overlay(dot_);
  pictureOverlay_.add_overlay(buttons_);
  pictureOverlay_.add_overlay(pillFade_);
  append(pictureOverlay_);

  // Two labels take turns, so the stack can cross-fade from the old text to the new.
  for (Gtk::Label* label : {&statusA_, &statusB_}) {
    label->add_css_class("paper-status");
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    label->set_lines(paper::statusLines);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_justify(Gtk::Justification::CENTER);
    label->set_max_width_chars(1);  // as wide as the card lets it, no wider
    label->set_hexpand(true);
    status_.add(*label);
  }
  status_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  // The duration is converted from seconds to the milliseconds that Gtk::Stack takes.
  status_.set_transition_duration(static_cast<guint>(paper::statusChange.duration * 1000));
  status_.set_margin_start(paper::statusSideMargin);
  status_.set_margin_end(paper::statusSideMargin);
  status_.set_margin_bottom(paper::statusBottomMargin);
  statusFade_.setChild(status_);
  append(statusFade_);

  check_.signal_clicked().connect([this] { onCheck_(); });
  resize_.signal_clicked().connect([this] { toggleSize(); });
  hide_.signal_clicked().connect([this] { hideCamera(); });

  auto motion = Gtk::EventControllerMotion::create();
  motion->signal_enter().connect([this](double, double) { setHovering(true); });
  motion->signal_leave().connect([this] { setHovering(false); });
  add_controller(motion);
  // A click gives the card the keyboard, so Return checks the paper as its
  // tooltip promises.
  auto press = Gtk::GestureClick::create();
  press->signal_pressed().connect([this](int, double, double) { grab_focus(); });
  add_controller(press);
  auto twice = Gtk::GestureClick::create();
  twice->signal_pressed().connect([this](int presses, double, double) {
    if (presses == 2) toggleSize();
  });
  // The double click is caught only on the picture, so double-clicking the status line leaves the
  // size alone.
  pictureOverlay_.add_controller(twice);
  onSecondaryClick(*this, [this](double x, double y) { showMenu(x, y); });
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) { return keyPressed(key); }, false);
  add_controller(keys);
  onMenuKey(*this, [this] { showMenu(get_width() / 2.0, get_height() / 2.0); });

  watches_ = watchCamera(*camera_, [this] { update(); });
  // The first size and state are applied without animation, so the card opens already in place.
  withoutAnimation([this] {
    applySize();
    update();
  });
}

PaperCard::~PaperCard() {
  remove(statusFade_);
  remove(pictureOverlay_);
}

void PaperCard::update() {
  const PaperFacts facts = PaperFacts::of(*camera_);
  showPicture(facts);
  showControls(facts);
  showStatus(facts);
  // facts_ is written last, so the show steps above still see the previous facts.
  facts_ = facts;
}

void PaperCard::showPicture(const PaperFacts& facts) {
  // A texture is rebuilt only when the camera holds a different picture object. A null picture
  // leaves the last texture in place.
  if (*camera_->sent != sentShown_) {
    sentShown_ = *camera_->sent;
    if (sentShown_) sent_.setTexture(textureOf(*sentShown_, sentShown_));
  }
  if (*camera_->pausedImage != pausedShown_) {
    pausedShown_ = *camera_->pausedImage;
    if (pausedShown_) paused_.setTexture(greyTexture(pausedShown_));
  }

  const auto picture = paperCard::picture(facts);
  const bool flat = paperCard::flat(facts);
  // When there are no previous facts, the flat state counts as changed.
  const bool flatChanged = !facts_ || paperCard::flat(*facts_) != flat;
  auto change = [&] {
    sentFade_.setShown(picture == paperCard::Picture::sent);
    pausedFade_.setShown(picture == paperCard::Picture::paused);
    flatFade_.setShown(picture == paperCard::Picture::flat);
    liveFade_.setShown(picture == paperCard::Picture::live);
    // The aspect follows the flat preview's proportions or the camera's. It animates with
    // flatChange only when the flat state switches, and jumps otherwise.
    stack_.setAspect(flat ? *camera_->flatAspect : *camera_->aspect);
  };
  if (flatChanged) {
    withAnimation(paper::flatChange, change);
  } else {
    withoutAnimation(change);
  }

  const bool sweeps = animationsOn(*this);
  // Only the page and hand statuses count as found, so the outline is followed only then.
  const bool found = facts.status == CameraStatus::page || facts.status == CameraStatus::hand;
  frame_.show(*camera_->quad, found, facts.looking, sweeps);
  // The flat layer's sweep shows only while looking and while animations are on; the page frame
  // gets the same two flags for its own sweep.
  sweep_.set_visible(facts.looking && sweeps);
}

paperCard::Picture PaperCard::shownPicture() const {
  using enum paperCard::Picture;
  // The first shown layer in this order is reported, and live when none of the others is shown.
  if (sentFade_.shown()) return sent;
  if (pausedFade_.shown()) return paused;
  return flatFade_.shown() ? flat : live;
}

void PaperCard::showControls(const PaperFacts& facts) {
  check_.set_visible(paperCard::showsCheckButton(size_, facts));
  const auto pill = paperCard::pill(facts);
  // With no pill, the last pill shown stays, so it can fade out still showing its old text.
  if (pill) pill_.show(*pill);
  const bool showPill = paperCard::showsPill(size_, facts);
  // The fade runs only on a real change, so repeated updates do not restart it.
  if (pillFade_.shown() != showPill) {
    withAnimation(paper::lookingChange, [&] { pillFade_.setShown(showPill); });
  }
  setTooltip(pictureOverlay_, paperCard::tooltip(size_, facts));
}

void PaperCard::showStatus(const PaperFacts& facts) {
  const auto line = paperCard::statusLine(facts);
  // The stack's only children are the two labels, so the cast holds.
  auto* shown = static_cast<Gtk::Label*>(status_.get_visible_child());
  // When the text is the same, only the tone is refreshed: there is no cross-fade and the
  // accessible description is not set again.
  if (shown != nullptr && shown->get_text().raw() == line.text) {
    setTone(*shown, line.tone);
    return;
  }
  // The hidden label takes the new text, so the shown one fades out with the old. When no child is
  // visible yet, statusA_ is used.
  Gtk::Label& next = shown == &statusA_ ? statusB_ : statusA_;
  next.set_text(line.text);
  setTone(next, line.tone);
  status_.set_visible_child(next);
  setAccessibleDescription(*this, line.text);
}

std::string PaperCard::statusText() const {
  const auto* shown = static_cast<const Gtk::Label*>(status_.get_visible_child());
  return shown != nullptr ? shown->get_text().raw() : std::string();
}

void PaperCard::setSize(PaperSize size) {
  if (size == size_) return;
  size_ = size;
  // The new size is stored in settings before the animation starts.
  services_.settings.setText(setting::paperSize.key, storedName(size));
  withAnimation(paper::sizeChange, [this] { applySize(); });
}

void PaperCard::toggleSize() {
  setSize(size_ == PaperSize::card ? PaperSize::pip : PaperSize::card);
}

void PaperCard::applySize() {
  const bool large = size_ == PaperSize::card;
  if (large)
    remove_css_class("pip");
  else
    add_css_class("pip");
  width_.moveTo(widthOf(size_));
  resize_.setLook(large ? Icon::collapse : Icon::expand,
                  std::string(paperCard::sizeButtonHelp(size_)));
  stack_.setRadius(large ? paper::cardPictureRadius : paper::pipPictureRadius);
  // The status line shows only on the large card.
  statusFade_.setShown(large);
  // The controls depend on the size, so they are refreshed with the last facts. In the
  // constructor's first call there are no facts yet, and the update that follows shows the
  // controls.
  if (facts_) showControls(*facts_);
}

void PaperCard::setHovering(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  buttons_.set_can_target(hovering);
  buttons_.set_can_focus(hovering);
  // Targeting and focus switch at once, while the opacity animates.
  withAnimation(paper::hoverChange, [&] { buttonsOpacity_.moveTo(hovering ? 1 : 0); });
}

void PaperCard::showMenu(double x, double y) { menu_.popUp(size_, x, y); }

void PaperCard::act(paperCard::PillAction action) {
  // openSettings and allow both call requestAccess.
  switch (action) {
    case paperCard::PillAction::openSettings:
    case paperCard::PillAction::allow:
      camera_->requestAccess();
      break;
    case paperCard::PillAction::check:
      onCheck_();
      break;
    case paperCard::PillAction::retry:
      camera_->begin();
      break;
    case paperCard::PillAction::chooseCamera:
      // The guide lists the cameras and shows the one chosen.
      camera_->setSetUp(false);
      break;
    case paperCard::PillAction::looking:
      break;
  }
}

void PaperCard::hideCamera() {
  camera_->setPinned(false);
  if (*camera_->sent) camera_->sent.set(nullptr);
}

bool PaperCard::keyPressed(guint key) {
  if (isEnterKey(key)) {
    // While the status cannot be checked, Return is left unhandled and passes on to other
    // handlers.
    if (!paperCard::canCheck(*camera_->status)) return false;
    onCheck_();
    return true;
  }
  return false;
}

}  // namespace vellora
