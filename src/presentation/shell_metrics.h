/*
 * Plain compile-time constants grouped by part of the shell. Nothing computes them, so changing
 * one changes every place that reads it, such as brandSlot's widths and the paper stylesheet's
 * press timing.
 */
#pragma once
// The window shell's sizes, in logical pixels: written once, read by the
// stylesheet and by the widgets that lay themselves out or draw.

namespace vellora::shell {

// Title bar.
inline constexpr int titleBarHeight = 44;
inline constexpr int titleBarTrailingMargin = 8;
inline constexpr int brandMarkSize = 22;
inline constexpr int brandSpacing = 9;
inline constexpr int brandLeadingMargin = 18;
// brandSlot uses this width as it stands when chrome shows with the panel open; the leading
// controls get no extra room then.
inline constexpr int brandWidthPanelOpen = 338;
// With the panel closed, brandSlot adds the measured leading controls and brandTrailingRoom: 44 +
// 60 + 10 = 114 for controls 60 wide.
inline constexpr int brandWidthPanelClosed = 44;
// Used when no chrome is shown; the controls' width and brandTrailingRoom are still added, e.g. 4
// + 0 + 10 = 14.
inline constexpr int brandWidthSignedOut = 4;
// Added only when the panel is not open, after the leading controls' width.
inline constexpr int brandTrailingRoom = 10;
inline constexpr int titleSpacerMinimum = 12;
inline constexpr int settingsHeadingLeading = 10;

// Buttons.
inline constexpr int chromeButtonSize = 28;
inline constexpr int chromeButtonRadius = 7;
inline constexpr int chromeIconSize = 16;

// Root layout and cards.
inline constexpr int contentMargin = 4;
inline constexpr int railWidth = 50;
inline constexpr int cardRadius = 10;
inline constexpr int panelWidth = 288;
inline constexpr int loadingMarkSize = 40;
inline constexpr double loadingMarkOpacity = 0.9;
inline constexpr int errorSpacing = 10;
inline constexpr int errorTextWidth = 320;
inline constexpr int accountMenuLeading = 40;
inline constexpr int accountMenuBottom = 8;

// Toast.
inline constexpr int toastHeight = 24;
inline constexpr int toastPadding = 10;

// Paper tabs.
inline constexpr int tabSpacing = 2;
// Outer widths run 120 ≤ 220 ≤ 240; a border of 1 on each side lies inside them, leaving 118 at
// the minimum before padding.
inline constexpr int tabMinimumWidth = 120;  // outer sizes, the 1-pixel border included
inline constexpr int tabIdealWidth = 220;
inline constexpr int tabMaximumWidth = 240;
inline constexpr int tabHeight = 30;
inline constexpr int tabBorder = 1;
inline constexpr int tabRadius = 8;
inline constexpr int tabContentSpacing = 7;
inline constexpr int tabLeadingPadding = 10;
inline constexpr int tabTrailingPaddingClosable = 6;
inline constexpr int tabTrailingPadding = 10;
inline constexpr int tabIconSlot = 14;
inline constexpr int tabIconSize = 14;
inline constexpr int tabCloseSize = 18;
inline constexpr int tabCloseRadius = 5;
inline constexpr int tabCloseIconSize = 10;
inline constexpr int tabSeparatorHeight = 16;
inline constexpr int tabSeparatorMargin = 5;
inline constexpr int newPaperLeading = 4;
inline constexpr int liveDotSize = 6;
inline constexpr double liveRingScale = 2.2;
inline constexpr double liveRingOpacity = 0.35;
inline constexpr double livePulseSeconds = 1.4;

// Motion.
inline constexpr double hoverSeconds = 0.12;
// The paper stylesheet turns this into an 80 ms opacity transition on the contents of pressed
// buttons.
inline constexpr double pressSeconds = 0.08;
// The contents of a pressed paper or guide button drop to this opacity, written out through
// cssNumber in the stylesheet.
inline constexpr double pressedOpacity = 0.65;

}  // namespace vellora::shell

namespace vellora::shell {

// Rail.
inline constexpr int railButtonSize = 36;
inline constexpr int railButtonRadius = 10;
inline constexpr int railIconSize = 18;
inline constexpr int railSpacing = 8;
inline constexpr int railTop = 8;
inline constexpr int railBottom = 4;
inline constexpr int avatarInRail = 24;

// Side panels.
inline constexpr int panelCardWidth = 280;
inline constexpr int panelCardRadius = 7;
inline constexpr int panelHeaderHeight = 50;
inline constexpr int panelSideMargin = 8;
inline constexpr int panelRowHeight = 30;
inline constexpr int panelRowRadius = 8;
inline constexpr int panelRowPadding = 9;
inline constexpr int panelRowSpacing = 9;
inline constexpr int panelIconSize = 14;
inline constexpr int searchFieldHeight = 28;
inline constexpr int lessonRowSpacing = 1;
inline constexpr int holderDotSize = 6;
inline constexpr int trailingSlotMinimum = 18;
inline constexpr double panelFadeTop = 0.025;
inline constexpr double panelFadeBottom = 0.03;

// Usage footer.
inline constexpr int footerSideMargin = 18;
inline constexpr int footerTop = 12;
inline constexpr int footerBottom = 10;
inline constexpr int footerSpacing = 6;
inline constexpr int usageBarHeight = 4;

// Account menu.
inline constexpr int accountMenuWidth = 248;
inline constexpr int accountMenuRadius = 17;
inline constexpr int accountMenuPadding = 5;
inline constexpr int accountRowHeight = 30;
inline constexpr int accountRowRadius = 7;
inline constexpr int accountAvatar = 25;
inline constexpr int subPageHeaderHeight = 34;
inline constexpr int shortcutLineHeight = 28;

}  // namespace vellora::shell
