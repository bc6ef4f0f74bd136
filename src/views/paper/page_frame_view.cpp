/*
 * Keeps the latest quad and look flags. To draw, it steps QuadMotion towards the target at the
 * frame time and hands the result to paintPageFrame on a cairo node; the target is the quad only
 * while it is found. A FrameTicker redraws every display frame while looking or while the motion
 * is unsettled, and stops itself once the outline settles. show and on_map wake it.
 */
#include "views/paper/page_frame_view.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include "views/paper/frame_time.h"
#include "views/paper/page_frame_painter.h"

namespace vellora {

PageFrameView::PageFrameView(Rgba accent) : Glib::ObjectBase("VelloraPageFrame"), accent_(accent) {
  set_can_target(false);
}

PageFrameView::~PageFrameView() = default;

void PageFrameView::show(const std::optional<PageQuad>& quad, bool found, bool looking,
                         bool sweeps) {
  const bool lookingChanged = looking != looking_;
  const bool lookChanged = lookingChanged || found != found_ || sweeps != sweeps_;
  if (quad == quad_ && !lookChanged) return;
  quad_ = quad;
  found_ = found;
  looking_ = looking;
  sweeps_ = sweeps;
  if (lookingChanged) {
    // The sweep restarts from the current frame time each time looking turns on, and is cleared
    // when it turns off.
    sweepStart_ = looking ? std::optional(frameTime(*this)) : std::nullopt;
  }
  // A jitter of the tracked outline changes nothing on screen.
  if (!lookChanged && !looking && motion_.settled(target())) return;
  wake();
}

std::optional<PageQuad> PageFrameView::target() const { return found_ ? quad_ : std::nullopt; }

void PageFrameView::on_map() {
  Gtk::Widget::on_map();
  // Shown anew: the outline grows in again.
  motion_ = QuadMotion();
  // The sweep also restarts on map, so it does not jump ahead by the time the view was off screen.
  sweepStart_ = looking_ ? std::optional(frameTime(*this)) : std::nullopt;
  wake();
}

void PageFrameView::on_unmap() {
  // Stopping here keeps the tick callback off an unmapped widget; on_map wakes it again.
  ticker_.stop();
  Gtk::Widget::on_unmap();
}

void PageFrameView::wake() {
  queue_draw();
  ticker_.start();
}

bool PageFrameView::ticked() {
  // The last frame drew the settled outline; nothing moves until told.
  if (!looking_ && motion_.settled(target())) return false;
  queue_draw();
  return true;
}

void PageFrameView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double width = get_width(), height = get_height();
  // A view with no size draws nothing and does not step the motion.
  if (width <= 0 || height <= 0) return;
  const MonoTime now = frameTime(*this);
  // The motion is stepped inside the snapshot, so it advances only when a frame is actually drawn.
  PageFrameDrawing drawing{
      motion_.step(target(), now), looking_, sweeps_, sweepStart_, now, accent_};
  graphene_rect_t bounds{{0, 0}, {static_cast<float>(width), static_cast<float>(height)}};
  cairo_t* cr = gtk_snapshot_append_cairo(snapshot->gobj(), &bounds);
  paintPageFrame(cr, width, height, drawing);
  cairo_destroy(cr);
}

}  // namespace vellora
