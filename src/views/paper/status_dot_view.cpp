/*
 * Draws the corner status dot from a StatusDot look, worked out from the desk camera's status,
 * page and hint together with the frame time. Every observed value only queues a redraw. A
 * lookPulse also starts a pulse in dot_ and starts the frame ticker, which runs until dot_ reports
 * that nothing is animating or the widget is unmapped. paintDot does the drawing in cairo: a pause
 * sign alone, or else a ring followed by either a tick or a coloured dot.
 */
#include "views/paper/status_dot_view.h"

#include <gtk/gtk.h>
#include <gtkmm/snapshot.h>

#include <numbers>

#include "presentation/paper/paper_colors.h"
#include "presentation/paper/paper_metrics.h"
#include "views/paper/frame_time.h"

namespace vellora {
namespace {

// The opacity scales the colour's own alpha.
void setColor(cairo_t* cr, const Rgba& c, double opacity = 1) {
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * opacity);
}

void paintDot(cairo_t* cr, double cx, double cy, const StatusDot::Look& look, const Rgba& danger) {
  constexpr double turn = 2 * std::numbers::pi;
  // The pause sign is two rounded bars, each 2.4 wide and 8 tall, spanning cx−3.5 to cx−1.1 and
  // cx+1.1 to cx+3.5. That leaves a gap of 2.2 centred on cx, and both bars are filled in one go.
  if (look.mark == StatusDot::Mark::pause) {
    setColor(cr, {1, 1, 1, 1}, paper::pauseOpacity);
    for (const double left : {cx - 3.5, cx + 1.1}) {
      const double top = cy - 4, w = 2.4, h = 8, r = 1;
      cairo_new_sub_path(cr);
      // Each bar is traced clockwise from its top-right corner, with a quarter arc of radius 1 at
      // each corner.
      cairo_arc(cr, left + w - r, top + r, r, -turn / 4, 0);
      cairo_arc(cr, left + w - r, top + h - r, r, 0, turn / 4);
      cairo_arc(cr, left + r, top + h - r, r, turn / 4, turn / 2);
      cairo_arc(cr, left + r, top + r, r, turn / 2, 3 * turn / 4);
      cairo_close_path(cr);
    }
    cairo_fill(cr);
    return;
  }
  // The ring is drawn first, so the tick or the dot lies over it.
  if (look.ringRadius) {
    cairo_arc(cr, cx, cy, *look.ringRadius, 0, turn);
    setColor(cr, paperColor::orange, look.ringOpacity);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
  }
  // While a tick shows, it takes the place of the coloured dot; the return skips the dot.
  if (look.tickOpacity) {
    cairo_move_to(cr, cx - 4, cy);
    cairo_line_to(cr, cx - 1, cy + 3);
    cairo_line_to(cr, cx + 4.5, cy - 3.5);
    setColor(cr, paperColor::green, *look.tickOpacity);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return;
  }
  Rgba color;
  switch (look.mark) {
    case StatusDot::Mark::danger:
      color = danger;
      break;
    case StatusDot::Mark::hint:
      color = paperColor::amber;
      break;
    case StatusDot::Mark::unseen:
      color = paperColor::orange;
      break;
    // Any other mark draws no dot.
    default:
      return;
  }
  cairo_arc(cr, cx, cy, paper::dotDiameter / 2, 0, turn);
  setColor(cr, color);
  cairo_fill_preserve(cr);
  // A thin outline in 35 % black.
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
}

}  // namespace

StatusDotView::StatusDotView(std::shared_ptr<DeskCamera> camera, const ChromeTheme& theme)
    : Glib::ObjectBase("VelloraStatusDot"), camera_(std::move(camera)), theme_(theme) {
  // The widget takes no clicks, so they fall through to what lies beneath.
  set_can_target(false);
  auto redraw = [this](const auto&) { queue_draw(); };
  watches_.push_back(camera_->status.observe(redraw));
  watches_.push_back(camera_->page.observe(redraw));
  watches_.push_back(camera_->hint.observe(redraw));
  watches_.push_back(theme_.changed().connect([this] { queue_draw(); }));
  // The pulse is timed from the current frame, then drawing and ticking begin.
  watches_.push_back(camera_->lookPulse.observe([this](const std::int64_t&) {
    dot_.pulse(frameTime(*this));
    queue_draw();
    ticker_.start();
  }));
}

StatusDotView::~StatusDotView() = default;

// The same fixed size in both directions, with no baseline.
void StatusDotView::measure_vfunc(Gtk::Orientation, int, int& minimum, int& natural,
                                  int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = paper::dotCanvas;
  minimumBaseline = naturalBaseline = -1;
}

// The ticker stops while the widget is off screen.
void StatusDotView::on_unmap() {
  ticker_.stop();
  Gtk::Widget::on_unmap();
}

// Returning true keeps the ticker running; it stops once dot_ has nothing left to animate.
bool StatusDotView::ticked() {
  // What has played out goes, after the frame that drew its end.
  dot_.expire(frameTime(*this));
  queue_draw();
  return dot_.animating();
}

void StatusDotView::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double width = get_width(), height = get_height();
  const auto look =
      dot_.look(frameTime(*this), *camera_->status, *camera_->page, camera_->hint->has_value());
  // When there is nothing to draw, no cairo node is added at all.
  if (look.mark == StatusDot::Mark::none && !look.ringRadius && !look.tickOpacity) return;
  // The ring reaches beyond the canvas; the drawing may too.
  const float reach = 14;
  // The bounds grow by 14 on every side of the 22 × 22 canvas, so a wide ring is not clipped.
  graphene_rect_t bounds{
      {-reach, -reach},
      {static_cast<float>(width) + 2 * reach, static_cast<float>(height) + 2 * reach}};
  // The context must be destroyed to finish the cairo node.
  cairo_t* cr = gtk_snapshot_append_cairo(snapshot->gobj(), &bounds);
  paintDot(cr, width / 2, height / 2, look, theme_.palette().danger);
  cairo_destroy(cr);
}

}  // namespace vellora
