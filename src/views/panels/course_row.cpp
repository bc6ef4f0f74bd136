/*
 * Builds a list row that shows a course's icon and name, and registers open and open-new actions
 * in the "course" group, which the context menu items name. show() refreshes the row from a course
 * and the workspace and caches whether a new paper is allowed. open() and showMenu() read that
 * cached flag, so they reflect the last show().
 */
#include "views/panels/course_row.h"

#include <giomm/menu.h>

#include "presentation/lesson_list.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/icons.h"
#include "views/input.h"

namespace vellora {

CourseRow::CourseRow(AppModel& model)
    : model_(model), content_(Gtk::Orientation::HORIZONTAL, shell::panelRowSpacing) {
  add_css_class("course-row");
  set_margin_bottom(shell::lessonRowSpacing);
  icon_.set_size_request(16, -1);
  hideFromAssistiveTechnologies(icon_);
  name_.add_css_class("row-title");
  name_.set_xalign(0);
  name_.set_hexpand(true);
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  name_.set_single_line_mode(true);
  content_.append(icon_);
  content_.append(name_);
  set_child(content_);
  // The popover is parented to the row itself, so the destructor has to unparent it.
  menu_.set_parent(*this);
  menu_.set_has_arrow(false);

  auto actions = Gio::SimpleActionGroup::create();
  actions->add_action("open", [this] { open(false); });
  actions->add_action("open-new", [this] { open(true); });
  insert_action_group("course", actions);

  tooltipFrom(*this, [this] { return courseTooltip(course_); });
  onSecondaryClick(*this, [this](double x, double y) { showMenu(x, y); });
  // The keyboard has no pointer position, so the menu points at the row's centre.
  onMenuKey(*this, [this] { showMenu(get_width() / 2.0, get_height() / 2.0); });
}

CourseRow::~CourseRow() { menu_.unparent(); }

void CourseRow::show(const WorkspaceState::Course& course) {
  course_ = course;
  const auto place = coursePlace(course, *model_.workspace);
  newPaperAllowed_ = place.newPaperAllowed;
  icon_.set_from_icon_name(iconName(place.none ? Icon::tray : Icon::folder));
  // The label and the accessible label change only when the name does.
  if (name_.get_text().raw() != course.name) {
    name_.set_text(course.name);
    setAccessibleLabel(*this, course.name);
  }
  setAccessibleDescription(*this, courseTooltip(course));
  for (const auto& [css, on] :
       {std::pair{"current", place.current}, std::pair{"none", place.none}}) {
    if (on) {
      add_css_class(css);
    } else {
      remove_css_class(css);
    }
  }
}

// A request for a new paper falls back to opening in place when the course does not allow one.
void CourseRow::open(bool newPaper) { model_.openCourse(course_.id, newPaper && newPaperAllowed_); }

void CourseRow::showMenu(double x, double y) {
  auto menu = Gio::Menu::create();
  menu->append("Open", "course.open");
  // The new-paper item is left out entirely rather than shown disabled.
  if (newPaperAllowed_) menu->append("Open in New Paper", "course.open-new");
  menu_.set_menu_model(menu);
  menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  menu_.popup();
}

}  // namespace vellora
