#pragma once
// The rectangles of the last few looks, merged into sheets: outlines that
// turned up again and again at nearly the same place.

#include <vector>

#include "analysis/page_quad.h"

namespace vellora {

struct SheetMemory {
  static constexpr std::size_t capacity = 12;

  std::vector<std::vector<PageQuad>> looks;  // oldest first

  // Adds one look's rectangles, forgetting the oldest beyond `capacity`.
  void remember(std::vector<PageQuad> rects);
  // One smoothed outline per sheet seen at least `minHits` times, left to right.
  [[nodiscard]] std::vector<PageQuad> sheets(int minHits) const;
};

}  // namespace vellora
