#include "presentation/chrome_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "presentation/shell_metrics.h"

namespace vellora {
namespace {

// Colours as the desktop's stylesheet names them, then ours; `%name%` in the
// rules below stands for a palette entry or a size.
constexpr const char* rules = R"CSS(
@define-color accent_color %ink%;
@define-color accent_bg_color %ink%;
@define-color accent_fg_color %paper%;
@define-color window_bg_color %chrome%;
@define-color window_fg_color %ink%;
@define-color view_bg_color %paper%;
@define-color view_fg_color %ink%;
@define-color headerbar_bg_color %chrome%;
@define-color headerbar_fg_color %ink%;
@define-color headerbar_backdrop_color %chrome%;
@define-color headerbar_border_color %line%;
@define-color headerbar_shade_color %line%;
@define-color card_bg_color %panel%;
@define-color card_fg_color %ink%;
@define-color card_shade_color %line%;
@define-color dialog_bg_color %panel%;
@define-color dialog_fg_color %ink%;
@define-color popover_bg_color %panel%;
@define-color popover_fg_color %ink%;
@define-color destructive_color %danger%;
@define-color destructive_bg_color %danger%;
@define-color error_color %danger%;
@define-color error_bg_color %danger%;

window.vellora { background-color: %chrome%; color: %ink%; }

.brand-name { font-size: 14px; font-weight: 600; color: %ink%; }
.settings-heading { color: %ink%; font-size: 13px; font-weight: 600; }
.settings-heading image { color: %muted%; -gtk-icon-size: 13px; }

.toast {
  min-height: %toastHeight%px; padding: 0 %toastPadding%px; border-radius: 999px;
  background-color: %hover%; color: %muted%; font-size: 12px;
}

.chrome-button, menubutton.chrome-button > button {
  min-width: %chromeButtonSize%px; min-height: %chromeButtonSize%px; padding: 0;
  border-radius: %chromeButtonRadius%px; background: none; box-shadow: none; border: none;
  color: %muted%; -gtk-icon-size: %chromeIconSize%px;
  transition: background-color %hoverMs%ms ease-out, color %hoverMs%ms ease-out;
}
.chrome-button:hover, menubutton.chrome-button > button:hover,
menubutton.chrome-button > button:checked { background-color: %hover%; color: %ink%; }
.chrome-button:disabled { color: %faintDisabled%; background: none; }
.chrome-button > *, menubutton.chrome-button > button > * {
  transition: opacity %pressMs%ms ease-out;
}
.chrome-button:active > *, menubutton.chrome-button > button:active > * {
  opacity: %pressedOpacity%;
}

.main-card { background-color: %paper%; border-radius: %cardRadius%px; }
.card-outline { border: 1px solid %line%; border-radius: %cardRadius%px; }
.page-card { background-color: %paper%; border-radius: %cardRadius%px; }
.page-card.square-start { border-top-left-radius: 0; border-bottom-left-radius: 0; }
.page-card.square-end { border-top-right-radius: 0; border-bottom-right-radius: 0; }

.error-page { background-color: %paper%; }
.error-title { font-size: 15px; font-weight: 600; color: %ink%; }
.error-text { font-size: 12.5px; color: %muted%; }

.paper-tab {
  min-height: %tabHeight%px; border-radius: %tabRadius%px; border: 1px solid transparent;
  transition: background-color %hoverMs%ms ease-out;
}
.paper-tab:hover { background-color: %hover%; }
.paper-tab.active {
  background-color: %tab%; border-color: %line%;
  box-shadow: 0 0.5px 1px rgba(0,0,0,%tabShadow%);
}
.paper-tab .tab-title { font-size: 13px; color: %muted%; transition: color %hoverMs%ms ease-out; }
.paper-tab.active .tab-title, .paper-tab:hover .tab-title { color: %ink%; }
.paper-tab .tab-icon { color: %faint%; -gtk-icon-size: %tabIconSize%px; }
.paper-tab.active .tab-icon { color: %muted%; }
.paper-tab:focus-visible { outline: 2px solid %muted%; outline-offset: -2px; }
.tab-close {
  min-width: %tabCloseSize%px; min-height: %tabCloseSize%px; padding: 0;
  border-radius: %tabCloseRadius%px; background: none; box-shadow: none; border: none;
  color: %muted%; opacity: 0; -gtk-icon-size: %tabCloseIconSize%px;
}
.paper-tab.active .tab-close, .paper-tab:hover .tab-close, .tab-close:focus-visible { opacity: 1; }
.tab-close:hover { background-color: %hover%; color: %ink%; }
.tab-separator { background-color: %separator%; border-radius: 1px; }
)CSS";

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

Rgba withAlpha(Rgba color, double alpha) {
  color.alpha *= alpha;
  return color;
}

}  // namespace

std::string cssColor(const Rgba& color) {
  auto channel = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return "rgba(" + channel(color.red) + "," + channel(color.green) + "," + channel(color.blue) +
         "," + number(color.alpha) + ")";
}

std::string chromeStyleSheet(const Palette& p) {
  const std::vector<std::pair<std::string, std::string>> values{
      {"chrome", cssColor(p.chrome)},
      {"panel", cssColor(p.panel)},
      {"paper", cssColor(p.paper)},
      {"ink", cssColor(p.ink)},
      {"muted", cssColor(p.muted)},
      {"faint", cssColor(p.faint)},
      {"faintDisabled", cssColor(withAlpha(p.faint, 0.6))},
      {"line", cssColor(p.line)},
      {"hover", cssColor(p.hover)},
      {"selected", cssColor(p.selected)},
      {"tab", cssColor(p.tab)},
      {"tabShadow", number(p.tabShadow)},
      {"accent", cssColor(p.accent)},
      {"danger", cssColor(p.danger)},
      {"separator", cssColor(withAlpha(p.muted, 0.25))},
      {"toastHeight", std::to_string(shell::toastHeight)},
      {"toastPadding", std::to_string(shell::toastPadding)},
      {"chromeButtonSize", std::to_string(shell::chromeButtonSize)},
      {"chromeButtonRadius", std::to_string(shell::chromeButtonRadius)},
      {"chromeIconSize", std::to_string(shell::chromeIconSize)},
      {"hoverMs", std::to_string(std::lround(shell::hoverSeconds * 1000))},
      {"pressMs", std::to_string(std::lround(shell::pressSeconds * 1000))},
      {"pressedOpacity", number(shell::pressedOpacity)},
      {"cardRadius", std::to_string(shell::cardRadius)},
      {"tabHeight", std::to_string(shell::tabHeight)},
      {"tabRadius", std::to_string(shell::tabRadius)},
      {"tabIconSize", std::to_string(shell::tabIconSize)},
      {"tabCloseSize", std::to_string(shell::tabCloseSize)},
      {"tabCloseRadius", std::to_string(shell::tabCloseRadius)},
      {"tabCloseIconSize", std::to_string(shell::tabCloseIconSize)},
  };
  std::string css;
  std::string_view rest = rules;
  while (true) {
    const auto open = rest.find('%');
    const auto close = open == std::string_view::npos ? open : rest.find('%', open + 1);
    if (close == std::string_view::npos) break;
    const auto name = rest.substr(open + 1, close - open - 1);
    const auto value = std::find_if(values.begin(), values.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    css += rest.substr(0, open);
    // An unknown name stays as it is, so the stylesheet's parser reports it.
    css += value != values.end() ? value->second : "%" + std::string(name) + "%";
    rest.remove_prefix(close + 1);
  }
  css += rest;
  return css;
}

}  // namespace vellora
