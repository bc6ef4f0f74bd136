/*
 * Draws one item of the lessons list, either as a group label or as a lesson with its title, age
 * and holder dot, and carries the lesson's actions in the "lesson" group. The list binds and
 * unbinds items. While an item is bound, its changed signal and the shared ages tick refresh the
 * row, and show touches CSS classes and action states only where they differ. The context menu's
 * popover is made on first use and removed on the row's destroy signal.
 */
#include "views/panels/lesson_row.h"

#include <giomm/menu.h>
#include <gtkmm/snapshot.h>

#include <numbers>

#include "model/commands.h"
#include "platform/local_calendar.h"
#include "presentation/lesson_list.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/ustring.h"

namespace vellora {

LessonRow::LessonRow(AppModel& model, const ChromeTheme& theme, const Signal<>& ages,
                     std::function<double()> now)
    : Glib::ObjectBase("VelloraLessonRow"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_PRESENTATION, "lessonrow"),
      Gtk::Box(Gtk::Orientation::HORIZONTAL, 8),
      model_(model),
      theme_(theme),
      now_(std::move(now)),
      agesTick_(ages.connect([this] { showAge(); })) {
  titleLabel_.add_css_class("row-title");
  titleLabel_.set_xalign(0);
  titleLabel_.set_hexpand(true);
  titleLabel_.set_ellipsize(Pango::EllipsizeMode::END);
  titleLabel_.set_single_line_mode(true);
  ageLabel_.add_css_class("lesson-age");
  ageLabel_.set_size_request(shell::trailingSlotMinimum, -1);
  ageLabel_.set_xalign(1);
  dot_.add_css_class("holder-dot");
  dot_.set_size_request(shell::holderDotSize, shell::holderDotSize);
  dot_.set_valign(Gtk::Align::CENTER);
  // With this margin, dot and margin together take trailingSlotMinimum, the least width the age
  // label asks for, so titles end in the same place whether a row shows an age or a dot.
  dot_.set_margin_start(shell::trailingSlotMinimum - shell::holderDotSize);
  append(titleLabel_);
  append(ageLabel_);
  append(dot_);
  // Made now, not with the menu: assistive technologies offer them.
  actions_ = Gio::SimpleActionGroup::create();
  actions_->add_action("open", [this] { open(false); });
  actions_->add_action("open-new", [this] { open(true); });
  // A radio action: the menu marks the lesson's course, and the next
  // snapshot, not a click, moves the mark.
  move_ = actions_->add_action_radio_string(
      "move",
      [this](const Glib::ustring& course) {
        const auto* lesson = entry();
        // Choosing the course the lesson is already in does nothing.
        if (lesson == nullptr || course.raw() == lesson->course.value_or("none")) return;
        // The radio state is not set here; showMenu sets it from the entry the next time the menu
        // opens.
        model_.moveLesson(lesson->id, course.raw());
      },
      "none");
  actions_->add_action("delete", [this] {
    if (const auto* lesson = entry()) model_.send(command::deleteLesson(lesson->id));
  });
  insert_action_group("lesson", actions_);
}

LessonRow::~LessonRow() {
  // Disconnecting from the item keeps a later changed signal from reaching a destroyed row.
  unbind();
  if (menu_) menu_->unparent();
}

void LessonRow::bind(const Glib::RefPtr<LessonItem>& item) {
  unbind();
  item_ = item;
  // Binding a new item drops the old connection first, so only one item drives the row.
  itemChanged_ = item_->changed().connect([this] { show(); });
  show();
}

void LessonRow::unbind() {
  itemChanged_.disconnect();
  item_.reset();
}

void LessonRow::show() {
  // An unbound row keeps whatever it showed last.
  if (!item_) return;
  const auto& e = item_->entry();
  const bool group = e.group.has_value();
  const std::string& title = group ? *e.group : e.title;
  if (title != title_) {
    title_ = title;
    titleLabel_.set_text(title_);  // plain text, never markup
  }
  for (const auto& [css, on] : {std::pair{"group-label", group}, std::pair{"lesson-row", !group},
                                std::pair{"current", !group && e.current}}) {
    // A class is added or removed only when its state differs from what the row already has.
    if (on != has_css_class(css)) {
      if (on) {
        add_css_class(css);
      } else {
        remove_css_class(css);
      }
    }
  }
  dot_.set_visible(!group && e.holder);
  if (e.holderLive != dot_.has_css_class("live")) {
    e.holderLive ? dot_.add_css_class("live") : dot_.remove_css_class("live");
  }
  for (const char* name : {"open", "open-new", "move", "delete"}) {
    auto action = std::dynamic_pointer_cast<Gio::SimpleAction>(actions_->lookup_action(name));
    if (action)
      action->set_enabled(!group && (std::string_view(name) != "open-new" || e.newPaperAllowed));
  }
  showAge();
}

void LessonRow::showAge() {
  std::string age;
  // An age shows only for lessons that are not open in a paper; for those, the dot takes the slot.
  if (item_ && !item_->entry().group && !item_->entry().holder) {
    age = vellora::ageText(item_->entry().updatedAt, now_(), &localCalendar::monthDay);
  }
  ageLabel_.set_visible(!age.empty());
  // The ages tick arrives for every row, so unchanged text is skipped.
  if (age == age_) return;
  age_ = std::move(age);
  ageLabel_.set_text(age_);
}

std::string LessonRow::tooltip() const {
  const auto* lesson = entry();
  if (lesson == nullptr || lesson->group) return {};
  if (!lesson->holder) return lesson->title;
  // A paper with only live set lets holderTooltip supply the same wording the papers use.
  WorkspaceState::Paper holder;
  holder.live = lesson->holderLive;
  return lesson->title + " \u00b7 " + std::string(holderTooltip(holder));
}

void LessonRow::open(bool newPaper) {
  const auto* lesson = entry();
  if (lesson == nullptr || lesson->group) return;
  // A new paper is asked for only when the entry allows one; otherwise the lesson opens in place.
  model_.openLesson(lesson->id, newPaper && lesson->newPaperAllowed);
}

void LessonRow::makeMenu() {
  // The popover is made once and reused for every later menu.
  if (menu_) return;
  menu_ = std::make_unique<Gtk::PopoverMenu>();
  menu_->set_parent(*this);
  menu_->set_has_arrow(false);
  menu_->add_css_class("lesson-menu");
  // The list destroys its rows itself; the menu must go before the row is
  // finalized, which comes before this object's destructor.
  signal_destroy().connect([this] {
    if (menu_) menu_->unparent();
    menu_.reset();
  });
}

void LessonRow::showMenu(double x, double y) {
  const auto* lesson = entry();
  if (lesson == nullptr || lesson->group) return;
  makeMenu();
  auto menu = Gio::Menu::create();
  auto opening = Gio::Menu::create();
  opening->append("Open", "lesson.open");
  if (lesson->newPaperAllowed) opening->append("Open in New Paper", "lesson.open-new");
  menu->append_section(opening);
  // The "Move to Course" submenu appears only when movableCourses returns some course, and it
  // always ends with a "No Course" section.
  const auto courses = movableCourses(*model_.courses);
  if (!courses.empty()) {
    auto move = Gio::Menu::create();
    auto named = Gio::Menu::create();
    for (const auto* course : courses) {
      auto item = Gio::MenuItem::create(menuLabel(course->name), "");
      item->set_action_and_target("lesson.move", Glib::Variant<Glib::ustring>::create(course->id));
      named->append_item(item);
    }
    auto none = Gio::Menu::create();
    auto noCourse = Gio::MenuItem::create("No Course", "");
    noCourse->set_action_and_target("lesson.move", Glib::Variant<Glib::ustring>::create("none"));
    none->append_item(noCourse);
    move->append_section(named);
    move->append_section(none);
    // The submenu goes inside the opening section, not into a section of its own.
    opening->append_submenu("Move to Course", move);
  }
  // The last section, which the stylesheet colours as destructive.
  auto deleting = Gio::Menu::create();
  deleting->append("Delete", "lesson.delete");
  menu->append_section(deleting);
  // The radio state is set just before the popup, so the mark shows the lesson's current course.
  move_->set_state(Glib::Variant<Glib::ustring>::create(lesson->course.value_or("none")));
  menu_->set_menu_model(menu);
  // A 1×1 rectangle at the given point makes the popover open from there, in the row's
  // coordinates.
  menu_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  menu_->popup();
}

}  // namespace vellora
