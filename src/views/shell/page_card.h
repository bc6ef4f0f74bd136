#pragma once
// The card that holds the page: the web view, which stays mapped but
// transparent until the page may be shown; the loading mark until then; and
// the error page while a load has failed; the paper camera's card and
// set-up guide float above it.

#include <gtkmm/overlay.h>

#include <vector>

#include "model/app_model.h"
#include "views/motion/animated_value.h"
#include "views/motion/fade_bin.h"
#include "views/paper/paper_layers.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/error_page.h"
#include "views/shell/shell_services.h"
#include "views/shell/vellora_mark_view.h"

namespace vellora {

class PageCard : public Gtk::Overlay {
 public:
  // `page` is the web host's container.
  PageCard(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
           const ShellServices& services);
  ~PageCard() override;

  // With the side panel open beside it, the page's leading corners are square.
  void setSquareLeading(bool square);

  [[nodiscard]] ErrorPage& errorPage() { return error_; }
  [[nodiscard]] Gtk::Widget& loadingMark() { return loadingFade_; }
  [[nodiscard]] PaperLayers& paper() { return paper_; }

 private:
  AppModel& model_;
  Gtk::Widget& page_;
  AnimatedValue pageOpacity_;
  VelloraMarkView loadingMark_;  // before the FadeBin that holds it
  FadeBin loadingFade_;
  ErrorPage error_;
  PaperLayers paper_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
