#include "analysis/page_candidates.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vellora {
namespace {

// The likeness below which `share` of the pixels lie.
int percentile(const cv::Mat& likeness, double share) {
  std::array<int, 256> counts{};
  for (int y = 0; y < likeness.rows; ++y) {
    const unsigned char* row = likeness.ptr<unsigned char>(y);
    for (int x = 0; x < likeness.cols; ++x) ++counts[row[x]];
  }
  const double wanted = share * likeness.total();
  double seen = 0;
  for (int level = 0; level < 256; ++level) {
    seen += counts[level];
    if (seen >= wanted) return level;
  }
  return 255;
}

// Thresholds between the desk (the typical pixel) and the brightest paper:
// one of them usually separates the sheet from a textured desk and a hand.
std::vector<double> thresholds(const cv::Mat& likeness, int desk, int bright) {
  cv::Mat ignored;
  const double otsu = cv::threshold(likeness, ignored, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  std::vector<double> levels{otsu};
  for (double f : {0.15, 0.3, 0.5, 0.7}) levels.push_back(desk + f * (bright - desk));
  std::sort(levels.begin(), levels.end());
  std::vector<double> distinct;
  for (double level : levels) {
    if (distinct.empty() || level - distinct.back() > 6) distinct.push_back(level);
  }
  return distinct;
}

double direction(cv::Point2d a, cv::Point2d b) { return std::atan2(b.y - a.y, b.x - a.x); }

// Turn from one side's direction to the next, in (−π, π].
double turn(double from, double to) {
  double t = to - from;
  while (t <= -std::numbers::pi) t += 2 * std::numbers::pi;
  while (t > std::numbers::pi) t -= 2 * std::numbers::pi;
  return t;
}

std::vector<cv::Point2d> simplified(const std::vector<cv::Point>& hull) {
  const double perimeter = cv::arcLength(hull, true);
  double epsilon = std::max(1.0, 0.006 * perimeter);
  std::vector<cv::Point> polygon;
  for (;;) {
    cv::approxPolyDP(hull, polygon, epsilon, true);
    if (polygon.size() <= 12) break;
    epsilon *= 1.4;
  }
  return {polygon.begin(), polygon.end()};
}

bool nearDuplicate(const PixelQuad& a, const PixelQuad& b) {
  const PixelQuad ca = pixelQuad::clockwise(a);
  const PixelQuad cb = pixelQuad::clockwise(b);
  for (int shift = 0; shift < 4; ++shift) {
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(ca[i] - cb[(i + shift) % 4]));
    if (worst < 1.5) return true;
  }
  return false;
}

void addDistinct(std::vector<PixelQuad>& quads, const PixelQuad& q) {
  if (!pixelQuad::isConvex(q)) return;
  for (const auto& known : quads) {
    if (nearDuplicate(known, q)) return;
  }
  quads.push_back(q);
}

}  // namespace

