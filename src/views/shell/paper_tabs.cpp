/*
 * Keeps the title bar's tabs in a scrolled horizontal strip, with one entry per paper id: a
 * separator, a PaperTab and the FadeBin holding it. show walks a snapshot in order, making missing
 * entries, reordering and updating the rest, and hands gone ids to leave. leave fades those tabs
 * out and removes them on idle. When the active id changes, revealActive scrolls it into view.
 */
#include "views/shell/paper_tabs.h"

#include <glibmm/main.h>
#include <gtkmm/adjustment.h>

#include <set>

#include "model/commands.h"
#include "presentation/commands.h"
#include "presentation/paper_tab_rules.h"
#include "presentation/shell_metrics.h"
#include "views/accessible.h"

namespace vellora {

PaperTabs::PaperTabs(AppModel& model, const ChromeTheme& theme)
    : Glib::ObjectBase("VelloraPaperTabs"),
      WidgetClass(GTK_ACCESSIBLE_ROLE_TAB_LIST, "papertabs"),
      Gtk::Box(Gtk::Orientation::HORIZONTAL, shell::tabSpacing),
      model_(model),
      theme_(theme),
      strip_(Gtk::Orientation::HORIZONTAL, shell::tabSpacing),
      newPaper_(Icon::add, withShortcut("New paper", Command::newPaper)) {
  setAccessibleLabel(*this, "Papers");
  set_valign(Gtk::Align::CENTER);
  // As wide as the tabs want when there is room, as narrow as needed when not.
  scroller_.set_policy(Gtk::PolicyType::AUTOMATIC, Gtk::PolicyType::NEVER);
  scroller_.set_propagate_natural_width(true);
  scroller_.set_propagate_natural_height(true);
  scroller_.set_has_frame(false);
  scroller_.set_child(strip_);
  append(scroller_);
  newPaper_.set_margin_start(shell::newPaperLeading);
  newPaper_.signal_clicked().connect([this] { model_.send(command::addPaper()); });
  append(newPaper_);
}

PaperTabs::~PaperTabs() = default;

PaperTabs::Entry PaperTabs::makeEntry(const WorkspaceState::Paper& paper) {
  Entry entry;
  entry.separator = std::make_unique<Gtk::Box>();
  entry.separator->add_css_class("tab-separator");
  entry.separator->set_size_request(1, shell::tabSeparatorHeight);
  entry.separator->set_valign(Gtk::Align::CENTER);
  entry.separator->set_margin_start(shell::tabSeparatorMargin);
  entry.separator->set_margin_end(shell::tabSeparatorMargin);
  entry.tab = std::make_unique<PaperTab>(model_, theme_, paper);
  entry.fade = std::make_unique<FadeBin>(FadeBin::Look{0.94, FadeBin::Anchor::leading, false});
  entry.fade->setChild(*entry.tab);
  strip_.append(*entry.separator);
  strip_.append(*entry.fade);
  return entry;
}

void PaperTabs::show(const WorkspaceState& state) {
  // present collects this snapshot's ids, both to skip repeats and to find entries to remove
  // afterwards.
  std::set<std::string> present;
  Gtk::Widget* previous = nullptr;
  for (const auto& paper : state.papers) {
    if (!present.insert(paper.id).second) continue;  // a repeated id shows once
    auto found = entries_.find(paper.id);
    if (found == entries_.end()) found = entries_.emplace(paper.id, makeEntry(paper)).first;
    auto& entry = found->second;
    const bool first = previous == nullptr;
    entry.separator->set_visible(!first);
    if (!first) {
      strip_.reorder_child_after(*entry.separator, *previous);
      previous = entry.separator.get();
    } else {
      strip_.reorder_child_after(*entry.separator, *entry.fade);  // out of the way, hidden
    }
    // For papers A then B, A's fade goes to the start, B's separator follows A's fade and B's fade
    // follows that separator, giving A | B.
    if (previous == nullptr) {
      strip_.reorder_child_at_start(*entry.fade);
    } else {
      strip_.reorder_child_after(*entry.fade, *previous);
    }
    previous = entry.fade.get();
    entry.tab->update(paper, paper.id == state.active, isClosable(paper, state.papers.size()));
    entry.fade->setShown(true);
  }
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (present.contains(it->first)) {
      ++it;
      continue;
    }
    // Entries of closed papers are moved out of the map to fade; the erase then drops only the
    // emptied entry.
    leave(std::move(it->second));
    it = entries_.erase(it);
  }
  newPaper_.set_visible(state.canAddPaper);
  // Only a change of active id scrolls, so a snapshot that only renames tabs leaves the scroll
  // position alone.
  if (state.active != active_) {
    active_ = state.active;
    revealActive();
  }
}

void PaperTabs::revealActive() {
  // Deferred to idle so the strip has been laid out; track_object drops the call if the tabs are
  // destroyed first.
  Glib::signal_idle().connect_once(sigc::track_object(
      [this] {
        const auto found = entries_.find(active_);
        if (found == entries_.end()) return;
        graphene_rect_t bounds;
        // Bounds are taken in the strip's coordinates, the scroller child's own, which the
        // horizontal adjustment uses; if they cannot be computed, nothing scrolls.
        if (!gtk_widget_compute_bounds(GTK_WIDGET(found->second.fade->gobj()),
                                       GTK_WIDGET(strip_.gobj()), &bounds)) {
          return;
        }
        auto adjustment = scroller_.get_hadjustment();
        const double start = bounds.origin.x, end = start + bounds.size.width;
        const double shown = adjustment->get_page_size();
        // Scrolls the least needed: with a 300-pixel page at value 0 and a tab spanning 350 to
        // 470, the value becomes 470 - 300 = 170.
        if (start < adjustment->get_value()) {
          adjustment->set_value(start);
        } else if (end > adjustment->get_value() + shown) {
          adjustment->set_value(end - shown);
        }
      },
      *this));
}

void PaperTabs::leave(Entry entry) {
  strip_.remove(*entry.separator);
  entry.separator.reset();
  FadeBin* fade = entry.fade.get();
  leaving_.push_back(std::move(entry));
  // Waits for the FadeBin to become invisible, which ends its fade-out.
  fade->property_visible().signal_changed().connect([this, fade] {
    if (fade->get_visible()) return;
    // Once faded out, the tab goes; the erase runs after this handler.
    Glib::signal_idle().connect_once(sigc::track_object(
        [this, fade] {
          std::erase_if(leaving_, [&](Entry& e) {
            if (e.fade.get() != fade) return false;
            strip_.remove(*e.fade);
            return true;
          });
        },
        *this));
  });
  // Started only after the handler is connected, so a fade that hides at once is still caught.
  fade->setShown(false);
}

PaperTab* PaperTabs::tab(const std::string& id) const {
  const auto found = entries_.find(id);
  return found == entries_.end() ? nullptr : found->second.tab.get();
}

}  // namespace vellora
