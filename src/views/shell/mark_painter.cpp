/*
 * Paints the brand mark with plain cairo calls. paintMark picks the mark drawn for the requested
 * size, scales its design grid down to that size and sets one stroke and fill style. It then fills
 * and strokes the optional halo and each layer in turn. Tracer turns each path segment variant
 * into the matching cairo path call.
 */
#include "views/shell/mark_painter.h"

#include <optional>
#include <variant>

#include "presentation/brand_mark.h"

namespace vellora {
namespace {

// Mark coordinates lie in a square of this many units; at size 32 the scale is 32 / 1024 =
// 0.03125.
constexpr double designGrid = 1024;

struct Tracer {
  cairo_t* cr;
  void operator()(const brand::MoveTo& s) const { cairo_move_to(cr, s.to.x, s.to.y); }
  void operator()(const brand::LineTo& s) const { cairo_line_to(cr, s.to.x, s.to.y); }
  void operator()(const brand::CurveTo& s) const {
    cairo_curve_to(cr, s.control1.x, s.control1.y, s.control2.x, s.control2.y, s.to.x, s.to.y);
  }
  void operator()(const brand::Close&) const { cairo_close_path(cr); }
};

void trace(cairo_t* cr, const brand::Path& path) {
  cairo_new_path(cr);
  for (const auto& segment : path) std::visit(Tracer{cr}, segment);
}

void setSource(cairo_t* cr, const Rgba& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

void fillAndStroke(cairo_t* cr, const brand::Path& path, const std::optional<Rgba>& fill,
                   const std::optional<Rgba>& stroke, double width) {
  trace(cr, path);
  if (fill) {
    setSource(cr, *fill);
    // The preserve calls keep the path so the stroke can follow the fill; the path is cleared only
    // at the end.
    cairo_fill_preserve(cr);
  }
  if (stroke) {
    setSource(cr, *stroke);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
  }
  cairo_new_path(cr);
}

}  // namespace

void paintMark(cairo_t* cr, double size, bool halo) {
  const brand::Mark& mark = brand::markForSize(size);
  // Save and restore bracket every state change below, the scale included, so the caller's cairo
  // state comes back unchanged.
  cairo_save(cr);
  cairo_scale(cr, size / designGrid, size / designGrid);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Round joins for the halo too: its rim then keeps one width around the
  // pencil's sharp tip instead of running out into a spike.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_miter_limit(cr, 10);
  cairo_set_dash(cr, nullptr, 0, 0);
  if (halo) fillAndStroke(cr, mark.halo, mark.haloFill, mark.haloStroke, mark.haloWidth);
  for (const brand::Layer& layer : mark.layers)
    fillAndStroke(cr, layer.path, layer.fill, layer.stroke, layer.width);
  cairo_restore(cr);
}

}  // namespace vellora
