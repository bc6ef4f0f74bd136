#include "analysis/page_candidates.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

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

// Two pieces are joined into one sheet only when together they cover at
// least this share of it.
constexpr double kLeastCoveredByPieces = 0.6;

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

namespace {

// The line through side `i` crosses the line through side `j` at the corner
// where `i` ends and `j` begins.
std::optional<PixelQuad> quadOfSides(const std::vector<Side>& sides, const std::array<int, 4>& chosen,
                                     double sense) {
  // Each corner must turn the same way by less than half a turn, or the
  // four sides cannot close around the region.
  for (int k = 0; k < 4; ++k) {
    const Side& from = sides[chosen[k]];
    const Side& to = sides[chosen[(k + 1) % 4]];
    const double t = sense * turn(from.angle, to.angle);
    if (t <= 0.2 || t >= std::numbers::pi - 0.2) return std::nullopt;
  }
  PixelQuad q;
  for (int k = 0; k < 4; ++k) {
    const Side& before = sides[chosen[k]];
    const Side& after = sides[chosen[(k + 1) % 4]];
    const auto corner = pixelQuad::crossing(before.from, before.to, after.from, after.to);
    if (!corner) return std::nullopt;
    q[(k + 1) % 4] = *corner;
  }
  if (!pixelQuad::isConvex(q)) return std::nullopt;
  return q;
}

// Whether each chosen side lies along its side of the quadrilateral, between
// its corners rather than running on past them.
bool sidesWithinCorners(const std::vector<Side>& sides, const std::array<int, 4>& chosen,
                        const PixelQuad& q) {
  for (int k = 0; k < 4; ++k) {
    const cv::Point2d a = q[k];
    const cv::Point2d b = q[(k + 1) % 4];
    const double length2 = (b - a).dot(b - a);
    const double slack = 0.1;
    for (cv::Point2d end : {sides[chosen[k]].from, sides[chosen[k]].to}) {
      const double t = (end - a).dot(b - a) / std::max(1e-9, length2);
      if (t < -slack || t > 1 + slack) return false;
    }
  }
  return true;
}

double signedAreaOf(const std::vector<cv::Point2d>& polygon) {
  double area = 0;
  const size_t n = polygon.size();
  for (size_t i = 0; i < n; ++i) {
    area += polygon[i].x * polygon[(i + 1) % n].y - polygon[(i + 1) % n].x * polygon[i].y;
  }
  return area / 2;
}

// Calls `visit` with every four of n sides, in order.
template <typename Visit>
void forEachFourInOrder(int n, Visit visit) {
  for (int a = 0; a < n; ++a) {
    for (int b = a + 1; b < n; ++b) {
      for (int c = b + 1; c < n; ++c) {
        for (int d = c + 1; d < n; ++d) visit(std::array<int, 4>{a, b, c, d});
      }
    }
  }
}

double lengthFollowed(const std::vector<Side>& sides, const std::array<int, 4>& chosen) {
  double followed = 0;
  for (int i : chosen) followed += sides[i].length;
  return followed;
}

}  // namespace

std::vector<PixelQuad> quadsFromHullSides(const std::vector<cv::Point2d>& hull) {
  const int n = static_cast<int>(hull.size());
  if (n < 4) return {};
  std::vector<Side> sides;
  for (int i = 0; i < n; ++i) sides.push_back(Side::between(hull[i], hull[(i + 1) % n]));
  const double signedArea = signedAreaOf(hull);
  const double sense = signedArea >= 0 ? 1 : -1;
  const double hullArea = std::abs(signedArea);

  std::optional<PixelQuad> smallest;
  double smallestArea = 0;
  std::optional<PixelQuad> longest;
  double longestFollowed = 0;
  forEachFourInOrder(n, [&](const std::array<int, 4>& chosen) {
    const auto q = quadOfSides(sides, chosen, sense);
    if (!q) return;
    const double area = std::abs(pixelQuad::signedArea(*q));
    if (area < hullArea * 0.98 || area > hullArea * 3) {
      // Too small to enclose the polygon, or absurdly large.
    } else if (!smallest || area < smallestArea) {
      smallest = q;
      smallestArea = area;
    }
    const double followed = lengthFollowed(sides, chosen);
    if (area < hullArea * 1.6 && followed > longestFollowed) {
      longest = q;
      longestFollowed = followed;
    }
  });
  std::vector<PixelQuad> quads;
  if (smallest) quads.push_back(*smallest);
  if (longest) quads.push_back(*longest);
  return quads;
}

