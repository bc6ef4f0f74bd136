/*
 * Pure geometry for the page frame. It maps the tracked outline to canvas pixels, sizes the guide
 * page, derives corner strokes and sweep rows, and keeps no state.
 */
#include "presentation/paper/page_frame_geometry.h"

#include <algorithm>
#include <cmath>

namespace vellora::pageFrame {

std::array<CanvasPoint, 4> toCanvas(const PageQuad& quad, double width, double height) {
  // Quad coordinates are fractions of the canvas with y growing upward, so y is flipped.
  auto at = [&](Point p) { return CanvasPoint{width * p.x, height * (1 - p.y)}; };
  return {at(quad.topLeft), at(quad.topRight), at(quad.bottomRight), at(quad.bottomLeft)};
}

Box guidePage(double width, double height) {
  const double h = guideHeight * height;
  // On a 400 × 300 canvas, h = 216 and w = min(166.32, 200) = 166.32, giving a box at (116.84,
  // 42).
  const double w = std::min(guideAspect * h, guideMostWidth * width);
  return {(width - w) / 2, (height - h) / 2, w, h};
}

std::vector<Stroke> cornerMarks(const std::array<CanvasPoint, 4>& corners) {
  std::vector<Stroke> strokes;
  for (std::size_t i = 0; i < 4; ++i) {
    const CanvasPoint c = corners[i];
    for (const CanvasPoint other : {corners[(i + 1) % 4], corners[(i + 3) % 4]}) {
      const double dx = other.x - c.x, dy = other.y - c.y;
      const double edge = std::hypot(dx, dy);
      // A negated test, so NaN edges are skipped as well.
      if (!(edge > 1)) continue;
      // An edge of 50 gives an 11 px mark, and an edge of 100 is capped at 16.
      const double length = std::min(markShare * edge, markLongest);
      strokes.push_back({c, {c.x + dx / edge * length, c.y + dy / edge * length}});
    }
  }
  return strokes;
}

double sweepPhase(MonoTime start, MonoTime now) {
  const double phase = std::fmod(Seconds(now - start).count(), sweepPeriod.count());
  // fmod keeps the sign of its input, so a time before start is wrapped up. For example, 1.3 s
  // after start gives 0.3 ÷ 0.5 = 0.6.
  return (phase < 0 ? phase + sweepPeriod.count() : phase) / sweepPeriod.count();
}

SweepRows sweepRows(double y) { return {y - sweepBand, y, y - sweepLine, y + sweepLine}; }

}  // namespace vellora::pageFrame
