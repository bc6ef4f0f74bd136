/*
 * Wraps one child whose opacity, and optionally its scale and vertical offset, follow an
 * AnimatedValue progress from 0 (hidden) to 1 (shown). setShown makes the bin visible at once and
 * moves the progress, and each progress step queues a redraw. The bin turns invisible only when
 * the progress reaches 0 while it is still hidden, so a child that is fading out keeps its size
 * until the end. Measuring and allocation pass straight through to the child, and the snapshot
 * wraps the child in the transforms.
 */
#include "views/motion/fade_bin.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

namespace vellora {

FadeBin::FadeBin() : FadeBin(Look{}) {}

FadeBin::FadeBin(Look look)
    : Glib::ObjectBase("VelloraFadeBin"),
      look_(look),
      progress_(*this, 0, [this](double progress) { progressed(progress); }) {
  // Starts hidden and untargetable, to match shown_ false and progress 0.
  set_visible(false);
  set_can_target(false);
}

FadeBin::~FadeBin() {
  if (child_ != nullptr) child_->unparent();
}

void FadeBin::setChild(Gtk::Widget& child) {
  if (child_ != nullptr) child_->unparent();
  child_ = &child;
  child.set_parent(*this);
}

void FadeBin::setShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  set_can_target(shown);
  if (shown) set_visible(true);
  progress_.moveTo(shown ? 1 : 0);
}

void FadeBin::progressed(double progress) {
  // A fade-in can still report 0 on its first tick; checking shown_ keeps that tick from hiding a
  // bin that was just shown.
  if (progress <= 0 && !shown_) set_visible(false);
  queue_draw();
}

Gtk::SizeRequestMode FadeBin::get_request_mode_vfunc() const {
  return child_ != nullptr ? child_->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void FadeBin::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                            int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  if (child_ != nullptr && child_->get_visible()) {
    child_->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
  }
}

void FadeBin::size_allocate_vfunc(int width, int height, int baseline) {
  if (child_ != nullptr && child_->get_visible()) {
    child_->size_allocate(Gtk::Allocation(0, 0, width, height), baseline);
  }
}

void FadeBin::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  if (child_ == nullptr) return;
  const double progress = progress_.value();
  if (progress <= 0) return;
  auto* s = snapshot->gobj();
  gtk_snapshot_save(s);
  const bool scaling = look_.fromScale != 1 && (shown_ || look_.scaleWhenHiding);
  if (scaling) {
    // Linear from fromScale to 1: for example fromScale 0.9 at progress 0.5 gives 0.9 + 0.1 × 0.5
    // = 0.95.
    const float scale = static_cast<float>(look_.fromScale + (1 - look_.fromScale) * progress);
    const bool leading = look_.anchor == Anchor::leading;
    const bool rtl = get_direction() == Gtk::TextDirection::RTL;
    // The leading anchor is x 0 in left-to-right text and the right edge in right-to-left text.
    // Otherwise the child scales about the horizontal centre.
    const float x = leading ? (rtl ? static_cast<float>(get_width()) : 0.f) : get_width() / 2.f;
    const float y = get_height() / 2.f;
    graphene_point_t to{x, y};
    gtk_snapshot_translate(s, &to);
    gtk_snapshot_scale(s, scale, scale);
    graphene_point_t back{-x, -y};
    gtk_snapshot_translate(s, &back);
  }
  if (look_.fromOffsetY != 0) {
    // The offset shrinks to 0 as the child appears: fromOffsetY 12 at progress 0.25 draws the
    // child 9 px lower.
    graphene_point_t down{0, static_cast<float>(look_.fromOffsetY * (1 - progress))};
    gtk_snapshot_translate(s, &down);
  }
  // A fully shown child is drawn without an opacity node.
  if (progress < 1) gtk_snapshot_push_opacity(s, progress);
  snapshot_child(*child_, snapshot);
  if (progress < 1) gtk_snapshot_pop(s);
  gtk_snapshot_restore(s);
}

}  // namespace vellora
