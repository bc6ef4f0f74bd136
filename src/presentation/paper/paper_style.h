#pragma once
// The paper card's and the set-up guide's part of the stylesheet.

#include <string>

#include "presentation/palette.h"

namespace vellora {

std::string paperStyleSheet(const Palette& palette);

}  // namespace vellora
