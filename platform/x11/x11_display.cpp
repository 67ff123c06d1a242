#include "platform/x11/x11_display.h"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/x11/xlib.h"

namespace hl {

namespace {

// Requests on windows that are already gone (a parent destroyed before its
// children, focus given to a window not yet viewable) are harmless here;
// Xlib's default handler would end the process on them.
int ignoreError(Display*, XErrorEvent*) { return 0; }

constexpr unsigned long kProbePixel = 0x123456;

/// True when the display name asks for a screen the server does not have:
/// the number after the display's dot, read whole (Xlib reads it into an
/// int, so that numbers past its range wrap to other screens).
bool namesMissingScreen(std::string_view name, int screenCount) {
    const std::size_t colon = name.rfind(':');
    const std::size_t dot = name.find('.', colon == std::string_view::npos ? 0 : colon);
    if (colon == std::string_view::npos || dot == std::string_view::npos) return false;
    const std::string_view digits = name.substr(dot + 1);
    unsigned long long screen = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), screen);
    return error == std::errc::result_out_of_range || (error == std::errc{} && screen >= unsigned(screenCount));
}

}  // namespace

X11Display::X11Display() {
    const std::string name = XDisplayName(nullptr);
    m_display = XOpenDisplay(nullptr);
    if (m_display == nullptr) {
        if (name.empty()) throw std::runtime_error("cannot open the X display: DISPLAY is not set");
        throw std::runtime_error("cannot open the X display \"" + name + "\"");
    }
    m_screen = DefaultScreen(m_display);
    if (m_screen < 0 || m_screen >= ScreenCount(m_display) || namesMissingScreen(name, ScreenCount(m_display))) {
        XCloseDisplay(m_display);
        throw std::runtime_error("cannot open the X display \"" + name + "\": the server has no such screen");
    }
    XSetErrorHandler(ignoreError);
    m_root = RootWindow(m_display, m_screen);
    // Held keys repeat as presses only, without a release before each.
    XkbSetDetectableAutoRepeat(m_display, True, nullptr);

    chooseVisual();

    Pixmap probe = XCreatePixmap(m_display, m_root, 1, 1, unsigned(m_depth));
    XGCValues values{};
    values.graphics_exposures = False;
    // A put on a top-level window covers its child windows too: their
    // pixels lie in the top-level window's block.
    values.subwindow_mode = IncludeInferiors;
    m_gc = XCreateGC(m_display, probe, GCGraphicsExposures | GCSubwindowMode, &values);
    XFreePixmap(m_display, probe);

    const char* names[] = {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "_NET_WM_NAME", "UTF8_STRING",
                           "_NET_WM_STATE", "_NET_WM_STATE_ABOVE", "_MOTIF_WM_HINTS"};
    Atom atoms[std::size(names)];
    XInternAtoms(m_display, const_cast<char**>(names), int(std::size(names)), False, atoms);
    m_atoms = X11Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4], atoms[5], atoms[6]};

    Pixmap blank = XCreatePixmap(m_display, m_root, 1, 1, 1);
    GC blankGc = XCreateGC(m_display, blank, 0, nullptr);
    XFillRectangle(m_display, blank, blankGc, 0, 0, 1, 1);
    XFreeGC(m_display, blankGc);
    XColor black{};
    m_invisibleCursor = XCreatePixmapCursor(m_display, blank, blank, &black, &black, 0, 0);
    XFreePixmap(m_display, blank);

    probeSharedMemory();
    readPixelsPerInch();
}

X11Display::~X11Display() {
    XFreeCursor(m_display, m_invisibleCursor);
    XFreeGC(m_display, m_gc);
    if (m_ownColormap) XFreeColormap(m_display, m_colormap);
    XCloseDisplay(m_display);
}

int X11Display::fd() const { return ConnectionNumber(m_display); }

void X11Display::chooseVisual() {
    // A true-colour visual of 24 bits is what the raster canvas draws; the
    // default visual is taken when it is one, any other server gets its own
    // colormap for such a visual, and the default visual is the last resort.
    Visual* visual = DefaultVisual(m_display, m_screen);
    int depth = DefaultDepth(m_display, m_screen);
    XVisualInfo info{};
    if (!(visual->c_class == TrueColor && depth >= 24) &&
        XMatchVisualInfo(m_display, m_screen, 24, TrueColor, &info)) {
        visual = info.visual;
        depth = info.depth;
        m_colormap = XCreateColormap(m_display, m_root, visual, AllocNone);
        m_ownColormap = true;
    } else {
        m_colormap = DefaultColormap(m_display, m_screen);
    }
    m_visual = visual;
    m_depth = depth;

    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(m_display, &count);
    for (int i = 0; i < count; ++i) {
        if (formats[i].depth == depth) m_pixelFormat.bitsPerPixel = formats[i].bits_per_pixel;
    }
    XFree(formats);
    m_pixelFormat.redMask = visual->red_mask;
    m_pixelFormat.greenMask = visual->green_mask;
    m_pixelFormat.blueMask = visual->blue_mask;
    m_pixelFormat.matchesRaster = m_pixelFormat.bitsPerPixel == 32 && visual->red_mask == 0xFF0000 &&
                                  visual->green_mask == 0xFF00 && visual->blue_mask == 0xFF;
}

