#pragma once
// A quadrilateral in pixel coordinates of one picture (or of its downscaled
// copy): four corners in order around the outline, rows from the top.

#include <opencv2/core/types.hpp>

#include <array>
#include <optional>

namespace vellora {

using PixelQuad = std::array<cv::Point2d, 4>;

namespace pixelQuad {

// Shoelace sum halved: positive when the corners run clockwise on screen.
double signedArea(const PixelQuad& q);
// Convex, with corners turning one way and no side shorter than a pixel.
bool isConvex(const PixelQuad& q);
// The same outline with its corners running clockwise on screen.
PixelQuad clockwise(PixelQuad q);
// Where the lines through a–b and c–d meet; none when nearly parallel.
std::optional<cv::Point2d> crossing(cv::Point2d a, cv::Point2d b, cv::Point2d c, cv::Point2d d);
// The largest difference of a corner angle from 90°, in degrees.
double worstCornerSkew(const PixelQuad& q);
// Intersection over union of two convex outlines.
double overlap(const PixelQuad& a, const PixelQuad& b);

}  // namespace pixelQuad
}  // namespace vellora
