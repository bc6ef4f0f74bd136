#pragma once
// The card in the main card's panel slot: the lessons or the courses panel,
// whichever the model's panel tab names, over the usage footer.

#include <gtkmm/box.h>
#include <gtkmm/stack.h>

#include "model/app_model.h"
#include "views/panels/courses_panel.h"
#include "views/panels/lessons_panel.h"
#include "views/panels/usage_footer.h"

namespace vellora {

class SidePanels : public Gtk::Box {
 public:
  SidePanels(AppModel& model, const ChromeTheme& theme, LessonsPanel::Time time);

  [[nodiscard]] LessonsPanel& lessons() { return lessons_; }
  [[nodiscard]] CoursesPanel& courses() { return courses_; }
  [[nodiscard]] UsageFooter& footer() { return footer_; }

 private:
  AppModel& model_;
  LessonsPanel lessons_;
  CoursesPanel courses_;
  Gtk::Stack stack_;
  UsageFooter footer_;
  Subscription tab_;
};

}  // namespace vellora
