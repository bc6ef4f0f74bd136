/*
 * Lays out a titled panel: a stack that swaps the "New course" row for a name entry, then a
 * scrolled list of CourseRow widgets kept in step with the model. Observers on the model's courses
 * and workspace call showCourses, which reuses rows by course id, moves rows that are out of place
 * and drops the rest. Naming starts with startNaming and ends in create on Return or stopNaming on
 * Escape, and losing focus closes the field when the text yields no command. Capture-phase click
 * and key controllers record Ctrl before a row activates, and the activation reads it and clears
 * it.
 */
#include "views/panels/courses_panel.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>

#include <set>
#include <utility>

#include "model/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

CoursesPanel::CoursesPanel(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      title_("Courses"),
      newRow_(Icon::folderAdd, "New course"),
      nameField_(Gtk::Orientation::HORIZONTAL, shell::panelRowSpacing),
      content_(Gtk::Orientation::VERTICAL),
      empty_(
          "Make a course for each class you take. Its materials and lessons stay together, "
          "and the tutor knows which class you\u2019re asking about.") {
  add_css_class("courses-panel");
  setAccessibleLabel(*this, "Courses");
  title_.add_css_class("panel-title");
  title_.set_xalign(0);
  title_.set_size_request(-1, shell::panelHeaderHeight);
  title_.set_margin_start(2 * shell::panelSideMargin);
  append(title_);

  auto* folder = Gtk::make_managed<Gtk::Image>();
  folder->set_from_icon_name(iconName(Icon::folderAdd));
  hideFromAssistiveTechnologies(*folder);
  folder->set_size_request(16, -1);
  nameField_.add_css_class("name-field");
  entry_.set_has_frame(false);
  entry_.set_hexpand(true);
  entry_.set_placeholder_text("Course name, like Calculus");
  setAccessibleLabel(entry_, "New course name");
  nameField_.append(*folder);
  nameField_.append(entry_);
  newCourse_.add(newRow_, "row");
  newCourse_.add(nameField_, "field");
  newCourse_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  newCourse_.set_transition_duration(140);
  newCourse_.set_margin_start(shell::panelSideMargin);
  newCourse_.set_margin_end(shell::panelSideMargin);
  append(newCourse_);
  newRow_.signal_clicked().connect([this] { startNaming(); });
  // Return in the field tries to create the course.
  entry_.signal_activate().connect([this] { create(); });
  auto keys = Gtk::EventControllerKey::create();
  keys->signal_key_pressed().connect(
      [this](guint key, guint, Gdk::ModifierType) {
        if (key != GDK_KEY_Escape) return false;
        stopNaming();
        return true;
      },
      false);
  // Escape throws away the typed text and hands focus back to the web page, when there is one.
  entry_.add_controller(keys);
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_enter().connect([this] { nameField_.add_css_class("focused"); });
  focus->signal_leave().connect([this] {
    nameField_.remove_css_class("focused");
    // A blank name closes the field; a typed one waits for Return or Escape.
    if (!command::newCourse(entry_.get_text().raw())) setNaming(false);
  });
  entry_.add_controller(focus);

  separator_.add_css_class("panel-separator");
  separator_.set_margin_top(6);
  append(separator_);
  content_.set_margin_start(shell::panelSideMargin);
  content_.set_margin_end(shell::panelSideMargin);
  content_.set_margin_top(8);
  content_.set_margin_bottom(12);
  empty_.add_css_class("panel-empty");
  empty_.set_wrap(true);
  empty_.set_xalign(0);
  empty_.add_css_class("courses-empty");
  content_.append(empty_);
  list_.add_css_class("course-list");
  list_.set_selection_mode(Gtk::SelectionMode::NONE);
  setAccessibleLabel(list_, "Courses");
  list_.signal_row_activated().connect([this](Gtk::ListBoxRow* row) {
    // std::exchange reads Ctrl and resets it to false, so a later activation that brings no fresh
    // press or key does not inherit it.
    if (auto* course = dynamic_cast<CourseRow*>(row)) course->open(std::exchange(ctrl_, false));
  });
  // Whether Ctrl is held is known only to the press or key that activates a
  // row: both are seen first, on their way in.
  auto press = Gtk::GestureClick::create();
  // The capture phase sees the press before the list's own handling activates the row.
  press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  press->signal_pressed().connect([this, press = press.get()](int, double, double) {
    ctrl_ = (press->get_current_event_state() & Gdk::ModifierType::CONTROL_MASK) ==
            Gdk::ModifierType::CONTROL_MASK;
  });
  list_.add_controller(press);
  auto key = Gtk::EventControllerKey::create();
  key->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  key->signal_key_pressed().connect(
      [this](guint, guint, Gdk::ModifierType state) {
        ctrl_ = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
        // Returning false lets the key go on to the list, so Return or Space still activates the
        // row.
        return false;
      },
      false);
  list_.add_controller(key);
  content_.append(list_);
  scroller_.set_child(content_);
  // The panel never scrolls sideways. Vertically the content may be taller than the view, and no
  // scrollbar is shown.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::EXTERNAL);
  scroller_.set_vexpand(true);
  append(scroller_);

  auto refresh = [this](const auto&) { showCourses(); };
  watches_.push_back(model.courses.observe(refresh));
  watches_.push_back(model.workspace.observe(refresh));
  // Fills the list once now; after that, only the observers refill it.
  showCourses();
}

CourseRow* CoursesPanel::row(const std::string& id) const {
  const auto found = rows_.find(id);
  return found == rows_.end() ? nullptr : found->second.get();
}

void CoursesPanel::showCourses() {
  std::set<std::string> present;
  int index = 0;
  for (const auto& course : *model_.courses) {
    // A repeated id keeps only its first place in the snapshot.
    if (!present.insert(course.id).second) continue;
    auto& row = rows_[course.id];
    // A row is made the first time its id is seen and stays in rows_ for later snapshots.
    if (!row) row = std::make_unique<CourseRow>(model_);
    row->show(course);
    // In the snapshot's order: a row out of place is moved, the rest stay.
    if (list_.get_row_at_index(index) != row.get()) {
      // A row can have only one parent, so it leaves the list before it is inserted again.
      if (row->get_parent() != nullptr) list_.remove(*row);
      list_.insert(*row, index);
    }
    ++index;
  }
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (present.contains(it->first)) {
      ++it;
    } else {
      list_.remove(*it->second);
      // Erasing the unique_ptr destroys the row after it has left the list.
      it = rows_.erase(it);
    }
  }
  // The hint shows only when the model has no courses at all.
  empty_.set_visible(model_.courses->empty());
}

void CoursesPanel::startNaming() {
  setNaming(true);
  // Focus is grabbed from an idle callback after this handler returns. track_object drops the call
  // if the panel is destroyed first.
  Glib::signal_idle().connect_once(sigc::track_object([this] { entry_.grab_focus(); }, *this));
}

void CoursesPanel::setNaming(bool naming) {
  naming_ = naming;
  newCourse_.set_visible_child(naming ? "field" : "row");
}

void CoursesPanel::create() {
  const auto event = command::newCourse(entry_.get_text().raw());
  if (!event) {
    // A name that yields no event ends naming the same way Escape does.
    stopNaming();
    return;
  }
  model_.send(*event);
  // The entry is cleared so the next naming starts empty.
  entry_.set_text("");
  setNaming(false);
}

void CoursesPanel::stopNaming() {
  entry_.set_text("");
  setNaming(false);
  if (model_.hasWeb()) model_.web().focusPage();
}

}  // namespace vellora
