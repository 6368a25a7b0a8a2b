#pragma once

// Keeps a control's distances to the edges of its window as the window is
// resized. Rectangles are edges (right and bottom exclusive), so a change of
// the window's right edge moves a control's right edge by the same amount.

enum AnchorFlags {
    ANCHOR_LEFT = 1,
    ANCHOR_TOP = 2,
    ANCHOR_RIGHT = 4,
    ANCHOR_BOTTOM = 8,
};

struct EdgeRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool operator==(const EdgeRect&) const = default;
};

// The control's new rectangle after the window's client area grew by dx to
// the right and dy downwards. A control anchored to neither side of an axis
// moves by half the change, truncated toward zero.
EdgeRect AnchoredRect(const EdgeRect& control, int anchors, int dx, int dy);
