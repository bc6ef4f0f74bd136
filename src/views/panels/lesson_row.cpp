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
namespace {

constexpr int groupTop = 12, groupBottom = 5;
constexpr double ageFontSize = 11.5;

GdkRGBA gdk(const Rgba& c, double alpha = 1) {
  return {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
          static_cast<float>(c.alpha * alpha)};
}

// The age's font: the row's, smaller, with digits of one width.
void useAgeFont(PangoLayout* layout) {
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes,
                         pango_attr_size_new_absolute(static_cast<int>(ageFontSize * PANGO_SCALE)));
  pango_attr_list_insert(attributes, pango_attr_font_features_new("tnum"));
  pango_layout_set_attributes(layout, attributes);
  pango_attr_list_unref(attributes);
}

}  // namespace

LessonRow::LessonRow(AppModel& model, const ChromeTheme& theme, const Signal<>& ages,
                     std::function<double()> now)
    : Glib::ObjectBase("VelloraLessonRow"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_BUTTON, "lessonrow"),
      model_(model),
      theme_(theme),
      now_(std::move(now)),
      agesTick_(ages.connect([this] { showAge(); })) {}

LessonRow::~LessonRow() {
  unbind();
  if (menu_) menu_->unparent();
}

void LessonRow::bind(const Glib::RefPtr<LessonItem>& item) {
  unbind();
  item_ = item;
  itemChanged_ = item_->changed().connect([this] { show(); });
  show();
}

void LessonRow::unbind() {
  itemChanged_.disconnect();
  item_.reset();
}

void LessonRow::show() {
  if (!item_) return;
  const auto& e = item_->entry();
  const bool group = e.group.has_value();
  const std::string& title = group ? *e.group : e.title;
  if (title != title_) {
    title_ = title;
    setAccessibleLabel(*this, title_);
    queue_resize();
  }
  for (const auto& [css, on] : {std::pair{"group-label", group}, std::pair{"lesson-row", !group},
                                std::pair{"current", !group && e.current}}) {
    if (on != has_css_class(css)) {
      if (on) {
        add_css_class(css);
      } else {
        remove_css_class(css);
      }
    }
  }
  showAge();
  queue_draw();
}

void LessonRow::showAge() {
  std::string age;
  if (item_ && !item_->entry().group && !item_->entry().holder) {
    age = vellora::ageText(item_->entry().updatedAt, now_(), &localCalendar::monthDay);
  }
  if (age == age_) return;
  age_ = std::move(age);
  queue_draw();
}

void LessonRow::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural,
                              int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = 0;  // the panel gives the width; the title is cut to it
    return;
  }
  const bool group = item_ && item_->entry().group;
  if (!group) {
    minimum = natural = shell::panelRowHeight;
    return;
  }
  auto layout = const_cast<LessonRow*>(this)->create_pango_layout(title_);
  int width = 0, height = 0;
  layout->get_pixel_size(width, height);
  minimum = natural = groupTop + height + groupBottom;
}

void LessonRow::size_allocate_vfunc(int, int, int) {
  if (menu_) menu_->present();
}

