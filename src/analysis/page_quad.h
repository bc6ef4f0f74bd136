#pragma once
// The outline of one sheet of paper in one picture: four corners in
// normalised picture coordinates, x from 0 (left) to 1 (right), y from 0
// (bottom) to 1 (top). Corners keep the names the detector gave them and are
// never re-sorted or clamped.

#include <set>

namespace vellora {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct PageQuad {
  enum class CutEdge { top, bottom, left, right };

  Point topLeft, topRight, bottomRight, bottomLeft;

  bool operator==(const PageQuad&) const = default;

  [[nodiscard]] Point center() const;
  [[nodiscard]] Rect bounds() const;
  // The largest distance between same-named corners.
  [[nodiscard]] double moved(const PageQuad& from) const;
  // Each corner `t` of the way toward the target's (t is not clamped).
  [[nodiscard]] PageQuad blended(const PageQuad& toward, double t) const;
  // Inside or on the outline, after shrinking it toward its centre by `inset`.
  [[nodiscard]] bool contains(Point p, double inset = 0) const;
  // The picture borders that the page touches or runs off.
  [[nodiscard]] std::set<CutEdge> cutEdges() const;
  // Width ÷ height of the page once flattened, in 0.4…2.5, for a picture of
  // aspect ratio width ÷ height.
  [[nodiscard]] double flatAspect(double pictureAspect) const;
  // Half the absolute shoelace sum, in normalised units.
  [[nodiscard]] double area() const;
};

}  // namespace vellora
