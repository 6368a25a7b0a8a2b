#pragma once

#include <QRect>

class QFont;
class QPaintDevice;
class QWidget;

// The platform's dialog units of a font: a horizontal unit is a quarter of
// the font's average character width (that of the 52 Latin letters), a
// vertical unit an eighth of its height.
struct DialogUnits {
    double pixelsX = 0;  // pixels per horizontal unit
    double pixelsY = 0;  // pixels per vertical unit

    // The font as drawn on `device` (its dots per inch), else on the screen.
    static DialogUnits OfFont(const QFont& font, const QPaintDevice* device = nullptr);
    QRect toPixels(const QRect& units) const;
};

// The room a label, check box or button leaves for its text at its present
// size, as its style draws it.
QRect TextRoom(const QWidget& control);

// Lays out a form whose file gives its size and its children's geometries
// in dialog units, in the units of the form's font. Where a label's, check
// box's or button's text would not fit its rectangle in those units, it
// takes the free room to its right, a label of several words then the free
// lines below it; where that is not enough the units grow for the whole
// form, so every text shows whole and the form keeps its proportions.
// Answers the units used.
DialogUnits LayOutInDialogUnits(QWidget& form);
