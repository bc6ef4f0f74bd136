#include "views/motion/sliding_slot.h"

#include <algorithm>

namespace vellora {

SlidingSlot::SlidingSlot(Pin pin) : Glib::ObjectBase("VelloraSlidingSlot"), pin_(pin) {
  set_overflow(Gtk::Overflow::HIDDEN);
}

SlidingSlot::~SlidingSlot() {
  if (child_ != nullptr) child_->unparent();
}

void SlidingSlot::setChild(Gtk::Widget& child) {
  if (child_ != nullptr) child_->unparent();
  child_ = &child;
  child.set_parent(*this);
  child.set_visible(width_ > 0);
}

void SlidingSlot::setWidth(int width) {
  width = std::max(0, width);
  if (width == width_) return;
  width_ = width;
  // Shut, the child is gone from the keyboard's reach and from assistive
  // technologies, not merely clipped away.
  if (child_ != nullptr) child_->set_visible(width > 0);
  queue_resize();
}

Gtk::SizeRequestMode SlidingSlot::get_request_mode_vfunc() const {
  return Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void SlidingSlot::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum,
                                int& natural, int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = width_;
    return;
  }
  minimum = natural = 0;
  if (child_ != nullptr && child_->get_visible()) {
    int ignored = 0;
    child_->measure(orientation, forSize, minimum, natural, ignored, ignored);
  }
}

void SlidingSlot::size_allocate_vfunc(int width, int height, int baseline) {
  if (child_ == nullptr || !child_->get_visible()) return;
  int minimum = 0, natural = 0, ignored = 0;
  child_->measure(Gtk::Orientation::HORIZONTAL, height, minimum, natural, ignored, ignored);
  const int childWidth = std::max({width, minimum, natural});
  // The child's left edge sits on the slot's left or right edge, whichever is
  // the pinned one in this text direction.
  const bool rtl = get_direction() == Gtk::TextDirection::RTL;
  const bool onTheRight = (pin_ == Pin::trailing) != rtl;
  child_->size_allocate(Gtk::Allocation(onTheRight ? width - childWidth : 0, 0, childWidth, height),
                        baseline);
}

}  // namespace vellora
