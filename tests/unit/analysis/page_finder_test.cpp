#include "analysis/geometric_page_finder.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/page_candidates.h"
#include "analysis/page_pixel_quad.h"
#include "analysis/picture_space.h"

namespace vellora {
namespace {

// A dark, blotchy desk with grain, like wood or fabric under a desk lamp.
cv::Mat desk(cv::Size size, unsigned seed = 7) {
  cv::RNG random(seed);
  cv::Mat blotches(size.height / 16 + 1, size.width / 16 + 1, CV_8UC3);
  random.fill(blotches, cv::RNG::UNIFORM, cv::Scalar(40, 50, 70), cv::Scalar(80, 95, 120));
  cv::Mat picture;
  cv::resize(blotches, picture, size, 0, 0, cv::INTER_CUBIC);
  cv::Mat grain(size, CV_8UC3);
  random.fill(grain, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(6));
  picture += grain;
  return picture;
}

std::vector<cv::Point> subPixel(const std::vector<cv::Point2d>& corners) {
  std::vector<cv::Point> points;
  for (const auto& c : corners)
    points.emplace_back(cv::Point(std::lround(c.x * 16), std::lround(c.y * 16)));
  return points;
}

// A sheet with a few lines of dark writing; corners in pixels, clockwise from the top left.
void drawSheet(cv::Mat& picture, const std::vector<cv::Point2d>& corners,
               cv::Scalar paper = cv::Scalar(232, 236, 238)) {
  cv::fillConvexPoly(picture, subPixel(corners), paper, cv::LINE_AA, 4);
  for (double row = 0.2; row < 0.8; row += 0.12) {
    const cv::Point2d left = corners[0] + (corners[3] - corners[0]) * row;
    const cv::Point2d right = corners[1] + (corners[2] - corners[1]) * row;
    cv::line(picture, left + (right - left) * 0.15, left + (right - left) * 0.75,
             cv::Scalar(60, 40, 30), 3, cv::LINE_AA);
  }
}

// OpenCV draws with pixel centres at whole numbers; normalised coordinates
// start at the picture's outer edge, half a pixel before the first centre.
cv::Point2d drawn(Point p, cv::Size size) {
  return pictureSpace::toPixel(p, size) - cv::Point2d(0.5, 0.5);
}

Point normalised(cv::Point2d drawnAt, cv::Size size) {
  return pictureSpace::toNormalised(drawnAt + cv::Point2d(0.5, 0.5), size);
}

std::array<cv::Point2d, 4> pixelCorners(const PageQuad& q, cv::Size size) {
  return {drawn(q.topLeft, size), drawn(q.topRight, size), drawn(q.bottomRight, size),
          drawn(q.bottomLeft, size)};
}

double worstCornerError(const PageQuad& found, const std::vector<cv::Point2d>& truth,
                        cv::Size size) {
  const auto mine = pixelCorners(found, size);
  double worst = 0;
  for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(mine[i] - truth[i]));
  return worst;
}

// Corners of a w × h sheet centred at c, turned by `degrees` (clockwise on screen).
std::vector<cv::Point2d> turnedSheet(cv::Point2d c, double w, double h, double degrees) {
  const double a = degrees * CV_PI / 180;
  const cv::Point2d right(std::cos(a), std::sin(a)), down(-std::sin(a), std::cos(a));
  return {c - right * (w / 2) - down * (h / 2), c + right * (w / 2) - down * (h / 2),
          c + right * (w / 2) + down * (h / 2), c - right * (w / 2) + down * (h / 2)};
}

std::vector<cv::Point2d> nextCornerFirst(std::vector<cv::Point2d> corners) {
  std::rotate(corners.begin(), corners.begin() + 3, corners.end());
  return corners;
}

struct SheetCase {
  std::string name;
  cv::Size picture;
  std::vector<cv::Point2d> corners;  // named as the finder should name them
};

class SheetOnDesk : public testing::TestWithParam<SheetCase> {};

TEST_P(SheetOnDesk, OutlinesTheSheetToAPixelWithCornersNamedAsSeen) {
  const auto& c = GetParam();
  cv::Mat picture = desk(c.picture);
  drawSheet(picture, c.corners);
  const auto findings = GeometricPageFinder().find(picture, {}, RectangleSettings{});
  ASSERT_TRUE(findings.outline);
  EXPECT_GT(findings.outline->confidence, 0.8f);
  EXPECT_LT(worstCornerError(findings.outline->quad, c.corners, c.picture), 1.5);
  ASSERT_EQ(findings.rects.size(), 1u);
  EXPECT_LT(findings.rects[0].moved(findings.outline->quad), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetOnDesk,
    testing::Values(
        SheetCase{"upright", {1280, 960}, turnedSheet({640, 480}, 420, 590, 0)},
        SheetCase{"turnedRight", {1280, 960}, turnedSheet({600, 500}, 420, 590, 25)},
        SheetCase{"turnedLeft", {1920, 1080}, turnedSheet({900, 540}, 500, 700, -38)},
        // Turned past 45°: the sheet's own left side now runs most nearly
        // left to right, so it is the top as seen.
        SheetCase{
            "lyingAcross", {1280, 720}, nextCornerFirst(turnedSheet({640, 360}, 400, 560, 60))},
        SheetCase{"inPerspective", {1280, 960}, {{470, 180}, {830, 200}, {930, 820}, {330, 790}}},
        // Held close to the camera, the sheet is most of the picture.
        SheetCase{"closeUp", {1280, 960}, turnedSheet({640, 480}, 760, 900, 4)},
        SheetCase{"smallPicture", {640, 480}, turnedSheet({320, 240}, 220, 300, 12)}),
    [](const auto& each) { return each.param.name; });

TEST(GeometricPageFinder, FollowsASheetIntoShadow) {
  const cv::Size size(1280, 960);
  const auto corners = turnedSheet({640, 480}, 440, 600, -10);
  cv::Mat picture = desk(size);
  drawSheet(picture, corners);
  // The left half of the desk, sheet included, in a shadow with a soft edge.
  cv::Mat light(size, CV_32FC3);
  for (int x = 0; x < size.width; ++x) {
    const float v = 0.4f + 0.6f / (1 + std::exp(-(x - 600) / 25.0f));
    light.col(x).setTo(cv::Scalar::all(v));
  }
  cv::Mat lit;
  picture.convertTo(lit, CV_32FC3);
  lit = lit.mul(light);
  lit.convertTo(picture, CV_8UC3);

  const auto findings = GeometricPageFinder().find(picture, {}, RectangleSettings{});
  ASSERT_TRUE(findings.outline);
  EXPECT_GT(findings.outline->confidence, 0.7f);
  EXPECT_LT(worstCornerError(findings.outline->quad, corners, size), 2);
}

TEST(GeometricPageFinder, FindsAWhiteSheetOnAPaleDesk) {
  const cv::Size size(1280, 960);
  const auto corners = turnedSheet({620, 500}, 430, 590, 8);
  cv::Mat picture = desk(size) + cv::Scalar(145, 135, 115);  // pale grey, about 205
  drawSheet(picture, corners, cv::Scalar(240, 241, 242));
  const auto findings = GeometricPageFinder().find(picture, {}, RectangleSettings{});
  ASSERT_TRUE(findings.outline);
  EXPECT_GT(findings.outline->confidence, 0.5f);
  EXPECT_LT(worstCornerError(findings.outline->quad, corners, size), 1.5);
}

TEST(GeometricPageFinder, SeesNoSheetOnAnEmptyDeskOrInALampsReflection) {
  cv::Mat empty = desk({1280, 960}, 3);
  cv::Mat lamp = desk({1280, 720}, 4);
  cv::Mat glow(lamp.size(), CV_8UC3, cv::Scalar::all(0));
  cv::circle(glow, {900, 450}, 110, cv::Scalar::all(200), -1);
  cv::GaussianBlur(glow, glow, cv::Size(0, 0), 45);
  lamp += glow;
  for (const auto& picture : {empty, lamp}) {
    const auto findings = GeometricPageFinder().find(picture, {}, RectangleSettings{});
    EXPECT_TRUE(!findings.outline || findings.outline->confidence <= 0.3f);
    EXPECT_TRUE(findings.rects.empty());
  }
}

TEST(GeometricPageFinder, TakesNoCardOnABusyDeskForASheet) {
  // Cards, strips and notes a few centimetres across, pale enough to pass for paper.
  const cv::Size size(1920, 1080);
  cv::Mat busy = desk(size, 5);
  for (const cv::Rect card : {cv::Rect(376, 680, 260, 44), cv::Rect(910, 766, 160, 40),
                              cv::Rect(498, 228, 70, 52), cv::Rect(1540, 352, 76, 180)}) {
    cv::rectangle(busy, card, cv::Scalar(170, 185, 160), cv::FILLED);
  }
  const auto findings = GeometricPageFinder().find(busy, {}, RectangleSettings{});
  EXPECT_TRUE(!findings.outline || findings.outline->confidence <= 0.3f)
      << "an outline at confidence " << findings.outline->confidence;

  // A sheet among them is still the page.
  const std::vector<cv::Point2d> sheet{{800, 150}, {1300, 170}, {1280, 880}, {780, 860}};
  drawSheet(busy, sheet);
  const auto withSheet = GeometricPageFinder().find(busy, {}, RectangleSettings{});
  ASSERT_TRUE(withSheet.outline);
  EXPECT_LT(worstCornerError(withSheet.outline->quad, sheet, size), 2);
}

TEST(GeometricPageFinder, RecoversACornerUnderAHandFromItsTwoSides) {
  const cv::Size size(1280, 960);
  const auto corners = turnedSheet({620, 470}, 440, 600, 15);
  cv::Mat picture = desk(size);
  drawSheet(picture, corners);
  // A skin-coloured palm over the bottom-right corner, the arm running off the picture.
  const cv::Point2d palm = corners[2] + cv::Point2d(-10, -15);
  cv::circle(picture, palm, 70, cv::Scalar(120, 150, 205), -1, cv::LINE_AA);
  cv::line(picture, palm, {1280, 960}, cv::Scalar(120, 150, 205), 90, cv::LINE_AA);
  std::vector<Point> hand;
  for (double t = 0; t <= 1; t += 0.1) {
    hand.push_back(normalised(palm + (cv::Point2d(1280, 960) - palm) * t, size));
  }
  for (const auto& c : {-1, 0, 1}) {
    hand.push_back(normalised(palm + cv::Point2d(c * 45, 45 * std::abs(c)), size));
  }

  const auto withHand = GeometricPageFinder().find(picture, hand, RectangleSettings{});
  ASSERT_TRUE(withHand.outline);
  EXPECT_LT(worstCornerError(withHand.outline->quad, corners, size), 3);
  EXPECT_GT(withHand.outline->confidence, 0.7f);

  // Without the hand's points the covered stretch counts against the sides,
  // but the outline is still the sheet.
  const auto blind = GeometricPageFinder().find(picture, {}, RectangleSettings{});
  ASSERT_TRUE(blind.outline);
  EXPECT_LT(worstCornerError(blind.outline->quad, corners, size), 3);
  EXPECT_GT(withHand.outline->confidence, blind.outline->confidence + 0.03f);
}

// A pale marble desk: grey clouds, the brightest nearly as bright as the
// paper in the arm's shadow.
cv::Mat marble(cv::Size size, unsigned seed) {
  cv::RNG random(seed);
  cv::Mat clouds(size.height / 40 + 1, size.width / 40 + 1, CV_8UC1);
  random.fill(clouds, cv::RNG::UNIFORM, cv::Scalar(125), cv::Scalar(220));
  cv::Mat grey;
  cv::resize(clouds, grey, size, 0, 0, cv::INTER_CUBIC);
  cv::Mat picture;
  cv::cvtColor(grey, picture, cv::COLOR_GRAY2BGR);
  return picture;
}

// A forearm entering from one side of the picture, lying over the sheet,
// its hand ending with fingers on the paper near `fingertips`.
struct Arm {
  std::string from;
  cv::Point2d entry, fingertips;
};

class ArmAcrossTheSheet : public testing::TestWithParam<Arm> {};

TEST_P(ArmAcrossTheSheet, LeavesTheWholeSheetOutlinedWithOrWithoutTheHandsPoints) {
  const Arm& arm = GetParam();
  const cv::Size size(1280, 720);
  const auto sheet = turnedSheet({640, 360}, 420, 560, 10);
  cv::Mat picture = marble(size, 21);
  drawSheet(picture, sheet);
  // The paper darkens under the arm's soft shadow.
  cv::Mat shadow(size, CV_8UC3, cv::Scalar::all(0));
  cv::line(shadow, arm.entry + cv::Point2d(30, 40), arm.fingertips + cv::Point2d(30, 40),
           cv::Scalar::all(100), 220);
  cv::GaussianBlur(shadow, shadow, cv::Size(0, 0), 45);
  picture -= shadow;
  const cv::Scalar skin(120, 150, 205);
  const cv::Point2d along = (arm.fingertips - arm.entry) / cv::norm(arm.fingertips - arm.entry);
  const cv::Point2d palm = arm.fingertips - along * 90;
  cv::line(picture, arm.entry, palm, skin, 110, cv::LINE_AA);
  cv::circle(picture, palm, 70, skin, -1, cv::LINE_AA);
  const cv::Point2d across(-along.y, along.x);
  for (int finger = -1; finger <= 2; ++finger) {
    cv::line(picture, palm + across * (finger * 26.0 - 13), arm.fingertips + across * (finger * 26.0 - 13),
             skin, 20, cv::LINE_AA);
  }

  std::vector<Point> hand;
  for (double t = 0; t <= 1; t += 0.05) {
    hand.push_back(normalised(arm.entry + (arm.fingertips - arm.entry) * t, size));
  }
  const PixelQuad truth{sheet[0], sheet[1], sheet[2], sheet[3]};
  for (const auto& points : {std::vector<Point>{}, hand}) {
    SCOPED_TRACE(points.empty() ? "without the hand's points" : "with the hand's points");
    const auto findings = GeometricPageFinder().find(picture, points, RectangleSettings{});
    ASSERT_TRUE(findings.outline);
    const auto mine = pixelCorners(findings.outline->quad, size);
    EXPECT_GT(pixelQuad::overlap({mine[0], mine[1], mine[2], mine[3]}, truth), 0.97);
    EXPECT_GT(findings.outline->confidence, 0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    FromEachSide, ArmAcrossTheSheet,
    testing::Values(Arm{"right", {1280, 420}, {560, 330}}, Arm{"left", {0, 300}, {700, 390}},
                    Arm{"bottom", {760, 720}, {600, 250}}, Arm{"top", {520, 0}, {680, 470}}),
    [](const testing::TestParamInfo<Arm>& param) { return param.param.from; });

TEST(GeometricPageFinder, OutlinesTheVisiblePartOfASheetRunningOffThePicture) {
  const cv::Size size(1280, 720);
  // The bottom of the sheet lies beyond the picture's lower border.
  const auto corners = turnedSheet({560, 520}, 460, 640, -12);
  cv::Mat picture = desk(size);
  drawSheet(picture, corners);
  const auto findings = GeometricPageFinder().find(picture, {}, RectangleSettings{});
  ASSERT_TRUE(findings.outline);
  EXPECT_GT(findings.outline->confidence, 0.6f);

  const auto mine = pixelCorners(findings.outline->quad, size);
  EXPECT_LT(cv::norm(mine[0] - corners[0]), 1.5);
  EXPECT_LT(cv::norm(mine[1] - corners[1]), 1.5);
  // The lower corners sit on the border, on the sheet's sides.
  const PixelQuad truth{corners[0], corners[1], corners[2], corners[3]};
  const PixelQuad frame{cv::Point2d(-0.5, -0.5), {1279.5, -0.5}, {1279.5, 719.5}, {-0.5, 719.5}};
  std::vector<cv::Point2f> visible;
  cv::intersectConvexConvex(std::vector<cv::Point2f>(truth.begin(), truth.end()),
                            std::vector<cv::Point2f>(frame.begin(), frame.end()), visible);
  ASSERT_EQ(visible.size(), 4u);
  const PixelQuad seen{visible[0], visible[1], visible[2], visible[3]};
  EXPECT_GT(pixelQuad::overlap({mine[0], mine[1], mine[2], mine[3]}, seen), 0.99);
}

TEST(GeometricPageFinder, ToleratesOtherPictureKindsAndEmptyPictures) {
  cv::Mat picture = desk({640, 480});
  const auto corners = turnedSheet({320, 240}, 220, 300, 5);
  drawSheet(picture, corners);
  cv::Mat bgra, grey;
  cv::cvtColor(picture, bgra, cv::COLOR_BGR2BGRA);
  cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
  GeometricPageFinder finder;
  for (const auto& other : {bgra, grey}) {
    const auto findings = finder.find(other, {}, RectangleSettings{});
    ASSERT_TRUE(findings.outline);
    EXPECT_LT(worstCornerError(findings.outline->quad, corners, picture.size()), 1.5);
  }
  EXPECT_FALSE(finder.find(cv::Mat(), {}, RectangleSettings{}).outline);
  EXPECT_FALSE(finder.find(cv::Mat(4, 4, CV_8UC3, cv::Scalar::all(255)), {}, {}).outline);
}

// Four cards on one desk: a large one, a smaller one, a thin strip and a
// kite whose corners are 20° from square.
const std::vector<std::vector<cv::Point2d>> kCards{
    turnedSheet({380, 450}, 380, 520, 8),
    turnedSheet({930, 250}, 260, 200, -10),
    turnedSheet({940, 820}, 500, 130, 3),
    {{880, 430}, {1120, 470}, {1060, 640}, {820, 600}},
};

struct RectangleCase {
  std::string name;
  RectangleSettings settings;
  std::vector<int> cards;  // the cards reported, in any order
};

class Rectangles : public testing::TestWithParam<RectangleCase> {};

TEST_P(Rectangles, ReportsTheCardsTheSettingsAllow) {
  const cv::Size size(1280, 960);
  cv::Mat picture = desk(size);
  for (const auto& card : kCards) drawSheet(picture, card);
  const auto findings = GeometricPageFinder().find(picture, {}, GetParam().settings);
  ASSERT_EQ(findings.rects.size(), GetParam().cards.size());
  for (const int card : GetParam().cards) {
    const bool reported =
        std::any_of(findings.rects.begin(), findings.rects.end(),
                    [&](const PageQuad& r) { return worstCornerError(r, kCards[card], size) < 2; });
    EXPECT_TRUE(reported) << "card " << card;
  }
}

RectangleSettings with(auto change) {
  RectangleSettings s;
  change(s);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Rectangles,
    testing::Values(
        RectangleCase{"defaults", {}, {0, 1, 3}},
        RectangleCase{"thinAllowed", with([](auto& s) { s.minimumAspect = 0.2; }), {0, 1, 2, 3}},
        RectangleCase{"onlyLarge", with([](auto& s) { s.minimumSize = 0.3; }), {0}},
        RectangleCase{"twoAtMost", with([](auto& s) { s.maximumCount = 2; }), {0, 1}},
        RectangleCase{
            "nearlySquareCorners", with([](auto& s) { s.quadratureTolerance = 10; }), {0, 1}},
        RectangleCase{"tooDemanding", with([](auto& s) { s.minimumConfidence = 1.01; }), {}}),
    [](const auto& each) { return each.param.name; });

TEST(QuadsFromHullSides, TheSmallestEnclosingQuadRestoresCutCorners) {
  // A square with two corners cut off (by a hand, or by the picture border).
  const std::vector<cv::Point2d> hull{{20, 0}, {100, 0}, {100, 80}, {80, 100}, {0, 100}, {0, 20}};
  const auto quads = quadsFromHullSides(hull);
  ASSERT_FALSE(quads.empty());
  const PixelQuad square{cv::Point2d(0, 0), {100, 0}, {100, 100}, {0, 100}};
  EXPECT_GT(pixelQuad::overlap(quads.front(), square), 0.999);
}

}  // namespace
}  // namespace vellora