void LessonRow::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (!item_) return;
  const auto& e = item_->entry();
  const auto& palette = theme_.palette();
  const int width = get_width();
  const int padding = shell::panelRowPadding;
  const Gdk::RGBA cssColor = get_style_context()->get_color();  // from the stylesheet's states
  const GdkRGBA color = *cssColor.gobj();
  auto* s = snapshot->gobj();
  if (e.group) {
    auto layout = create_pango_layout(title_);
    layout->set_width((width - 2 * padding) * PANGO_SCALE);
    layout->set_ellipsize(Pango::EllipsizeMode::END);
    graphene_point_t at{static_cast<float>(padding), static_cast<float>(groupTop)};
    gtk_snapshot_save(s);
    gtk_snapshot_translate(s, &at);
    gtk_snapshot_append_layout(s, layout->gobj(), &color);
    gtk_snapshot_restore(s);
    return;
  }
  const int height = shell::panelRowHeight;
  // The trailing slot: the age, or the dot of the paper holding the lesson.
  int trailing = shell::trailingSlotMinimum;
  Glib::RefPtr<Pango::Layout> age;
  if (!e.holder && !age_.empty()) {
    age = create_pango_layout(age_);
    useAgeFont(age->gobj());
    int w = 0, h = 0;
    age->get_pixel_size(w, h);
    trailing = std::max(trailing, w);
    const GdkRGBA faint = gdk(palette.faint);
    graphene_point_t at{static_cast<float>(width - padding - w),
                        static_cast<float>((height - h) / 2.0)};
    gtk_snapshot_save(s);
    gtk_snapshot_translate(s, &at);
    gtk_snapshot_append_layout(s, age->gobj(), &faint);
    gtk_snapshot_restore(s);
  } else if (e.holder) {
    const double d = shell::holderDotSize;
    graphene_rect_t dot;
    graphene_rect_init(&dot, static_cast<float>(width - padding - d),
                       static_cast<float>((height - d) / 2), static_cast<float>(d),
                       static_cast<float>(d));
    GskRoundedRect round;
    gsk_rounded_rect_init_from_rect(&round, &dot, static_cast<float>(d / 2));
    gtk_snapshot_push_rounded_clip(s, &round);
    const GdkRGBA fill = gdk(e.holderLive ? palette.accent : palette.faint);
    gtk_snapshot_append_color(s, &fill, &dot);
    gtk_snapshot_pop(s);
  }
  auto title = create_pango_layout(title_);  // plain text, never markup
  title->set_width(std::max(0, width - 2 * padding - 8 - trailing) * PANGO_SCALE);
  title->set_ellipsize(Pango::EllipsizeMode::END);
  title->set_single_paragraph_mode(true);
  int w = 0, h = 0;
  title->get_pixel_size(w, h);
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  graphene_point_t at{static_cast<float>(rtl ? width - padding - w : padding),
                      static_cast<float>((height - h) / 2.0)};
  gtk_snapshot_save(s);
  gtk_snapshot_translate(s, &at);
  gtk_snapshot_append_layout(s, title->gobj(), &color);
  gtk_snapshot_restore(s);
}

std::string LessonRow::tooltip() const {
  const auto* lesson = entry();
  if (lesson == nullptr || lesson->group) return {};
  if (!lesson->holder) return lesson->title;
  WorkspaceState::Paper holder;
  holder.live = lesson->holderLive;
  return lesson->title + " \u00b7 " + std::string(holderTooltip(holder));
}

void LessonRow::open(bool newPaper) {
  const auto* lesson = entry();
  if (lesson == nullptr || lesson->group) return;
  model_.openLesson(lesson->id, newPaper && lesson->newPaperAllowed);
}

void LessonRow::makeMenu() {
  if (menu_) return;
  menu_ = std::make_unique<Gtk::PopoverMenu>();
  menu_->set_parent(*this);
  menu_->set_has_arrow(false);
  // The list destroys its rows itself; the menu must go before the row is
  // finalized, which comes before this object's destructor.
  signal_destroy().connect([this] {
    if (menu_) menu_->unparent();
    menu_.reset();
  });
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
        model_.moveLesson(lesson->id, course.raw());
      },
      "none");
  actions_->add_action("delete", [this] {
    if (const auto* lesson = entry()) model_.send(command::deleteLesson(lesson->id));
  });
  insert_action_group("lesson", actions_);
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
    auto moving = Gio::Menu::create();
    moving->append_submenu("Move to Course", move);
    menu->append_section(moving);
  }
  auto deleting = Gio::Menu::create();
  deleting->append("Delete", "lesson.delete");
  menu->append_section(deleting);
  move_->set_state(Glib::Variant<Glib::ustring>::create(lesson->course.value_or("none")));
  menu_->set_menu_model(menu);
  menu_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  menu_->popup();
}

}  // namespace vellora
