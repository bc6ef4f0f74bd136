#pragma once
// Follows the page from one analysed frame to the next: outlines seen again
// and again in the sheet memory, a small move blended and a jump taken as
// is, stillness after half a second, loss after three misses and a grace
// time, and a hand that needs two frames to appear and two to go.

#include <optional>

#include "analysis/page_look.h"
#include "analysis/sheet_memory.h"
#include "core/loop.h"

namespace vellora {

class PageTracker {
 public:
  static constexpr double blend = 0.45;
  static constexpr double jump = 0.08;
  static constexpr double still = 0.01;
  static constexpr Seconds steadyAfter{0.5};
  static constexpr Seconds grace{0.5};
  static constexpr Seconds graceWithHands{4.0};

  // What one look did, for the camera's page flags.
  struct Step {
    bool found = false;        // a candidate outline was taken
    bool reappeared = false;   // found while no page was tracked
    Seconds sinceLastSeen{0};  // before this look
  };

  // One analysed frame at `now` (wall clock). `plainCamera`: hands count only
  // well inside the page, since an ordinary camera sees the student's arms.
  Step apply(const PageLook& look, WallTime now, bool plainCamera);
  // Drops the page and its history.
  void forget();

  [[nodiscard]] const std::optional<PageQuad>& quad() const { return quad_; }
  [[nodiscard]] bool steady() const { return steady_; }
  [[nodiscard]] bool hand() const { return quad_.has_value() && hand_; }

 private:
  std::optional<PageQuad> quad_;
  bool steady_ = false;
  std::optional<WallTime> steadySince_;
  std::optional<PageQuad> steadyQuad_;
  WallTime lastSeen_{};
  SheetMemory sheets_;
  int misses_ = 0;
  int handLooks_ = 0;
  int clearLooks_ = 0;
  bool hand_ = false;
};

}  // namespace vellora
