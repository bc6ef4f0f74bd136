#pragma once
// The lessons panel: a header that turns into the search field, "New
// lesson", and the student's lessons grouped by day in a list that only
// builds the rows on screen, so a thousand lessons stay quick.

#include <giomm/liststore.h>
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/searchentry.h>
#include <gtkmm/label.h>
#include <gtkmm/listview.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include <functional>
#include <vector>

#include "core/signal.h"
#include "model/app_model.h"
#include "presentation/lesson_list.h"
#include "views/panels/lesson_items.h"
#include "views/panels/panel_row.h"
#include "views/shell/chrome_button.h"
#include "views/shell/chrome_theme.h"

namespace vellora {

class LessonRow;

class LessonsPanel : public Gtk::Box {
 public:
  struct Time {
    std::function<double()> now;               // milliseconds since 1970
    std::function<double(double)> startOfDay;  // of the day that holds a time
  };
  LessonsPanel(AppModel& model, const ChromeTheme& theme, Time time);
  ~LessonsPanel() override;

  [[nodiscard]] Gtk::SearchEntry& searchEntry() { return entry_; }
  [[nodiscard]] bool searching() const { return searching_; }
  [[nodiscard]] const LessonItems& items() const { return items_; }
  [[nodiscard]] Gtk::Label& emptyText() { return empty_; }
  [[nodiscard]] Gtk::ListView& list() { return list_; }

  // The first lesson's row on screen, if any (for pictures and tests).
  [[nodiscard]] LessonRow* firstRow();

  // Rebuilds the list from the model (also when the day changes).
  void refresh();
  // Ages are written again; runs once a minute while the panel is shown.
  void tick();

 private:
  void setSearching(bool searching);
  [[nodiscard]] LessonRow* rowAt(double x, double y);
  void endSearch();
  void openFirstMatch();
  void showSearchRow();

  AppModel& model_;
  const ChromeTheme& theme_;
  Time time_;
  bool searching_ = false;
  bool ctrlHeld_ = false;  // during the click that activates a row
  // What of the workspace the rows show (which papers hold which lessons),
  // so that snapshots changing nothing of it leave the list alone.
  std::string places_;
  bool writingSearch_ = false;
  double startOfToday_ = 0;
  Gtk::Stack header_;
  Gtk::Box titleRow_;
  Gtk::Label title_;
  ChromeButton searchButton_;
  Gtk::Box searchField_;
  Gtk::SearchEntry entry_;
  PanelRow newLesson_;
  Gtk::Box separator_;
  Gtk::Overlay listArea_;
  Gtk::ScrolledWindow scroller_;
  LessonItems items_;
  Gtk::ListView list_;
  Gtk::Box fadeTop_;
  Gtk::Box fadeBottom_;
  Gtk::Label empty_;
  Signal<> agesTick_;
  sigc::connection minute_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
