#pragma once
// A native window of the headless backend, kept in memory.
#include <string>

#include "gfx/font_engine.h"
#include "platform/linux/raster_window.h"

namespace hl {

class WindowStack;

/// A top-level window or windowed control held in memory, with its title,
/// its monitor and its place in the stack of top-level windows. A top-level
/// window holds what lies within the display.
class HeadlessWindow : public RasterWindow {
public:
    HeadlessWindow(WindowStack& stack, FontEngine& fonts, const WindowParams& params,
                   HeadlessWindow* parent, WindowEvents& events);
    ~HeadlessWindow() override;

    void setBounds(const Rect& client) override { place(client); }
    void show() override;
    void hide() override;
    void setTopMost(bool topMost) override;
    void setFocus() override;
    void setMonitor(MonitorId monitor) override { m_monitor = monitor; }
    void setCapture(bool capture) override;
    void setTitle(const std::string& utf8) override { m_title = utf8; }

    bool isTopMost() const { return m_topMost; }
    void markTopMost(bool topMost) { m_topMost = topMost; }
    const std::string& title() const { return m_title; }
    /// The monitor a top-level window was made on or moved onto.
    MonitorId monitor() const { return m_monitor; }

private:
    Rect container() const override;
    /// A top-level window's new block, with what the old one showed of the
    /// new area once the window has been painted.
    void refit(Size size, const Rect& area) override;
    void pixelsLost() override { m_painted = false; }
    void painting(const Rect& dirty) override { m_painted = m_painted || !dirty.isEmpty(); }

    WindowStack& m_stack;
    std::string m_title;
    MonitorId m_monitor;
    bool m_topMost = false;
    bool m_painted = false;  // painted since the surface was made
};

}  // namespace hl
