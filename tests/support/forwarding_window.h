#pragma once
// A native window that hands its calls to the window underneath.
#include <memory>
#include <string>
#include <utility>

#include "ui/platform.h"

namespace hl {

/// A native window that passes every call to a window underneath it; the
/// kinds that draw somewhere else give the surface and follow the size.
class ForwardingWindow : public NativeWindow {
public:
    explicit ForwardingWindow(std::unique_ptr<NativeWindow> inner) : m_inner(std::move(inner)) {}

    /// The window underneath, for the platform's read-back calls.
    NativeWindow& inner() { return *m_inner; }
    const NativeWindow& inner() const { return *m_inner; }

    void setBounds(const Rect& client) override { m_inner->setBounds(client); }
    void show() override { m_inner->show(); }
    void hide() override { m_inner->hide(); }
    void setTopMost(bool topMost) override { m_inner->setTopMost(topMost); }
    void setFocus() override { m_inner->setFocus(); }
    void setMonitor(MonitorId monitor) override { m_inner->setMonitor(monitor); }
    void setCapture(bool capture) override { m_inner->setCapture(capture); }
    void setTitle(const std::string& utf8) override { m_inner->setTitle(utf8); }
    void invalidate(const Rect& r) override { m_inner->invalidate(r); }
    void trackPointerLeave() override { m_inner->trackPointerLeave(); }

private:
    std::unique_ptr<NativeWindow> m_inner;
};

}  // namespace hl
