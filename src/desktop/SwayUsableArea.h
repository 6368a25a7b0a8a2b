#pragma once

#include <QByteArray>
#include <QRect>

#include <optional>

// Where sway leaves room for windows on an output: the rectangle of the
// workspace it shows there, which is the output less the bars and panels
// that keep a zone of their own (swaybar, or any layer-shell panel). sway
// publishes no work area to its X clients (XWayland has no _NET_WORKAREA),
// so this is how a window placed by hand keeps clear of the bar. Both in
// sway's layout coordinates, which are XWayland's root coordinates.

// From the answer to sway's GET_WORKSPACES: the visible workspace's
// rectangle that lies within `output`; nullopt when none does.
std::optional<QRect> SwayUsableArea(const QByteArray& workspacesJson, const QRect& output);

// The same, asked of the sway session the program runs in (its socket in
// SWAYSOCK), waiting at most `timeoutMs`; nullopt outside sway or when sway
// does not answer.
std::optional<QRect> AskSwayUsableArea(const QRect& output, int timeoutMs);
