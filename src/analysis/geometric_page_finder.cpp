#include "analysis/geometric_page_finder.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/page_candidates.h"
#include "analysis/page_edge_fit.h"
#include "analysis/page_evidence.h"
#include "analysis/page_pixel_quad.h"
#include "analysis/paper_likeness.h"
#include "analysis/picture_space.h"

namespace vellora {
namespace {

// Hand joints lie about a finger's width apart; a circle of this share of
// the picture's shorter side around each covers the hand between them.
constexpr double kHandReach = 0.05;
// Candidates overlapping a stronger one by more than this are the same sheet.
constexpr double kSameSheet = 0.5;
// The least share of the picture a sheet's outline covers: a sheet the camera
// is meant to read fills far more (a tenth or so), while cards, sticky notes
// and the like on a busy desk stay below.
constexpr double kLeastSheetShare = 0.02;

// The search works on pixel centres, which OpenCV puts at whole numbers;
// normalised coordinates measure the picture from its outer edge, where a
// pixel's centre lies half a pixel in.
constexpr double kCentre = 0.5;

// How far either side of an outline the small copy is read, in its pixels.
constexpr double kSmallReach = 1.5;
// How many of the strongest distinct candidates are tried as pieces of one sheet.
constexpr size_t kPiecesJoined = 4;
// The least share of the picture a piece of a sheet covers.
constexpr double kLeastPieceShare = kLeastSheetShare / 2;
// Candidates ranked below this share of the best one are not fitted.
constexpr double kWorthFitting = 0.5;
// How much confidence a fitted outline may lose against the rough one.
constexpr float kFitSlack = 0.1f;

struct Weighed {
  PixelQuad quad;  // pixels of the full picture
  float confidence = 0;
};

cv::Mat asBgr(const cv::Mat& picture) {
  if (picture.empty() || picture.type() == CV_8UC3) return picture;
  cv::Mat bgr;
  if (picture.type() == CV_8UC4) cv::cvtColor(picture, bgr, cv::COLOR_BGRA2BGR);
  if (picture.type() == CV_8UC1) cv::cvtColor(picture, bgr, cv::COLOR_GRAY2BGR);
  return bgr;
}

std::vector<Occluder> occludersAt(const std::vector<Point>& handPoints, cv::Size size) {
  std::vector<Occluder> occluders;
  const double radius = kHandReach * std::min(size.width, size.height);
  for (const auto& p : handPoints) {
    occluders.push_back({pictureSpace::toPixel(p, size) - cv::Point2d(kCentre, kCentre), radius});
  }
  return occluders;
}

// Corners named as the sheet appears: the top side is the one running most
// nearly left to right, and the names go clockwise on screen from its left end.
PageQuad named(const PixelQuad& outline, cv::Size picture) {
  const PixelQuad q = pixelQuad::clockwise(outline);
  int top = 0;
  double bestRightward = -2;
  for (int i = 0; i < 4; ++i) {
    const cv::Point2d side = q[(i + 1) % 4] - q[i];
    const double rightward = side.x / std::max(1e-9, cv::norm(side));
    if (rightward > bestRightward) {
      bestRightward = rightward;
      top = i;
    }
  }
  auto corner = [&](int k) {
    return pictureSpace::toNormalised(q[(top + k) % 4] + cv::Point2d(kCentre, kCentre), picture);
  };
  return {corner(0), corner(1), corner(2), corner(3)};
}

// From pixels of the downscaled copy to pixels of the picture: a small
// pixel's centre lies in the middle of the block it averages.
PixelQuad enlarged(const PixelQuad& q, double scale) {
  const cv::Point2d shift((scale - 1) / 2, (scale - 1) / 2);
  return {q[0] * scale + shift, q[1] * scale + shift, q[2] * scale + shift, q[3] * scale + shift};
}

// A side running along the picture's border is where the sheet leaves the
// picture: put it on the border itself rather than on the last row of pixels.
PixelQuad borderSidesOnBorder(PixelQuad q, cv::Size picture, double tolerance) {
  auto snap = [&](double& a, double& b, double border) {
    if (std::abs(a - border) <= tolerance && std::abs(b - border) <= tolerance) a = b = border;
  };
  for (int s = 0; s < 4; ++s) {
    cv::Point2d& a = q[s];
    cv::Point2d& b = q[(s + 1) % 4];
    snap(a.x, b.x, -kCentre);
    snap(a.y, b.y, -kCentre);
    snap(a.x, b.x, picture.width - kCentre);
    snap(a.y, b.y, picture.height - kCentre);
  }
  return q;
}

bool fitsSettings(const PixelQuad& q, float confidence, cv::Size picture,
                  const RectangleSettings& settings) {
  if (confidence < settings.minimumConfidence) return false;
  const double top = cv::norm(q[1] - q[0]), right = cv::norm(q[2] - q[1]);
  const double bottom = cv::norm(q[3] - q[2]), left = cv::norm(q[0] - q[3]);
  const double across = (top + bottom) / 2, down = (left + right) / 2;
  const double shorter = std::min(across, down), longer = std::max(across, down);
  return shorter >= settings.minimumSize * std::min(picture.width, picture.height) && longer > 0 &&
         shorter / longer >= settings.minimumAspect &&
         pixelQuad::worstCornerSkew(q) <= settings.quadratureTolerance;
}

// A copy about `workingWidth` wide, shrunk by a whole factor, which keeps
// the area resampling exact. Halving step by step while the factor is even
// gives the same averages and is quicker than one large step.
cv::Mat downscaled(const cv::Mat& bgr, int workingWidth) {
  int factor = std::max(1, static_cast<int>(std::lround(static_cast<double>(bgr.cols) / workingWidth)));
  cv::Mat small = bgr;
  while (factor > 1) {
    const int step = factor % 2 == 0 ? 2 : factor;
    cv::Mat next;
    cv::resize(small, next, cv::Size(small.cols / step, small.rows / step), 0, 0, cv::INTER_AREA);
    small = next;
    factor /= step;
  }
  return small;
}

bool sameSheetAsAny(const std::vector<PixelQuad>& known, const PixelQuad& q) {
  return std::any_of(known.begin(), known.end(),
                     [&](const PixelQuad& k) { return pixelQuad::overlap(k, q) > kSameSheet; });
}

// Among equally good outlines the larger one is the whole sheet, not a part.
double ranking(float confidence, const PixelQuad& q, cv::Size picture) {
  const double share = std::abs(pixelQuad::signedArea(q)) / picture.area();
  return confidence * (1 + 0.1 * share);
}

// A candidate from the small copy, its sides fitted to the full picture.
Weighed onFullPicture(const PixelQuad& candidate, double smallScale,
                      const paperLikeness::Sampler& picture,
                      const std::vector<Occluder>& occluders) {
  const PixelQuad rough =
      borderSidesOnBorder(enlarged(candidate, smallScale), picture.size(), 1.5 * smallScale);
  PixelQuad fitted = fitSidesToEdges(picture, rough, occluders, 2 * smallScale + 3);
  fitted = fitSidesToEdges(picture, fitted, occluders, 3);
  const double reach = std::max(2.0, 0.6 * smallScale);
  const float roughConfidence = weighOutline(picture, rough, occluders, reach).confidence;
  const float fittedConfidence = weighOutline(picture, fitted, occluders, reach).confidence;
  // The fit is trusted unless it clearly lost the sheet: the evidence
  // reads too coarsely to choose between two outlines a pixel apart.
  if (fittedConfidence >= roughConfidence - kFitSlack) return {fitted, fittedConfidence};
  return {rough, roughConfidence};
}

}  // namespace

GeometricPageFinder::GeometricPageFinder(int workingWidth) : workingWidth_(workingWidth) {}

PageFindings GeometricPageFinder::find(const cv::Mat& picture, const std::vector<Point>& handPoints,
                                       const RectangleSettings& settings) {
  const cv::Mat bgr = asBgr(picture);
  if (bgr.empty() || bgr.cols < 16 || bgr.rows < 16) return {};

  // The search runs on a small copy; only the winners touch the full picture.
  const cv::Mat small = downscaled(bgr, workingWidth_);
  const double smallScale = static_cast<double>(bgr.cols) / small.cols;
  const cv::Mat likeness = paperLikeness::ofPicture(small);
  const paperLikeness::Sampler smallSampler(likeness);
  const paperLikeness::Sampler fullSampler(bgr);
  const auto smallOccluders = occludersAt(handPoints, small.size());
  const auto fullOccluders = occludersAt(handPoints, bgr.size());

  struct Ranked {
    PixelQuad quad;
    double rank;
  };
  std::vector<Ranked> ranked;
  for (const auto& q : pageCandidates(likeness, smallOccluders)) {
    const float confidence = weighOutline(smallSampler, q, smallOccluders, kSmallReach).confidence;
    if (confidence > 0) ranked.push_back({q, ranking(confidence, q, small.size())});
  }
  auto strongestFirst = [&] {
    std::sort(ranked.begin(), ranked.end(),
              [](const Ranked& a, const Ranked& b) { return a.rank > b.rank; });
  };
  strongestFirst();
  // An arm lying right across a sheet parts its region in two; the pieces
  // among the strongest candidates are tried together.
  std::vector<PixelQuad> strongest;
  for (const auto& candidate : ranked) {
    if (strongest.size() >= kPiecesJoined) break;
    // Specks of the desk are no pieces of a sheet.
    if (std::abs(pixelQuad::signedArea(candidate.quad)) < kLeastPieceShare * small.size().area()) {
      continue;
    }
    if (!sameSheetAsAny(strongest, candidate.quad)) strongest.push_back(candidate.quad);
  }
  for (const auto& q : joinedPieces(strongest)) {
    const float confidence = weighOutline(smallSampler, q, smallOccluders, kSmallReach).confidence;
    if (confidence > 0) ranked.push_back({q, ranking(confidence, q, small.size())});
  }
  strongestFirst();

  // The strongest distinct sheets, a few more than asked for as some may
  // fail the rectangle settings.
  const int wanted = std::max(1, settings.maximumCount) + 3;
  std::vector<Weighed> sheets;
  std::vector<PixelQuad> taken;
  for (const auto& candidate : ranked) {
    if (static_cast<int>(sheets.size()) >= wanted) break;
    // Fitting reads the full picture and moves an outline by a pixel or
    // two; it will not lift a far weaker candidate above the best.
    if (candidate.rank < kWorthFitting * ranked.front().rank) break;
    if (sameSheetAsAny(taken, candidate.quad)) continue;
    taken.push_back(candidate.quad);
    sheets.push_back(onFullPicture(candidate.quad, smallScale, fullSampler, fullOccluders));
  }
  std::stable_sort(sheets.begin(), sheets.end(), [&](const Weighed& a, const Weighed& b) {
    return ranking(a.confidence, a.quad, bgr.size()) > ranking(b.confidence, b.quad, bgr.size());
  });

  PageFindings findings;
  const auto best = std::find_if(sheets.begin(), sheets.end(), [&](const Weighed& w) {
    return std::abs(pixelQuad::signedArea(w.quad)) >= kLeastSheetShare * bgr.size().area();
  });
  if (best != sheets.end()) {
    findings.outline = PageOutline{named(best->quad, bgr.size()), best->confidence};
  }
  for (const auto& sheet : sheets) {
    if (static_cast<int>(findings.rects.size()) >= settings.maximumCount) break;
    const PixelQuad q = pixelQuad::clockwise(sheet.quad);
    if (fitsSettings(q, sheet.confidence, bgr.size(), settings)) {
      findings.rects.push_back(named(q, bgr.size()));
    }
  }
  return findings;
}

}  // namespace vellora
