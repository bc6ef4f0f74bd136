#pragma once
// Quadrilaterals that may outline a sheet of paper, found in the
// paper-likeness map of a downscaled picture: bright regions at several
// thresholds, and quadrilaterals built from the sides of their convex hulls
// (so a corner hidden under a hand or beyond the picture border is recovered
// where its two sides meet) and from long straight runs of their own
// boundaries (so a region notched by an arm, or running on into a bright
// patch of desk, still yields the sheet's four edges).

#include <opencv2/core/mat.hpp>

#include <cmath>
#include <vector>

#include "analysis/page_occluders.h"
#include "analysis/page_pixel_quad.h"

namespace vellora {

// Candidates in pixels of `likeness`, unsorted; near-duplicates are merged.
std::vector<PixelQuad> pageCandidates(const cv::Mat& likeness,
                                      const std::vector<Occluder>& occluders);

// Sheets that an arm across them may have parted into pieces: for each two
// of `pieces`, the smallest quadrilateral around both, when the two cover
// most of it.
std::vector<PixelQuad> joinedPieces(const std::vector<PixelQuad>& pieces);

// A straight stretch of a region's boundary or of its hull.
struct Side {
  cv::Point2d from, to;
  double angle = 0;   // direction, radians
  double length = 0;  // pixels

  static Side between(cv::Point2d from, cv::Point2d to) {
    return {from, to, std::atan2(to.y - from.y, to.x - from.x), cv::norm(to - from)};
  }
};

// Quadrilaterals made of four sides of a convex polygon (corners in order):
// the smallest one that encloses it, and the one whose sides the polygon
// follows for the longest stretch.
std::vector<PixelQuad> quadsFromHullSides(const std::vector<cv::Point2d>& hull);

// The longest straight runs, at least `least` long, of a region's boundary,
// in order along it.
std::vector<Side> straightRuns(const std::vector<cv::Point>& boundary, double least);

// The quadrilateral made of four of the runs, in order, whose sides the runs
// follow for the longest stretch; none when no four close into one.
std::vector<PixelQuad> quadsFromStraightRuns(const std::vector<Side>& runs, double regionArea);

}  // namespace vellora
