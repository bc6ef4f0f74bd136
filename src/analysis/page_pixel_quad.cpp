/*
 * Geometry on pixel quadrilaterals: orientation from the shoelace sum, convexity, where two lines
 * cross, corner skew and overlap. `clockwise` and `overlap` both build on `signedArea`.
 */
#include "analysis/page_pixel_quad.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vellora::pixelQuad {

double signedArea(const PixelQuad& q) {
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    const auto& a = q[i];
    const auto& b = q[(i + 1) % 4];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

bool isConvex(const PixelQuad& q) {
  int positive = 0;
  int negative = 0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d e1 = q[(i + 1) % 4] - q[i];
    const cv::Point2d e2 = q[(i + 2) % 4] - q[(i + 1) % 4];
    // When a side is under a pixel long, the sign of the turn says nothing.
    if (std::hypot(e1.x, e1.y) < 1) return false;
    const double turn = e1.x * e2.y - e1.y * e2.x;
    (turn > 0 ? positive : negative) += 1;
  }
  // A self-crossing outline turns both ways, so it fails here.
  return positive == 4 || negative == 4;
}

PixelQuad clockwise(PixelQuad q) {
  // Swapping the second and fourth corners reverses the direction while corner 0 stays first.
  if (signedArea(q) < 0) std::swap(q[1], q[3]);
  return q;
}

std::optional<cv::Point2d> crossing(cv::Point2d a, cv::Point2d b, cv::Point2d c, cv::Point2d d) {
  const cv::Point2d r = b - a;
  const cv::Point2d s = d - c;
  const double denominator = r.x * s.y - r.y * s.x;
  const double scale = std::hypot(r.x, r.y) * std::hypot(s.x, s.y);
  // Sides closer than about 3° to parallel meet too far away to trust.
  if (scale == 0 || std::abs(denominator) < 0.05 * scale) return std::nullopt;
  const cv::Point2d ac = c - a;
  // t solves a + t·r = c + u·s by taking cross products with s.
  const double t = (ac.x * s.y - ac.y * s.x) / denominator;
  return a + t * r;
}

double worstCornerSkew(const PixelQuad& q) {
  double worst = 0;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d u = q[(i + 3) % 4] - q[i];
    const cv::Point2d v = q[(i + 1) % 4] - q[i];
    const double cosine = u.dot(v) / std::max(1e-9, std::hypot(u.x, u.y) * std::hypot(v.x, v.y));
    const double angle = std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
    worst = std::max(worst, std::abs(angle - 90));
  }
  return worst;
}

double overlap(const PixelQuad& a, const PixelQuad& b) {
  auto points = [](const PixelQuad& q) {
    const PixelQuad c = clockwise(q);
    return std::vector<cv::Point2f>(c.begin(), c.end());
  };
  const auto pa = points(a);
  const auto pb = points(b);
  std::vector<cv::Point2f> shared;
  const double inter = cv::intersectConvexConvex(pa, pb, shared, true);
  const double unionArea = std::abs(signedArea(a)) + std::abs(signedArea(b)) - inter;
  // Two unit squares offset by half a side share 0.5 out of a union of 1.5, giving 1/3.
  return unionArea > 0 ? std::max(0.0, inter) / unionArea : 0;
}

}  // namespace vellora::pixelQuad
