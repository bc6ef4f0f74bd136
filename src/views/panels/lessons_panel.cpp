/*
 * Builds the lessons panel and keeps it in step with the model. Changes to the search text, the
 * lessons or the workspace call refresh, which filters the lessons, groups them by day into flat
 * LessonEntry values and merges them into items_. items_ feeds a ListView through a NoSelection
 * model, whose factory makes and rebinds LessonRow widgets only for the slots on screen. Clicks,
 * context menus, the menu key and tooltips are all handled once, on the list, and then routed to
 * the row under the pointer or the focus. A one-minute timer either rebuilds the list when the day
 * has changed or emits agesTick_ so that the bound rows rewrite their ages.
 */
#include "views/panels/lessons_panel.h"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/image.h>
#include <gtkmm/noselection.h>
#include <gtkmm/signallistitemfactory.h>
#include <gtkmm/tooltip.h>

#include "model/commands.h"
#include "presentation/commands.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"
#include "views/input.h"
#include "views/panels/lesson_row.h"

namespace vellora {
namespace {

// Flattens the filtered lessons into list entries. Each day group gives one label entry keyed
// "group:<label>", followed by one entry per lesson keyed "lesson:<id>" that carries where the
// workspace holds it. For example, groups of 3 and 1 lessons give 6 entries, in that order.
std::vector<LessonEntry> entriesOf(const AppModel& model, const LessonQuery& query,
                                   double startOfToday) {
  std::vector<LessonEntry> entries;
  const auto filtered = filterLessons(*model.lessons, query);
  // The reserve covers every lesson plus four group labels; if there are more groups, the vector
  // simply grows.
  entries.reserve(filtered.size() + 4);
  for (const auto& group : groupByDay(filtered, startOfToday)) {
    LessonEntry label;
    label.key = "group:" + group.label;
    label.group = group.label;
    entries.push_back(std::move(label));
    for (const auto* lesson : group.lessons) {
      const auto place = lessonPlace(*lesson, *model.workspace);
      LessonEntry entry;
      entry.key = "lesson:" + lesson->id;
      entry.id = lesson->id;
      entry.title = lesson->title;
      entry.updatedAt = lesson->updatedAt;
      entry.course = lesson->course;
      entry.holder = place.holder != nullptr;
      // holderLive is false whenever no paper holds the lesson, so it never claims a live paper
      // that isn't there.
      entry.holderLive = place.holder != nullptr && place.holder->live;
      entry.current = place.current;
      entry.newPaperAllowed = place.newPaperAllowed;
      entries.push_back(std::move(entry));
    }
  }
  return entries;
}

// The parts of a workspace that the lesson rows depend on.
std::string placesOf(const std::optional<WorkspaceState>& workspace) {
  // Builds a fingerprint string. It is "-" with no workspace; otherwise the active id, "+" or "="
  // for canAddPaper, then one line per paper with its lesson id (empty if none) and "*" if live or
  // "." if not. For example, active "p1" that can add, holding "a" live and an empty paper that is
  // not live, gives "p1+\na*\n.".
  if (!workspace) return "-";
  std::string places = workspace->active + (workspace->canAddPaper ? "+" : "=");
  for (const auto& paper : workspace->papers) {
    places += '\n' + paper.lessonId.value_or("") + (paper.live ? "*" : ".");
  }
  return places;
}

}  // namespace

// Builds the widgets from top to bottom, connects searching, subscribes to the model and starts
// the minute timer. The list's model is set before the first refresh, so the first entries reach
// the list.
LessonsPanel::LessonsPanel(AppModel& model, const ChromeTheme& theme, Time time)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      theme_(theme),
      time_(std::move(time)),
      titleRow_(Gtk::Orientation::HORIZONTAL),
      title_("Lessons"),
      searchButton_(Icon::search, withShortcut("Search lessons", Command::searchLessons)),
      searchField_(Gtk::Orientation::HORIZONTAL, 7),
      newLesson_(Icon::newLesson, "New lesson") {
  add_css_class("lessons-panel");
  setAccessibleLabel(*this, "Lessons");

  // The header: the title with its search button, or the search field.
  title_.add_css_class("panel-title");
  title_.set_xalign(0);
  title_.set_hexpand(true);
  titleRow_.set_margin_start(shell::panelSideMargin);
  titleRow_.set_margin_end(4);
  titleRow_.append(title_);
  titleRow_.append(searchButton_);
  searchButton_.signal_clicked().connect([this] { model_.focusSearch(); });
  // The toolkit's search field: its glass, its clear button, Escape to stop.
  searchField_.add_css_class("search-field");
  searchField_.set_valign(Gtk::Align::CENTER);
  entry_.set_hexpand(true);
  // The placeholder is set through the underlying GObject property of the search entry.
  g_object_set(entry_.gobj(), "placeholder-text", "Search lessons", nullptr);
  setAccessibleLabel(entry_, "Search lessons");
  searchField_.append(entry_);
  // The two stack pages are named; showSearchRow switches between them by these names.
  header_.add(titleRow_, "title");
  header_.add(searchField_, "search");
  header_.set_transition_type(Gtk::StackTransitionType::CROSSFADE);
  header_.set_transition_duration(140);
  // A width of -1 leaves the width free, while both pages share the fixed header height.
  header_.set_size_request(-1, shell::panelHeaderHeight);
  header_.set_margin_start(shell::panelSideMargin);
  header_.set_margin_end(shell::panelSideMargin);
  append(header_);

  newLesson_.set_margin_start(shell::panelSideMargin);
  newLesson_.set_margin_end(shell::panelSideMargin);
  newLesson_.signal_clicked().connect([this] { model_.send(command::newLesson()); });
  append(newLesson_);
  separator_.add_css_class("panel-separator");
  separator_.set_margin_top(6);
  append(separator_);

  // The list: rows are made for what is on screen and rebound as it scrolls.
  auto factory = Gtk::SignalListItemFactory::create();
  // Makes one row per list slot. The row is managed, so the ListItem owns it. Each row shares
  // agesTick_ and the clock so it can rewrite its own age.
  factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& item) {
    item->set_child(*Gtk::make_managed<LessonRow>(model_, theme_, agesTick_, time_.now));
  });
  // Binds a slot to its entry. If either cast fails, the row is left as it was. Only lesson
  // entries are activatable, so clicking a group label does nothing.
  factory->signal_bind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    auto* row = dynamic_cast<LessonRow*>(item->get_child());
    auto lesson = std::dynamic_pointer_cast<LessonItem>(item->get_item());
    if (row != nullptr && lesson) row->bind(lesson);
    item->set_activatable(lesson && !lesson->entry().group);
    // The list's own item around the row is what screen readers land on:
    // it says the row's name.
    if (row != nullptr && lesson && row->get_parent() != nullptr) {
      const auto& entry = lesson->entry();
      setAccessibleLabel(*row->get_parent(), entry.group ? *entry.group : entry.title);
      // The row's actions are installed on the list's item under the "lesson" prefix, so they are
      // reachable as "lesson.open" and similar names from the item that screen readers focus.
      row->get_parent()->insert_action_group("lesson", row->actions());
    }
  });
  factory->signal_unbind().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    // Unbinding lets the row let go of its item before the slot is reused.
    if (auto* row = dynamic_cast<LessonRow*>(item->get_child())) row->unbind();
  });
  list_.set_factory(factory);
  // NoSelection keeps rows from being selected; activation alone opens a lesson.
  list_.set_model(Gtk::NoSelection::create(items_.store()));
  list_.add_css_class("lessons-list");
  setAccessibleLabel(list_, "Lessons");
  list_.set_margin_start(shell::panelSideMargin);
  list_.set_margin_end(shell::panelSideMargin);
  list_.set_margin_bottom(12);
  // Input for all rows at once: a click (with Ctrl, in a new paper), the
  // context menu and the tooltips.
  list_.set_single_click_activate(true);
  // The position is checked against items_ because the store can change under a pending
  // activation. ctrlHeld_ was set by the capture-phase press just before this, and it is reset
  // after use so that a later keyboard activation does not reuse a stale Ctrl. A Ctrl-click on a
  // lesson without newPaperAllowed opens it in the front paper.
  list_.signal_activate().connect([this](guint position) {
    if (position >= items_.size() || items_.at(position).group) return;
    const auto& lesson = items_.at(position);
    model_.openLesson(lesson.id, ctrlHeld_ && lesson.newPaperAllowed);
    ctrlHeld_ = false;
  });
  auto press = Gtk::GestureClick::create();
  // Button 0 means every button. The capture phase lets the gesture see the press before the list
  // item does, so Ctrl is recorded even for primary clicks that then activate a row.
  press->set_button(0);
  press->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  // The lambda takes a raw pointer, because capturing the RefPtr would make the controller hold a
  // reference to itself.
  press->signal_pressed().connect([this, press = press.get()](int, double x, double y) {
    const auto state = press->get_current_event_state();
    ctrlHeld_ = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
    // Only the secondary button opens a menu. The point is converted from list coordinates into
    // the row's own coordinates, which showMenu expects.
    if (press->get_current_button() != GDK_BUTTON_SECONDARY) return;
    if (auto* row = rowAt(x, y)) {
      double rx = 0, ry = 0;
      list_.translate_coordinates(*row, x, y, rx, ry);
      row->showMenu(rx, ry);
    }
  });
  list_.add_controller(press);
  onMenuKey(list_, [this] {
    // The list's focus child is the list item widget; its first child is the LessonRow. The menu
    // opens at the row's centre, because a key press has no pointer position.
    auto* item = gtk_widget_get_focus_child(GTK_WIDGET(list_.gobj()));
    auto* child = item != nullptr ? gtk_widget_get_first_child(item) : nullptr;
    if (auto* row = child != nullptr ? dynamic_cast<LessonRow*>(Glib::wrap(child)) : nullptr) {
      row->showMenu(row->get_width() / 2.0, row->get_height() / 2.0);
    }
  });
  list_.set_has_tooltip(true);
  list_.signal_query_tooltip().connect(
      [this](int x, int y, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
        auto* row = rowAt(x, y);
        const auto text = row != nullptr ? row->tooltip() : std::string();
        // Returning false shows no tooltip, for example over a group label or the list background.
        if (text.empty()) return false;
        tooltip->set_text(text);
        return true;
      },
      false);
  scroller_.set_child(list_);
  // The list never scrolls sideways. EXTERNAL lets it scroll vertically without showing a
  // scrollbar.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::EXTERNAL);
  scroller_.set_vexpand(true);
  empty_.add_css_class("panel-empty");
  empty_.set_wrap(true);
  empty_.set_xalign(0);
  empty_.set_valign(Gtk::Align::START);
  empty_.set_margin_start(shell::panelSideMargin);
  empty_.set_margin_end(shell::panelSideMargin);
  // Rows fade out at the very top and bottom of the list.
  for (auto* fade : {&fadeTop_, &fadeBottom_}) {
    // The fades cannot be targeted, so clicks and tooltips pass through them to the list.
    fade->set_can_target(false);
    fade->set_size_request(-1, 12);
  }
  fadeTop_.add_css_class("panel-fade-top");
  fadeTop_.set_valign(Gtk::Align::START);
  fadeBottom_.add_css_class("panel-fade-bottom");
  fadeBottom_.set_valign(Gtk::Align::END);
  listArea_.set_child(scroller_);
  // Overlays are stacked in the order they are added: the empty text sits above the list, and the
  // fades sit on top.
  listArea_.add_overlay(empty_);
  listArea_.add_overlay(fadeTop_);
  listArea_.add_overlay(fadeBottom_);
  append(listArea_);

  // Searching: the field writes the model's search, and the model the field.
  entry_.signal_changed().connect([this] {
    // writingSearch_ is true while the observer writes model text into the field. Without this
    // guard, the changed signal would write the same text back into the model.
    if (writingSearch_) return;
    model_.search.set(entry_.get_text().raw());
  });
  // Enter opens the first match, and Escape (stop-search) ends the search.
  entry_.signal_activate().connect([this] { openFirstMatch(); });
  entry_.signal_stop_search().connect([this] { endSearch(); });
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_leave().connect([this] {
    searchField_.remove_css_class("focused");
    // When the field loses focus with no text, it collapses back to the title. If there is text,
    // showSearchRow keeps the field shown anyway.
    if (model_.search->empty()) setSearching(false);
  });
  focus->signal_enter().connect([this] { searchField_.add_css_class("focused"); });
  entry_.add_controller(focus);

  watches_.push_back(model.search.observe([this](const std::string& search) {
    // The field is written only when its text differs, so typing is not overwritten with the text
    // it just produced.
    if (entry_.get_text().raw() != search) {
      writingSearch_ = true;
      entry_.set_text(search);
      writingSearch_ = false;
    }
    showSearchRow();
    refresh();
  }));
  watches_.push_back(model.searchRequest.observe([this](const auto&) {
    setSearching(true);
    // Once the field is shown, it takes the keyboard.
    Glib::signal_idle().connect_once(sigc::track_object([this] { entry_.grab_focus(); }, *this));
  }));
  watches_.push_back(model.lessons.observe([this](const auto&) { refresh(); }));
  watches_.push_back(model.workspace.observe([this](const auto& workspace) {
    // A workspace snapshot rebuilds the list only if the papers' hold on lessons has changed.
    if (placesOf(workspace) != places_) refresh();
  }));
  // The callback runs every 60 seconds, and returning true keeps it repeating. track_object ties
  // it to the panel, and the destructor disconnects it as well.
  minute_ = Glib::signal_timeout().connect_seconds(sigc::track_object(
                                                       [this] {
                                                         tick();
                                                         return true;
                                                       },
                                                       *this),
                                                   60);
  showSearchRow();
  refresh();
}

