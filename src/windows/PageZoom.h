#pragma once

#include "windows/DialogUnits.h"

#include <QWebEngineView>

#include <algorithm>
#include <array>

// The horizontal dialog unit, in pixels, of the 8-point dialog font at 96
// dots per inch that the program's pages were written beside.
inline constexpr double kPageDesignPixelsX = 1.5;

// Pages are shown at least as the platform browser scaled them (the
// screen's logical dots per inch against the 96 its pages were written
// for), and larger as the desktop's font is larger: by the same factor as
// the windows around them, whose sizes are in units of that font. At a
// 16-point desktop font the list is read at the font's size, and still
// fits the popup as it was laid out. The page's bytes stay as they are.
inline double PageZoomFactor(const QWidget& view)
{
    const double byFont = DialogUnits::OfFont(view.font(), &view).pixelsX / kPageDesignPixelsX;
    return std::max(view.logicalDpiY() / 96.0, byFont);
}

inline void ZoomWithDesktopFont(QWebEngineView& view)
{
    view.setZoomFactor(PageZoomFactor(view));
}

// The steps Ctrl+plus and Ctrl+minus go through, as factors of the zoom
// the desktop's font gives (Ctrl+0 goes back to 1).
inline constexpr std::array<double, 13> kZoomSteps = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                                                      1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
inline constexpr int kZoomStepsHome = 5;

// One step further in `direction` (+1 larger, -1 smaller) from `step`,
// held at the ends.
inline int NextZoomStep(int step, int direction)
{
    return std::clamp(step + direction, 0, int(kZoomSteps.size()) - 1);
}
