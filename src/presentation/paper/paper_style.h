#pragma once
// The paper card's and the set-up guide's part of the stylesheet.

#include <string>

#include "presentation/palette.h"

namespace vellora {

std::string paperStyleSheet(const Palette& palette);

// The guide's "Start" before the page is seen: orange at partial strength
// over the guide, with the dark ink where that reads; over dark surfaces the
// orange turns brown, and the palette's light ink reads there.
struct WaitingStart {
  Rgba fill;  // opaque, as seen over the guide
  Rgba ink;
};
WaitingStart waitingStart(const Palette& palette);

}  // namespace vellora
