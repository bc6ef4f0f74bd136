#include "views/shell/main_window.h"

#include <gtkmm/cssprovider.h>
#include <gtkmm/settings.h>

namespace vellora {
namespace {

// Until the chrome has its palette, the window's own look.
constexpr const char* style = R"CSS(
.vellora-window { background-color: @window_bg_color; }
.title-strip { min-height: 44px; }
.page-card { border-radius: 10px; margin: 0 8px 8px 8px; }
)CSS";

void installStyle() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(style);
  Gtk::StyleContext::add_provider_for_display(Gdk::Display::get_default(), provider,
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

MainWindow::MainWindow(AppModel& model, Gtk::Widget& page) {
  installStyle();
  add_css_class("vellora-window");
  set_title("Vellora");
  set_default_size(defaultWidth, defaultHeight);
  set_titlebar(titleStrip_);
  content_.set_size_request(minimumWidth, minimumHeight - TitleStrip::height);

  page.set_hexpand(true);
  page.set_vexpand(true);
  stack_.add(placeholder_, "placeholder");
  stack_.add(page, "page");
  stack_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  stack_.set_transition_duration(250);
  content_.append(stack_);
  set_child(content_);

  showLoaded(*model.loaded);
  subscriptions_.push_back(
      model.loaded.observe([this](const bool& loaded) { showLoaded(loaded); }));
  property_fullscreened().signal_changed().connect(
      [this, &model] { model.fullScreen.set(is_fullscreen()); });
  // The page's theme, once it has reported one, wins over the system's.
  subscriptions_.push_back(model.scheme.observe([](const std::optional<ColorScheme>& scheme) {
    if (scheme) {
      Gtk::Settings::get_default()->property_gtk_application_prefer_dark_theme() =
          *scheme == ColorScheme::dark;
    }
  }));
}

void MainWindow::showLoaded(bool loaded) {
  stack_.set_visible_child(loaded ? "page" : "placeholder");
}

}  // namespace vellora
