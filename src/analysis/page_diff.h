#pragma once
// How a page differs from an earlier grey of it: new marks, and ink that
// vanished. Lighting is evened out and the two greys are aligned by a few
// pixels first.

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/page_grey.h"
#include "analysis/page_quad.h"

namespace vellora {

struct PageDiff {
  bool differs = false;
  std::int64_t marks = 0;
  float changedArea = 0;
  float vanished = 0;

  bool operator==(const PageDiff&) const = default;

  // Each value minus the mean of the (2r + 1)² box around it, cut at the borders.
  static std::vector<float> highPassed(const std::vector<float>& values, std::int64_t width,
                                       std::int64_t height, int radius);
  // Every true pixel also marks its eight neighbours.
  static std::vector<bool> dilated(const std::vector<bool>& mask, std::int64_t width,
                                   std::int64_t height);
  // 4-connected regions of at least `minArea` pixels.
  static std::int64_t components(const std::vector<bool>& mask, std::int64_t width,
                                 std::int64_t height, std::int64_t minArea);
  // `next` judged against `reference`. `ignore` (grey-relative, top row
  // first) leaves a region out of the marks.
  static PageDiff between(const PageGrey& reference, const PageGrey& next, float threshold = 0.12f,
                          std::int64_t minArea = 12,
                          const std::optional<Rect>& ignore = std::nullopt);

  // The offset (rows, columns) that `between` aligns with, for tests and tools.
  struct Offset {
    int dy = 0, dx = 0;
  };
  static Offset alignment(const std::vector<float>& a, const std::vector<float>& b, std::int64_t w,
                          std::int64_t h);
};

}  // namespace vellora
