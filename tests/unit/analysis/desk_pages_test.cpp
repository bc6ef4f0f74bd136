// The page finder on the desk pictures with known outlines: it must find
// nearly every sheet, outline it closely, and see no sheet on an empty desk.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/geometric_page_finder.h"
#include "analysis/picture_space.h"

namespace vellora {
namespace {

const std::string kFolder = VELLORA_DESK_PAGES;

std::vector<cv::Point2f> pixelPolygon(const std::vector<Point>& corners, cv::Size size) {
  std::vector<cv::Point2f> polygon;
  for (const auto& c : corners) polygon.emplace_back(pictureSpace::toPixel(c, size));
  // intersectConvexConvex wants one winding; make it the same for both.
  if (cv::contourArea(polygon, true) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

double iou(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
  std::vector<cv::Point2f> shared;
  const double inter = std::max(0.0, double(cv::intersectConvexConvex(a, b, shared, true)));
  const double together = cv::contourArea(a) + cv::contourArea(b) - inter;
  return together > 0 ? inter / together : 0;
}

std::vector<Point> corners(const PageQuad& q) {
  return {q.topLeft, q.topRight, q.bottomRight, q.bottomLeft};
}

TEST(DeskPages, FindsAndOutlinesTheSheets) {
  std::ifstream file(kFolder + "/truth.json");
  ASSERT_TRUE(file.good()) << "no truth.json in " << kFolder;
  const auto truth = nlohmann::json::parse(file);

  GeometricPageFinder finder;
  int pages = 0, found = 0, emptyDesks = 0, falseSheets = 0, orderedAlike = 0;
  double iouSum = 0, worst = 1;
  std::string worstFile;
  for (const auto& [name, entry] : truth.items()) {
    const cv::Mat picture = cv::imread(kFolder + "/" + name, cv::IMREAD_COLOR);
    ASSERT_FALSE(picture.empty()) << name;
    const auto findings = finder.find(picture, {}, RectangleSettings{});
    const bool sheet = findings.outline && findings.outline->confidence > 0.3f;
    if (entry["quad"].is_null()) {
      ++emptyDesks;
      if (sheet) {
        ++falseSheets;
        std::printf("  %s: empty desk, outline at confidence %.2f\n", name.c_str(),
                    findings.outline->confidence);
      }
      continue;
    }
    ++pages;
    std::vector<Point> truthCorners;
    for (const auto& c : entry["quad"])
      truthCorners.push_back({c[0].get<double>(), c[1].get<double>()});
    double overlap = 0;
    if (sheet) {
      ++found;
      const auto mine = corners(findings.outline->quad);
      overlap = iou(pixelPolygon(mine, picture.size()), pixelPolygon(truthCorners, picture.size()));
      // Same names: the top-left corner is nearer the true top-left than any other.
      double nearest = 1e9;
      int nearestIndex = -1;
      for (int i = 0; i < 4; ++i) {
        const double d = std::hypot(mine[i].x - truthCorners[0].x, mine[i].y - truthCorners[0].y);
        if (d < nearest) nearest = d, nearestIndex = i;
      }
      orderedAlike += nearestIndex == 0;
    }
    iouSum += overlap;
    if (overlap < worst) worst = overlap, worstFile = name;
    if (overlap < 0.93) {
      std::printf("  %s (%s%s%s): IoU %.3f, confidence %.2f\n", name.c_str(),
                  entry["desk"].get<std::string>().c_str(),
                  entry["hand"].get<bool>() ? ", hand" : "",
                  entry["cutOff"].get<bool>() ? ", cut off" : "", overlap,
                  findings.outline ? findings.outline->confidence : 0.f);
    }
  }
  const double foundShare = pages ? double(found) / pages : 0;
  const double meanIou = pages ? iouSum / pages : 0;
  std::printf(
      "Desk pages: found %d of %d sheets (%.1f %%), mean IoU %.3f, worst %s at %.3f, "
      "named alike %d of %d; %d of %d empty desks with an outline\n",
      found, pages, 100 * foundShare, meanIou, worstFile.c_str(), worst, orderedAlike, found,
      falseSheets, emptyDesks);
  EXPECT_GE(foundShare, 0.97);
  EXPECT_GE(meanIou, 0.95);
  EXPECT_EQ(falseSheets, 0);
  EXPECT_EQ(orderedAlike, found);
}

}  // namespace
}  // namespace vellora
