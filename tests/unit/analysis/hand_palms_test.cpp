// Reading the palm model's raw output: anchors, decoding and merging.

#include <gtest/gtest.h>

#include <vector>

#include "analysis/hand_palms.h"

namespace vellora::hands {
namespace {

// Tests the palm model's post-processing: the fixed anchor grid, decoding raw box values and score
// logits into palms in model input pixels, the overlap measure between boxes, and merging
// overlapping palms. decodePalms reads a flat box array of palmValuesPerAnchor floats per anchor,
// with scores and anchors in the same order, and keeps palms whose probability reaches the
// threshold. mergeOverlapping groups palms that overlap enough and averages each group by score.
// The box() helper builds square palms from a centre and a side, with every keypoint set to x.
TEST(PalmAnchors, CoverTheTwoGridsAtCellCentres) {
  const auto anchors = palmAnchors();
  ASSERT_EQ(anchors.size(), static_cast<std::size_t>(palmAnchorCount));
  struct Case {
    std::size_t index;
    float x, y;
  };
  // 24 × 24 cells with 2 anchors each, then 12 × 12 cells with 6 each.
  const std::vector<Case> cases = {
      {0, 0.5f / 24, 0.5f / 24},
      {1, 0.5f / 24, 0.5f / 24},
      {2, 1.5f / 24, 0.5f / 24},
      {48, 0.5f / 24, 1.5f / 24},
      {1151, 23.5f / 24, 23.5f / 24},
      {1152, 0.5f / 12, 0.5f / 12},
      {1157, 0.5f / 12, 0.5f / 12},
      {1158, 1.5f / 12, 0.5f / 12},
      {1152 + 12 * 6, 0.5f / 12, 1.5f / 12},
      {2015, 11.5f / 12, 11.5f / 12},
  };
  // Indices 2k and 2k + 1 share a cell of the first grid, and a row of 24 cells holds 48 anchors,
  // so index 48 starts the second row; 24 · 24 · 2 = 1152 starts the 12 × 12 grid, whose rows hold
  // 72 anchors.
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(anchors[c.index].x, c.x) << "anchor " << c.index;
    EXPECT_FLOAT_EQ(anchors[c.index].y, c.y) << "anchor " << c.index;
  }
}

TEST(DecodePalms, KeepsConfidentAnchorsAndOffsetsFromTheirCentres) {
  const std::vector<Anchor> anchors = {{0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}};
  std::vector<float> boxes(anchors.size() * palmValuesPerAnchor, 0);
  // Anchor 1: a 40 × 30 box 10 px right of and 4 px above the anchor, keypoints beside it.
  float* raw = boxes.data() + palmValuesPerAnchor;
  // The layout per anchor is x and y offsets, width, height, then seven keypoint x, y pairs, all
  // in input pixels.
  raw[0] = 10;
  raw[1] = -4;
  raw[2] = 40;
  raw[3] = 30;
  for (int k = 0; k < 7; ++k) {
    raw[4 + 2 * k] = static_cast<float>(k);
    raw[5 + 2 * k] = static_cast<float>(-k);
  }
  // Logits: 0 → 0.5 (kept at the threshold), 2 → 0.88, −1 → 0.27 (dropped).
  const std::vector<float> scores = {0, 2, -1};

  const auto palms = decodePalms(boxes.data(), scores.data(), anchors, 0.5f);
  ASSERT_EQ(palms.size(), 2u);
  // The sigmoid of logit 0 is exactly 0.5 and is kept, so the threshold includes its own value.
  EXPECT_FLOAT_EQ(palms[0].score, 0.5f);
  const Palm& p = palms[1];
  EXPECT_NEAR(p.score, 0.8808f, 1e-4);
  // The centre is the anchor times palmInputSize plus the offset: 0.75 of the input width, plus 10
  // pixels.
  EXPECT_FLOAT_EQ(p.x, 0.75f * palmInputSize + 10);
  EXPECT_FLOAT_EQ(p.y, 0.5f * palmInputSize - 4);
  EXPECT_FLOAT_EQ(p.width, 40);
  EXPECT_FLOAT_EQ(p.height, 30);
  // Keypoint 3 was given (3, −3), offset from the same anchor centre as the box.
  EXPECT_FLOAT_EQ(p.keypoints[2 * 3], 0.75f * palmInputSize + 3);
  EXPECT_FLOAT_EQ(p.keypoints[2 * 3 + 1], 0.5f * palmInputSize - 3);
}

TEST(DecodePalms, ClipsHugeLogitsInsteadOfOverflowing) {
  const std::vector<Anchor> anchors = {{0.5f, 0.5f}, {0.5f, 0.5f}};
  const std::vector<float> boxes(anchors.size() * palmValuesPerAnchor, 0);
  const std::vector<float> scores = {1e6f, -1e6f};
  // Logits of ±1e6 give probabilities of 1 and 0 rather than overflowing, and only the positive
  // one passes 0.5.
  const auto palms = decodePalms(boxes.data(), scores.data(), anchors, 0.5f);
  ASSERT_EQ(palms.size(), 1u);
  EXPECT_FLOAT_EQ(palms[0].score, 1.0f);
}

Palm box(float score, float x, float y, float size) {
  Palm p;
  p.score = score;
  p.x = x;
  p.y = y;
  p.width = size;
  p.height = size;
  // With every keypoint equal to x, a merged palm's keypoints must show the same weighted average
  // as its x.
  p.keypoints.fill(x);
  return p;
}

TEST(PalmOverlap, IsSharedAreaOverUnion) {
  struct Case {
    Palm a, b;
    float expected;
  };
  // A 20-pixel square shifted by 10 shares 10 × 20 = 200 over a union of 400 + 400 − 200 = 600; a
  // 10-pixel square inside a 20-pixel one gives 100 / 400.
  const std::vector<Case> cases = {
      {box(1, 50, 50, 20), box(1, 50, 50, 20), 1.0f},
      {box(1, 50, 50, 20), box(1, 60, 50, 20), 200.0f / 600.0f},
      {box(1, 50, 50, 20), box(1, 70, 50, 20), 0.0f},   // edges touch
      {box(1, 50, 50, 20), box(1, 50, 50, 10), 0.25f},  // one inside the other
  };
  for (const auto& c : cases) EXPECT_NEAR(overlap(c.a, c.b), c.expected, 1e-6);
}

TEST(MergeOverlapping, AveragesEachGroupByScoreAndSortsGroupsStrongestFirst) {
  const std::vector<Palm> palms = {
      box(0.6f, 300, 100, 40),                           // alone
      box(0.9f, 100, 100, 40),                           // group with the next: overlap 0.82
      box(0.3f, 104, 100, 40), box(0.7f, 300, 140, 40),  // touches the first only at an edge
  };
  // The 0.9 and 0.3 palms are 4 pixels apart with 40-pixel sides and overlap 1440 / 1760 ≈ 0.82,
  // so they merge: the group keeps the stronger score, and its x is the score-weighted mean.
  const auto merged = mergeOverlapping(palms, 0.3f);
  ASSERT_EQ(merged.size(), 3u);
  EXPECT_FLOAT_EQ(merged[0].score, 0.9f);
  EXPECT_FLOAT_EQ(merged[0].x, (0.9f * 100 + 0.3f * 104) / 1.2f);
  EXPECT_FLOAT_EQ(merged[0].keypoints[5], merged[0].x);
  // The 0.6 and 0.7 palms are 40 pixels apart vertically and only touch, with overlap 0, so they
  // stay separate and sort by score.
  EXPECT_FLOAT_EQ(merged[1].score, 0.7f);
  EXPECT_FLOAT_EQ(merged[1].y, 140);
  EXPECT_FLOAT_EQ(merged[2].score, 0.6f);
  EXPECT_FLOAT_EQ(merged[2].y, 100);
}

}  // namespace
}  // namespace vellora::hands
