#include "PlatformChoice.h"

QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& sessionType,
                             const QByteArray& x11Display)
{
    if (!chosenPlatform.isEmpty() || sessionType != "wayland" || x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}
