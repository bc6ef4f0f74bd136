#include "analysis/page_edge_fit.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vellora {
namespace {

// Paper and desk are averaged over this many pixels either side of a step,
// so one ruled line or speck of texture does not look like the page edge.
constexpr int kWindow = 3;

struct Line {
  cv::Point2d point, along;
};

// Offset along `out` (outward) from `p` of the strongest inside-to-outside
// drop, with sub-pixel precision, or none when no drop is big enough.
std::optional<double> strongestStep(const paperLikeness::Sampler& picture, cv::Point2d p,
                                    cv::Point2d out, int radius, double least) {
  const int reach = radius + kWindow;
  std::array<float, 2 * 64 + 1> values{};
  if (reach > 64) return std::nullopt;
  for (int t = -reach; t <= reach; ++t) values[t + reach] = picture.at(p + out * double(t));
  auto drop = [&](int t) {
    float inside = 0, outside = 0;
    for (int k = 1; k <= kWindow; ++k) {
      inside += values[t - k + reach];
      outside += values[t + k + reach];
    }
    return (inside - outside) / kWindow;
  };
  int best = 0;
  float bestDrop = -1e9f;
  std::array<float, 2 * 64 + 1> drops{};
  for (int t = -radius; t <= radius; ++t) {
    drops[t + radius] = drop(t);
    if (drops[t + radius] > bestDrop) {
      bestDrop = drops[t + radius];
      best = t;
    }
  }
  if (bestDrop < least) return std::nullopt;
  double offset = best;
  if (best > -radius && best < radius) {
    const double l = drops[best - 1 + radius], c = drops[best + radius],
                 r = drops[best + 1 + radius];
    const double curve = l - 2 * c + r;
    if (curve < 0) offset += std::clamp(0.5 * (l - r) / curve, -0.5, 0.5);
  }
  return offset;
}

std::optional<Line> fitSide(const paperLikeness::Sampler& picture, cv::Point2d a, cv::Point2d b,
                            const std::vector<Occluder>& occluders, double searchRadius) {
  const double length = cv::norm(b - a);
  if (length < 8) return std::nullopt;
  const cv::Point2d along = (b - a) / length;
  const cv::Point2d out(along.y, -along.x);
  const int radius = std::clamp(static_cast<int>(std::ceil(searchRadius)), 2, 60);
  const int count = std::clamp(static_cast<int>(length / 6), 8, 60);

  // The step to look for: a good share of this side's own contrast.
  std::vector<cv::Point2d> bases;
  std::vector<float> contrasts;
  for (int k = 0; k < count; ++k) {
    const cv::Point2d p = a + (b - a) * (0.06 + 0.88 * (k + 0.5) / count);
    const double margin = radius + kWindow + 1;
    if (!picture.inside(p + out * margin) || !picture.inside(p - out * margin)) continue;
    if (occluded(p, occluders)) continue;
    bases.push_back(p);
    contrasts.push_back(picture.at(p - out * double(radius + 2)) -
                        picture.at(p + out * double(radius + 2)));
  }
  if (bases.size() < 6) return std::nullopt;
  std::nth_element(contrasts.begin(), contrasts.begin() + contrasts.size() / 2, contrasts.end());
  const double least = std::max(8.0, 0.3 * contrasts[contrasts.size() / 2]);

  std::vector<cv::Point2f> edge;
  for (const auto& p : bases) {
    if (auto offset = strongestStep(picture, p, out, radius, least)) {
      edge.emplace_back(p + out * *offset);
    }
  }
  if (edge.size() < std::max<size_t>(6, bases.size() / 3)) return std::nullopt;
  cv::Vec4f fitted;
  cv::fitLine(edge, fitted, cv::DIST_HUBER, 0, 0.01, 0.01);
  cv::Point2d direction(fitted[0], fitted[1]);
  // A fit that turned far from the side it started from followed something else.
  if (std::abs(direction.dot(along)) < std::cos(8 * CV_PI / 180)) return std::nullopt;
  return Line{{fitted[2], fitted[3]}, direction};
}

}  // namespace

PixelQuad fitSidesToEdges(const paperLikeness::Sampler& picture, const PixelQuad& outline,
                          const std::vector<Occluder>& occluders, double searchRadius) {
  const PixelQuad q = pixelQuad::clockwise(outline);
  std::array<Line, 4> lines;
  for (int s = 0; s < 4; ++s) {
    const cv::Point2d a = q[s];
    const cv::Point2d b = q[(s + 1) % 4];
    lines[s] = fitSide(picture, a, b, occluders, searchRadius).value_or(Line{a, b - a});
  }
  PixelQuad fitted;
  for (int s = 0; s < 4; ++s) {
    const Line& before = lines[(s + 3) % 4];
    const Line& after = lines[s];
    const auto corner = pixelQuad::crossing(before.point, before.point + before.along, after.point,
                                            after.point + after.along);
    // A corner that jumps far from where it was is a bad fit; keep the old one.
    if (!corner || cv::norm(*corner - q[s]) > 4 * searchRadius) return q;
    fitted[s] = *corner;
  }
  return pixelQuad::isConvex(fitted) ? fitted : q;
}

}  // namespace vellora
