/*
 * Builds the window's stylesheet. A template of CSS rules with %name% placeholders is filled from
 * the palette and from the shell's sizes and timings, and then the paper stylesheet is appended.
 * The @define-color lines give the desktop stylesheet's named colours values from the same
 * palette. cssColor and cssNumber format the values, and withAlpha derives the translucent
 * variants. filledStyle replaces the placeholders in one pass from left to right. A placeholder
 * whose name has no entry in the table stays in the output as literal text.
 */
#include "presentation/chrome_style.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "presentation/paper/paper_style.h"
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
  border-radius: %tabRadius%px; border: %tabBorder%px solid transparent;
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

.rail-button {
  min-width: %railButtonSize%px; min-height: %railButtonSize%px; padding: 0;
  border-radius: %railButtonRadius%px; background: none; box-shadow: none; border: none;
  color: %muted%; -gtk-icon-size: %railIconSize%px;
  transition: background-color %hoverMs%ms ease-out, color %hoverMs%ms ease-out;
}
.rail-button:hover { background-color: %hover%; color: %ink%; }
.rail-button.selected, .rail-button.selected:hover { background-color: %selected%; color: %ink%; }
.rail-button > * { transition: opacity %pressMs%ms ease-out; }
.rail-button:active > * { opacity: %pressedOpacity%; }

.panel-card {
  background-color: %panel%; border: 1px solid %line%; border-radius: %panelCardRadius%px;
}
.panel-title { font-size: 15px; font-weight: 600; color: %ink%; }
.panel-separator { background-color: %line%; min-height: 1px; }
.panel-fade-top { background-image: linear-gradient(to bottom, %panel%, %panelClear%); }
.panel-fade-bottom { background-image: linear-gradient(to top, %panel%, %panelClear%); }

.panel-row, .lesson-row, .course-row, .account-row {
  min-height: %panelRowHeight%px; padding: 0 %panelRowPadding%px; border-radius: %panelRowRadius%px;
  background: none; box-shadow: none; border: none; color: %ink%; font-size: 13px;
  font-weight: normal; transition: background-color %rowHoverMs%ms ease-out;
}
.panel-row { transition: background-color %hoverMs%ms ease-out; }
.panel-row:hover, .lesson-row:hover, .course-row:hover { background-color: %hover%; }
.panel-row image { color: %muted%; -gtk-icon-size: %panelIconSize%px; }
.panel-row:hover image { color: %ink%; }
.panel-row > *, .lesson-row > *, .course-row > * { transition: opacity %pressMs%ms ease-out; }
.panel-row:active > *, .lesson-row:active > *, .course-row:active > * { opacity: %pressedOpacity%; }

/* A lesson menu's last section holds Delete alone: it reads as destructive. */
popover.lesson-menu stack > box:first-child > box > box:last-child modelbutton label {
  color: %danger%;
}

.lesson-row .row-title, .course-row .row-title { color: %inkSoft%; }
.lesson-row:hover .row-title, .lesson-row.current .row-title,
.course-row:hover .row-title, .course-row.current .row-title { color: %ink%; }
.lesson-row.current, .course-row.current { background-color: %selected%; }
.course-row image { color: %muted%; -gtk-icon-size: %panelIconSize%px; }
.course-row:hover image, .course-row.current image { color: %ink%; }
.course-row.none .row-title { color: %muted%; }
listview.lessons-list { background: none; color: %ink%; }
list.course-list { background: none; color: %ink%; }
lessonrow.lesson-row { margin-bottom: 1px; }
listview.lessons-list > row:active .lesson-row > * { opacity: %pressedOpacity%; }
listview.lessons-list > row { padding: 0; margin: 0; background: none; border-radius: 0; }
listview.lessons-list > row:hover, listview.lessons-list > row:selected { background: none; }
listview.lessons-list > row:focus-visible > * > .lesson-row { outline: 2px solid %muted%; outline-offset: -2px; }
.holder-dot { background-color: %faint%; border-radius: 999px; }
.holder-dot.live { background-color: %accent%; }
.lesson-age { font-size: 11.5px; color: %faint%; font-feature-settings: "tnum"; }
.group-label {
  font-size: 13px; color: %groupLabel%; padding: 12px %panelRowPadding%px 5px %panelRowPadding%px;
}
.panel-empty { font-size: 12.5px; color: %faint%; padding: 14px %panelRowPadding%px 0 %panelRowPadding%px; }
.panel-empty.courses-empty { padding-top: 6px; }

/* Heights inside the 1-pixel border, which the toolkit adds around them. */
.search-field, .name-field {
  min-height: %searchFieldInner%px; padding: 0 %panelRowPadding%px; border-radius: %panelRowRadius%px;
  background-color: %chromeHalf%; border: 1px solid %line%;
}
.name-field { min-height: %nameFieldInner%px; }
.search-field.focused, .name-field.focused { border-color: %inkFocus%; }
.search-field image, .name-field image { color: %faint%; -gtk-icon-size: 12px; }
.name-field image { color: %ink%; -gtk-icon-size: %panelIconSize%px; }
.search-field entry, .search-field searchentry, .name-field entry {
  background: none; border: none; box-shadow: none; outline: none; min-height: 0; padding: 0;
}
.search-field text, .name-field text { font-size: 13px; color: %ink%; }
.search-field text placeholder, .name-field text placeholder { color: %faint%; }

