/*
 * Paints the page frame in stages on one cairo context. First come a black veil and a dashed guide
 * page that fade as the outline's visibility v rises. Then the desk around the outline is dimmed
 * with an even-odd fill, the sweep band is clipped to the outline, and round corner marks are
 * drawn in the accent colour. The sweep's phase comes from its start time and now. Without an
 * outline the band runs over the whole canvas. Both entry points save and restore the cairo state.
 */
#include "views/paper/page_frame_painter.h"

#include <algorithm>
#include <numbers>

#include "presentation/paper/page_frame_geometry.h"

namespace vellora {
namespace {

using namespace pageFrame;

void setColor(cairo_t* cr, const Rgba& c, double opacity) {
  // The colour's own alpha is multiplied by the opacity, so fades also work for translucent
  // colours.
  cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha * opacity);
}

void roundedBox(cairo_t* cr, const Box& b, double r) {
  constexpr double quarter = std::numbers::pi / 2;
  cairo_new_sub_path(cr);
  // Cairo joins the end of each arc to the start of the next with a straight line, and those lines
  // are the box's edges.
  cairo_arc(cr, b.x + b.width - r, b.y + r, r, -quarter, 0);
  cairo_arc(cr, b.x + b.width - r, b.y + b.height - r, r, 0, quarter);
  cairo_arc(cr, b.x + r, b.y + b.height - r, r, quarter, 2 * quarter);
  cairo_arc(cr, b.x + r, b.y + r, r, 2 * quarter, 3 * quarter);
  cairo_close_path(cr);
}

void outline(cairo_t* cr, const std::array<CanvasPoint, 4>& p) {
  cairo_move_to(cr, p[0].x, p[0].y);
  for (std::size_t i = 1; i < 4; ++i) cairo_line_to(cr, p[i].x, p[i].y);
  cairo_close_path(cr);
}

void band(cairo_t* cr, double width, double y, const Rgba& accent) {
  const SweepRows rows = sweepRows(y);
  setColor(cr, accent, sweepBandOpacity);
  // The translucent band is filled first and the solid line over it, so the line is not tinted by
  // the band.
  cairo_rectangle(cr, 0, rows.bandTop, width, rows.bandBottom - rows.bandTop);
  cairo_fill(cr);
  setColor(cr, accent, 1);
  cairo_rectangle(cr, 0, rows.lineTop, width, rows.lineBottom - rows.lineTop);
  cairo_fill(cr);
}

}  // namespace

void paintSweep(cairo_t* cr, double width, double height, double phase, const Rgba& accent) {
  cairo_save(cr);
  band(cr, width, height * phase, accent);
  cairo_restore(cr);
}

void paintPageFrame(cairo_t* cr, double width, double height, const PageFrameDrawing& frame) {
  cairo_save(cr);
  // With no outline, v is 0, so the veil and the guide show at full strength.
  const double v = frame.drawn ? frame.drawn->visible : 0;
  const bool sweeping = frame.looking && frame.sweeps && frame.sweepStart;
  const double phase = sweeping ? sweepPhase(*frame.sweepStart, frame.now) : 0;

  if (v < 1) {
    // For example, v = 0.25 draws the veil at 0.75 × veilOpacity, and the guide fades by the same
    // amount.
    setColor(cr, {0, 0, 0, 1}, (1 - v) * veilOpacity);
    cairo_paint(cr);
    roundedBox(cr, guidePage(width, height), guideRadius);
    setColor(cr, {1, 1, 1, 1}, (1 - v) * guideOpacity);
    cairo_set_line_width(cr, guideLine);
    const double dashes[] = {guideDash, guideGap};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, 10);
    cairo_stroke(cr);
    // The dash is cleared so the corner marks further on are drawn solid.
    cairo_set_dash(cr, nullptr, 0, 0);
  }

  if (frame.drawn) {
    const auto p = toCanvas(frame.drawn->corners, width, height);
    // The desk around the page: the canvas and the outline, even-odd.
    cairo_rectangle(cr, 0, 0, width, height);
    outline(cr, p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setColor(cr, {0, 0, 0, 1}, v * dimOpacity);
    cairo_fill(cr);
    // The winding rule is restored for the fills and strokes that follow.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    if (sweeping) {
      // The band runs from the outline's smallest y to its largest: with corners spanning y 100 to
      // 300, a phase of 0.5 puts it at 200.
      const auto [low, high] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
      cairo_save(cr);
      outline(cr, p);
      cairo_clip(cr);
      band(cr, width, low + (high - low) * phase, frame.accent);
      cairo_restore(cr);
    }

    for (const auto& mark : cornerMarks(p)) {
      cairo_move_to(cr, mark.from.x, mark.from.y);
      cairo_line_to(cr, mark.to.x, mark.to.y);
    }
    // The marks use v as their opacity, so they grow in and fade out with the outline.
    setColor(cr, frame.accent, v);
    cairo_set_line_width(cr, markLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else if (sweeping) {
    band(cr, width, height * phase, frame.accent);
  }
  cairo_restore(cr);
}

}  // namespace vellora
