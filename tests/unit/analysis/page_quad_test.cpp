/*
 * Checks the geometry of PageQuad in normalised picture units: its centre, bounds, corner
 * movement, blending, containment with an inset, cut edges, aspect ratio and area. Each test uses
 * axis-aligned boxes whose results can be checked by hand, plus reversed copies that check both
 * windings give the same answer.
 */
#include "analysis/page_quad.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

using Edge = PageQuad::CutEdge;

// An axis-aligned quad, corners named as an upright page.
PageQuad box(double left, double bottom, double right, double top) {
  // Corner order is topLeft, topRight, bottomRight, bottomLeft, with top the larger y. Rect, by
  // contrast, is x, y, width, height.
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Swaps left and right corners, so the same outline runs the other way round.
PageQuad reversed(const PageQuad& q) {
  return {q.topRight, q.topLeft, q.bottomLeft, q.bottomRight};
}

TEST(PageQuad, CentreBoundsMovedAndBlended) {
  const PageQuad q = box(0.2, 0.1, 0.6, 0.9);
  EXPECT_EQ(box(0.25, 0.125, 0.75, 0.875).center(), (Point{0.5, 0.5}));
  EXPECT_EQ(box(0.25, 0.125, 0.75, 0.875).bounds(), (Rect{0.25, 0.125, 0.5, 0.75}));
  EXPECT_EQ(q.moved(q), 0);
  PageQuad shifted = q;
  shifted.bottomLeft.y += 0.1;
  // A single corner moving 0.1 yields 0.1, not a quarter of it, and the result is the same in both
  // directions.
  EXPECT_NEAR(q.moved(shifted), 0.1, 1e-12);
  EXPECT_NEAR(shifted.moved(q), 0.1, 1e-12);
  const PageQuad target = box(1.2, 1.1, 1.6, 1.9);
  // Each coordinate moves 0.45 of the way to the target. The target is offset by 1.0, so topLeft.x
  // goes from 0.2 to 0.65.
  const PageQuad half = q.blended(target, 0.45);
  EXPECT_NEAR(half.topLeft.x, 0.2 + 0.45, 1e-12);
  EXPECT_NEAR(half.bottomRight.y, 0.1 + 0.45, 1e-12);
  EXPECT_EQ(q.blended(target, 0), q);
  EXPECT_EQ(q.blended(target, 1), target);
}

TEST(PageQuad, DegenerateQuad) {
  const Point p{0.3, 0.7};
  const PageQuad dot{p, p, p, p};
  EXPECT_EQ(dot.center(), p);
  EXPECT_EQ(dot.bounds(), (Rect{0.3, 0.7, 0, 0}));
  // A quad of zero size gets an aspect of 0.75 and counts as containing every point.
  EXPECT_EQ(dot.flatAspect(16.0 / 9), 0.75);
  EXPECT_TRUE(dot.contains({0.9, 0.1}));
}

TEST(PageQuad, ContainmentWithEitherWindingAndAnInset) {
  const PageQuad q = box(0.2, 0.2, 0.8, 0.8);
  struct Case {
    Point p;
    double inset;
    bool inside;
  };
  // An inset of 0.15 shrinks the box about its centre to 85 %: 0.6 wide becomes 0.51, so the left
  // edge is 0.245. That puts 0.22 outside and 0.30 inside.
  const Case cases[] = {
      {{0.5, 0.5}, 0, true},      {{0.2, 0.5}, 0, true},      // on an edge
      {{0.8, 0.8}, 0, true},      {{0.1999, 0.5}, 0, false},  // just outside
      {{0.22, 0.5}, 0.15, false},                             // inside, but not in the 85 % copy
      {{0.30, 0.5}, 0.15, true},  {{0.22, 0.5}, -1, true},    // no shrinking below 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(q.contains(c.p, c.inset), c.inside) << c.p.x << "," << c.p.y << " inset " << c.inset;
    EXPECT_EQ(reversed(q).contains(c.p, c.inset), c.inside) << "reversed";
  }
}

TEST(PageQuad, CutEdges) {
  PageQuad q = box(0.1, 0.1, 0.9, 0.9);
  EXPECT_TRUE(q.cutEdges().empty());
  q.topLeft = {0.01, 0.99};
  EXPECT_EQ(q.cutEdges(), (std::set<Edge>{Edge::left, Edge::top}));
  // Corners exactly 0.025 from the picture edge still count as uncut.
  EXPECT_TRUE(box(0.025, 0.025, 0.975, 0.975).cutEdges().empty());  // exactly at the limit
  // Corners past 0 or 1 count as cut as well.
  EXPECT_EQ(box(0.5, -0.2, 1.3, 0.5).cutEdges(), (std::set<Edge>{Edge::bottom, Edge::right}));
}

TEST(PageQuad, FlatAspectInTrueProportions) {
  // A square page in a 16:9 picture is 9/16 as wide as it is tall in normalised units.
  const double h = 0.5, w = h * 9 / 16;
  // Width over height is scaled by the picture aspect: 9/16 × 16/9 = 1.
  EXPECT_NEAR(box(0.3, 0.2, 0.3 + w, 0.2 + h).flatAspect(16.0 / 9), 1.0, 1e-12);
  // Results stay between 0.4 and 2.5: a 1 × 0.01 box gives 2.5 and a 0.01 × 1 box gives 0.4.
  EXPECT_EQ(box(0, 0.4, 1, 0.41).flatAspect(1), 2.5);
  EXPECT_EQ(box(0.4, 0, 0.41, 1).flatAspect(1), 0.4);
}

TEST(PageQuad, AreaIsTheShoelaceHalfWhateverTheWinding) {
  const PageQuad q = box(0.2, 0.1, 0.6, 0.6);
  // 0.4 × 0.5 = 0.2, positive for either winding.
  EXPECT_NEAR(q.area(), 0.2, 1e-12);
  EXPECT_NEAR(reversed(q).area(), 0.2, 1e-12);
}

}  // namespace
}  // namespace vellora
