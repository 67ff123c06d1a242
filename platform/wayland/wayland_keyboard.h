#pragma once
// Keys of a Wayland keyboard, read through xkbcommon.
#include <cstdint>
#include <optional>

#include <xkbcommon/xkbcommon.h>

namespace hl {

/// What one key event means to the framework.
struct KeyMeaning {
    int virtualKey;                     // Windows virtual-key code
    unsigned shift;                     // ssShift, ssCtrl, ssAlt held
    std::optional<char16_t> character;  // what a press produces, if anything
};

/// The keymap and modifier state the compositor sends, turning evdev key
/// codes into the virtual keys and characters the X11 backend reports for
/// the same keys: the code names the key in the first layout, unshifted
/// (the keypad at its current level, so that Num Lock decides); a key
/// held with Alt, and Delete, produce no character.
class WaylandKeyboard {
public:
    WaylandKeyboard();
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    /// A keymap in the XKB text format; false when it cannot be read.
    bool setKeymap(const char* text, std::size_t length);
    void setModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    /// The meaning of an evdev key code; nullopt without a keymap.
    std::optional<KeyMeaning> meaning(std::uint32_t evdevKey) const;

private:
    xkb_context* m_context;
    xkb_keymap* m_keymap = nullptr;
    xkb_state* m_state = nullptr;
};

}  // namespace hl
