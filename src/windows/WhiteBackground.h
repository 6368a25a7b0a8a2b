#pragma once

#include <QPalette>
#include <QWidget>

// The popup and the viewer paint their own background and their controls'
// white, whatever the desktop's colours.
inline void UseWhiteBackground(QWidget& window)
{
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
}
