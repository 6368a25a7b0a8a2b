#pragma once

// What a screen reader is told beyond the widgets' own accessibility: the
// animated picture is an animation (not an unnamed filler); a label whose
// property "larkspurStatusLine" is true is read as its window's status
// bar, whose name is the line's text; the main window is a frame; the
// new-mail popup and an Announcement are notifications, which a reader
// speaks as they show; a link label is a link that can be pressed; a
// menu's option is a check box, read on and off (MenuItemAccessible).
// Installed once, before the first window; a label is marked before
// anything asks for its accessibility (in its form, before its text).
void InstallAccessibleRoles();
