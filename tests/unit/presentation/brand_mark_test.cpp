// The mark's two variants against the reference table: which one a size gets,
// the halo, each layer's colour, width and start, and that the whole pencil
// stays inside its halo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "presentation/brand_mark.h"

namespace vellora {
namespace {

using brand::Point;

// Converts 0 to 255 channels to the 0 to 1 range Rgba holds, fully opaque.
Rgba rgb(int red, int green, int blue) { return {red / 255.0, green / 255.0, blue / 255.0, 1}; }

// The halo colour and the stroke ink, shared by both variants.
const Rgba cream = rgb(251, 243, 230);
const Rgba ink = rgb(31, 29, 26);

// Every point a segment names, control points included.
std::vector<Point> pointsOf(const brand::Path& path) {
  std::vector<Point> points;
  for (const auto& segment : path) {
    if (const auto* move = std::get_if<brand::MoveTo>(&segment)) points.push_back(move->to);
    if (const auto* line = std::get_if<brand::LineTo>(&segment)) points.push_back(line->to);
    // A curve adds both control points and its end point; Close adds nothing.
    if (const auto* curve = std::get_if<brand::CurveTo>(&segment))
      points.insert(points.end(), {curve->control1, curve->control2, curve->to});
  }
  return points;
}

Point startOf(const brand::Path& path) {
  // std::get expects the first segment to be a MoveTo, and throws bad_variant_access otherwise,
  // failing the test. An empty path gives (-1, -1), which matches no expected start.
  return path.empty() ? Point{-1, -1} : std::get<brand::MoveTo>(path.front()).to;
}

bool isClosed(const brand::Path& path) {
  // A path counts as closed when its last segment is Close.
  return !path.empty() && std::holds_alternative<brand::Close>(path.back());
}

// The halo path both variants must share exactly: a start, four straight lines and two curves,
// then Close.
brand::Path expectedHalo() {
  return {brand::MoveTo{{193.41, 830.59}},
          brand::LineTo{{280.3, 569.93}},
          brand::LineTo{{700.26, 149.96}},
          brand::CurveTo{{724.25, 125.97}, {763.16, 125.97}, {787.15, 149.96}},
          brand::LineTo{{874.04, 236.85}},
          brand::CurveTo{{898.03, 260.84}, {898.03, 299.75}, {874.04, 323.74}},
          brand::LineTo{{454.07, 743.7}},
          brand::Close{}};
}

TEST(BrandMark, SizesUpTo24GetTheSmallVariant) {
  struct Case {
    double size;
    const brand::Mark* mark;
    std::size_t layers;
  };
  // 24 is the largest size for the small variant. 24.5 already gets full, which has 12 layers
  // against small's 9.
  const Case cases[] = {
      {16, &brand::small(), 9},   {22, &brand::small(), 9}, {24, &brand::small(), 9},
      {24.5, &brand::full(), 12}, {40, &brand::full(), 12}, {512, &brand::full(), 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    // Compared by address, so markForSize must hand back one of the two shared marks.
    EXPECT_EQ(&brand::markForSize(c.size), c.mark);
    EXPECT_EQ(brand::markForSize(c.size).layers.size(), c.layers);
  }
}

TEST(BrandMark, BothVariantsShareTheCreamHaloAndDifferInItsWidth) {
  const struct {
    const char* name;
    const brand::Mark& mark;
    double width;
  } cases[] = {{"full", brand::full(), 106.5}, {"small", brand::small(), 118.68}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.mark.halo, expectedHalo());
    EXPECT_EQ(c.mark.haloFill, cream);
    EXPECT_EQ(c.mark.haloStroke, cream);
    EXPECT_EQ(c.mark.haloWidth, c.width);
  }
}

// One row of the reference table. Fill or stroke is absent where a layer only paints or only
// strokes, and width is 0 for fills.
struct ExpectedLayer {
  const char* part;
  std::optional<Rgba> fill;
  std::optional<Rgba> stroke;
  double width;
  Point start;
  bool closed;
};

void expectLayers(const brand::Mark& mark, const std::vector<ExpectedLayer>& expected) {
  // ASSERT stops the test before indexing if the layer counts differ.
  ASSERT_EQ(mark.layers.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& layer = mark.layers[i];
    const auto& want = expected[i];
    // Failures are traced by 1-based layer number and part name.
    SCOPED_TRACE(std::to_string(i + 1) + " " + want.part);
    EXPECT_EQ(layer.fill, want.fill);
    EXPECT_EQ(layer.stroke, want.stroke);
    EXPECT_EQ(layer.width, want.width);
    EXPECT_EQ(startOf(layer.path), want.start);
    EXPECT_EQ(isClosed(layer.path), want.closed);
  }
}

TEST(BrandMark, FullLayersFollowTheTable) {
  const auto none = std::nullopt;
  // Seven filled shapes in paint order, then the ink strokes, with the closed outline last. The
  // halo test relies on the outline being the last layer.
  expectLayers(brand::full(),
               {
                   {"cone", rgb(243, 217, 164), none, 0, {193.41, 830.59}, true},
                   {"graphite", rgb(31, 29, 26), none, 0, {193.41, 830.59}, true},
                   {"light band", rgb(255, 178, 63), none, 0, {280.3, 569.93}, true},
                   {"middle band", rgb(245, 152, 32), none, 0, {338.22, 627.85}, true},
                   {"dark band", rgb(217, 121, 11), none, 0, {396.15, 685.78}, true},
                   {"ferrule", rgb(214, 208, 196), none, 0, {562.69, 287.54}, true},
                   {"eraser", rgb(242, 147, 138), none, 0, {627.85, 222.37}, true},
                   {"first rib", none, ink, 18.02, {591.65, 273.05}, false},
                   {"second rib", none, ink, 18.02, {613.37, 251.33}, false},
                   {"seams", none, ink, 22.53, {280.3, 569.93}, false},
                   {"ferrule edges", none, ink, 22.53, {562.69, 287.54}, false},
                   {"outline", none, ink, 34.82, {193.41, 830.59}, true},
               });
}

TEST(BrandMark, SmallLayersFollowTheTable) {
  const auto none = std::nullopt;
  // The small table merges the middle and dark bands into one fill and drops both ribs, leaving 9
  // layers with thicker strokes.
  expectLayers(brand::small(),
               {
                   {"cone", rgb(243, 217, 164), none, 0, {193.41, 830.59}, true},
                   {"graphite", rgb(31, 29, 26), none, 0, {193.41, 830.59}, true},
                   {"light band", rgb(255, 178, 63), none, 0, {280.3, 569.93}, true},
                   {"lower bands", rgb(245, 152, 32), none, 0, {338.22, 627.85}, true},
                   {"ferrule", rgb(214, 208, 196), none, 0, {562.69, 287.54}, true},
                   {"eraser", rgb(242, 147, 138), none, 0, {627.85, 222.37}, true},
                   {"seams", none, ink, 29.29, {280.3, 569.93}, false},
                   {"ferrule edges", none, ink, 29.29, {562.69, 287.54}, false},
                   {"outline", none, ink, 47.0, {193.41, 830.59}, true},
               });
}

TEST(BrandMark, RibsAndFerruleEdgesAreTheStatedStraightLines) {
  const auto line = [](Point from, Point to) {
    return brand::Path{brand::MoveTo{from}, brand::LineTo{to}};
  };
  // The ferrule edges are one path made of two separate straight lines, each a MoveTo and a
  // LineTo.
  brand::Path edges = line({562.69, 287.54}, {736.46, 461.31});
  const auto second = line({627.85, 222.37}, {801.63, 396.15});
  edges.insert(edges.end(), second.begin(), second.end());

  const auto& full = brand::full().layers;
  // In full, indices 7, 8 and 10 are the two ribs and the ferrule edges. In small, the edges sit
  // at index 7.
  EXPECT_EQ(full[7].path, line({591.65, 273.05}, {750.95, 432.35}));
  EXPECT_EQ(full[8].path, line({613.37, 251.33}, {772.67, 410.63}));
  EXPECT_EQ(full[10].path, edges);
  EXPECT_EQ(brand::small().layers[7].path, edges);
}

// Both variants draw one pencil: the small one only merges the two lower
// bands and drops the ribs.
TEST(BrandMark, SmallDrawsTheSamePencilAsFull) {
  const auto& full = brand::full().layers;
  const auto& small = brand::small().layers;
  // Pairs of small and full indices whose paths must match. Small's lower bands (3) and full's
  // middle and dark bands (3, 4) and ribs (7, 8) have no partner.
  const std::pair<int, int> sameShape[] = {{0, 0}, {1, 1}, {2, 2},  {4, 5},
                                           {5, 6}, {6, 9}, {7, 10}, {8, 11}};
  for (const auto& [inSmall, inFull] : sameShape) {
    SCOPED_TRACE(inSmall + 1);
    EXPECT_EQ(small[inSmall].path, full[inFull].path);
  }
}

// How far `p` lies outside the polygon through `corners` (0 inside).
double distanceOutside(Point p, const std::vector<Point>& corners) {
  // Even-odd ray test: a ray from p towards +x crosses the edges an odd number of times exactly
  // when p is inside.
  bool inside = false;
  double nearest = std::numeric_limits<double>::infinity();
  // j trails i by one and starts at the last corner, so the closing edge from last back to first
  // is included.
  for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
    const Point a = corners[j], b = corners[i];
    // The first condition picks only edges that straddle p's height, which also keeps b.y - a.y
    // from being 0 in the division.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y))
      inside = !inside;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // t is p's projection onto the edge as a fraction of its length, clamped so the nearest point
    // stays on the segment. A p beyond b gives t = 1, and the distance is then to b.
    const double t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    nearest = std::min(nearest, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
  }
  // Inside counts as 0 even though nearest holds the distance to the boundary.
  return inside ? 0 : nearest;
}

// The halo's polygon of end and control points is convex and holds its
// curves, so a layer whose points all lie inside it lies inside the halo.
// Paint must stay within the outline; a stroke may reach past it by no more
// than the outline's own ink does, so no line pokes out of the dark edge.
TEST(BrandMark, EveryLayerLiesWithinTheHalo) {
  constexpr double rounding = 0.01;  // coordinates are kept to hundredths
  for (const brand::Mark* mark : {&brand::full(), &brand::small()}) {
    SCOPED_TRACE(mark->layers.size());
    // The halo's end and control points serve as the polygon's corners.
    const auto corners = pointsOf(mark->halo);
    // The outline is the last layer, so its stroke width sets the allowance for the others.
    const double outlineWidth = mark->layers.back().width;
    for (std::size_t i = 0; i < mark->layers.size(); ++i) {
      const auto& layer = mark->layers[i];
      // A stroke may reach half the outline's extra width past the halo. For full's seams that is
      // (34.82 - 22.53) / 2, about 6.15, plus 0.01 for rounding. Fills, which have no stroke, get
      // only the rounding.
      const double allowed = (layer.stroke ? (outlineWidth - layer.width) / 2 : 0) + rounding;
      for (const Point p : pointsOf(layer.path))
        EXPECT_LE(distanceOutside(p, corners), allowed)
            << "layer " << i + 1 << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

}  // namespace
}  // namespace vellora
