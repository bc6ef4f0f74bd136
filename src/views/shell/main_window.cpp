#include "views/shell/main_window.h"

#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>

#include "presentation/shell_metrics.h"

namespace vellora {
namespace {

constexpr Animation fullScreenSpring = Animation::spring(0.3);

}  // namespace

MainWindow::MainWindow(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page,
                       ShellServices services, std::optional<WindowStateFile> state)
    : model_(model),
      theme_(theme),
      services_(std::move(services)),
      state_(std::move(state)),
      column_(Gtk::Orientation::VERTICAL),
      titleBar_(model, theme),
      row_(Gtk::Orientation::HORIZONTAL),
      rail_(model, theme),
      panels_(model, theme, {services_.now, services_.startOfDay}),
      mainCard_(model, theme, page, services_),
      accountLayer_(Gtk::Orientation::VERTICAL),
      accountMenuSlot_(Gtk::Orientation::VERTICAL),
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

  root_.set_size_request(minimumWidth, minimumHeight);
  row_.set_margin_end(shell::contentMargin);
  row_.set_margin_bottom(shell::contentMargin);
  row_.set_vexpand(true);
  row_.append(rail_);
  mainCard_.setPanel(panels_);
  row_.append(mainCard_);
  column_.append(titleBar_);
  column_.append(row_);
  root_.set_child(column_);

  // The account menu's layer: a click anywhere outside the menu closes it.
  accountMenuSlot_.set_halign(Gtk::Align::START);
  accountMenuSlot_.set_valign(Gtk::Align::END);
  accountMenuSlot_.set_margin_start(shell::accountMenuLeading);
  accountMenuSlot_.set_margin_bottom(shell::accountMenuBottom);
  accountMenuSlot_.set_vexpand(true);
  accountMenuSlot_.append(accountMenuFade_);
  accountLayer_.append(accountMenuSlot_);
  // The layer stays while the menu fades out, then goes.
  accountMenuFade_.property_visible().signal_changed().connect([this] {
    if (!accountMenuFade_.get_visible()) accountLayer_.set_visible(false);
  });
  auto outside = Gtk::GestureClick::create();
  outside->signal_released().connect(
      [this](int, double x, double y) { clickedOutsideAccountMenu(x, y); });
  accountLayer_.add_controller(outside);
  root_.add_overlay(accountLayer_);
  set_child(root_);
  // Escape closes the account menu when the menu itself did not use it.
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        if (key != GDK_KEY_Escape || !accountLayer_.get_visible()) return false;
        closeAccountMenu();
        return true;
      },
      false);
  add_controller(keys);

  property_fullscreened().signal_changed().connect([this] {
    withAnimation(fullScreenSpring, [this] { model_.fullScreen.set(is_fullscreen()); });
  });
  property_is_active().signal_changed().connect([this] {
    if (!is_active()) accountMenuCloser_.windowDeactivated();
  });

  watches_.push_back(model.chromeShown().observe([this](const bool&) { showChrome(); }));
  watches_.push_back(model.accountMenuOpen.observe([this](const bool&) { showAccountLayer(); }));
  withoutAnimation([this] { showChrome(); });
}

MainWindow::~MainWindow() = default;

void MainWindow::showChrome() {
  const bool chrome = model_.showsChrome();
  rail_.set_visible(chrome);
  mainCard_.set_margin_start(chrome ? 0 : shell::contentMargin);
  showAccountLayer();
}

void MainWindow::showAccountLayer() {
  const bool open = model_.showsChrome() && *model_.accountMenuOpen;
  accountLayer_.set_can_target(open);
  if (open && !accountMenuFade_.shown()) {
    auto menu = std::make_unique<AccountMenu>(model_, theme_, services_.desktop);
    accountMenuFade_.setChild(*menu);  // lets go of the old menu before it goes
    accountMenu_ = std::move(menu);
    accountLayer_.set_visible(true);
  }
  accountMenuFade_.setShown(open);
}

void MainWindow::clickedOutsideAccountMenu(double x, double y) {
  auto* picked = accountLayer_.pick(x, y);
  for (auto* w = picked; w != nullptr && w != &accountLayer_; w = w->get_parent()) {
    if (w == &accountMenuSlot_) return;  // inside the menu
  }
  closeAccountMenu();
}

void MainWindow::closeAccountMenu() {
  model_.accountMenuOpen.set(false);
  if (model_.hasWeb()) model_.web().focusPage();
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
