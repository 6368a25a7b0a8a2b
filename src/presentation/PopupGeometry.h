#pragma once

#include <QRect>

// Where the new-mail popup stands: 400 pixels wide, its right and bottom
// edges on those of the work area, rising in 40 steps of 4 pixels to 160.
inline constexpr int kPopupWidth = 400;
inline constexpr int kPopupSlideSteps = 40;
inline constexpr int kPopupSlideStepPixels = 4;
inline constexpr int kPopupSlideStepMs = 10;
inline constexpr int kPopupFullHeight = kPopupSlideSteps * kPopupSlideStepPixels;

// Down, with no height, at the work area's bottom-right corner.
QRect PopupRestingRect(const QRect& workArea);

// How far the window system may put the popup from where it was asked to go
// before it counts as placed elsewhere.
inline constexpr int kPopupPlacementSlackPixels = 8;

// Whether the popup stands where it was asked to: mapped, and its outer
// rectangle's top-left corner within the slack of the one asked for.
bool PopupPlacedAsAsked(const QRect& asked, const QRect& reported, bool mapped);

// One step of a slide: the top edge moves by `delta` (negative: up), the
// bottom edge stays; the height never goes below 0.
QRect PopupSlideStep(const QRect& current, int delta);

// The work area in the program's (logical) pixels from the one the window
// manager publishes in the screen's device pixels: every edge rounded
// inward, so that the area never reaches past the device one. (A rounded
// conversion, as the screen's own available geometry makes it, puts an odd
// 27-pixel panel's edge half a logical pixel inside the area at scale 2,
// and the popup one device pixel over the panel or off the screen.)
// `screen` is the screen's rectangle in each kind of pixel.
QRect LogicalWorkArea(const QRect& deviceArea, const QRect& deviceScreen, const QRect& logicalScreen, qreal ratio);
