#pragma once

#include "app/DBusFace.h"

class CCheckerDlg;

// What the D-Bus face asks of the main window: the same handlers as the
// window's own buttons and the tray's items, so that a call on the bus does
// what the user's click does (Stop ends a Start's wait for the keyring too).
FaceActions WindowFaceActions(CCheckerDlg& window);
