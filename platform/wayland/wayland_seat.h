#pragma once
// The pointer and keyboard of a Wayland seat.
#include <cstdint>

#include <wayland-client.h>

#include "platform/wayland/wayland_keyboard.h"

struct wl_cursor_theme;

namespace hl {

/// What the seat's pointer and keyboard report; pointer positions are in
/// surface coordinates.
class SeatEvents {
public:
    virtual ~SeatEvents() = default;
    virtual void pointerEnter(wl_surface* surface, double x, double y) = 0;
    virtual void pointerLeave(wl_surface* surface) = 0;
    virtual void pointerMotion(double x, double y) = 0;
    /// A button by its evdev code (BTN_LEFT...).
    virtual void pointerButton(std::uint32_t button, bool pressed) = 0;
    virtual void keyboardEnter(wl_surface* surface) = 0;
    virtual void keyboardLeave(wl_surface* surface) = 0;
    virtual void key(const KeyMeaning& meaning, bool pressed) = 0;
};

/// The first seat's pointer and keyboard, made and let go as the seat's
/// capabilities come and go. The pointer's image over our surfaces is none
/// while the cursor is hidden, else the theme's arrow.
class WaylandSeat {
public:
    WaylandSeat(wl_seat* seat, wl_shm* shm, wl_compositor* compositor, SeatEvents& events);
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    /// Hides (true) or shows the pointer's image while it is over our surfaces.
    void setCursorHidden(bool hidden);

private:
    static void capabilities(void* data, wl_seat* seat, std::uint32_t caps);
    static void name(void* data, wl_seat* seat, const char* name);
    static void enter(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
    static void leave(void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface);
    static void motion(void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y);
    static void button(void* data, wl_pointer*, std::uint32_t serial, std::uint32_t time, std::uint32_t button,
                       std::uint32_t state);
    static void axis(void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis, wl_fixed_t value);
    static void frame(void* data, wl_pointer*);
    static void axisSource(void* data, wl_pointer*, std::uint32_t source);
    static void axisStop(void* data, wl_pointer*, std::uint32_t time, std::uint32_t axis);
    static void axisDiscrete(void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete);
    static void keymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size);
    static void keyboardEnter(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array* keys);
    static void keyboardLeave(void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface);
    static void key(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t time, std::uint32_t key,
                    std::uint32_t state);
    static void modifiers(void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t depressed,
                          std::uint32_t latched, std::uint32_t locked, std::uint32_t group);
    static void repeatInfo(void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay);
    void applyCursor();
    void releasePointer();
    void releaseKeyboard();

    wl_seat* m_seat;
    wl_shm* m_shm;
    wl_compositor* m_compositor;
    SeatEvents& m_events;
    wl_pointer* m_pointer = nullptr;
    wl_keyboard* m_keyboard = nullptr;
    WaylandKeyboard m_keys;
    std::uint32_t m_enterSerial = 0;
    bool m_pointerInside = false;
    bool m_cursorHidden = false;
    wl_cursor_theme* m_cursorTheme = nullptr;  // loaded when an arrow is first shown
    wl_surface* m_cursorSurface = nullptr;
};

}  // namespace hl
