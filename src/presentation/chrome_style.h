#pragma once
// The chrome's stylesheet, made from a palette. The desktop's accent and
// theme colours are replaced on every surface of the window, so menus,
// popovers and dialogs match the palette too.

#include <string>

#include "presentation/palette.h"

namespace vellora {

std::string chromeStyleSheet(const Palette& palette);

// "rgba(242,242,242,1)"
std::string cssColor(const Rgba& color);

}  // namespace vellora
