#pragma once
// One paper in the title bar: its kind (or the live dot), its title, and a
// close button that keeps its room while hidden. A click, Return or Space
// brings the paper to the front, also when it already is; the close button
// and the context menu close it. Updated in place when a snapshot changes it.

#include <giomm/simpleaction.h>
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>
#include <gtkmm/widget.h>

#include <memory>
#include <optional>

#include "model/app_model.h"
#include "presentation/paper_tab_rules.h"
#include "views/shell/chrome_theme.h"
#include "views/shell/live_dot.h"
#include "views/widget_class.h"

namespace vellora {

class PaperTab : public WidgetClass, public Gtk::Widget {
 public:
  PaperTab(AppModel& model, const ChromeTheme& theme, const WorkspaceState::Paper& paper);
  ~PaperTab() override;

  void update(const WorkspaceState::Paper& paper, bool active, bool closable);
  [[nodiscard]] const std::string& id() const { return paper_.id; }

  // What a click on the tab does.
  void activatePaper();
  void closePaper();

 protected:
  Gtk::SizeRequestMode get_request_mode_vfunc() const override;
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  void showIcon(TabIcon icon);
  void showMenu(double x, double y);

  AppModel& model_;
  const ChromeTheme& theme_;
  WorkspaceState::Paper paper_;
  bool closable_ = false;
  std::optional<bool> active_;
  Gtk::Box content_;
  Gtk::Box iconSlot_;
  std::optional<TabIcon> icon_;
  Gtk::Image kindImage_;
  std::unique_ptr<LiveDot> liveDot_;
  Gtk::Label title_;
  Gtk::Button close_;
  Gtk::PopoverMenu menu_;
  Glib::RefPtr<Gio::SimpleAction> closeAction_;
};

}  // namespace vellora
