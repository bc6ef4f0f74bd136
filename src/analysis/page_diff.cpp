/*
 * Compares two greyscale captures of a page and reports whether marks appeared or ink vanished.
 * Both images are brought to the reference size, normalised and high-passed. The best shift within
 * ±3 pixels aligns them, and pixels whose filtered values differ beyond a threshold form a mask.
 * Dilated connected blobs of that mask count as marks. Reference ink pixels with no ink near their
 * aligned place in the next image count toward `vanished`.
 */
#include "analysis/page_diff.h"

#include <cmath>
#include <limits>

namespace vellora {
namespace {

using Index = std::int64_t;

// Row-major index; the callers keep y and x inside the image.
std::size_t at(Index y, Index x, Index w) { return static_cast<std::size_t>(y * w + x); }

// One pass of a box mean with running sums: along rows (`stride` 1) or columns.
std::vector<float> boxMean(const std::vector<float>& in, Index lines, Index length, Index lineStep,
                           Index stride, int r) {
  std::vector<float> out(in.size());
  for (Index line = 0; line < lines; ++line) {
    const Index base = line * lineStep;
    double sum = 0;
    // The window slides right, so each value is added once and removed once per line, which makes
    // a line cost linear in its length.
    Index lo = 0, hi = -1;  // the window [lo, hi] currently summed
    for (Index i = 0; i < length; ++i) {
      const Index wantLo = std::max<Index>(0, i - r), wantHi = std::min(length - 1, i + r);
      while (hi < wantHi) sum += in[static_cast<std::size_t>(base + ++hi * stride)];
      while (lo < wantLo) sum -= in[static_cast<std::size_t>(base + lo++ * stride)];
      out[static_cast<std::size_t>(base + i * stride)] =
          static_cast<float>(sum / static_cast<double>(hi - lo + 1));
    }
  }
  return out;
}

}  // namespace

std::vector<float> PageDiff::highPassed(const std::vector<float>& values, Index width, Index height,
                                        int radius) {
  const auto horizontal = boxMean(values, height, width, width, 1, radius);
  // A row pass then a column pass give a (2r + 1)-square box mean. Subtracting it leaves each
  // pixel's difference from its neighbourhood, so dark strokes come out negative.
  const auto both = boxMean(horizontal, width, height, 1, width, radius);
  std::vector<float> out(values.size());
  for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i] - both[i];
  return out;
}

