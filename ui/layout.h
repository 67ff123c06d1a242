#pragma once
// Placement of controls by Align and Anchors, from their design values.
#include "core/geometry.h"
#include "ui/types.h"

namespace hl {

/// The bounds of a control that is not docked: against each parent edge it
/// is anchored to, it keeps the distance its design bounds had to that edge
/// in a parent of designParent's size. Anchored to both sides of an axis it
/// stretches with the parent; to neither, it moves by half the parent's
/// change (keeping its centre's place).
/// Sums and differences wrap to 32 bits, as every stored value may be used.
Rect anchoredBounds(const Rect& design, Size designParent, Size parent, TAnchors anchors);

/// The bounds of a docked control in the area `free` that is still
/// uncovered, taking its design height (alTop, alBottom) or width (alLeft,
/// alRight) and the whole of free for alClient; free shrinks by what it takes.
Rect dockedBounds(TAlign align, const Rect& design, Rect& free);

}  // namespace hl
