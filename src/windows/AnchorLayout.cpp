#include "AnchorLayout.h"

namespace {

// One axis: the near and far edges of a control and the change of the window.
void MoveEdges(int& nearEdge, int& farEdge, bool nearAnchor, bool farAnchor, int delta)
{
    if (nearAnchor && farAnchor) {
        farEdge += delta;
    } else if (farAnchor) {
        nearEdge += delta;
        farEdge += delta;
    } else if (!nearAnchor) {
        nearEdge += delta / 2;  // C++ division truncates toward zero
        farEdge += delta / 2;
    }
}

}  // namespace

EdgeRect AnchoredRect(const EdgeRect& control, int anchors, int dx, int dy)
{
    EdgeRect moved = control;
    MoveEdges(moved.left, moved.right, anchors & ANCHOR_LEFT, anchors & ANCHOR_RIGHT, dx);
    MoveEdges(moved.top, moved.bottom, anchors & ANCHOR_TOP, anchors & ANCHOR_BOTTOM, dy);
    return moved;
}