avatar.vellora-avatar { background-color: %faint%; color: rgba(255,255,255,0.95); font-weight: 600; }

.usage-footer { border-top: 1px solid %line%; }
.usage-line { font-size: 11.5px; color: %muted%; }
.usage-count { font-size: 11.5px; color: %ink%; font-feature-settings: "tnum"; }
.soon-badge {
  font-size: 10.5px; font-weight: 500; color: %muted%; background-color: %hover%;
  border-radius: 999px; padding: 2px 6px;
}

.account-button {
  min-width: %railButtonSize%px; min-height: %railButtonSize%px; padding: 0;
  border-radius: %railButtonRadius%px; background: none; border: none; box-shadow: none;
  transition: background-color %hoverMs%ms ease-out;
}
.account-button:hover { background-color: %hover%; }
.account-button.selected, .account-button.selected:hover { background-color: %selected%; }

popover.account-menu > contents {
  background-color: %raised%; color: %ink%; border: 1px solid %line%;
  border-radius: %accountMenuRadius%px; padding: %accountMenuPadding%px; min-width: 0;
  box-shadow: 0 6px 20px %raisedShadow%;
}
.account-menu-body:focus-visible { outline: none; }
list.account-rows { background: none; color: %ink%; }
.account-row { border-radius: %accountRowRadius%px; transition: none; }
.account-row:focus { background-color: %hover%; outline: none; }
.account-row image { color: %muted%; -gtk-icon-size: %panelIconSize%px; }
.account-row .row-hint, .account-row .row-disclosure { color: %faint%; font-size: 12px; }
.account-row .row-disclosure { -gtk-icon-size: 10px; }
.account-name { font-size: 13px; font-weight: 500; color: %ink%; }
.account-detail { font-size: 11.5px; color: %muted%; }
.menu-separator { background-color: %line%; min-height: 1px; margin: 4px 7px; }
.sub-page-header { min-height: %subPageHeaderHeight%px; padding: 0 10px; background: none;
  border: none; box-shadow: none; color: %ink%; font-size: 13px; font-weight: 500; }
.sub-page-header image { -gtk-icon-size: 10px; }
.usage-title { font-size: 17px; font-weight: 600; color: %ink%; }
.usage-detail { font-size: 12px; color: %muted%; }
.help-heading { font-size: 11.5px; font-weight: 500; color: %muted%; }
.shortcut-line { font-size: 12px; color: %ink%; min-height: %shortcutLineHeight%px; }
.shortcut-keys { color: %muted%; }
.support-address { font-size: 11.5px; color: %muted%; }
progressbar.usage-progress > trough > progress { background-color: %ink%; }
)CSS";

}  // namespace