std::vector<Side> straightRuns(const std::vector<cv::Point>& boundary, double least) {
  std::vector<cv::Point> polygon;
  cv::approxPolyDP(boundary, polygon, std::max(1.5, 0.004 * cv::arcLength(boundary, true)), true);
  const size_t n = polygon.size();
  std::vector<Side> runs;
  for (size_t i = 0; i < n; ++i) {
    const Side side = Side::between(polygon[i], polygon[(i + 1) % n]);
    if (side.length < least) continue;
    // A run that carries straight on from the last one is the same edge,
    // split where the boundary wobbled.
    if (!runs.empty() && runs.back().to == side.from &&
        std::abs(turn(runs.back().angle, side.angle)) < 0.05) {
      runs.back() = Side::between(runs.back().from, side.to);
    } else {
      runs.push_back(side);
    }
  }
  // The longest few, still in order along the boundary.
  constexpr size_t kMostRuns = 9;
  if (runs.size() > kMostRuns) {
    std::vector<double> lengths;
    for (const auto& r : runs) lengths.push_back(r.length);
    std::nth_element(lengths.begin(), lengths.begin() + (kMostRuns - 1), lengths.end(),
                     std::greater<>());
    const double shortestKept = lengths[kMostRuns - 1];
    std::erase_if(runs, [&](const Side& r) { return r.length < shortestKept; });
    runs.resize(std::min(runs.size(), kMostRuns));
  }
  return runs;
}

std::vector<PixelQuad> quadsFromStraightRuns(const std::vector<Side>& runs, double regionArea) {
  const int n = static_cast<int>(runs.size());
  if (n < 4) return {};
  std::vector<cv::Point2d> ends;
  for (const auto& r : runs) {
    ends.push_back(r.from);
    ends.push_back(r.to);
  }
  const double sense = signedAreaOf(ends) >= 0 ? 1 : -1;
  std::optional<PixelQuad> best;
  double bestFollowed = 0;
  forEachFourInOrder(n, [&](const std::array<int, 4>& chosen) {
    const auto q = quadOfSides(runs, chosen, sense);
    if (!q || !sidesWithinCorners(runs, chosen, *q)) return;
    const double area = std::abs(pixelQuad::signedArea(*q));
    if (area < 0.25 * regionArea || area > 3 * regionArea) return;
    const double followed = lengthFollowed(runs, chosen);
    if (followed > bestFollowed) {
      best = q;
      bestFollowed = followed;
    }
  });
  if (!best) return {};
  return {*best};
}

std::vector<PixelQuad> joinedPieces(const std::vector<PixelQuad>& pieces) {
  std::vector<PixelQuad> joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    for (size_t j = i + 1; j < pieces.size(); ++j) {
      std::vector<cv::Point2f> corners;
      for (const auto* piece : {&pieces[i], &pieces[j]}) {
        for (const auto& c : *piece) corners.emplace_back(c);
      }
      std::vector<cv::Point2f> hull;
      cv::convexHull(corners, hull);
      const double pieceArea = std::abs(pixelQuad::signedArea(pieces[i])) +
                               std::abs(pixelQuad::signedArea(pieces[j]));
      for (const auto& q : quadsFromHullSides({hull.begin(), hull.end()})) {
        // Pieces of one sheet fill most of it; two things lying apart leave
        // the desk between them.
        if (pieceArea >= kLeastCoveredByPieces * std::abs(pixelQuad::signedArea(q))) joined.push_back(q);
      }
    }
  }
  return joined;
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
        // The region's own boundary, not its hull: where the sheet's region
        // runs on into a bright patch of desk or is notched by an arm, its
        // four edges still run straight along stretches of the boundary.
        const auto runs = straightRuns(contour, 0.1 * shorter);
        for (const auto& q : quadsFromStraightRuns(runs, cv::contourArea(contour))) {
          addDistinct(quads, q);
        }
      }
    }
  }
  return quads;
}

}  // namespace vellora
