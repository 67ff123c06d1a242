/*
 * Wraps each headless window so that its drawing lands in a log the size of the client area, while
 * other calls pass on to the window underneath.
 */
#include "tests/support/recording_platform.h"

namespace hl {

RecordingWindow::RecordingWindow(std::unique_ptr<NativeWindow> inner, Size client)
    : ForwardingWindow(std::move(inner)), m_surface(client) {}

void RecordingWindow::setBounds(const Rect& client) {
    m_surface.resize(Size{client.width(), client.height()});
    ForwardingWindow::setBounds(client);
}

void RecordingWindow::trackPointerLeave() {
    ++m_pointerLeaveRequests;
    ForwardingWindow::trackPointerLeave();
}

std::unique_ptr<NativeWindow> RecordingPlatform::createWindow(const WindowParams& params, NativeWindow* parent,
                                                              WindowEvents& events) {
    // The cast is unchecked, so a parent has to come from this method. The headless backend then
    // gets its own window, not the wrapper.
    NativeWindow* innerParent = parent ? &static_cast<RecordingWindow*>(parent)->inner() : nullptr;
    return std::make_unique<RecordingWindow>(HeadlessPlatform::createWindow(params, innerParent, events),
                                             Size{params.bounds.width(), params.bounds.height()});
}

}  // namespace hl
