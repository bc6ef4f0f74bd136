#include "analysis/sheet_memory.h"

#include <gtest/gtest.h>

namespace vellora {
namespace {

PageQuad squareAt(double x, double y, double half = 0.1) {
  return {{x - half, y + half}, {x + half, y + half}, {x + half, y - half}, {x - half, y - half}};
}

TEST(SheetMemory, ASheetNeedsEnoughSightings) {
  SheetMemory memory;
  EXPECT_TRUE(memory.sheets(3).empty());
  memory.remember({});
  EXPECT_TRUE(memory.sheets(3).empty());
  const PageQuad page = squareAt(0.5, 0.5);
  memory.remember({page});
  memory.remember({page});
  EXPECT_TRUE(memory.sheets(3).empty());
  memory.remember({page});
  EXPECT_EQ(memory.sheets(3), std::vector<PageQuad>{page});
}

TEST(SheetMemory, GroupsAroundTheirFounderOnly) {
  SheetMemory memory;
  memory.remember({squareAt(0.30, 0.5)});  // founder
  memory.remember({squareAt(0.37, 0.5)});  // 0.07 from the founder: joins
  memory.remember({squareAt(0.23, 0.5)});  // 0.07 the other way: joins, 0.14 from the second
  memory.remember({squareAt(0.38, 0.5)});  // 0.08 from the founder: a group of its own
  const auto sheets = memory.sheets(3);
  ASSERT_EQ(sheets.size(), 1u);
  EXPECT_NEAR(sheets[0].center().x, 0.30, 1e-12);  // the median of 0.23, 0.30, 0.37
  EXPECT_EQ(memory.sheets(1).size(), 2u);
}

TEST(SheetMemory, EachCoordinateTakesTheUpperMiddleValue) {
  SheetMemory memory;
  for (double x : {0.10, 0.40, 0.20, 0.30}) {
    PageQuad q = squareAt(0.25, 0.5);
    q.topLeft.x = x;
    memory.remember({q});
  }
  EXPECT_DOUBLE_EQ(memory.sheets(4).at(0).topLeft.x, 0.30);
}

TEST(SheetMemory, SheetsComeLeftToRightAndOnlyTheLastTwelveLooksCount) {
  SheetMemory memory;
  const PageQuad right = squareAt(0.8, 0.5), left = squareAt(0.2, 0.5);
  for (int i = 0; i < 3; ++i) memory.remember({right, left});
  const auto sheets = memory.sheets(3);
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0], left);

  SheetMemory old;
  const PageQuad once = squareAt(0.5, 0.2);
  old.remember({once});
  for (int i = 0; i < 12; ++i)
    old.remember(i < 2 ? std::vector<PageQuad>{once} : std::vector<PageQuad>{});
  EXPECT_EQ(old.looks.size(), 12u);
  EXPECT_TRUE(old.sheets(3).empty());  // the first sighting was forgotten
  // Two rectangles of one look in one group count twice.
  SheetMemory twice;
  twice.remember({once, once});
  twice.remember({once});
  EXPECT_EQ(twice.sheets(3).size(), 1u);
}

}  // namespace
}  // namespace vellora
