#pragma once
// The connection to the X server and what all of the program's windows share.
#include <cstddef>

#include "platform/x11/xlib.h"

#include "core/geometry.h"

namespace hl {

/// How a 0x00RRGGBB pixel is laid out in the server's images of our depth.
struct X11PixelFormat {
    int bitsPerPixel = 32;
    unsigned long redMask = 0xFF0000, greenMask = 0xFF00, blueMask = 0xFF;
    /// True when a row of 0x00RRGGBB words can be sent as it is.
    bool matchesRaster = true;
};

/// Atoms the backend uses, interned once.
struct X11Atoms {
    Atom wmProtocols, wmDeleteWindow, netWmName, utf8String, netWmState, netWmStateAbove, motifWmHints;
};

/// The open display: the visual and colormap every window is made with, a
/// GC for image transfers, whether MIT-SHM works with this server, the
/// invisible cursor, the interned atoms, and the screen's geometry.
class X11Display {
public:
    /// Opens $DISPLAY; throws std::runtime_error when that fails.
    X11Display();
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    Display* display() const { return m_display; }
    int fd() const;
    Window root() const { return m_root; }
    Visual* visual() const { return m_visual; }
    int depth() const { return m_depth; }
    Colormap colormap() const { return m_colormap; }
    const X11PixelFormat& pixelFormat() const { return m_pixelFormat; }
    GC gc() const { return m_gc; }
    const X11Atoms& atoms() const { return m_atoms; }
    Cursor invisibleCursor() const { return m_invisibleCursor; }
    /// Makes a window in `parent` at `bounds` (1 x 1 at least: X has no
    /// empty windows) of the display's visual, without border or
    /// background, so that uncovered parts keep what is there until drawn
    /// again (no flash of the server's fill); `attributes` as `mask` names
    /// add to that.
    Window createWindow(Window parent, const Rect& bounds, XSetWindowAttributes attributes = {},
                        unsigned long mask = 0) const;

    /// True when images can be passed in shared memory (MIT-SHM).
    bool sharedMemory() const { return m_sharedMemory; }
    /// Makes `bytes` of memory shared with the server and attaches it there,
    /// read-only for the server: passed as a file descriptor where the
    /// server takes one, else a System V segment marked for removal before
    /// the server attaches it. Either goes away with its last user however
    /// the program ends. False when none can be had.
    bool attachSegment(XShmSegmentInfo& segment, std::size_t bytes) const;
    /// Detaches memory attachSegment made, of the same `bytes`, and unmaps it here.
    void detachSegment(XShmSegmentInfo& segment, std::size_t bytes) const;

    /// The desktop's setting, the Xft.dpi resource; 96 when it is not set.
    int pixelsPerInch() const { return m_pixelsPerInch; }
    /// True when the visual the windows are drawn with has more than 8 bits per pixel.
    bool hasFullColor() const;

private:
    void chooseVisual();
    void probeSharedMemory();
    /// True when the server takes shared memory as a file descriptor.
    bool passesMemory() const;
    void readPixelsPerInch();

    Display* m_display = nullptr;
    int m_screen = 0;
    Window m_root = 0;
    Visual* m_visual = nullptr;
    int m_depth = 0;
    Colormap m_colormap = 0;
    bool m_ownColormap = false;
    X11PixelFormat m_pixelFormat;
    GC m_gc = nullptr;
    X11Atoms m_atoms{};
    Cursor m_invisibleCursor = 0;
    bool m_sharedMemory = false;
    bool m_passesMemory = false;
    /// The shmid of memory passed as a file descriptor (no System V id is -1).
    static constexpr int kMappedMemory = -1;
    int m_pixelsPerInch = 96;
};

/// Tells the window manager what a top-level window of the program is: one
/// that takes its close request (WM_DELETE_WINDOW), of the class "horalune",
/// "Horalune".
void setProgramWindowHints(const X11Display& display, Window window);

}  // namespace hl