LessonsPanel::~LessonsPanel() { minute_.disconnect(); }

void LessonsPanel::refresh() {
  // The start of the day and the fingerprint are recorded together with the build, so tick and the
  // workspace observer compare against what the list currently shows.
  startOfToday_ = time_.startOfDay(time_.now());
  places_ = placesOf(*model_.workspace);
  const LessonQuery query(*model_.search);
  items_.merge(entriesOf(model_, query, startOfToday_));
  const bool nothing = items_.size() == 0;
  empty_.set_visible(nothing);
  if (nothing) {
    // The empty text depends on the query: with no search it is an invitation, and with a search
    // it says nothing matched.
    empty_.set_text(query.empty() ? "Your lessons will show up here, ready to replay."
                                  : "No lessons match that.");
  }
}

LessonRow* LessonsPanel::rowAt(double x, double y) {
  // pick returns the deepest widget at the point. The loop climbs parents up to the list and
  // returns the first LessonRow it meets, or null over the background or other widgets.
  for (auto* w = list_.pick(x, y); w != nullptr && w != &list_; w = w->get_parent()) {
    if (auto* row = dynamic_cast<LessonRow*>(w)) return row;
  }
  return nullptr;
}

LessonRow* LessonsPanel::firstRow() {
  LessonRow* found = nullptr;
  // std::function lets the lambda call itself. The walk is depth-first in child order, skips group
  // label rows, and stops at the first lesson row. Only rows that have been built can be found.
  std::function<void(Gtk::Widget&)> visit = [&](Gtk::Widget& widget) {
    for (auto* child = widget.get_first_child(); child && !found;
         child = child->get_next_sibling()) {
      if (auto* row = dynamic_cast<LessonRow*>(child);
          row && row->entry() && !row->entry()->group) {
        found = row;
      } else {
        visit(*child);
      }
    }
  };
  visit(list_);
  return found;
}

void LessonsPanel::tick() {
  // A new day regroups the list; otherwise only the ages on screen change.
  if (time_.startOfDay(time_.now()) != startOfToday_) {
    refresh();
  } else {
    agesTick_.emit();
  }
}

void LessonsPanel::setSearching(bool searching) {
  // Setting the same state again does nothing.
  if (searching == searching_) return;
  searching_ = searching;
  showSearchRow();
}

void LessonsPanel::showSearchRow() {
  // The field stays shown while there is search text, even after searching_ is cleared.
  const bool field = searching_ || !model_.search->empty();
  header_.set_visible_child(field ? "search" : "title");
}

void LessonsPanel::endSearch() {
  // Clearing the search makes its observer refresh the list. Focus then returns to the web page
  // when the model has one.
  model_.search.set("");
  setSearching(false);
  if (model_.hasWeb()) model_.web().focusPage();
}

void LessonsPanel::openFirstMatch() {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const auto& entry = items_.at(i);
    // The first non-group entry is the first lesson of the first group. It always opens in the
    // front paper, and nothing happens when there are no lessons.
    if (!entry.group) {
      model_.openLesson(entry.id, false);
      return;
    }
  }
}

}  // namespace vellora
