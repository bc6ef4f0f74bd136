#pragma once
// Draws the page frame with cairo alone: the veil and dashed guide page while
// no page is seen, the dimmed desk around the page, the sweep, and the corner
// marks. Also the plain sweep drawn over the flat preview.

#include <cairo.h>

#include <optional>

#include "core/color.h"
#include "core/loop.h"
#include "presentation/paper/quad_motion.h"

namespace vellora {

struct PageFrameDrawing {
  std::optional<QuadMotion::Drawn> drawn;  // nothing: no outline
  bool looking = false;
  bool sweeps = false;
  std::optional<MonoTime> sweepStart;
  MonoTime now;
  Rgba accent;
};

// Onto the canvas (0, 0)–(width, height); the cairo state is left as found.
void paintPageFrame(cairo_t* cr, double width, double height, const PageFrameDrawing& frame);

// The sweep's band and line across the whole width at `phase` (0 to 1) of
// the height.
void paintSweep(cairo_t* cr, double width, double height, double phase, const Rgba& accent);

}  // namespace vellora
