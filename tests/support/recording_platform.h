#pragma once
// The headless backend with every window drawing on a recording surface.
#include <memory>

#include "platform/headless/headless_platform.h"
#include "tests/support/recording_surface.h"

namespace hl {

/// A native window of the headless backend whose drawing surface is a
/// RecordingSurface of its client size; everything else is the headless window's.
class RecordingWindow : public NativeWindow {
public:
    RecordingWindow(std::unique_ptr<NativeWindow> inner, Size client);

    /// The headless window underneath, for the platform's read-back calls.
    NativeWindow& inner() { return *m_inner; }
    RecordingSurface& recording() { return m_surface; }

    void setBounds(const Rect& client) override;
    void show() override { m_inner->show(); }
    void hide() override { m_inner->hide(); }
    void setTopMost(bool topMost) override { m_inner->setTopMost(topMost); }
    void setFocus() override { m_inner->setFocus(); }
    void setCapture(bool capture) override { m_inner->setCapture(capture); }
    void setTitle(const std::string& utf8) override { m_inner->setTitle(utf8); }
    void invalidate(const Rect& r) override { m_inner->invalidate(r); }
    Surface& surface() override { return m_surface; }

private:
    std::unique_ptr<NativeWindow> m_inner;
    RecordingSurface m_surface;
};

/// The headless backend (virtual clock, timers, paints, input) whose windows
/// record what is drawn on them instead of drawing it. Its read-back calls
/// (clientImage, screenBounds, closeMessage) take a RecordingWindow's inner().
class RecordingPlatform : public HeadlessPlatform {
public:
    using HeadlessPlatform::HeadlessPlatform;

    std::unique_ptr<NativeWindow> createWindow(const WindowParams& params, NativeWindow* parent,
                                               WindowEvents& events) override;

    /// The log of a window made by this platform.
    static RecordingSurface& recording(NativeWindow& window) {
        return static_cast<RecordingWindow&>(window).recording();
    }
};

}  // namespace hl
