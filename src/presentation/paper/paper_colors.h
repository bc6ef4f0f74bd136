#pragma once
// The paper views' own colours, the same in light and dark.

#include "core/color.h"

namespace vellora::paperColor {

inline constexpr Rgba orange{245 / 255.0, 152 / 255.0, 32 / 255.0, 1};
inline constexpr Rgba darkInk{31 / 255.0, 29 / 255.0, 26 / 255.0, 1};
inline constexpr Rgba green{63 / 255.0, 179 / 255.0, 127 / 255.0, 1};
inline constexpr Rgba amber{232 / 255.0, 185 / 255.0, 49 / 255.0, 1};

}  // namespace vellora::paperColor
