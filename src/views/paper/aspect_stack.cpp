/*
 * Lays every added layer over one rectangle whose width ÷ height follows an animated aspect,
 * starting at 4:3. The widget asks for its height for a width, capped by an optional most height.
 * Allocation and drawing both take the rectangle from picture(), so the layers, the black fill and
 * the rounded clip line up. Layers are parented here but not owned.
 */
#include "views/paper/aspect_stack.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

namespace vellora {

AspectStack::AspectStack()
    : Glib::ObjectBase("VelloraAspectStack"),
      aspect_(*this, 4.0 / 3, [this](double) { queue_resize(); }) {
  set_overflow(Gtk::Overflow::HIDDEN);
}

AspectStack::~AspectStack() {
  // The stack does not own its layers, so it only unparents them before it goes.
  for (auto* layer : layers_) layer->unparent();
}

void AspectStack::add(Gtk::Widget& layer) {
  layers_.push_back(&layer);
  layer.set_parent(*this);
}

void AspectStack::setAspect(double aspect) {
  // Zero, negative, NaN (which fails aspect > 0) and infinite aspects are ignored, and the last
  // good aspect stays.
  if (!(aspect > 0) || !std::isfinite(aspect)) return;
  // A tracked outline's jitter moves the aspect by a hair: not worth a layout.
  if (std::abs(aspect / aspect_.target() - 1) < aspectTolerance) return;
  aspect_.moveTo(aspect);
}

void AspectStack::setMostHeight(std::optional<int> height) {
  mostHeight_ = height;
  queue_resize();
}

void AspectStack::setRadius(double radius) {
  if (radius == radius_) return;
  radius_ = radius;
  queue_draw();
}

int AspectStack::heightFor(int width) const {
  // For example, width 400 at 4/3 gives 300; with a most height of 250 the result is 250, and
  // picture() then narrows the rectangle to about 333 wide.
  const double height = width / aspect_.value();
  const int h = static_cast<int>(std::lround(height));
  return mostHeight_ ? std::min(h, *mostHeight_) : h;
}

Gtk::SizeRequestMode AspectStack::get_request_mode_vfunc() const {
  return Gtk::SizeRequestMode::HEIGHT_FOR_WIDTH;
}

void AspectStack::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum,
                                int& natural, int& minimumBaseline, int& naturalBaseline) const {
  minimumBaseline = naturalBaseline = -1;
  if (orientation == Gtk::Orientation::HORIZONTAL) {
    minimum = natural = 0;
    return;
  }
  // The height grows with the width, which GTK does not expect of a minimum:
  // the picture asks for its height only as its natural size.
  minimum = 0;
  natural = forSize < 0 ? 0 : heightFor(forSize);
}

graphene_rect_t AspectStack::picture() const {
  const float width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
  // Held by the height: narrower, centred.
  const float w = std::min(width, static_cast<float>(height * aspect_.value()));
  return {{(width - w) / 2, 0}, {w, height}};
}

void AspectStack::size_allocate_vfunc(int, int, int) {
  const auto rect = picture();
  // The rectangle is rounded to whole pixels, and each layer gets the same allocation with no
  // baseline.
  const Gtk::Allocation inside(static_cast<int>(std::lround(rect.origin.x)), 0,
                               static_cast<int>(std::lround(rect.size.width)),
                               static_cast<int>(std::lround(rect.size.height)));
  for (auto* layer : layers_) {
    if (layer->get_visible()) layer->size_allocate(inside, -1);
  }
}

// The rounded clip is pushed before the black fill and the layers and popped after them, so all of
// them are cut to the corners.
void AspectStack::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const auto rect = picture();
  GskRoundedRect clip;
  gsk_rounded_rect_init_from_rect(&clip, &rect, static_cast<float>(radius_));
  auto* s = snapshot->gobj();
  gtk_snapshot_push_rounded_clip(s, &clip);
  const GdkRGBA black{0, 0, 0, 1};
  gtk_snapshot_append_color(s, &black, &rect);
  for (auto* layer : layers_) snapshot_child(*layer, snapshot);
  gtk_snapshot_pop(s);
}

}  // namespace vellora
