/*
 * Holds lesson entries as reference-counted list items and keeps them in a vector beside a Gio
 * list store. merge updates the items in place and splices only the tail, and an item emits
 * changed only when its entry really differs.
 */
#include "views/panels/lesson_items.h"

#include <algorithm>

namespace vellora {

LessonItem::LessonItem(LessonEntry entry)
    : Glib::ObjectBase(typeid(LessonItem)), entry_(std::move(entry)) {}

Glib::RefPtr<LessonItem> LessonItem::create(LessonEntry entry) {
  return Glib::make_refptr_for_instance(new LessonItem(std::move(entry)));
}

void LessonItem::update(LessonEntry entry) {
  if (entry == entry_) return;
  entry_ = std::move(entry);
  changed_.emit();
}

LessonItems::LessonItems() : store_(Gio::ListStore<LessonItem>::create()) {}

void LessonItems::merge(const std::vector<LessonEntry>& entries) {
  const std::size_t kept = std::min(items_.size(), entries.size());
  for (std::size_t i = 0; i < kept; ++i) items_[i]->update(entries[i]);
  // For example, 5 items and 3 entries give kept 3 and removed 2, with nothing added. 5 items and
  // 7 entries give kept 5, removed 0 and 2 added.
  if (entries.size() == items_.size()) return;
  const auto removed = static_cast<guint>(items_.size() - kept);
  std::vector<Glib::RefPtr<LessonItem>> added;
  for (std::size_t i = kept; i < entries.size(); ++i)
    added.push_back(LessonItem::create(entries[i]));
  // The vector changes before the splice, so handlers of the store's change already find size()
  // and at() matching.
  items_.resize(kept);
  items_.insert(items_.end(), added.begin(), added.end());
  store_->splice(static_cast<guint>(kept), removed, added);
}

}  // namespace vellora