std::vector<PixelQuad> quadsFromHullSides(const std::vector<cv::Point2d>& hull) {
  const int n = static_cast<int>(hull.size());
  if (n < 4) return {};
  std::vector<double> angle(n);
  std::vector<double> length(n);
  for (int i = 0; i < n; ++i) {
    angle[i] = direction(hull[i], hull[(i + 1) % n]);
    length[i] = cv::norm(hull[(i + 1) % n] - hull[i]);
  }
  double hullArea = 0;
  for (int i = 0; i < n; ++i) {
    hullArea += hull[i].x * hull[(i + 1) % n].y - hull[(i + 1) % n].x * hull[i].y;
  }
  const double sense = hullArea >= 0 ? 1 : -1;
  hullArea = std::abs(hullArea) / 2;

  std::optional<PixelQuad> smallest;
  double smallestArea = 0;
  std::optional<PixelQuad> longest;
  double longestFollowed = 0;
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      for (int c = b + 1; c < n; ++c) {
        for (int d = c + 1; d < n; ++d) {
          const std::array<int, 4> chosen{a, b, c, d};
          // Each corner must turn the same way by less than half a turn, or
          // the four sides cannot close around the polygon.
          bool closes = true;
          for (int k = 0; k < 4 && closes; ++k) {
            const double t = sense * turn(angle[chosen[k]], angle[chosen[(k + 1) % 4]]);
            closes = t > 0.2 && t < std::numbers::pi - 0.2;
          }
          if (!closes) continue;
          PixelQuad q;
          bool met = true;
          for (int k = 0; k < 4 && met; ++k) {
            const int i = chosen[k];
            const int j = chosen[(k + 1) % 4];
            const auto corner =
                pixelQuad::crossing(hull[i], hull[(i + 1) % n], hull[j], hull[(j + 1) % n]);
            met = corner.has_value();
            if (met) q[(k + 1) % 4] = *corner;
          }
          if (!met || !pixelQuad::isConvex(q)) continue;
          const double area = std::abs(pixelQuad::signedArea(q));
          if (area < hullArea * 0.98 || area > hullArea * 3) {
            // Too small to enclose the polygon, or absurdly large.
          } else if (!smallest || area < smallestArea) {
            smallest = q;
            smallestArea = area;
          }
          const double followed = length[a] + length[b] + length[c] + length[d];
          if (area < hullArea * 1.6 && followed > longestFollowed) {
            longest = q;
            longestFollowed = followed;
          }
        }
      }
    }
  }
  std::vector<PixelQuad> quads;
  if (smallest) quads.push_back(*smallest);
  if (longest) quads.push_back(*longest);
  return quads;
}

std::vector<PixelQuad> pageCandidates(const cv::Mat& likeness,
                                      const std::vector<Occluder>& occluders) {
  cv::Mat smooth;
  cv::GaussianBlur(likeness, smooth, cv::Size(3, 3), 0);
  const int shorter = std::min(likeness.cols, likeness.rows);
  const double smallestRegion = 0.08 * shorter * 0.08 * shorter;
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(3, 3));
  const int desk = percentile(smooth, 0.5);
  const int bright = percentile(smooth, 0.995);

  // Regions brighter than the desk at a few global levels, and brighter
  // than their surroundings, which finds a sheet lying partly in shadow.
  std::vector<cv::Mat> brightRegions;
  for (double level : thresholds(smooth, desk, bright)) brightRegions.push_back(smooth > level);
  cv::Mat local;
  cv::adaptiveThreshold(smooth, local, 255, cv::ADAPTIVE_THRESH_MEAN_C, cv::THRESH_BINARY,
                        (shorter / 3) | 1, -std::max(8.0, 0.15 * (bright - desk)));
  brightRegions.push_back(local);

  // Sharp edges cut regions apart: a sheet lying against a bright patch of
  // desk (a lamp's reflection) still parts from it along its edge.
  cv::Mat edges;
  cv::Canny(smooth, edges, 0.25 * (bright - desk), 0.5 * (bright - desk));
  // Thickened, or regions would still touch across the diagonal steps of a line.
  cv::dilate(edges, edges, square);

  std::vector<PixelQuad> quads;
  for (auto& mask : brightRegions) {
    cv::morphologyEx(mask, mask, cv::MORPH_OPEN, square);
    std::vector<cv::Mat> masks{mask, mask & ~edges};
    if (!occluders.empty()) {
      // The same regions with the hands cut out, so a hand as bright as the
      // paper does not stretch the hull.
      cv::Mat cut = mask.clone();
      for (const auto& o : occluders) cv::circle(cut, o.center, int(o.radius), cv::Scalar(0), -1);
      masks.push_back(cut);
    }
    for (const auto& m : masks) {
      std::vector<std::vector<cv::Point>> contours;
      cv::findContours(m, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
      for (const auto& contour : contours) {
        if (cv::contourArea(contour) < smallestRegion) continue;
        std::vector<cv::Point> hull;
        cv::convexHull(contour, hull);
        std::vector<cv::Point> four;
        cv::approxPolyDP(hull, four, 0.02 * cv::arcLength(hull, true), true);
        if (four.size() == 4) {
          addDistinct(quads, {cv::Point2d(four[0]), cv::Point2d(four[1]), cv::Point2d(four[2]),
                              cv::Point2d(four[3])});
        }
        for (const auto& q : quadsFromHullSides(simplified(hull))) addDistinct(quads, q);
      }
    }
  }
  return quads;
}

}  // namespace vellora
