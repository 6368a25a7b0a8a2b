/*
 * Pure rectangle arithmetic for the popup, with no shared state: its resting place, each slide
 * step, whether the window system honoured a placement, and the device-to-logical conversion of
 * the work area.
 */
#include "PopupGeometry.h"

#include <cmath>

#include <cstdlib>

#include <algorithm>

QRect PopupRestingRect(const QRect& workArea)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    // Zero height with its top on the work area's bottom edge: a 1920×1040 work area at the origin
    // gives (1520, 1040, 400×0).
    return QRect(right - kPopupWidth, bottom, kPopupWidth, 0);
}

QRect PopupSlideStep(const QRect& current, int delta)
{
    const int bottom = current.y() + current.height();
    // The clamp keeps height at least 0: top 1000, height 4 and delta +8 give top 1004, height 0.
    const int top = std::min(current.y() + delta, bottom);
    return QRect(current.x(), top, current.width(), bottom - top);
}

bool PopupPlacedAsAsked(const QRect& asked, const QRect& reported, bool mapped)
{
    if (!mapped || !reported.isValid())
        return false;
    const QPoint offset = reported.topLeft() - asked.topLeft();
    return std::abs(offset.x()) <= kPopupPlacementSlackPixels && std::abs(offset.y()) <= kPopupPlacementSlackPixels;
}

QRect LogicalWorkArea(const QRect& deviceArea, const QRect& deviceScreen, const QRect& logicalScreen, qreal ratio)
{
    // Clipping to the screen first means no edge can leave it.
    const QRect area = deviceArea & deviceScreen;
    if (area.isEmpty() || ratio <= 0)
        return {};
    // Edges as offsets from the screen's corner, in logical pixels, inward.
    const auto inward = [ratio](int devicePixels, bool up) {
        const qreal logical = devicePixels / ratio;
        // Within a rounding error of a whole pixel, that pixel.
        const qreal whole = std::round(logical);
        if (std::abs(logical - whole) < 1e-6)
            return int(whole);
        // Start edges round up, end edges down: 2133 device pixels at ratio 2 give 1066, not 1067.
        return int(up ? std::ceil(logical) : std::floor(logical));
    };
    const int left = inward(area.left() - deviceScreen.left(), true);
    const int top = inward(area.top() - deviceScreen.top(), true);
    const int right = inward(area.left() + area.width() - deviceScreen.left(), false);
    const int bottom = inward(area.top() + area.height() - deviceScreen.top(), false);
    return QRect(logicalScreen.left() + left, logicalScreen.top() + top, right - left, bottom - top);
}
