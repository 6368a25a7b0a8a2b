#pragma once

// Keeps the characters of a password box off the accessibility bus. The
// box's own text interface already hides them, but a line edit tells every
// edit in an event carrying the characters themselves, which every client
// of the bus receives: a screen reader speaks them aloud, any listener can
// log them. With the mask installed, those events from a box in password
// mode carry one mask character per character (none for a box that echoes
// nothing), so a reader still hears that something was typed or deleted
// and where; every other event passes as it was. The caret and selection
// events a line edit sends as it takes the keyboard, ahead of its focus,
// are held back, so that a reader announces the box (it took them for a
// silent move of its focus). Installed once, before the first window.
void InstallPasswordEventMask();
