#pragma once
// The one main window: the title bar above a row of the rail and the main
// card, and the account menu over the rail's foot. The window draws its
// own title bar, keeps its size and maximised state under "VelloraMain", and
// tells the model when it enters or leaves full screen.

#include <gtkmm/applicationwindow.h>
#include <gtkmm/box.h>

#include <optional>
#include <vector>

#include "model/app_model.h"
#include "platform/window_state.h"
#include "presentation/account_menu_closer.h"
#include "presentation/shell_metrics.h"
#include "views/account/account_menu.h"
#include "views/motion/animated_value.h"
#include "views/motion/sliding_slot.h"
#include "views/panels/rail.h"
#include "views/panels/side_panels.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/main_card.h"
#include "views/shell/shell_services.h"
#include "views/shell/title_bar.h"

namespace vellora {

class MainWindow final : public Gtk::ApplicationWindow {
 public:
  static constexpr int defaultWidth = 1440;
  static constexpr int defaultHeight = 900;
  static constexpr int minimumWidth = 860;
  static constexpr int minimumHeight = 560;
  static constexpr const char* stateName = "VelloraMain";

  // `page` is the web host's container. `state`: where the window's size is
  // kept, if anywhere.
  MainWindow(AppModel& model, const ChromeTheme& theme, Gtk::Widget& page, ShellServices services,
             std::optional<WindowStateFile> state);
  ~MainWindow() override;

  [[nodiscard]] TitleBar& titleBar() { return titleBar_; }
  [[nodiscard]] MainCard& mainCard() { return mainCard_; }
  [[nodiscard]] Rail& rail() { return rail_; }
  [[nodiscard]] SidePanels& sidePanels() { return panels_; }
  [[nodiscard]] AccountMenu& accountMenu() { return accountMenu_; }

 protected:
  void on_unrealize() override;

 private:
  void showChrome(bool animated);
  void placeChrome(double shown);
  void saveState();

  AppModel& model_;
  ShellServices services_;
  std::optional<WindowStateFile> state_;
  Gtk::Box hiddenTitlebar_;
  Gtk::Box column_;
  TitleBar titleBar_;
  Gtk::Box row_;
  Rail rail_;
  SlidingSlot railSlot_{SlidingSlot::Pin::trailing};  // the rail moves in from the leading edge
  SidePanels panels_;  // before the card whose slot holds it, so it outlives it
  MainCard mainCard_;
  AnimatedValue chromeShown_;  // 0 hidden, 1 shown: moves the rail and the card's margin
  AccountMenu accountMenu_;    // after the rail, whose account button it opens from
  AccountMenuCloser accountMenuCloser_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
