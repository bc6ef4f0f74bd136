#pragma once
// The courses panel: "New course", which turns into a field for the new
// course's name, and one row per course.

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>
#include <gtkmm/listbox.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/stack.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/app_model.h"
#include "views/panels/course_row.h"
#include "views/panels/panel_row.h"

namespace vellora {

class CoursesPanel : public Gtk::Box {
 public:
  explicit CoursesPanel(AppModel& model);

  [[nodiscard]] Gtk::Entry& nameEntry() { return entry_; }
  [[nodiscard]] bool naming() const { return naming_; }
  [[nodiscard]] CourseRow* row(const std::string& id) const;
  [[nodiscard]] Gtk::ListBox& list() { return list_; }
  void startNaming();

 private:
  void setNaming(bool naming);
  void create();
  void stopNaming();
  void showCourses();

  AppModel& model_;
  bool naming_ = false;
  Gtk::Label title_;
  Gtk::Stack newCourse_;
  PanelRow newRow_;
  Gtk::Box nameField_;
  Gtk::Entry entry_;
  Gtk::Box separator_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box content_;
  Gtk::ListBox list_;
  bool ctrl_ = false;  // Ctrl held by the press or key that activates a row
  Gtk::Label empty_;
  std::map<std::string, std::unique_ptr<CourseRow>> rows_;
  std::vector<Subscription> watches_;
};

}  // namespace vellora