void X11Display::probeSharedMemory() {
    // The extension may be offered by a server that cannot reach our memory
    // (another host, another IPC namespace), or that cannot attach a
    // segment already marked for removal. Send one pixel through a segment
    // attached as every other one is and read it back: the answer needs no
    // error handler state.
    if (!XShmQueryExtension(m_display)) return;
    m_passesMemory = passesMemory();
    XImage* image = XCreateImage(m_display, m_visual, unsigned(m_depth), ZPixmap, 0, nullptr, 1, 1, 32, 0);
    if (image == nullptr) return;
    XShmSegmentInfo segment{};
    if (attachSegment(segment, std::size_t(image->bytes_per_line))) {
        image->data = segment.shmaddr;
        image->obdata = reinterpret_cast<char*>(&segment);
        XPutPixel(image, 0, 0, kProbePixel);
        Pixmap target = XCreatePixmap(m_display, m_root, 1, 1, unsigned(m_depth));
        XSetForeground(m_display, m_gc, 0);
        XFillRectangle(m_display, target, m_gc, 0, 0, 1, 1);
        XShmPutImage(m_display, target, m_gc, image, 0, 0, 0, 0, 1, 1, False);
        XImage* back = XGetImage(m_display, target, 0, 0, 1, 1, AllPlanes, ZPixmap);
        m_sharedMemory = back != nullptr && XGetPixel(back, 0, 0) == kProbePixel;
        if (back != nullptr) XDestroyImage(back);
        detachSegment(segment, std::size_t(image->bytes_per_line));
        XFreePixmap(m_display, target);
    }
    // Neither the segment nor its description is the image's to free.
    image->data = nullptr;
    image->obdata = nullptr;
    XDestroyImage(image);
}

Window X11Display::createWindow(Window parent, const Rect& bounds, XSetWindowAttributes attributes,
                                unsigned long mask) const {
    attributes.background_pixmap = kNoResource;
    attributes.border_pixel = 0;
    attributes.colormap = m_colormap;
    return XCreateWindow(m_display, parent, bounds.left, bounds.top, unsigned(std::max(1, bounds.width())),
                         unsigned(std::max(1, bounds.height())), 0, m_depth, InputOutput, m_visual,
                         mask | CWBackPixmap | CWBorderPixel | CWColormap, &attributes);
}

bool X11Display::passesMemory() const {
    // The memory goes to the server as a file descriptor, which only a local
    // socket can carry (MIT-SHM 1.2); elsewhere passing one would break the
    // connection.
    int major = 0, minor = 0;
    Bool pixmaps = False;
    if (!XShmQueryVersion(m_display, &major, &minor, &pixmaps) || (major == 1 && minor < 2)) return false;
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    return getsockname(ConnectionNumber(m_display), reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
           address.ss_family == AF_UNIX;
}

bool X11Display::attachSegment(XShmSegmentInfo& segment, std::size_t bytes) const {
    segment.readOnly = True;
    if (m_passesMemory) {
        // Memory of no name in any table: it goes with its last mapping,
        // however the program ends.
        const int fd = memfd_create("horalune-pixels", MFD_CLOEXEC);
        if (fd < 0) return false;
        void* memory = ftruncate(fd, off_t(bytes)) == 0
                           ? mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                           : MAP_FAILED;
        if (memory == MAP_FAILED) {
            close(fd);
            return false;
        }
        segment.shmid = kMappedMemory;
        segment.shmaddr = static_cast<char*>(memory);
        segment.shmseg = XAllocID(m_display);
        // The connection closes the descriptor once it has sent it.
        xcb_shm_attach_fd(XGetXCBConnection(m_display), xcb_shm_seg_t(segment.shmseg), fd, 1);
        return true;
    }
    segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment.shmid < 0) return false;
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    // Marked for removal at once, before the server attaches it (Linux lets
    // a marked segment be attached while anyone holds it): it goes with its
    // last user however the program ends, except when the program is killed
    // between these two calls, and no round trip waits for the server.
    shmctl(segment.shmid, IPC_RMID, nullptr);
    if (segment.shmaddr == reinterpret_cast<char*>(-1)) return false;
    XShmAttach(m_display, &segment);
    return true;
}

void X11Display::detachSegment(XShmSegmentInfo& segment, std::size_t bytes) const {
    XShmDetach(m_display, &segment);
    if (segment.shmid == kMappedMemory)
        munmap(segment.shmaddr, bytes);
    else
        shmdt(segment.shmaddr);
}

void X11Display::readPixelsPerInch() {
    // The desktop's scale setting lives in the resource database the server
    // holds (xrdb), as Xft.dpi; the screen's millimetres say nothing of it.
    const char* resources = XResourceManagerString(m_display);
    if (resources == nullptr) return;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
        const std::string_view text(value.addr);
        double dpi = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), dpi);
        if (error == std::errc{} && dpi >= 1) m_pixelsPerInch = int(std::lround(dpi));
    }
    XrmDestroyDatabase(database);
}

bool X11Display::hasFullColor() const { return m_depth > 8; }

void setProgramWindowHints(const X11Display& display, Window window) {
    Atom protocols[] = {display.atoms().wmDeleteWindow};
    XSetWMProtocols(display.display(), window, protocols, 1);
    XClassHint classHint{};
    char name[] = "horalune", className[] = "Horalune";
    classHint.res_name = name;
    classHint.res_class = className;
    XSetClassHint(display.display(), window, &classHint);
}

}  // namespace hl
