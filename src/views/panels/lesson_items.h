#pragma once
// The lessons panel's list as the list view sees it: group labels and lesson
// rows in one sequence of items. A new sequence is merged into the old one
// place by place: each item takes the entry now at its place (its row, if it
// has one on screen, redraws what changed), and only the end of the list
// grows or shrinks. The list view builds and drops rows as the list grows
// and shrinks, which costs far more than redrawing a row, so a thousand
// lessons are never rebuilt for one change, and typing into the search
// keeps the rows already on screen.

#include <giomm/liststore.h>
#include <glibmm/object.h>

#include <optional>
#include <string>
#include <vector>

namespace vellora {

struct LessonEntry {
  std::string key;  // "group:Today", "lesson:ID"
  // A group label, or else a lesson.
  std::optional<std::string> group;
  std::string id, title;
  double updatedAt = 0;
  std::optional<std::string> course;
  bool holder = false;      // open in a paper
  bool holderLive = false;  // that paper is live
  bool current = false;     // in the front paper
  bool newPaperAllowed = false;
  bool operator==(const LessonEntry&) const = default;
};

class LessonItem : public Glib::Object {
 public:
  static Glib::RefPtr<LessonItem> create(LessonEntry entry);
  [[nodiscard]] const LessonEntry& entry() const { return entry_; }
  void update(LessonEntry entry);
  // After the entry changed; rows bound to the item listen.
  sigc::signal<void()>& changed() { return changed_; }

 protected:
  explicit LessonItem(LessonEntry entry);

 private:
  LessonEntry entry_;
  sigc::signal<void()> changed_;
};

// The list the list view shows, with the same items kept beside it so that
// merging never has to ask the list for them one by one.
class LessonItems {
 public:
  LessonItems();
  [[nodiscard]] const Glib::RefPtr<Gio::ListStore<LessonItem>>& store() const { return store_; }
  [[nodiscard]] std::size_t size() const { return items_.size(); }
  [[nodiscard]] const LessonEntry& at(std::size_t i) const { return items_[i]->entry(); }

  // Makes the list hold `entries`, touching as little as it can.
  void merge(const std::vector<LessonEntry>& entries);

 private:
  Glib::RefPtr<Gio::ListStore<LessonItem>> store_;
  std::vector<Glib::RefPtr<LessonItem>> items_;
};

}  // namespace vellora
