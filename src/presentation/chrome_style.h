#pragma once
// The chrome's stylesheet, made from a palette. The desktop's accent and
// theme colours are replaced on every surface of the window, so menus,
// popovers and dialogs match the palette too.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "presentation/palette.h"

namespace vellora {

std::string chromeStyleSheet(const Palette& palette);

// `sheet` with each `%name%` replaced by its value; an unknown name stays as
// it is, so the stylesheet's parser reports it.
using StyleValues = std::vector<std::pair<std::string, std::string>>;
std::string filledStyle(std::string_view sheet, const StyleValues& values);
// "0.35", "11.5": a number as the stylesheet writes it.
std::string cssNumber(double value);
Rgba withAlpha(Rgba color, double alpha);

// "rgba(242,242,242,1)"
std::string cssColor(const Rgba& color);

}  // namespace vellora
