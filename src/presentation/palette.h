#pragma once
// The chrome's colours: one small set for light and one for dark. Every
// surface of the chrome takes its colours from here, never from the desktop's
// accent or theme colours.

#include <optional>

#include "core/color.h"
#include "model/app_model.h"

namespace vellora {

struct Palette {
  Rgba chrome;          // the window background: title bar, rail, margins
  Rgba panel;           // side panel
  Rgba raised;          // the account menu, over the panel: lighter in dark, as layers are there
  double raisedShadow;  // opacity of the raised layer's shadow
  Rgba paper;           // the main card behind the page
  Rgba ink;             // primary text and icons
  Rgba muted;           // secondary text and icons
  Rgba faint;           // tertiary text, section labels, placeholders
  Rgba line;            // hairlines and separators
  Rgba hover;           // under a control while the pointer is over it
  Rgba selected;        // a selected control or row
  Rgba tab;             // the active paper tab
  double tabShadow;
  Rgba accent;  // the live dot
  Rgba danger;  // warnings and exhausted states
  bool markHalo;

  static const Palette& light();
  static const Palette& dark();
  // For a desktop that asks for high contrast: the same surfaces, with
  // secondary texts and lines strong enough to read (4.5:1 at least).
  static const Palette& highContrastLight();
  static const Palette& highContrastDark();
  static const Palette& of(ColorScheme scheme, bool highContrast = false);
  bool operator==(const Palette&) const = default;
};

// WCAG's contrast ratio of two opaque colours, 1 to 21.
double contrastRatio(const Rgba& a, const Rgba& b);
// `over` laid over `under` (opaque), as the eye sees it.
Rgba composited(const Rgba& over, const Rgba& under);

// The chrome follows the page's theme once the page has reported one, and
// the desktop's scheme until then.
ColorScheme chromeScheme(const std::optional<ColorScheme>& page, ColorScheme desktop);

}  // namespace vellora
