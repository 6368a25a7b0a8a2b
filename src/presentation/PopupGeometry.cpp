#include "PopupGeometry.h"

#include <cstdlib>

#include <algorithm>

QRect PopupRestingRect(const QRect& workArea)
{
    const int right = workArea.x() + workArea.width();
    const int bottom = workArea.y() + workArea.height();
    return QRect(right - kPopupWidth, bottom, kPopupWidth, 0);
}

QRect PopupSlideStep(const QRect& current, int delta)
{
    const int bottom = current.y() + current.height();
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
