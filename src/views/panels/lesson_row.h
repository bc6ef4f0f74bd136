#pragma once
// One row of the lessons panel, bound to a list item: a group's label, or a
// lesson's title (cut short to fit) with its age, or the dot of the paper
// that holds it, at the trailing end. Opening it opens the lesson in the
// front paper, or in a new paper where one is allowed; its context menu
// opens, moves and deletes it, and its actions ("lesson.open", …) are what
// assistive technologies offer for it.
//
// The list makes and rebinds rows as it scrolls and filters, so a row has no
// input handlers of its own (the panel handles clicks, menus and tooltips
// for all rows), and its menu is made on first use.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/popovermenu.h>

#include <functional>
#include <memory>

#include "core/signal.h"
#include "model/app_model.h"
#include "views/panels/lesson_items.h"
#include "views/shell/chrome_theme.h"
#include "views/widget_class.h"

namespace vellora {

class LessonRow : public WidgetClass, public Gtk::Box {
 public:
  // `ages` ticks when ages should be written again; `now` gives the time.
  LessonRow(AppModel& model, const ChromeTheme& theme, const Signal<>& ages,
            std::function<double()> now);
  ~LessonRow() override;

  void bind(const Glib::RefPtr<LessonItem>& item);
  void unbind();

  // What a click does; `newPaper` is honoured only where it is allowed.
  void open(bool newPaper);
  void showMenu(double x, double y);
  [[nodiscard]] const LessonEntry* entry() const { return item_ ? &item_->entry() : nullptr; }
  // The context menu, once it has been shown.
  [[nodiscard]] Gtk::PopoverMenu* menu() { return menu_.get(); }
  // The tooltip for the row: its title, and the paper holding it.
  [[nodiscard]] std::string tooltip() const;
  // What the row shows, as text.
  [[nodiscard]] const std::string& titleText() const { return title_; }
  [[nodiscard]] const std::string& ageText() const { return age_; }
  // Its actions, for the list's item around it.
  [[nodiscard]] const Glib::RefPtr<Gio::SimpleActionGroup>& actions() const { return actions_; }
  [[nodiscard]] Gtk::Label& titleLabel() { return titleLabel_; }
  [[nodiscard]] Gtk::Label& ageLabel() { return ageLabel_; }

 private:
  void show();
  void showAge();
  void makeMenu();

  AppModel& model_;
  const ChromeTheme& theme_;
  std::function<double()> now_;
  Glib::RefPtr<LessonItem> item_;
  sigc::connection itemChanged_;
  Subscription agesTick_;
  std::string title_;
  std::string age_;
  Gtk::Label titleLabel_;
  Gtk::Label ageLabel_;
  Gtk::Box dot_;
  std::unique_ptr<Gtk::PopoverMenu> menu_;
  Glib::RefPtr<Gio::SimpleActionGroup> actions_;
  Glib::RefPtr<Gio::SimpleAction> move_;
};

}  // namespace vellora
