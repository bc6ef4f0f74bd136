/*
 * Stacks the web page, a fading loading mark and the error page in one overlay, and keeps them in
 * step with the model. loaded drives the page's opacity and pointer input and the mark's fade, and
 * loadError shows or hides the error page. The paper camera is attached to the paper layers when
 * the model makes one. Subscriptions live in watches_ and are dropped first on destruction.
 */
#include "views/shell/page_card.h"

#include "model/paper_events.h"
#include "presentation/shell_metrics.h"

namespace vellora {

PageCard::PageCard(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
                   const ShellServices& services)
    : model_(model),
      page_(page),
      pageOpacity_(page, 0, [this](double opacity) { page_.set_opacity(opacity); }),
      loadingMark_(theme, shell::loadingMarkSize),
      paper_(*this, theme, services.paper,
             {// The check goes to the page at once, not after a snapshot.
              [this] { model_.web().dispatch(paperEvent::check()); },
              [this] { page_.grab_focus(); }}) {
  add_css_class("page-area");
  page.set_hexpand(true);
  page.set_vexpand(true);
  set_child(page);

  loadingMark_.set_opacity(shell::loadingMarkOpacity);
  loadingFade_.setChild(loadingMark_);
  loadingFade_.set_halign(Gtk::Align::CENTER);
  loadingFade_.set_valign(Gtk::Align::CENTER);
  loadingFade_.set_can_target(false);
  add_overlay(loadingFade_);
  add_overlay(error_);

  auto showLoaded = [this](const bool& loaded) {
    pageOpacity_.moveTo(loaded ? 1 : 0);
    // Until loaded, the transparent page also takes no pointer input.
    page_.set_can_target(loaded);
    loadingFade_.setShown(!loaded);
  };
  auto showError = [this](const std::optional<std::string>& error) {
    if (error) error_.setError(*error);
    error_.set_visible(error.has_value());
  };
  watches_.push_back(model.loaded.observe(showLoaded));
  if (services.deskCamera) {
    auto camera = services.deskCamera;
    watches_.push_back(model.paperCameraMade.connect([this, camera] { paper_.attach(camera()); }));
    // A camera made before this card existed never fires paperCameraMade, so it is attached here
    // too.
    if (model.paperCamera() != nullptr) paper_.attach(camera());
  }
  watches_.push_back(model.loadError.observe(showError));
  withoutAnimation([&] {
    showLoaded(*model.loaded);
    showError(*model.loadError);
  });
}

PageCard::~PageCard() {
  // Subscriptions go before the page is unparented, so no model change reaches the card while it
  // is being taken apart.
  watches_.clear();
  unset_child();
}

void PageCard::setSquareLeading(bool square) {
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  page_.remove_css_class("square-start");
  page_.remove_css_class("square-end");
  if (square) page_.add_css_class(rtl ? "square-end" : "square-start");
}

}  // namespace vellora
