#pragma once
// The one main window: the title strip above the page card.

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>
#include <gtkmm/stack.h>

#include "core/signal.h"
#include "model/app_model.h"
#include "views/shell/title_strip.h"

namespace vellora {

class MainWindow final : public Gtk::ApplicationWindow {
 public:
  static constexpr int defaultWidth = 1440;
  static constexpr int defaultHeight = 900;
  static constexpr int minimumWidth = 860;
  static constexpr int minimumHeight = 560;

  // `page` is the web host's container.
  MainWindow(AppModel& model, Gtk::Widget& page);

 private:
  void showLoaded(bool loaded);

  TitleStrip titleStrip_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL};
  Gtk::Stack stack_;
  Gtk::Box placeholder_;
  std::vector<Subscription> subscriptions_;
};

}  // namespace vellora
