#pragma once
// Quadrilaterals that may outline a sheet of paper, found in the
// paper-likeness map of a downscaled picture: bright regions at several
// thresholds, their convex hulls, and quadrilaterals built from the hulls'
// sides, so a corner hidden under a hand or beyond the picture border is
// recovered where its two sides meet.

#include <opencv2/core/mat.hpp>

#include <vector>

#include "analysis/page_occluders.h"
#include "analysis/page_pixel_quad.h"

namespace vellora {

// Candidates in pixels of `likeness`, unsorted; near-duplicates are merged.
std::vector<PixelQuad> pageCandidates(const cv::Mat& likeness,
                                      const std::vector<Occluder>& occluders);

// Quadrilaterals made of four sides of a convex polygon (corners in order):
// the smallest one that encloses it, and the one whose sides the polygon
// follows for the longest stretch.
std::vector<PixelQuad> quadsFromHullSides(const std::vector<cv::Point2d>& hull);

}  // namespace vellora
