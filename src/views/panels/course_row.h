#pragma once
// One course of the courses panel, a row of its list: its folder (a tray for
// "no course") and name, lit while the front paper belongs to it. Activating
// it (a click, Return or Space) opens it, with Ctrl in a new paper where one
// is allowed; the context menu offers the same.

#include <giomm/simpleactiongroup.h>
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/listboxrow.h>
#include <gtkmm/popovermenu.h>

#include "model/app_model.h"

namespace vellora {

class CourseRow : public Gtk::ListBoxRow {
 public:
  explicit CourseRow(AppModel& model);
  ~CourseRow() override;

  void show(const WorkspaceState::Course& course);
  void open(bool newPaper);
  void showMenu(double x, double y);
  [[nodiscard]] const WorkspaceState::Course& course() const { return course_; }

 private:
  AppModel& model_;
  WorkspaceState::Course course_;
  bool newPaperAllowed_ = false;
  Gtk::Box content_;
  Gtk::Image icon_;
  Gtk::Label name_;
  Gtk::PopoverMenu menu_;
};

}  // namespace vellora
