#include "platform/x11/x11_key_map.h"

#include "platform/posix/keysym_virtual_key.h"
#include "platform/x11/xlib.h"

namespace hl {

int virtualKeyOf(XKeyEvent& event) {
    // The key's own symbol in the first group, unshifted: the code names the
    // key, not the character. The keypad asks its current level, so that
    // Num Lock decides between digits and movement keys.
    Display* display = event.display;
    const auto keycode = KeyCode(event.keycode);
    KeySym sym = XkbKeycodeToKeysym(display, keycode, 0, 0);
    if (sym >= XK_KP_Space && sym <= XK_KP_9) {
        KeySym current = NoSymbol;
        XLookupString(&event, nullptr, 0, &current, nullptr);
        if (current != NoSymbol) sym = current;
    }
    int vk = virtualKeyOfKeysym(sym);
    if (vk == kNoVirtualKey) {
        // Layouts whose first level is not Latin: try the shifted level.
        vk = virtualKeyOfKeysym(XkbKeycodeToKeysym(display, keycode, 0, 1));
    }
    return vk;
}

std::optional<char16_t> characterOf(XKeyEvent& event) {
    if (event.state & Mod1Mask) return std::nullopt;
    char buffer[8];
    KeySym sym = NoSymbol;
    const int length = XLookupString(&event, buffer, sizeof buffer, &sym, nullptr);
    if (sym == XK_Delete || sym == XK_KP_Delete) return std::nullopt;
    if (sym == XK_ISO_Left_Tab) return u'\t';
    if (length == 1) return char16_t(static_cast<unsigned char>(buffer[0]));  // Latin-1 is Unicode
    // Symbols outside Latin-1 carry their code point directly.
    if ((sym & 0xFF000000) == 0x01000000 && (sym & 0x00FFFFFF) <= 0xFFFF) return char16_t(sym & 0xFFFF);
    return std::nullopt;
}

unsigned modifierState(unsigned state) {
    unsigned shift = 0;
    if (state & ShiftMask) shift |= ssShift;
    if (state & ControlMask) shift |= ssCtrl;
    if (state & Mod1Mask) shift |= ssAlt;
    if (state & Button1Mask) shift |= ssLeft;
    if (state & Button2Mask) shift |= ssMiddle;
    if (state & Button3Mask) shift |= ssRight;
    return shift;
}

// Buttons 1 to 3; the wheel (4 to 7) and the side buttons are not clicks.
std::optional<MouseButton> mouseButton(unsigned button) {
    switch (button) {
        case Button1: return MouseButton::Left;
        case Button2: return MouseButton::Middle;
        case Button3: return MouseButton::Right;
        default: return std::nullopt;
    }
}

}  // namespace hl
