// The page finder on the desk pictures with known outlines: it must find
// nearly every sheet, outline it closely, and see no sheet on an empty desk.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/geometric_page_finder.h"
#include "analysis/picture_space.h"

namespace vellora {
namespace {

// The pictures' folders sit side by side.
const std::string kPages = VELLORA_DESK_PAGES;
const std::string kHardPages = kPages + "-hard";

std::vector<cv::Point2f> pixelPolygon(const std::vector<Point>& corners, cv::Size size) {
  std::vector<cv::Point2f> polygon;
  for (const auto& c : corners) polygon.emplace_back(pictureSpace::toPixel(c, size));
  // intersectConvexConvex wants one winding; make it the same for both.
  if (cv::contourArea(polygon, true) < 0) std::reverse(polygon.begin(), polygon.end());
  return polygon;
}

// The part of a sheet the picture shows: a sheet running off the picture is
// judged by what the camera can see of it.
std::vector<cv::Point2f> inPicture(const std::vector<cv::Point2f>& polygon, cv::Size size) {
  std::vector<cv::Point2f> frame{{0, 0},
                                 {float(size.width), 0},
                                 {float(size.width), float(size.height)},
                                 {0, float(size.height)}};
  if (cv::contourArea(frame, true) < 0) std::reverse(frame.begin(), frame.end());
  std::vector<cv::Point2f> shown;
  cv::intersectConvexConvex(polygon, frame, shown, true);
  return shown;
}

double iou(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
  if (a.size() < 3 || b.size() < 3) return 0;
  std::vector<cv::Point2f> shared;
  const double inter = std::max(0.0, double(cv::intersectConvexConvex(a, b, shared, true)));
  const double together = cv::contourArea(a) + cv::contourArea(b) - inter;
  return together > 0 ? inter / together : 0;
}

std::vector<Point> corners(const PageQuad& q) {
  return {q.topLeft, q.topRight, q.bottomRight, q.bottomLeft};
}

struct Figures {
  int pages = 0, found = 0, emptyDesks = 0, falseSheets = 0, orderedAlike = 0;
  double meanIou = 0, worst = 1;
  std::string worstFile;
};

// The finder on every picture of `folder`, against its truth.json.
Figures measure(const std::string& folder) {
  Figures f;
  std::ifstream file(folder + "/truth.json");
  EXPECT_TRUE(file.good()) << "no truth.json in " << folder;
  if (!file.good()) return f;
  const auto truth = nlohmann::json::parse(file);

  GeometricPageFinder finder;
  double iouSum = 0;
  for (const auto& [name, entry] : truth.items()) {
    const cv::Mat picture = cv::imread(folder + "/" + name, cv::IMREAD_COLOR);
    EXPECT_FALSE(picture.empty()) << name;
    if (picture.empty()) continue;
    const auto findings = finder.find(picture, {}, RectangleSettings{});
    const bool sheet = findings.outline && findings.outline->confidence > 0.3f;
    if (entry["quad"].is_null()) {
      ++f.emptyDesks;
      if (sheet) {
        ++f.falseSheets;
        std::printf("  %s: empty desk, outline at confidence %.2f\n", name.c_str(),
                    findings.outline->confidence);
      }
      continue;
    }
    ++f.pages;
    std::vector<Point> truthCorners;
    for (const auto& c : entry["quad"])
      truthCorners.push_back({c[0].get<double>(), c[1].get<double>()});
    double overlap = 0;
    if (sheet) {
      ++f.found;
      const auto mine = corners(findings.outline->quad);
      overlap = iou(inPicture(pixelPolygon(mine, picture.size()), picture.size()),
                    inPicture(pixelPolygon(truthCorners, picture.size()), picture.size()));
      // Same names: the top-left corner is nearer the true top-left than any other.
      double nearest = 1e9;
      int nearestIndex = -1;
      for (int i = 0; i < 4; ++i) {
        const double d = std::hypot(mine[i].x - truthCorners[0].x, mine[i].y - truthCorners[0].y);
        if (d < nearest) nearest = d, nearestIndex = i;
      }
      f.orderedAlike += nearestIndex == 0;
    }
    iouSum += overlap;
    if (overlap < f.worst) f.worst = overlap, f.worstFile = name;
    if (overlap < 0.97) {
      std::printf("  %s (%s%s%s): IoU %.3f, confidence %.2f\n", name.c_str(),
                  entry["desk"].get<std::string>().c_str(),
                  entry["hand"].get<bool>() ? ", hand" : "",
                  entry["cutOff"].get<bool>() ? ", cut off" : "", overlap,
                  findings.outline ? findings.outline->confidence : 0.f);
    }
  }
  f.meanIou = f.pages ? iouSum / f.pages : 0;
  std::printf(
      "%s: found %d of %d sheets, mean IoU %.4f, worst %s at %.3f, named alike %d of %d; "
      "%d of %d empty desks with an outline\n",
      folder.c_str(), f.found, f.pages, f.meanIou, f.worstFile.c_str(), f.worst, f.orderedAlike,
      f.found, f.falseSheets, f.emptyDesks);
  return f;
}

// Every sheet found and closely outlined, corners named as in the truth, no
// page on an empty desk.
void expectEverySheetOutlined(const Figures& f, double leastWorst) {
  EXPECT_EQ(f.found, f.pages);
  EXPECT_GE(f.meanIou, 0.99);
  EXPECT_GE(f.worst, leastWorst);
  EXPECT_EQ(f.falseSheets, 0);
  EXPECT_EQ(f.orderedAlike, f.found);
}

TEST(DeskPages, FindsAndOutlinesTheSheets) { expectEverySheetOutlined(measure(kPages), 0.95); }

// Busy and marble desks, arms across the sheet, cards on the desk.
TEST(DeskPages, FindsEverySheetAmongClutterAndTakesNoCardForOne) {
  if (!std::filesystem::exists(kHardPages + "/truth.json")) {
    GTEST_SKIP() << "no pictures in " << kHardPages;
  }
  expectEverySheetOutlined(measure(kHardPages), 0.90);
}

}  // namespace
}  // namespace vellora
