#pragma once
// The Vellora mark: a pencil lying from its sharpened tip at the lower left to
// its eraser at the upper right, kept as vector layers in a 1024 × 1024 design
// grid (y grows downwards). Plain data, so any painter can draw it.

#include <optional>
#include <variant>
#include <vector>

#include "core/color.h"

namespace vellora::brand {

struct Point {
  double x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

struct MoveTo {
  Point to;
  bool operator==(const MoveTo&) const = default;
};
struct LineTo {
  Point to;
  bool operator==(const LineTo&) const = default;
};
struct CurveTo {  // a cubic Bézier curve
  Point control1, control2, to;
  bool operator==(const CurveTo&) const = default;
};
struct Close {
  bool operator==(const Close&) const = default;
};

using Segment = std::variant<MoveTo, LineTo, CurveTo, Close>;
using Path = std::vector<Segment>;

// One drawing step: the path is filled (non-zero rule), then stroked.
struct Layer {
  Path path;
  std::optional<Rgba> fill;
  std::optional<Rgba> stroke;
  double width = 0;  // the stroke's, in design units
};

struct Mark {
  Path halo;  // the outline of the whole pencil
  Rgba haloFill;
  Rgba haloStroke;
  double haloWidth = 0;
  std::vector<Layer> layers;  // in drawing order
};

// Twelve layers, for marks larger than 24 points.
const Mark& full();
// Nine layers, with thicker lines and fewer details, for 24 points and less.
const Mark& small();
// The variant for a mark `size` points square.
const Mark& markForSize(double size);

}  // namespace vellora::brand
