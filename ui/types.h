#pragma once
// Enumerations shared by the controls of the form framework.

namespace hl {

/// Docking of a control inside its parent's client area.
enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

/// The parent edges a control keeps its design distance to.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
/// A set of TAnchorKind: bit (1 << kind).
using TAnchors = unsigned;
constexpr TAnchors anchorBit(TAnchorKind k) { return 1u << unsigned(k); }
constexpr TAnchors defaultAnchors = anchorBit(akLeft) | anchorBit(akTop);

/// Horizontal placement of a text.
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

/// The cut of a panel bevel.
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

/// A mouse cursor by number: 0 the default, negative numbers the standard
/// cursors (ui/cursor_names.h).
using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crDrag = -12;

/// Whether dragging a control starts by itself or only when asked.
enum TDragMode { dmManual, dmAutomatic };

}  // namespace hl
