#include "views/shell/main_window.h"

#include <cmath>

#include "presentation/shell_metrics.h"

namespace vellora {
namespace {

constexpr Animation fullScreenSpring = Animation::spring(0.3);
constexpr Animation chromeSpring = Animation::spring(0.28);

}  // namespace

MainWindow::MainWindow(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
                       ShellServices services, std::optional<WindowStateFile> state)
    : model_(model),
      services_(std::move(services)),
      state_(std::move(state)),
      column_(Gtk::Orientation::VERTICAL),
      titleBar_(model, theme),
      row_(Gtk::Orientation::HORIZONTAL),
      rail_(model, theme),
      panels_(model, theme, {services_.now, services_.startOfDay}),
      mainCard_(model, theme, page, services_),
      chromeShown_(railSlot_, 0, [this](double shown) { placeChrome(shown); }),
      accountMenu_(model, theme, services_.desktop, rail_.accountButton()),
      accountMenuCloser_(model) {
  add_css_class("vellora");
  set_title("Vellora");
  // Closing hides the window; its owner lets it go and makes a new one when
  // the application is activated again.
  set_hide_on_close(true);
  // An empty title bar that is never shown: the window draws its own.
  hiddenTitlebar_.set_visible(false);
  set_titlebar(hiddenTitlebar_);

  const auto saved = state_ ? state_->load(stateName) : std::nullopt;
  set_default_size(saved ? saved->width : defaultWidth, saved ? saved->height : defaultHeight);
  if (saved && saved->maximized) maximize();

  column_.set_size_request(minimumWidth, minimumHeight);
  row_.set_margin_end(shell::contentMargin);
  row_.set_margin_bottom(shell::contentMargin);
  row_.set_vexpand(true);
  railSlot_.setChild(rail_);
  row_.append(railSlot_);
  mainCard_.setPanel(panels_);
  row_.append(mainCard_);
  column_.append(titleBar_);
  column_.append(row_);

  set_child(column_);

  property_fullscreened().signal_changed().connect([this] {
    withAnimation(fullScreenSpring, [this] { model_.fullScreen.set(is_fullscreen()); });
  });

  watches_.push_back(
      model.chromeShown().observe([this](const bool&) { showChrome(/*animated=*/true); }));
  showChrome(/*animated=*/false);
}

MainWindow::~MainWindow() = default;

// The rail and the card's leading margin move together, however the change
// that showed or hid the chrome was animated.
void MainWindow::showChrome(bool animated) {
  const double target = model_.showsChrome() ? 1 : 0;
  if (animated) {
    chromeShown_.moveTo(target, chromeSpring);
  } else {
    chromeShown_.jumpTo(target);
  }
  railSlot_.set_can_target(target > 0);
}

void MainWindow::placeChrome(double shown) {
  railSlot_.setWidth(static_cast<int>(std::lround(shown * shell::railWidth)));
  railSlot_.set_opacity(shown);
  mainCard_.set_margin_start(static_cast<int>(std::lround((1 - shown) * shell::contentMargin)));
}

// However the window goes (closed, or the application quits), its size stays.
void MainWindow::on_unrealize() {
  saveState();
  Gtk::ApplicationWindow::on_unrealize();
}

void MainWindow::saveState() {
  if (!state_) return;
  int width = 0, height = 0;
  get_default_size(width, height);
  state_->save(stateName, {width, height, is_maximized()});
}

}  // namespace vellora
