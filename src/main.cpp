#include "app/CCheckerApp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("larkspur-mail-checker"));
    QApplication::setQuitOnLastWindowClosed(false);
    CCheckerApp app;
    return app.InitInstance();
}
