/*
 * Tests for how a page quad is chosen among candidates and how a look is built from a page finder
 * and a hand detector. PageLook::pick prefers the candidate nearest a reference quad when one is
 * in reach, and otherwise the largest. PageAnalyzer::look passes the picture to the hand detector,
 * hands the kept joints to the finder, and keeps the outline only above a confidence bar. The
 * fakes below return fixed findings, so each threshold can be set exactly.
 */
#include "analysis/page_look.h"

#include <gtest/gtest.h>

#include "support/fakes.h"

namespace vellora {
namespace {

// The top corners get c.y + half; for example, squareAt({0.5, 0.5}, 0.2) spans 0.3 to 0.7 on both
// axes.
PageQuad squareAt(Point c, double half) {
  return {{c.x - half, c.y + half},
          {c.x + half, c.y + half},
          {c.x + half, c.y - half},
          {c.x - half, c.y - half}};
}

TEST(PageLookPick, NearestWithinReachElseLargest) {
  const PageQuad reference = squareAt({0.5, 0.5}, 0.2);
  const PageQuad bigFar = squareAt({0.5, 0.5 + 0.15}, 0.3);
  const PageQuad smallNear = squareAt({0.5 + 0.1, 0.5}, 0.05);
  // smallNear's centre is 0.1 from the reference centre and bigFar's is 0.15, so the nearer one
  // wins even though it is far smaller.
  EXPECT_EQ(PageLook::pick({bigFar, smallNear}, reference), smallNear);

  // Neither candidate is in reach, so the larger area wins: out1 has 0.04 against out2's 0.01,
  // whatever the list order.
  const PageQuad out1 = squareAt({0.5, 0.7}, 0.1);  // exactly 0.2 away: out of reach
  const PageQuad out2 = squareAt({0.9, 0.5}, 0.05);
  EXPECT_EQ(PageLook::pick({out2, out1}, reference), out1);

  // Equal areas (exact in binary): the first wins.
  const PageQuad first = squareAt({0.25, 0.25}, 0.125), second = squareAt({0.75, 0.5}, 0.125);
  // Both areas are 0.0625 and compare exactly equal, so list order alone decides the tie.
  EXPECT_EQ(PageLook::pick({first, second}, std::nullopt), first);
  EXPECT_EQ(PageLook::pick({second, first}, std::nullopt), second);
  EXPECT_FALSE(PageLook::pick({}, reference));
  EXPECT_FALSE(PageLook::pick({}, std::nullopt));
}

// Detectors that report fixed findings, to check how a look is made of them.
struct FixedFinder final : PageFinder {
  // Returned unchanged on every call; tests change it between calls to steer the analyzer.
  PageFindings findings;
  // Records the joints the analyzer handed over, so they can be compared with the look's hands.
  std::vector<Point> seenHands;
  PageFindings find(const cv::Mat&, const std::vector<Point>& hands,
                    const RectangleSettings&) override {
    seenHands = hands;
    return findings;
  }
};

struct FixedHands final : HandDetector {
  std::vector<Hand> hands;
  std::vector<Hand> detect(const cv::Mat&, int) override { return hands; }
};

TEST(PageLookOf, ThresholdsAndHands) {
  auto finder = std::make_shared<FixedFinder>();
  auto hands = std::make_shared<FixedHands>();
  const PageQuad page = squareAt({0.5, 0.5}, 0.3);
  finder->findings = {PageOutline{page, 0.3f}, {page}};
  // One hand with two joints, at confidence 0.9 and 0.3.
  hands->hands = {Hand{{{{0.1, 0.1}, 0.9f}, {{0.2, 0.2}, 0.3f}}, 0.9f}};
  PageAnalyzer analyzer(finder, hands);
  const cv::Mat picture(48, 64, CV_8UC3, cv::Scalar(40, 40, 40));

  auto look = analyzer.look(picture, true);
  // The outline needs a confidence strictly above 0.3, yet the confidence is still reported.
  EXPECT_FALSE(look.quad);  // exactly 0.3 is too weak
  EXPECT_FLOAT_EQ(look.confidence, 0.3f);
  EXPECT_EQ(look.rects.size(), 1u);
  EXPECT_EQ(look.hands, (std::vector<Point>{{0.1, 0.1}}));  // a joint at exactly 0.3 is left out
  EXPECT_EQ(finder->seenHands, look.hands);

  // The analyzer holds the same shared finder, so this change takes effect on the next call.
  finder->findings.outline->confidence = 0.31f;
  look = analyzer.look(picture, false);
  EXPECT_EQ(look.quad, page);
  // With false as the second argument, no hands are reported.
  EXPECT_TRUE(look.hands.empty());

  finder->findings = {};
  look = analyzer.look(picture, false);
  EXPECT_FALSE(look.quad);
  EXPECT_EQ(look.confidence, 0);
  EXPECT_TRUE(look.rects.empty());
}

TEST(PageLookOf, AFailedAnalysisLogsOnceAndGivesAnEmptyLook) {
  auto finder = std::make_shared<FixedFinder>();
  finder->findings = {PageOutline{squareAt({0.5, 0.5}, 0.3), 0.9f}, {}};
  // There is no hand detector, and the empty picture makes the analysis fail even though the
  // finder would succeed.
  PageAnalyzer analyzer(finder, nullptr);
  testing::LogCapture log;
  const auto look = analyzer.look(cv::Mat(), true);
  EXPECT_FALSE(look.quad);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].starts_with("Vellora paper: Vision failed: ")) << log.lines()[0];
}

}  // namespace
}  // namespace vellora
