/*
 * Owns the card, its host and the set-up guide for one camera at a time and keeps them on the
 * overlay area. attach builds them for a new camera, detach takes them down, and update shows or
 * hides each as the camera changes.
 */
#include "views/paper/paper_layers.h"

#include "presentation/paper/paper_facts.h"
#include "presentation/paper/paper_metrics.h"

namespace vellora {

PaperLayers::PaperLayers(Gtk::Overlay& area, const ChromeTheme& theme, PaperViewServices services,
                         Actions actions)
    : area_(area), theme_(theme), services_(services), actions_(std::move(actions)) {}

PaperLayers::~PaperLayers() { detach(); }

void PaperLayers::detach() {
  // Dropping the watches first stops camera changes from calling update while the layers are taken
  // down.
  watches_.clear();
  if (veilFade_) area_.remove_overlay(*veilFade_);
  if (host_) area_.remove_overlay(*host_);
  // The guide is owned here, not by the veil, so it is taken out before either is freed.
  if (veil_ && setup_) veil_->remove(*setup_);
  veilFade_.reset();
  veil_.reset();
  setup_.reset();
  host_.reset();
  cardFade_.reset();
  card_.reset();
  camera_.reset();
}

void PaperLayers::attach(std::shared_ptr<DeskCamera> camera) {
  // The same camera needs no rebuild; a null camera only clears the layers.
  if (camera == camera_) return;
  detach();
  if (!camera) return;
  camera_ = std::move(camera);

  card_ = std::make_unique<PaperCard>(camera_, theme_, services_, actions_.check);
  cardFade_ = std::make_unique<FadeBin>(FadeBin::Look{.fromScale = paper::cardFromScale});
  cardFade_->setChild(*card_);
  host_ = std::make_unique<PaperCardHost>(services_.settings);
  host_->setChild(*cardFade_);
  area_.add_overlay(*host_);

  setup_ = std::make_unique<PaperSetup>(camera_, services_);
  veil_ = std::make_unique<Gtk::Box>();
  veil_->add_css_class("paper-veil");
  veil_->append(*setup_);
  setup_->set_hexpand(true);
  veilFade_ = std::make_unique<FadeBin>(FadeBin::Look{.fromScale = paper::guideFromScale});
  veilFade_->setChild(*veil_);
  area_.add_overlay(*veilFade_);

  watches_ = watchCamera(*camera_, [this] { update(); });
  // The first state appears at once, without fading in.
  withoutAnimation([this] { update(); });
}

void PaperLayers::update() {
  const bool card = camera_->showsCard();
  const bool guide = camera_->needsSetUp();
  if (cardFade_->shown() != card) {
    withAnimation(paper::cardShown, [&] { cardFade_->setShown(card); });
  }
  if (veilFade_->shown() != guide) {
    withAnimation(paper::guideShown, [&] { veilFade_->setShown(guide); });
    if (guide) {
      // The guide takes the keyboard when it appears, and the page gets it back when the guide
      // goes.
      setup_->takeFocus();
    } else if (actions_.focusPage) {
      actions_.focusPage();
    }
  }
}

}  // namespace vellora