std::vector<bool> PageDiff::dilated(const std::vector<bool>& mask, Index width, Index height) {
  std::vector<bool> out(mask.size(), false);
  for (Index y = 0; y < height; ++y) {
    for (Index x = 0; x < width; ++x) {
      if (!mask[at(y, x, width)]) continue;
      // Sets the 3 × 3 neighbourhood of each set pixel, clipped at the borders, so nearby changed
      // pixels join into one blob.
      for (Index ny = std::max<Index>(0, y - 1); ny <= std::min(height - 1, y + 1); ++ny) {
        for (Index nx = std::max<Index>(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
          out[at(ny, nx, width)] = true;
        }
      }
    }
  }
  return out;
}

Index PageDiff::components(const std::vector<bool>& mask, Index width, Index height,
                           Index minArea) {
  if (width * height == 0) return 0;
  std::vector<bool> visited(mask.size(), false);
  std::vector<Index> stack;
  Index count = 0;
  // Flood fill with an explicit stack over 4-connected neighbours; `visited` is set on push, so no
  // pixel is pushed twice.
  for (Index start = 0; start < width * height; ++start) {
    if (!mask[static_cast<std::size_t>(start)] || visited[static_cast<std::size_t>(start)])
      continue;
    Index size = 0;
    visited[static_cast<std::size_t>(start)] = true;
    stack.push_back(start);
    while (!stack.empty()) {
      const Index p = stack.back();
      stack.pop_back();
      ++size;
      const Index y = p / width, x = p % width;
      const Index neighbours[4][2] = {{y, x - 1}, {y, x + 1}, {y - 1, x}, {y + 1, x}};
      for (const auto& n : neighbours) {
        if (n[0] < 0 || n[0] >= height || n[1] < 0 || n[1] >= width) continue;
        const auto q = at(n[0], n[1], width);
        if (mask[q] && !visited[q]) {
          visited[q] = true;
          stack.push_back(static_cast<Index>(q));
        }
      }
    }
    // Only blobs of at least `minArea` pixels are counted.
    if (size >= minArea) ++count;
  }
  return count;
}

PageDiff::Offset PageDiff::alignment(const std::vector<float>& a, const std::vector<float>& b,
                                     Index w, Index h) {
  Offset best;
  double bestSum = std::numeric_limits<double>::infinity();
  // Tries every shift from −3 to 3 in each direction and keeps the one with the smallest sum of
  // absolute differences; ties keep the first found.
  for (int dy = -3; dy <= 3; ++dy) {
    for (int dx = -3; dx <= 3; ++dx) {
      double sum = 0;
      // The 4-pixel margin keeps y + dy and x + dx inside the image for shifts up to 3. Every
      // second pixel is sampled.
      for (Index y = 4; y < h - 4; y += 2) {
        for (Index x = 4; x < w - 4; x += 2) {
          sum += std::abs(a[at(y, x, w)] - b[at(y + dy, x + dx, w)]);
        }
      }
      if (sum < bestSum) {
        bestSum = sum;
        best = {dy, dx};
      }
    }
  }
  return best;
}

PageDiff PageDiff::between(const PageGrey& reference, const PageGrey& next, float threshold,
                           Index minArea, const std::optional<Rect>& ignore) {
  const Index w = reference.width, h = reference.height;
  // Below 9 pixels a side, the 4-pixel margin leaves no interior to compare, so a default PageDiff
  // is returned.
  if (w < 9 || h < 9) return {};
  const PageGrey resampled = next.resampled(w, h);
  const auto a = highPassed(reference.normalised(), w, h, 4);
  const auto b = highPassed(resampled.normalised(), w, h, 4);
  const auto [dy, dx] = alignment(a, b, w, h);

  PageDiff diff;
  std::vector<bool> mask(static_cast<std::size_t>(w * h), false);
  Index changed = 0, ink = 0, gone = 0;
  for (Index y = 4; y < h - 4; ++y) {
    for (Index x = 4; x < w - 4; ++x) {
      const float ref = a[at(y, x, w)];
      const float d = std::abs(ref - b[at(y + dy, x + dx, w)]);
      if (d > threshold) {
        // The pixel position is normalised to 0…1 so it can be tested against `ignore`, which uses
        // the same units.
        const Point p{static_cast<double>(x) / static_cast<double>(w),
                      static_cast<double>(y) / static_cast<double>(h)};
        const bool ignored = ignore && p.x >= ignore->x && p.x < ignore->x + ignore->width &&
                             p.y >= ignore->y && p.y < ignore->y + ignore->height;
        if (!ignored) {
          mask[at(y, x, w)] = true;
          ++changed;
        }
      }
      // A filtered value below −0.12 (clearly darker than its surroundings) counts as ink in the
      // reference.
      if (ref < -0.12f) {
        ++ink;
        bool inkNear = false;
        // Searches the 3 × 3 neighbourhood of the aligned position in `b`. With the margin of 4
        // and shifts of at most 3, the reads stay within 0…h−1 and 0…w−1.
        for (Index ny = y + dy - 1; ny <= y + dy + 1 && !inkNear; ++ny) {
          for (Index nx = x + dx - 1; nx <= x + dx + 1; ++nx) {
            if (b[at(ny, nx, w)] < -0.12f) {
              inkNear = true;
              break;
            }
          }
        }
        if (!inkNear) ++gone;
      }
    }
  }
  // Divided by the whole image area, margins included.
  diff.changedArea = static_cast<float>(changed) / static_cast<float>(w * h);
  diff.marks = components(dilated(mask, w, h), w, h, minArea);
  // With fewer than 40 ink pixels, `vanished` is forced to 0, so a nearly blank reference cannot
  // flag a difference through a few lost pixels.
  diff.vanished = ink < 40 ? 0.0f : static_cast<float>(gone) / static_cast<float>(ink);
  diff.differs = diff.vanished > 0.5f || diff.marks > 0;
  return diff;
}

}  // namespace vellora
