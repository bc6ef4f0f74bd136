#pragma once
// Draws the Vellora mark with cairo alone, so the window and the build's icon
// tool share one painter.

#include <cairo.h>

namespace vellora {

// Draws the mark into the square (0, 0)–(size, size) of the current user
// space, over its cream halo when `halo` (for dark chrome). The cairo state is
// left as it was found.
void paintMark(cairo_t* cr, double size, bool halo);

}  // namespace vellora
