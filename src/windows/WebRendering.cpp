/*
 * Switches Qt Quick scene-graph rendering to software, unless the user's environment already names
 * a Quick backend.
 */
#include "WebRendering.h"

#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QtGlobal>

void RenderWebViewsInSoftware()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QT_QUICK_BACKEND_FORCE"))
        return;
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}
