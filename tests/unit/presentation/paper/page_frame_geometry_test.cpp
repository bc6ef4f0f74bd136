#include "presentation/paper/page_frame_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vellora::pageFrame {
namespace {

TEST(PageFrameGeometry, NormalisedCornersLandOnTheCanvasWithYDown) {
  const PageQuad quad{{0.25, 0.75}, {0.75, 0.75}, {0.75, 0.25}, {0.25, 0}};
  const auto p = toCanvas(quad, 200, 100);
  EXPECT_EQ(p[0], (CanvasPoint{50, 25}));
  EXPECT_EQ(p[2], (CanvasPoint{150, 75}));
  EXPECT_EQ(p[3], (CanvasPoint{50, 100}));
}

TEST(PageFrameGeometry, TheGuidePageIsCentredAndNeverWiderThanHalfTheCanvas) {
  // A landscape canvas: 0.72 of the height, 0.77 as wide.
  const Box wide = guidePage(280, 210);
  EXPECT_NEAR(wide.height, 151.2, 1e-9);
  EXPECT_NEAR(wide.width, 0.77 * 151.2, 1e-9);
  EXPECT_NEAR(wide.x, (280 - wide.width) / 2, 1e-9);
  EXPECT_NEAR(wide.y, (210 - 151.2) / 2, 1e-9);
  // A narrow one: half the width.
  const Box narrow = guidePage(100, 300);
  EXPECT_NEAR(narrow.width, 50, 1e-9);
}

TEST(PageFrameGeometry, CornerMarksRunAlongBothEdgesUpToSixteenPoints) {
  const std::array<CanvasPoint, 4> square{{{0, 0}, {200, 0}, {200, 50}, {0, 50}}};
  const auto marks = cornerMarks(square);
  ASSERT_EQ(marks.size(), 8U);
  // From the top left: along the top edge (capped at 16), then down the
  // left edge (0.22 × 50 = 11).
  EXPECT_EQ(marks[0].to, (CanvasPoint{16, 0}));
  EXPECT_NEAR(marks[1].to.y, 11, 1e-9);
  EXPECT_NEAR(marks[1].to.x, 0, 1e-9);
}

TEST(PageFrameGeometry, ACornerWithEdgesOfAPointOrLessGetsNoMarks) {
  // The first two corners are 0.5 apart; the last two 1 apart.
  const std::array<CanvasPoint, 4> squashed{{{0, 0}, {0.5, 0}, {0.5, 40}, {-0.5, 40}}};
  const auto marks = cornerMarks(squashed);
  // Only the left and right edges (40 long) are marked, at each end.
  EXPECT_EQ(marks.size(), 4U);
  for (const auto& mark : marks) {
    EXPECT_NEAR(std::abs(mark.to.y - mark.from.y), 0.22 * 40, 0.2);
  }
}

TEST(PageFrameGeometry, TheSweepRunsTopToBottomTwiceASecond) {
  const MonoTime start{std::chrono::seconds(5)};
  EXPECT_DOUBLE_EQ(sweepPhase(start, start), 0);
  EXPECT_NEAR(sweepPhase(start, start + std::chrono::milliseconds(125)), 0.25, 1e-9);
  EXPECT_NEAR(sweepPhase(start, start + std::chrono::milliseconds(1375)), 0.75, 1e-9);
  const auto rows = sweepRows(100);
  EXPECT_EQ(rows.bandTop, 82);
  EXPECT_EQ(rows.bandBottom, 100);
  EXPECT_EQ(rows.lineTop, 99);
  EXPECT_EQ(rows.lineBottom, 101);
}

}  // namespace
}  // namespace vellora::pageFrame
