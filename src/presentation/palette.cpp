#include "presentation/palette.h"

namespace vellora {
namespace {

constexpr Rgba grey(int level) {
  const double v = level / 255.0;
  return {v, v, v, 1};
}
constexpr Rgba rgb(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0, 1};
}
constexpr Rgba black(double alpha) { return {0, 0, 0, alpha}; }
constexpr Rgba white(double alpha) { return {1, 1, 1, alpha}; }

}  // namespace

const Palette& Palette::light() {
  static const Palette palette{.chrome = grey(242),
                               .panel = grey(247),
                               .paper = grey(255),
                               .ink = grey(32),
                               .muted = grey(115),
                               .faint = grey(150),
                               .line = black(0.09),
                               .hover = black(0.04),
                               .selected = black(0.07),
                               .tab = white(0.85),
                               .tabShadow = 0.06,
                               .accent = grey(36),
                               .danger = rgb(217, 83, 79),
                               .markHalo = false};
  return palette;
}

const Palette& Palette::dark() {
  static const Palette palette{.chrome = grey(39),
                               .panel = grey(45),
                               .paper = grey(24),
                               .ink = grey(237),
                               .muted = grey(160),
                               .faint = grey(119),
                               .line = white(0.08),
                               .hover = white(0.055),
                               .selected = white(0.09),
                               .tab = white(0.045),
                               .tabShadow = 0,
                               .accent = grey(250),
                               .danger = rgb(240, 113, 108),
                               .markHalo = true};
  return palette;
}

const Palette& Palette::of(ColorScheme scheme) {
  return scheme == ColorScheme::dark ? dark() : light();
}

ColorScheme chromeScheme(const std::optional<ColorScheme>& page, ColorScheme desktop) {
  return page.value_or(desktop);
}

}  // namespace vellora
