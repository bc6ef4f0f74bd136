/*
 * Plays a sweep across the widget for as long as it is mapped. Mapping records the start time and
 * starts a ticker whose callback only queues a redraw and returns true. Each snapshot gets the
 * sweep's position from pageFrame::sweepPhase, using the start time and the current frame time,
 * and paints it with paintSweep in the accent colour.
 */
#include "views/paper/sweep_view.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include "presentation/paper/page_frame_geometry.h"
#include "views/paper/frame_time.h"
#include "views/paper/page_frame_painter.h"

namespace vellora {

SweepView::SweepView(Rgba accent) : Glib::ObjectBase("VelloraSweep"), accent_(accent) {
  set_can_target(false);
}

SweepView::~SweepView() = default;

void SweepView::on_map() {
  Gtk::Widget::on_map();
  // The start time is taken again on every map, so a sweep shown again starts from the top.
  start_ = frameTime(*this);
  ticker_.start();
}

void SweepView::on_unmap() {
  ticker_.stop();
  Gtk::Widget::on_unmap();
}

void SweepView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double width = get_width(), height = get_height();
  // A widget with no size draws nothing.
  if (width <= 0 || height <= 0) return;
  graphene_rect_t bounds{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  cairo_t* cr = gtk_snapshot_append_cairo(snapshot->gobj(), &bounds);
  paintSweep(cr, width, height, pageFrame::sweepPhase(start_, frameTime(*this)), accent_);
  cairo_destroy(cr);
}

}  // namespace vellora
