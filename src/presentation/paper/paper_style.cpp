/*
 * Builds the CSS for the paper card and the set-up guide from a palette and the paper and shell
 * metrics. A fixed template holds %name% placeholders, and paperStyleSheet maps each name to a
 * colour or number string before handing both to filledStyle. waitingStart works out the guide's
 * waiting Start colours by compositing the same layers the template draws, so the ink it picks for
 * contrast matches what appears on screen. paperStyleSheet then feeds that ink back in as
 * waitingInk.
 */
#include "presentation/paper/paper_style.h"

#include <cmath>

#include "presentation/chrome_style.h"
#include "presentation/paper/paper_colors.h"
#include "presentation/paper/paper_metrics.h"
#include "presentation/shell_metrics.h"

namespace vellora {
namespace {

using paperColor::darkInk;
using paperColor::green;
using paperColor::orange;

// The card and the guide stand on the window's colour with the panel's over
// it, so the page never shows through them.
constexpr const char* rules = R"CSS(
.paper-card {
  background-color: %chrome%; background-image: image(%cardPanel%);
  border: 1px solid %line%; border-radius: %cardRadius%px; padding: %cardInset%px;
  box-shadow: 0 6px 16px rgba(0,0,0,0.22);
}
.paper-card.pip { padding: %pipInset%px; }
.paper-card:focus-visible { outline: 2px solid %orangeFocus%; outline-offset: 1px; }
.paper-circle {
  min-width: %circle%px; min-height: %circle%px; padding: 0; border-radius: 999px;
  border: none; box-shadow: none; background: %circleFill%; color: white;
  -gtk-icon-size: %circleIcon%px;
}
.paper-pill {
  min-height: %pillHeight%px; padding: 0 %pillPadding%px; border-radius: 999px;
  border: none; box-shadow: none; font-size: 12px; font-weight: 600;
}
.paper-pill image { -gtk-icon-size: %pillIcon%px; }
.paper-pill.orange { background: %orange%; color: %darkInk%; }
.paper-pill.light { background: %pillLight%; color: %darkInk%; }
.paper-pill.dark { background: %circleFill%; color: white; }
.paper-status { font-size: 11.5px; color: %muted%; }
.paper-status.hint { color: %ink%; }
.paper-status.failure { color: %danger%; }

.paper-veil { background-color: %veil%; }
.paper-guide {
  background-color: %chrome%; background-image: image(%guidePanel%);
  border: 1px solid %line%; border-radius: %guideRadius%px; padding: %guideInset%px;
  box-shadow: 0 10px 28px rgba(0,0,0,0.28);
}
.guide-title { font-size: 17px; font-weight: 600; color: %ink%; }
.guide-close {
  min-width: %guideClose%px; min-height: %guideClose%px; padding: 0; border-radius: 999px;
  border: none; box-shadow: none; background: %hover%; color: %muted%; -gtk-icon-size: 14px;
}
.guide-placeholder { color: %placeholder%; font-size: 12px; }
.guide-placeholder image { -gtk-icon-size: %placeholderIcon%px; }
.guide-step { font-size: 13px; color: %ink%; }
.guide-step.done { color: %muted%; }
.step-badge {
  min-width: %badge%px; min-height: %badge%px; border-radius: 999px;
  background-color: %hover%; color: %muted%; font-size: 11px; font-weight: 600;
  transition: background-color %badgeMs%ms ease-out, color %badgeMs%ms ease-out;
}
.step-badge.done { background-color: %green%; color: white; }
.step-badge image { -gtk-icon-size: %badgeIcon%px; }
.guide-waiting { font-size: 11.5px; color: %muted%; }
.guide-small-button {
  min-height: %smallHeight%px; padding: 0 %smallPadding%px; border-radius: 999px;
  border: none; box-shadow: none; background: %hover%; color: %ink%;
  font-size: 11.5px; font-weight: 600;
}
.guide-privacy { font-size: 11.5px; color: %muted%; }
.guide-skip {
  min-height: %startHeight%px; padding: 0 8px; border: none; box-shadow: none;
  background: none; color: %muted%; font-size: 12.5px; font-weight: normal;
}
.guide-skip:hover { color: %ink%; }
.guide-start {
  min-height: %startHeight%px; padding: 0 %startPadding%px; border-radius: 999px;
  border: none; box-shadow: none; background: %orangeWaiting%; color: %waitingInk%;
  font-size: 13px; font-weight: 600;
}
.guide-start.ready { background: %orange%; color: %darkInk%; }

.paper-circle > *, .paper-pill > *, .guide-close > *, .guide-small-button > *,
.guide-skip > *, .guide-start > * { transition: opacity %pressMs%ms ease-out; }
.paper-circle:active > *, .paper-pill:active > *, .guide-close:active > *,
.guide-small-button:active > *, .guide-skip:active > *, .guide-start:active > * {
  opacity: %pressedOpacity%;
}
)CSS";

}  // namespace

