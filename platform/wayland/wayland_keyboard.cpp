/*
 * Turns evdev key codes into virtual keys, shift states and characters by asking an xkbcommon
 * keymap and its state. setKeymap installs that pair, setModifiers updates the state, and meaning
 * reads both without changing them. Until a keymap has been accepted, modifier updates are dropped
 * and keys have no meaning.
 */
#include "platform/wayland/wayland_keyboard.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "platform/posix/keysym_virtual_key.h"
#include "ui/platform.h"

namespace hl {

namespace {

// evdev key codes are XKB key codes less 8.
constexpr std::uint32_t kEvdevOffset = 8;

// Layout 0 is fixed here, so the answer does not follow the active group. A level with several
// symbols gives its first.
xkb_keysym_t levelSymbol(xkb_keymap* keymap, xkb_keycode_t code, xkb_level_index_t level) {
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &symbols);
    return count > 0 ? symbols[0] : XKB_KEY_NoSymbol;
}

}  // namespace

WaylandKeyboard::WaylandKeyboard() : m_context(xkb_context_new(XKB_CONTEXT_NO_FLAGS)) {}

WaylandKeyboard::~WaylandKeyboard() {
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    xkb_context_unref(m_context);
}

bool WaylandKeyboard::setKeymap(const char* text, std::size_t length) {
    if (m_context == nullptr) return false;
    // The text may end in a terminating zero, which the parser does not take.
    while (length > 0 && text[length - 1] == '\0') --length;
    // Keymap and state are both built before the old pair is released, so a text that fails to
    // parse leaves the previous keymap working.
    xkb_keymap* keymap =
        xkb_keymap_new_from_buffer(m_context, text, length, XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (keymap == nullptr) return false;
    xkb_state* state = xkb_state_new(keymap);
    if (state == nullptr) {
        xkb_keymap_unref(keymap);
        return false;
    }
    xkb_state_unref(m_state);
    xkb_keymap_unref(m_keymap);
    m_keymap = keymap;
    m_state = state;
    return true;
}

void WaylandKeyboard::setModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                                   std::uint32_t group) {
    // The group goes in as the locked layout; the depressed and latched layouts stay 0.
    if (m_state != nullptr) xkb_state_update_mask(m_state, depressed, latched, locked, 0, 0, group);
}

std::optional<KeyMeaning> WaylandKeyboard::meaning(std::uint32_t evdevKey) const {
    if (m_state == nullptr) return std::nullopt;
    // Evdev 30, the A key, becomes XKB code 38.
    const xkb_keycode_t code = evdevKey + kEvdevOffset;
    const xkb_keysym_t current = xkb_state_key_get_one_sym(m_state, code);

    xkb_keysym_t named = levelSymbol(m_keymap, code, 0);
    // Keypad 7 is KP_Home at level 0; with Num Lock on, current is KP_7 and names the key instead.
    if (named >= XKB_KEY_KP_Space && named <= XKB_KEY_KP_9 && current != XKB_KEY_NoSymbol) named = current;
    int vk = virtualKeyOfKeysym(named);
    // Layouts whose first level is not Latin: try the shifted level.
    if (vk == kNoVirtualKey) vk = virtualKeyOfKeysym(levelSymbol(m_keymap, code, 1));

    // A modifier the keymap does not know gives a negative result, which counts as not held.
    const auto active = [this](const char* name) {
        return xkb_state_mod_name_is_active(m_state, name, XKB_STATE_MODS_EFFECTIVE) > 0;
    };
    unsigned shift = 0;
    if (active(XKB_MOD_NAME_SHIFT)) shift |= ssShift;
    if (active(XKB_MOD_NAME_CTRL)) shift |= ssCtrl;
    if (active(XKB_MOD_NAME_ALT)) shift |= ssAlt;

    std::optional<char16_t> character;
    // Shift+Tab commonly arrives as ISO_Left_Tab and is given the tab by hand. A code point above
    // 0xFFFF would need two char16_t units, so it yields no character.
    if ((shift & ssAlt) == 0 && current != XKB_KEY_Delete && current != XKB_KEY_KP_Delete) {
        if (current == XKB_KEY_ISO_Left_Tab) {
            character = u'\t';
        } else if (const std::uint32_t c = xkb_state_key_get_utf32(m_state, code); c != 0 && c <= 0xFFFF) {
            character = char16_t(c);
        }
    }
    return KeyMeaning{vk, shift, character};
}

}  // namespace hl
