/*
 * Draws one texture over the whole widget, placed by its fit. setTexture queues a redraw only when
 * the reference changes. Measuring asks for no size, so the parent alone sets the area. Each
 * snapshot works out the texture's rectangle from the widget's size and the texture's size.
 */
#include "views/paper/texture_view.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>

namespace vellora {

TextureView::TextureView(Fit fit) : Glib::ObjectBase("VelloraTextureView"), fit_(fit) {
  set_can_target(false);
}

void TextureView::setTexture(Glib::RefPtr<Gdk::Texture> texture) {
  // Setting the same texture again does not redraw.
  if (texture == texture_) return;
  texture_ = std::move(texture);
  queue_draw();
}

void TextureView::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                                int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
}

void TextureView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const auto width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
  if (!texture_ || width <= 0 || height <= 0) return;
  graphene_rect_t area{{0, 0}, {width, height}};
  const float tw = static_cast<float>(texture_->get_width());
  const float th = static_cast<float>(texture_->get_height());
  // The relative gap between the two aspect ratios. For example, a 640 × 480 texture (aspect
  // 1.333) in a 400 × 320 widget (aspect 1.25) gives 1.333 / 1.25 − 1 ≈ 0.067. That is above 0.04,
  // so snug falls back to inside.
  const double mismatch = std::abs((tw / th) / (width / height) - 1);
  if (fit_ == Fit::snug && mismatch <= snugTolerance) {
    // The larger scale covers the widget completely; the clip cuts off whatever overflows.
    const float scale = std::max(width / tw, height / th);
    area.size = {tw * scale, th * scale};
    area.origin = {(width - area.size.width) / 2, (height - area.size.height) / 2};
    graphene_rect_t all{{0, 0}, {width, height}};
    gtk_snapshot_push_clip(snapshot->gobj(), &all);
    gtk_snapshot_append_texture(snapshot->gobj(), texture_->gobj(), &area);
    gtk_snapshot_pop(snapshot->gobj());
    return;
  }
  // This branch covers inside, and snug when the shapes differ too much. Stretch keeps the area as
  // the whole widget.
  if (fit_ != Fit::stretch) {
    const float scale = std::min(width / tw, height / th);
    area.size = {tw * scale, th * scale};
    area.origin = {(width - area.size.width) / 2, (height - area.size.height) / 2};
    // The black fill is laid down only when bars would actually show.
    if (area.size.width < width || area.size.height < height) {
      const GdkRGBA black{0, 0, 0, 1};
      graphene_rect_t all{{0, 0}, {width, height}};
      gtk_snapshot_append_color(snapshot->gobj(), &black, &all);
    }
  }
  gtk_snapshot_append_texture(snapshot->gobj(), texture_->gobj(), &area);
}

}  // namespace vellora