// Works out, as one opaque colour, what the guide's Start shows while waiting: first the guide's
// own surface, then the translucent orange over it.
WaitingStart waitingStart(const Palette& p) {
  // The same layering as .paper-guide: the panel colour at guidePanelOpacity over the opaque
  // chrome colour, which is why nothing beneath the guide shows through.
  const Rgba guide = composited(withAlpha(p.panel, paper::guidePanelOpacity), p.chrome);
  // Orange at startWaitingOpacity over that surface, matching .guide-start's orangeWaiting
  // background.
  const Rgba fill = composited(withAlpha(orange, paper::startWaitingOpacity), guide);
  // Dark ink only when its contrast ratio against the blended fill reaches smallTextContrast;
  // exactly at the threshold it still counts as readable.
  const Rgba ink = contrastRatio(darkInk, fill) >= paper::smallTextContrast ? darkInk : p.ink;
  return {fill, ink};
}

// Every palette-dependent value is computed here, so a different palette needs a new sheet.
std::string paperStyleSheet(const Palette& p) {
  // Whole logical pixels as plain digits; the template writes px after each placeholder, so 10
  // becomes 10px.
  auto px = [](int value) { return std::to_string(value); };
  // One entry per %name% in the template, and every placeholder there has a key here. The fixed
  // colours (circleFill, veil, pillLight, placeholder) are black or white at a set alpha, so they
  // look the same under any palette. Times go in as whole milliseconds: shell::pressSeconds of
  // 0.08 becomes lround(80.0) = 80, written as 80ms. Opacities, and the focus outline's alpha of
  // 0.6, are fractions from 0 to 1.
  const StyleValues values{
      {"chrome", cssColor(p.chrome)},
      {"line", cssColor(p.line)},
      {"ink", cssColor(p.ink)},
      {"muted", cssColor(p.muted)},
      {"hover", cssColor(p.hover)},
      {"danger", cssColor(p.danger)},
      {"cardPanel", cssColor(withAlpha(p.panel, paper::cardPanelOpacity))},
      {"guidePanel", cssColor(withAlpha(p.panel, paper::guidePanelOpacity))},
      {"orange", cssColor(orange)},
      {"orangeFocus", cssColor(withAlpha(orange, 0.6))},
      {"orangeWaiting", cssColor(withAlpha(orange, paper::startWaitingOpacity))},
      {"waitingInk", cssColor(waitingStart(p).ink)},
      {"darkInk", cssColor(darkInk)},
      {"green", cssColor(green)},
      {"circleFill", cssColor({0, 0, 0, paper::circleOpacity})},
      {"pillLight", cssColor({1, 1, 1, paper::pillLightOpacity})},
      {"veil", cssColor({0, 0, 0, paper::veilOpacity})},
      {"placeholder", cssColor({1, 1, 1, paper::placeholderOpacity})},
      {"cardRadius", px(paper::cardRadius)},
      {"cardInset", px(paper::cardInset)},
      {"pipInset", px(paper::pipInset)},
      {"circle", px(paper::circleButton)},
      {"circleIcon", px(paper::circleIcon)},
      {"pillHeight", px(paper::pillHeight)},
      {"pillPadding", px(paper::pillPadding)},
      {"pillIcon", px(paper::pillIcon)},
      {"guideRadius", px(paper::guideRadius)},
      {"guideInset", px(paper::guideInset)},
      {"guideClose", px(paper::guideCloseSize)},
      {"placeholderIcon", px(paper::placeholderIcon)},
      {"badge", px(paper::badgeSize)},
      {"badgeIcon", px(paper::badgeIcon)},
      {"badgeMs", std::to_string(std::lround(paper::badgeChange.duration * 1000))},
      {"smallHeight", px(paper::smallButtonHeight)},
      {"smallPadding", px(paper::smallButtonPadding)},
      {"startHeight", px(paper::startHeight)},
      {"startPadding", px(paper::startPadding)},
      {"pressMs", std::to_string(std::lround(shell::pressSeconds * 1000))},
      {"pressedOpacity", cssNumber(shell::pressedOpacity)},
  };
  // Substitutes the values into the template; the result is the stylesheet's text.
  return filledStyle(rules, values);
}

}  // namespace vellora
