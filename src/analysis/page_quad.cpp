/*
 * Measures on a PageQuad, whose corners are always read in the order top-left, top-right,
 * bottom-right, bottom-left. Area, containment and bounds all go through that fixed order.
 * `cutEdges` reads the corners against a 0…1 frame with 0.025 margins.
 */
#include "analysis/page_quad.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vellora {
namespace {

std::array<Point, 4> corners(const PageQuad& q) {
  return {q.topLeft, q.topRight, q.bottomRight, q.bottomLeft};
}

double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

Point PageQuad::center() const {
  return {(topLeft.x + topRight.x + bottomRight.x + bottomLeft.x) * 0.25,
          (topLeft.y + topRight.y + bottomRight.y + bottomLeft.y) * 0.25};
}

Rect PageQuad::bounds() const {
  const auto c = corners(*this);
  auto [minX, maxX] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
  auto [minY, maxY] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
  return {minX, minY, maxX - minX, maxY - minY};
}

// Corners are compared by name, so the same outline with relabelled corners counts as moved.
double PageQuad::moved(const PageQuad& from) const {
  return std::max({distance(topLeft, from.topLeft), distance(topRight, from.topRight),
                   distance(bottomRight, from.bottomRight), distance(bottomLeft, from.bottomLeft)});
}

// t = 0 gives this quad and t = 1 gives `toward`; t = 0.25 moves each corner a quarter of the way.
PageQuad PageQuad::blended(const PageQuad& toward, double t) const {
  auto mix = [t](Point c, Point target) {
    return Point{c.x + (target.x - c.x) * t, c.y + (target.y - c.y) * t};
  };
  return {mix(topLeft, toward.topLeft), mix(topRight, toward.topRight),
          mix(bottomRight, toward.bottomRight), mix(bottomLeft, toward.bottomLeft)};
}

bool PageQuad::contains(Point p, double inset) const {
  auto c = corners(*this);
  // An inset of 0.1 brings each corner 10% closer to the centre before the test.
  if (inset > 0) {
    const Point m = center();
    for (auto& corner : c) {
      corner = {m.x + (1 - inset) * (corner.x - m.x), m.y + (1 - inset) * (corner.y - m.y)};
    }
  }
  int sign = 0;
  for (int i = 0; i < 4; ++i) {
    const Point a = c[i], b = c[(i + 1) % 4];
    const double k = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge's line skips that edge, so points on the border count as inside.
    if (k == 0) continue;
    const int s = k > 0 ? 1 : -1;
    // Only agreement of signs is checked, so either winding works; the test holds for convex
    // outlines.
    if (sign == 0) {
      sign = s;
    } else if (s != sign) {
      return false;
    }
  }
  return true;
}

std::set<PageQuad::CutEdge> PageQuad::cutEdges() const {
  std::set<CutEdge> edges;
  for (const Point& c : corners(*this)) {
    if (c.x < 0.025) edges.insert(CutEdge::left);
    if (c.x > 0.975) edges.insert(CutEdge::right);
    // A small y counts as the bottom edge. The set keeps each edge once, however many corners
    // reach it.
    if (c.y < 0.025) edges.insert(CutEdge::bottom);
    if (c.y > 0.975) edges.insert(CutEdge::top);
  }
  return edges;
}

double PageQuad::flatAspect(double a) const {
  // `a` scales only horizontal differences. For a 0.5 × 0.5 square with a = 4/3, the sides measure
  // 0.667 across and 0.5 down, giving 1.33.
  const double left = std::hypot(a * (topLeft.x - bottomLeft.x), topLeft.y - bottomLeft.y);
  const double right = std::hypot(a * (topRight.x - bottomRight.x), topRight.y - bottomRight.y);
  const double h = (left + right) * 0.5;
  if (h <= 0) return 0.75;
  const double top = std::hypot(a * (topLeft.x - topRight.x), topLeft.y - topRight.y);
  const double bottom =
      std::hypot(a * (bottomLeft.x - bottomRight.x), bottomLeft.y - bottomRight.y);
  const double r = std::min((top + bottom) * 0.5 / h, 2.5);
  return r < 0.4 ? 0.4 : r;
}

double PageQuad::area() const {
  const auto c = corners(*this);
  double sum = 0;
  for (int i = 0; i < 4; ++i) sum += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
  // The absolute value gives a positive area for either winding.
  return std::abs(sum) * 0.5;
}

}  // namespace vellora
