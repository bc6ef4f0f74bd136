/*
 * Defines the light and dark palettes as function-local statics, built once, and derives the
 * high-contrast pair from them by replacing the text colours, lines and selection. `of` picks one,
 * and high contrast takes precedence over the scheme. contrastRatio uses sRGB relative luminance
 * in the WCAG ratio form. composited blends one colour over another.
 */
#include "presentation/palette.h"

#include <algorithm>
#include <cmath>

namespace vellora {
namespace {

constexpr Rgba grey(int level) {
  // grey(242) gives 242/255 ≈ 0.949 on each channel, fully opaque.
  const double v = level / 255.0;
  return {v, v, v, 1};
}
constexpr Rgba rgb(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0, 1};
}
// Translucent overlays (lines, hover, selection) take their look from whatever they are drawn
// over.
constexpr Rgba black(double alpha) { return {0, 0, 0, alpha}; }
constexpr Rgba white(double alpha) { return {1, 1, 1, alpha}; }

}  // namespace

const Palette& Palette::light() {
  static const Palette palette{.chrome = grey(242),
                               .panel = grey(247),
                               .raised = grey(247),
                               .raisedShadow = 0.22,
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
                               .raised = grey(56),
                               .raisedShadow = 0.5,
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

namespace {

// `base` with stronger texts and lines, for a desktop that asks for contrast.
Palette strengthened(const Palette& base, int ink, int muted, int faint, Rgba line, Rgba selected) {
  // Starts from a copy, so chrome, panel, paper, accent and danger stay as in `base`.
  Palette p = base;
  p.ink = grey(ink);
  p.muted = grey(muted);
  p.faint = grey(faint);
  p.line = line;
  p.selected = selected;
  return p;
}

}  // namespace

const Palette& Palette::highContrastLight() {
  // light() is called inside this initializer, so its static is built first.
  static const Palette palette = strengthened(light(), 0, 64, 80, black(0.35), black(0.12));
  return palette;
}

const Palette& Palette::highContrastDark() {
  static const Palette palette = strengthened(dark(), 255, 220, 205, white(0.35), white(0.12));
  return palette;
}

const Palette& Palette::of(ColorScheme scheme, bool highContrast) {
  if (highContrast) return scheme == ColorScheme::dark ? highContrastDark() : highContrastLight();
  return scheme == ColorScheme::dark ? dark() : light();
}

namespace {

double linear(double channel) {
  // The sRGB curve to linear light: 0.5 becomes (0.555/1.055)^2.4 ≈ 0.214.
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double luminance(const Rgba& c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

}  // namespace

double contrastRatio(const Rgba& a, const Rgba& b) {
  const double la = luminance(a), lb = luminance(b);
  // Brighter over darker, so the order of the arguments does not matter. White on black gives (1 +
  // 0.05) / (0 + 0.05) = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgba composited(const Rgba& over, const Rgba& under) {
  // `over` blends by its own alpha, and the result is opaque. black(0.09) over grey(242) gives
  // 0.949 × 0.91 ≈ 0.864 on each channel.
  auto mix = [&](double o, double u) { return o * over.alpha + u * (1 - over.alpha); };
  return {mix(over.red, under.red), mix(over.green, under.green), mix(over.blue, under.blue), 1};
}

ColorScheme chromeScheme(const std::optional<ColorScheme>& page, ColorScheme desktop) {
  // The page's own scheme wins when it states one; otherwise the desktop's is used.
  return page.value_or(desktop);
}

}  // namespace vellora
