#pragma once
// Where the page frame's pieces go on a canvas of W × H (origin top left):
// the outline's corners, the dashed guide page, the corner marks and the
// sweep's band. Drawing only follows these.

#include <array>
#include <optional>
#include <vector>

#include "analysis/page_quad.h"
#include "core/loop.h"

namespace vellora::pageFrame {

inline constexpr double veilOpacity = 0.28;  // the no-page veil, at visibility 0
inline constexpr double guideOpacity = 0.5;
inline constexpr double guideHeight = 0.72;  // of the canvas
inline constexpr double guideAspect = 0.77;  // width ÷ height
inline constexpr double guideMostWidth = 0.5;
inline constexpr double guideRadius = 4;
inline constexpr double guideLine = 1.3;
inline constexpr double guideDash = 5, guideGap = 4;
inline constexpr double dimOpacity = 0.45;  // outside the page, at visibility 1
inline constexpr double markShare = 0.22;   // of an edge
inline constexpr double markLongest = 16;
inline constexpr double markLine = 2.4;
inline constexpr Seconds sweepPeriod{0.5};
inline constexpr double sweepBand = 18;
inline constexpr double sweepBandOpacity = 0.18;
inline constexpr double sweepLine = 1;  // half its width

struct CanvasPoint {
  double x = 0, y = 0;
  bool operator==(const CanvasPoint&) const = default;
};

struct Box {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Box&) const = default;
};

// The corners in field order (top left, top right, bottom right, bottom left).
std::array<CanvasPoint, 4> toCanvas(const PageQuad& quad, double width, double height);

// The dashed page shown while none is seen, centred.
Box guidePage(double width, double height);

struct Stroke {
  CanvasPoint from, to;
};
// Two short strokes from each corner along its edges; none along an edge of
// a point or less.
std::vector<Stroke> cornerMarks(const std::array<CanvasPoint, 4>& corners);

// 0 at `start`, growing to 1 over each period.
double sweepPhase(MonoTime start, MonoTime now);

// The sweep's band and line at height y: the band above it, the line across it.
struct SweepRows {
  double bandTop, bandBottom, lineTop, lineBottom;
};
SweepRows sweepRows(double y);

}  // namespace vellora::pageFrame
