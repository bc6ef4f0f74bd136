/*
 * Holds every fixed size, opacity, scale and animation of the paper card and the set-up guide in
 * one place. Both the stylesheet and the widgets that measure or paint themselves read these, so a
 * change here moves both together. Nothing here is computed; all of them are compile-time
 * constants.
 */
#pragma once
// The paper views' sizes in logical pixels and their motion: written once,
// read by the stylesheet and by the widgets that lay themselves out or draw.

#include "core/animation.h"

namespace vellora::paper {

// The card.
inline constexpr int cardWidth = 280;
// The small size is a little over half the card's width: 156 ÷ 280 ≈ 0.56.
inline constexpr int pipWidth = 156;
inline constexpr int cardInset = 7;
// Both insets and widths change with the size, so the two sizes are read as pairs.
inline constexpr int pipInset = 4;
inline constexpr int cardSpacing = 7;
inline constexpr int cardRadius = 14;
inline constexpr double cardPanelOpacity = 0.6;
inline constexpr int cardPictureRadius = 8;
inline constexpr int pipPictureRadius = 10;
// Applied while the card is lifted in a drag, with `lift` and `drop` as the motions.
inline constexpr double liftScale = 1.02;
// A pointer must move this far in logical pixels before a press becomes a drag.
inline constexpr double dragThreshold = 6;

// On the picture.
inline constexpr int dotInset = 7;
inline constexpr int dotCanvas = 22;
inline constexpr double dotDiameter = 7;
inline constexpr double pauseOpacity = 0.85;
inline constexpr int buttonsInset = 6;
inline constexpr int buttonsSpacing = 4;
inline constexpr int circleButton = 22;
inline constexpr int circleIcon = 10;
// Alpha of the circular buttons' backing over the picture.
inline constexpr double circleOpacity = 0.55;
inline constexpr int pillBottom = 9;
inline constexpr int pillHeight = 28;
inline constexpr int pillPadding = 13;
inline constexpr int pillSpacing = 5;
inline constexpr int pillIcon = 11;
inline constexpr double pillLightOpacity = 0.92;
inline constexpr double pillFromScale = 0.96;
// Separate from pauseOpacity, which belongs to the pause mark on the picture.
inline constexpr double pausedOpacity = 0.55;

// The status line.
inline constexpr int statusSideMargin = 3;
inline constexpr int statusBottomMargin = 1;
// The status text may wrap onto at most this many lines.
inline constexpr int statusLines = 2;

// The set-up guide.
inline constexpr int guideWidth = 560;
inline constexpr int guideInset = 18;
inline constexpr int guideSpacing = 14;
inline constexpr int guideRadius = 18;
inline constexpr double guidePanelOpacity = 0.75;
inline constexpr int guideCloseSize = 24;
inline constexpr int guidePictureHeight = 300;
inline constexpr int guidePictureRadius = 10;
inline constexpr int placeholderSpacing = 8;
inline constexpr int placeholderIcon = 26;
inline constexpr double placeholderOpacity = 0.7;
inline constexpr int stepSpacing = 9;
inline constexpr int stepRowSpacing = 10;
inline constexpr int badgeSize = 20;
inline constexpr int badgeIcon = 10;
inline constexpr int smallButtonHeight = 24;
inline constexpr int smallButtonPadding = 10;
inline constexpr int startHeight = 30;
inline constexpr int startPadding = 18;
inline constexpr double startWaitingOpacity = 0.45;
// The value that smallTextContrast is checked against, for example with contrastRatio.
inline constexpr double smallTextContrast = 4.5;  // WCAG's least for small text
// A different constant from pageFrame::veilOpacity (0.28); the two namespaces keep them apart.
inline constexpr double veilOpacity = 0.18;
inline constexpr double guideFromScale = 0.97;
// Scales below 1 that the card, guide and pill start from as they appear.
inline constexpr double cardFromScale = 0.96;

// Motion.
inline constexpr Animation sizeChange = Animation::spring(0.35, 0.85);
inline constexpr Animation flatChange = Animation::spring(0.4, 0.85);
inline constexpr Animation guidePictureChange = Animation::spring(0.4, 1);
inline constexpr Animation hoverChange = Animation::easeOut(0.15);
inline constexpr Animation lookingChange = Animation::spring(0.2, 1);
inline constexpr Animation statusChange = Animation::easeOut(0.2);
inline constexpr Animation lift = Animation::spring(0.15, 1);
inline constexpr Animation drop = Animation::spring(0.38, 0.8);
inline constexpr Animation cardShown = Animation::spring(0.22, 1);
inline constexpr Animation guideShown = Animation::spring(0.3, 1);
inline constexpr Animation badgeChange = Animation::spring(0.25, 1);

}  // namespace vellora::paper