// Three significant digits in the shorter of fixed or exponent form, with trailing zeros dropped:
// 0.5 gives "0.5", 1.0 gives "1" and 0.1234 gives "0.123". Values of 1000 or more come out in
// exponent form, as 1234 gives "1.23e+03", so this fits the alphas and opacities passed to it
// here.
std::string cssNumber(double value) {
  // 32 bytes hold any %.3g rendering of a double, with its sign and exponent.
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

// Scales the colour's existing alpha rather than replacing it. A colour already at alpha 0.5 with
// alpha 0.6 ends at 0.3, and alpha 0 makes the colour fully transparent but keeps its hue.
Rgba withAlpha(Rgba color, double alpha) {
  color.alpha *= alpha;
  return color;
}

// Copies `sheet` with each %name% replaced by its entry in `values`. The lookup is a linear scan
// in which the first match wins, so a duplicated key would use its earlier value.
std::string filledStyle(std::string_view sheet, const StyleValues& values) {
  std::string css;
  // rest is the part not yet read. Each round appends the text before a placeholder and then its
  // value, and drops both from rest.
  std::string_view rest = sheet;
  while (true) {
    const auto open = rest.find('%');
    // The closing % is searched for after the opening one. If either is missing the loop stops, so
    // a lone % passes through unchanged.
    const auto close = open == std::string_view::npos ? open : rest.find('%', open + 1);
    if (close == std::string_view::npos) break;
    // The name is whatever lies between the two percent signs, with no check on its characters. An
    // empty name, from "%%", finds no entry and is written back as "%%".
    const auto name = rest.substr(open + 1, close - open - 1);
    const auto value = std::find_if(values.begin(), values.end(),
                                    [&](const auto& entry) { return entry.first == name; });
    css += rest.substr(0, open);
    // An unknown name is written back with its percent signs, so "%nope%" stays "%nope%". The scan
    // resumes after its closing %, which is therefore never reread as the start of another name.
    css += value != values.end() ? value->second : "%" + std::string(name) + "%";
    // Dropping everything up to and including the closing % consumes the whole placeholder.
    // Substituted values are appended to css, never to rest, so a value that contains % is not
    // expanded again.
    rest.remove_prefix(close + 1);
  }
  // The text after the last complete pair, including an unmatched %, is appended as it is.
  css += rest;
  return css;
}

// Colour channels are doubles from 0 to 1, scaled to whole numbers from 0 to 255; alpha keeps its
// 0-to-1 scale through cssNumber. Red 1, green 0.5, blue 0 and alpha 0.25 give
// "rgba(255,128,0,0.25)".
std::string cssColor(const Rgba& color) {
  // lround rounds halves away from zero, so 0.5 × 255 = 127.5 becomes 128. Channels are scaled as
  // given, with no clamping to 0 to 1.
  auto channel = [](double v) { return std::to_string(static_cast<int>(std::lround(v * 255))); };
  return "rgba(" + channel(color.red) + "," + channel(color.green) + "," + channel(color.blue) +
         "," + cssNumber(color.alpha) + ")";
}

// Derives every placeholder's value from `p` and the shell constants. The translucent colours are
// palette entries scaled by withAlpha: faintDisabled is faint at 60% of its alpha, separator is
// muted at 25%, inkSoft is ink at 86% and inkFocus ink at 30%. panelClear is the panel colour at
// alpha 0, so the panel fades end in the same hue. raisedShadow is black with the palette's shadow
// alpha.
std::string chromeStyleSheet(const Palette& p) {
  // Each key here answers a %name% in `rules`. A key that no rule uses does no harm, but a
  // placeholder with no key is left in the output as literal text. Sizes are whole pixels written
  // with std::to_string. Durations turn seconds into rounded milliseconds, so a value of 0.15 s
  // gives 150, and rowHoverMs is fixed at 100. The field heights subtract 2 for the 1-pixel border
  // the toolkit adds on both sides, so the name field with its border is exactly a panel row high.
  const StyleValues values{
      {"chrome", cssColor(p.chrome)},
      {"panel", cssColor(p.panel)},
      {"raised", cssColor(p.raised)},
      {"raisedShadow", cssColor({0, 0, 0, p.raisedShadow})},
      {"paper", cssColor(p.paper)},
      {"ink", cssColor(p.ink)},
      {"muted", cssColor(p.muted)},
      {"faint", cssColor(p.faint)},
      {"faintDisabled", cssColor(withAlpha(p.faint, 0.6))},
      {"line", cssColor(p.line)},
      {"hover", cssColor(p.hover)},
      {"selected", cssColor(p.selected)},
      {"tab", cssColor(p.tab)},
      {"tabShadow", cssNumber(p.tabShadow)},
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
      {"pressedOpacity", cssNumber(shell::pressedOpacity)},
      {"cardRadius", std::to_string(shell::cardRadius)},
      {"tabBorder", std::to_string(shell::tabBorder)},
      {"tabRadius", std::to_string(shell::tabRadius)},
      {"tabIconSize", std::to_string(shell::tabIconSize)},
      {"tabCloseSize", std::to_string(shell::tabCloseSize)},
      {"tabCloseRadius", std::to_string(shell::tabCloseRadius)},
      {"tabCloseIconSize", std::to_string(shell::tabCloseIconSize)},
      {"inkSoft", cssColor(withAlpha(p.ink, 0.86))},
      {"inkFocus", cssColor(withAlpha(p.ink, 0.3))},
      {"chromeHalf", cssColor(withAlpha(p.chrome, 0.5))},
      {"panelClear", cssColor(withAlpha(p.panel, 0))},
      {"groupLabel", cssColor(withAlpha(p.muted, 0.85))},
      {"rowHoverMs", "100"},
      {"railButtonSize", std::to_string(shell::railButtonSize)},
      {"railButtonRadius", std::to_string(shell::railButtonRadius)},
      {"railIconSize", std::to_string(shell::railIconSize)},
      {"panelCardRadius", std::to_string(shell::panelCardRadius)},
      {"panelRowHeight", std::to_string(shell::panelRowHeight)},
      {"panelRowRadius", std::to_string(shell::panelRowRadius)},
      {"panelRowPadding", std::to_string(shell::panelRowPadding)},
      {"panelIconSize", std::to_string(shell::panelIconSize)},
      {"searchFieldInner", std::to_string(shell::searchFieldHeight - 2)},
      {"nameFieldInner", std::to_string(shell::panelRowHeight - 2)},
      {"accountMenuRadius", std::to_string(shell::accountMenuRadius)},
      {"accountMenuPadding", std::to_string(shell::accountMenuPadding)},
      {"accountRowRadius", std::to_string(shell::accountRowRadius)},
      {"subPageHeaderHeight", std::to_string(shell::subPageHeaderHeight)},
      {"shortcutLineHeight", std::to_string(shell::shortcutLineHeight)},
  };
  // The paper stylesheet is appended after the filled rules and is not run through this table.
  // Where its rules match the same elements with equal specificity, they override the ones above
  // through the CSS cascade.
  return filledStyle(rules, values) + paperStyleSheet(p);
}

}  // namespace vellora
