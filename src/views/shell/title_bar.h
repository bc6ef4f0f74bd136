#pragma once
// The window's own 44-pixel title bar: the mark (and "Vellora" with the panel
// open) in a slot that makes room for leading window controls, the paper tabs
// or the settings heading, the toast, the lesson actions, the main menu, and
// the window controls where the desktop puts them. The whole strip moves the
// window; a double click does what the desktop's setting says.

#include <giomm/menumodel.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/windowcontrols.h>
#include <gtkmm/windowhandle.h>

#include <vector>

#include "model/app_model.h"
#include "views/motion/animated_value.h"
#include "views/motion/fade_bin.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/lesson_actions.h"
#include "views/shell/paper_tabs.h"
#include "views/shell/vellora_mark_view.h"

namespace vellora {

class TitleBar : public Gtk::WindowHandle {
 public:
  TitleBar(AppModel& model, const ChromeTheme& theme);

  void setMainMenu(const Glib::RefPtr<Gio::MenuModel>& menu);
  void popUpMainMenu();

  [[nodiscard]] PaperTabs& paperTabs() { return tabs_; }
  [[nodiscard]] Gtk::MenuButton& mainMenuButton() { return mainMenu_; }
  [[nodiscard]] Gtk::Widget& brand() { return brand_; }
  [[nodiscard]] Gtk::Widget& lessonActions() { return actionsFade_; }

 private:
  void layOutBrand();
  void showMiddle();
  void showToast();
  [[nodiscard]] int leadingControlsWidth() const;

  AppModel& model_;
  Gtk::Box row_;
  Gtk::WindowControls startControls_{Gtk::PackType::START};
  Gtk::Box brand_;
  VelloraMarkView mark_;
  // Each child is declared before the FadeBin that holds it, so it is
  // destroyed after it.
  Gtk::Label name_;
  FadeBin nameFade_;
  AnimatedValue brandWidth_;
  PaperTabs tabs_;
  Gtk::Box settingsHeading_;
  Gtk::Box spacer_;
  Gtk::Label toast_;
  FadeBin toastFade_{FadeBin::Look{0.96, FadeBin::Anchor::center, true}};
  LessonActions actions_;
  FadeBin actionsFade_;
  Gtk::MenuButton mainMenu_;
  Gtk::WindowControls endControls_{Gtk::PackType::END};
  std::vector<Subscription> watches_;
};

}  // namespace vellora
