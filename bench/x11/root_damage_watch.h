// What the X server reports drawn on its screen, for the benchmarks: the raw
// rectangles of XDamage on the root window, which take in every window on
// it, whoever draws there.
#pragma once

#include <poll.h>

#include <chrono>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

/// A connection to the X server watching the root window's damage from the
/// moment it opens.
class RootDamageWatch {
public:
    RootDamageWatch() = default;
    RootDamageWatch(const RootDamageWatch&) = delete;
    RootDamageWatch& operator=(const RootDamageWatch&) = delete;
    ~RootDamageWatch() {
        if (m_damage != 0) XDamageDestroy(m_display, m_damage);
        if (m_display != nullptr) XCloseDisplay(m_display);
    }

    /// Connects to $DISPLAY and starts watching; says on stderr why not and
    /// returns false when there is no server or it has no XDamage.
    bool open() {
        m_display = XOpenDisplay(nullptr);
        int errorBase = 0;
        if (m_display == nullptr || !XDamageQueryExtension(m_display, &m_eventBase, &errorBase)) {
            std::fprintf(stderr, "no X display with XDamage\n");
            return false;
        }
        m_damage = XDamageCreate(m_display, DefaultRootWindow(m_display), XDamageReportRawRectangles);
        // The server reports the whole screen damaged as it creates the damage
        // object, though nothing was drawn: that report is in the queue once
        // the server has answered, and is dropped before the watch starts.
        XSync(m_display, True);
        return true;
    }

    /// Hands each rectangle reported, as it comes, to `onArea` for the span.
    template <typename OnArea>
    void watchFor(std::chrono::duration<double> span, OnArea onArea) {
        const auto end = std::chrono::steady_clock::now() + span;
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type != m_eventBase + XDamageNotify) continue;
                onArea(reinterpret_cast<const XDamageNotifyEvent&>(event).area);
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return;
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            poll(&connection, 1, int(left.count()));
        }
    }

private:
    Display* m_display = nullptr;
    int m_eventBase = 0;
    Damage m_damage = 0;
};
