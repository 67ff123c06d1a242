#pragma once
// Windows virtual-key codes of X keysyms, which xkbcommon shares.
#include <cstdint>

namespace hl {

/// The virtual-key code of no key: what keys without one report.
constexpr int kNoVirtualKey = 0xFF;

/// The virtual-key code of a keysym (an X KeySym or an xkb_keysym_t, which
/// have the same values), kNoVirtualKey for keysyms that name no such key.
int virtualKeyOfKeysym(std::uint32_t keysym);

}  // namespace hl
