/*
 * Turns the raw events of a wl_seat into SeatEvents calls. The capabilities event makes and drops
 * the pointer and keyboard objects, and their listeners pass this object as data, so each static
 * handler casts it back and forwards to m_events. Pointer positions are converted from fixed point
 * to double on the way, and keys pass through m_keys, which needs the keymap and the modifiers to
 * give them a meaning. The cursor image depends on the serial of the latest enter event, so it is
 * set again at every enter.
 */
#include "platform/wayland/wayland_seat.h"

#include <sys/mman.h>
#include <unistd.h>

#include <wayland-cursor.h>

namespace hl {

namespace {

constexpr int kCursorSize = 24;

}  // namespace

// The seat, shm and compositor are borrowed: the destructor releases none of them. No pointer or
// keyboard exists until the first capabilities event is dispatched.
WaylandSeat::WaylandSeat(wl_seat* seat, wl_shm* shm, wl_compositor* compositor, SeatEvents& events)
    : m_seat(seat), m_shm(shm), m_compositor(compositor), m_events(events) {
    static const wl_seat_listener listener = {&WaylandSeat::capabilities, &WaylandSeat::name};
    wl_seat_add_listener(m_seat, &listener, this);
}

// The cursor surface goes before the theme, because the theme owns the buffer attached to it.
WaylandSeat::~WaylandSeat() {
    releasePointer();
    releaseKeyboard();
    if (m_cursorSurface != nullptr) wl_surface_destroy(m_cursorSurface);
    if (m_cursorTheme != nullptr) wl_cursor_theme_destroy(m_cursorTheme);
}

// The release request tells the compositor that the pointer is no longer used, but older protocol
// versions lack it; there destroy frees just the client's side. Clearing m_pointer lets a later
// capabilities event make a new one, and clearing m_pointerInside stops setCursorHidden() from
// using it.
void WaylandSeat::releasePointer() {
    if (m_pointer == nullptr) return;
    if (wl_pointer_get_version(m_pointer) >= WL_POINTER_RELEASE_SINCE_VERSION) {
        wl_pointer_release(m_pointer);
    } else {
        wl_pointer_destroy(m_pointer);
    }
    m_pointer = nullptr;
    m_pointerInside = false;
}

void WaylandSeat::releaseKeyboard() {
    if (m_keyboard == nullptr) return;
    if (wl_keyboard_get_version(m_keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
        wl_keyboard_release(m_keyboard);
    } else {
        wl_keyboard_destroy(m_keyboard);
    }
    m_keyboard = nullptr;
}

// Runs again whenever the set changes, so the null checks keep an object that already exists. With
// caps 3 (pointer 1, keyboard 2) both are made; a following caps 2 releases the pointer and leaves
// the keyboard as it is.
void WaylandSeat::capabilities(void* data, wl_seat* seat, std::uint32_t caps) {
    auto* self = static_cast<WaylandSeat*>(data);
    const bool pointer = (caps & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && self->m_pointer == nullptr) {
        self->m_pointer = wl_seat_get_pointer(seat);
        static const wl_pointer_listener listener = {
            &WaylandSeat::enter, &WaylandSeat::leave,      &WaylandSeat::motion,    &WaylandSeat::button,
            &WaylandSeat::axis,  &WaylandSeat::frame,      &WaylandSeat::axisSource, &WaylandSeat::axisStop,
            &WaylandSeat::axisDiscrete, nullptr};
        wl_pointer_add_listener(self->m_pointer, &listener, self);
    } else if (!pointer) {
        self->releasePointer();
    }
    const bool keyboard = (caps & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
    if (keyboard && self->m_keyboard == nullptr) {
        self->m_keyboard = wl_seat_get_keyboard(seat);
        static const wl_keyboard_listener listener = {&WaylandSeat::keymap, &WaylandSeat::keyboardEnter,
                                                      &WaylandSeat::keyboardLeave, &WaylandSeat::key,
                                                      &WaylandSeat::modifiers, &WaylandSeat::repeatInfo};
        wl_keyboard_add_listener(self->m_keyboard, &listener, self);
    } else if (!keyboard) {
        self->releaseKeyboard();
    }
}

void WaylandSeat::name(void*, wl_seat*, const char*) {}

// The wish is stored even while the pointer is elsewhere; the next enter() applies it.
void WaylandSeat::setCursorHidden(bool hidden) {
    if (hidden == m_cursorHidden) return;
    m_cursorHidden = hidden;
    if (m_pointerInside) applyCursor();
}

void WaylandSeat::applyCursor() {
    if (m_pointer == nullptr) return;
    if (m_cursorHidden) {
        // A null surface means no image at all.
        wl_pointer_set_cursor(m_pointer, m_enterSerial, nullptr, 0, 0);
        return;
    }
    // Loaded once and kept. A null name asks for the default theme; if loading fails, the next
    // call tries again.
    if (m_cursorTheme == nullptr) m_cursorTheme = wl_cursor_theme_load(nullptr, kCursorSize, m_shm);
    wl_cursor* cursor = m_cursorTheme != nullptr ? wl_cursor_theme_get_cursor(m_cursorTheme, "left_ptr") : nullptr;
    // Without a usable arrow the pointer keeps whatever image it had.
    if (cursor == nullptr || cursor->image_count == 0) return;
    wl_cursor_image* image = cursor->images[0];
    if (m_cursorSurface == nullptr) m_cursorSurface = wl_compositor_create_surface(m_compositor);
    // The buffer belongs to the cursor image, so it must not be destroyed here.
    wl_surface_attach(m_cursorSurface, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage_buffer(m_cursorSurface, 0, 0, int(image->width), int(image->height));
    wl_surface_commit(m_cursorSurface);
    wl_pointer_set_cursor(m_pointer, m_enterSerial, m_cursorSurface, int(image->hotspot_x), int(image->hotspot_y));
}

// A client has to set the cursor after each enter, and the compositor ignores a request with an
// outdated serial. The serial is therefore stored before applyCursor(), and both come before the
// event, whose handler may itself hide or show the cursor.
void WaylandSeat::enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
                        wl_fixed_t y) {
    auto* self = static_cast<WaylandSeat*>(data);
    self->m_enterSerial = serial;
    self->m_pointerInside = true;
    self->applyCursor();
    self->m_events.pointerEnter(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void WaylandSeat::leave(void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
    auto* self = static_cast<WaylandSeat*>(data);
    // Cleared before the event, so a handler that calls setCursorHidden() only records the wish.
    self->m_pointerInside = false;
    self->m_events.pointerLeave(surface);
}

void WaylandSeat::motion(void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
    static_cast<WaylandSeat*>(data)->m_events.pointerMotion(wl_fixed_to_double(x), wl_fixed_to_double(y));
}

void WaylandSeat::button(void* data, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t button,
                         std::uint32_t state) {
    static_cast<WaylandSeat*>(data)->m_events.pointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}

// The wheel is no input the framework takes.
void WaylandSeat::axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void WaylandSeat::frame(void*, wl_pointer*) {}
void WaylandSeat::axisSource(void*, wl_pointer*, std::uint32_t) {}
void WaylandSeat::axisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void WaylandSeat::axisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}

// The descriptor is ours once the event arrives, so it is closed on every path, including an
// unknown format or a failed mapping. The mapping is private, as newer versions of the protocol
// demand, and lasts only for the setKeymap() call.
void WaylandSeat::keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
    auto* self = static_cast<WaylandSeat*>(data);
    if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            self->m_keys.setKeymap(static_cast<const char*>(text), size);
            munmap(text, size);
        }
    }
    close(fd);
}

void WaylandSeat::keyboardEnter(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface, wl_array*) {
    static_cast<WaylandSeat*>(data)->m_events.keyboardEnter(surface);
}

void WaylandSeat::keyboardLeave(void* data, wl_keyboard*, std::uint32_t, wl_surface* surface) {
    static_cast<WaylandSeat*>(data)->m_events.keyboardLeave(surface);
}

void WaylandSeat::key(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t key,
                      std::uint32_t state) {
    auto* self = static_cast<WaylandSeat*>(data);
    // Keys without a meaning are dropped, both press and release.
    if (const auto meaning = self->m_keys.meaning(key)) {
        self->m_events.key(*meaning, state == WL_KEYBOARD_KEY_STATE_PRESSED);
    }
}

// Nothing is reported from here; the state only changes what m_keys makes of the keys.
void WaylandSeat::modifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
                            std::uint32_t locked, std::uint32_t group) {
    static_cast<WaylandSeat*>(data)->m_keys.setModifiers(depressed, latched, locked, group);
}

// Keys held down do not repeat: the saver ends on the first, and the about
// window takes no typing.
void WaylandSeat::repeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

}  // namespace hl
