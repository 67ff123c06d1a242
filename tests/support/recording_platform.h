#pragma once
// The headless backend with every window drawing on a recording surface.
#include <memory>

#include "platform/headless/headless_platform.h"
#include "tests/support/forwarding_window.h"
#include "tests/support/recording_surface.h"

namespace hl {

/// A native window of the headless backend whose drawing surface is a
/// RecordingSurface of its client size, counting the framework's requests to
/// be told of the pointer leaving; everything else is the headless window's.
class RecordingWindow : public ForwardingWindow {
public:
    RecordingWindow(std::unique_ptr<NativeWindow> inner, Size client);

    RecordingSurface& recording() { return m_surface; }
    /// How often trackPointerLeave was asked for.
    unsigned pointerLeaveRequests() const { return m_pointerLeaveRequests; }

    void setBounds(const Rect& client) override;
    Surface& surface() override { return m_surface; }
    void trackPointerLeave() override;

private:
    RecordingSurface m_surface;
    unsigned m_pointerLeaveRequests = 0;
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
        return static_cast<RecordingWindow&>(window.backendWindow()).recording();
    }
    static unsigned pointerLeaveRequests(NativeWindow& window) {
        return static_cast<RecordingWindow&>(window.backendWindow()).pointerLeaveRequests();
    }
};

}  // namespace hl
