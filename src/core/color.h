#pragma once
// An sRGB colour with its opacity, each component from 0 to 1.

namespace vellora {

struct Rgba {
  double red = 0, green = 0, blue = 0, alpha = 1;
  bool operator==(const Rgba&) const = default;
};

}  // namespace vellora
