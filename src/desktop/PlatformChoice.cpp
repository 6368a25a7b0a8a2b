/*
 * Returns xcb only when the user chose no platform and both a Wayland and an X11 display are
 * named.
 */
#include "PlatformChoice.h"

QByteArray PreferredPlatform(const QByteArray& chosenPlatform, const QByteArray& waylandDisplay,
                             const QByteArray& x11Display)
{
    if (!chosenPlatform.isEmpty() || waylandDisplay.isEmpty() || x11Display.isEmpty())
        return {};
    return QByteArrayLiteral("xcb");
}
