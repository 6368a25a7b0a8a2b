#pragma once

#include <QWebEngineView>

// Pages are shown the way the platform browser scaled them: by the screen's
// logical dots per inch against the 96 its pages were written for.
inline void ZoomWithScreenDpi(QWebEngineView& view)
{
    view.setZoomFactor(view.logicalDpiY() / 96.0);
}
