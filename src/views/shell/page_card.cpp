#include "views/shell/page_card.h"

#include "presentation/shell_metrics.h"

namespace vellora {

PageCard::PageCard(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page)
    : model_(model),
      page_(page),
      pageOpacity_(page, 0, [this](double opacity) { page_.set_opacity(opacity); }),
      loadingMark_(theme, shell::loadingMarkSize) {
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
    page_.set_can_target(loaded);
    loadingFade_.setShown(!loaded);
  };
  auto showError = [this](const std::optional<std::string>& error) {
    if (error) error_.setError(*error);
    error_.set_visible(error.has_value());
  };
  watches_.push_back(model.loaded.observe(showLoaded));
  watches_.push_back(model.loadError.observe(showError));
  withoutAnimation([&] {
    showLoaded(*model.loaded);
    showError(*model.loadError);
  });
}

PageCard::~PageCard() { unset_child(); }

void PageCard::setSquareLeading(bool square) {
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  page_.remove_css_class("square-start");
  page_.remove_css_class("square-end");
  if (square) page_.add_css_class(rtl ? "square-end" : "square-start");
}

}  // namespace vellora
