#pragma once
// The outline of the tracked page as it is drawn: it grows in from 108 %
// around the page's centre the first time, glides toward each new outline,
// ignores jitter smaller than 0.015, and fades in and out. Driven by the
// drawing's own clock; `settled` says when redrawing can stop.

#include <optional>

#include "analysis/page_quad.h"
#include "core/loop.h"

namespace vellora {

class QuadMotion {
 public:
  static constexpr double jitter = 0.015;      // smaller moves of a corner are ignored
  static constexpr double growth = 1.08;       // an appearing outline starts this much larger
  static constexpr double glideRate = 14;      // per second, toward the target
  static constexpr double fadeRate = 10;       // per second, toward shown or hidden
  static constexpr Seconds longestStep{0.05};  // a frame after a pause does not jump
  static constexpr double gone = 0.01;         // fainter than this while hiding: cleared
  static constexpr double shown = 0.995;
  static constexpr double arrived = 0.0008;

  struct Drawn {
    PageQuad corners;
    double visible = 0;
  };

  // One frame at `now`, toward `target` (nothing: fade out). Nothing to draw
  // once the outline has gone.
  std::optional<Drawn> step(const std::optional<PageQuad>& target, MonoTime now);
  // True when further steps toward `target` would change nothing.
  [[nodiscard]] bool settled(const std::optional<PageQuad>& target) const;

  [[nodiscard]] const std::optional<PageQuad>& corners() const { return corners_; }
  [[nodiscard]] const std::optional<PageQuad>& target() const { return target_; }
  [[nodiscard]] double visible() const { return visible_; }

 private:
  std::optional<PageQuad> corners_;
  std::optional<PageQuad> target_;
  double visible_ = 0;
  std::optional<MonoTime> last_;
};

}  // namespace vellora
