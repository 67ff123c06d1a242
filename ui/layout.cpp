/*
 * Both functions start from a control's design bounds and work out where it goes in its parent.
 * Anchored placement treats the two axes separately with the same rule. Docking carves strips off
 * a shared free area, so the order in which controls are docked decides which part each one gets.
 */
#include "ui/layout.h"

#include "core/wrapping.h"

namespace hl {

namespace {

/// One axis of anchored placement: the start and length of the control.
struct Span {
    int start, length;
};

Span anchorAxis(int designStart, int designLength, int designParent, int parent, bool nearEdge, bool farEdge) {
    const int change = wrapSub(parent, designParent);
    // With a design parent 300 wide and a parent now 340, change is 40, and a control 100 long
    // becomes 140.
    if (nearEdge && farEdge) return Span{designStart, wrapAdd(designLength, change)};
    if (farEdge) return Span{wrapAdd(designStart, change), designLength};
    if (nearEdge) return Span{designStart, designLength};
    // Halving rounds toward zero, so a change of 5 moves the control by 2 and one of -5 by -2.
    return Span{wrapAdd(designStart, change / 2), designLength};
}

}  // namespace

Rect anchoredBounds(const Rect& design, Size designParent, Size parent, TAnchors anchors) {
    const Span x = anchorAxis(design.left, design.width(), designParent.width, parent.width,
                              anchors & anchorBit(akLeft), anchors & anchorBit(akRight));
    const Span y = anchorAxis(design.top, design.height(), designParent.height, parent.height,
                              anchors & anchorBit(akTop), anchors & anchorBit(akBottom));
    return Rect::fromBounds(x.start, y.start, x.length, y.length);
}

Rect dockedBounds(TAlign align, const Rect& design, Rect& free) {
    Rect r = free;
    switch (align) {
        case alTop:
            r.bottom = wrapAdd(free.top, design.height());
            free.top = r.bottom;
            break;
        case alBottom:
            r.top = wrapSub(free.bottom, design.height());
            free.bottom = r.top;
            break;
        case alLeft:
            r.right = wrapAdd(free.left, design.width());
            free.left = r.right;
            break;
        case alRight:
            r.left = wrapSub(free.right, design.width());
            free.right = r.left;
            break;
        case alClient:
            // Leaves an empty area at the top-left corner, so a second alClient control gets no
            // size.
            free = Rect{free.left, free.top, free.left, free.top};
            break;
        case alNone:
            return design;
    }
    return r;
}

}  // namespace hl
