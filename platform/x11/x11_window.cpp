#include "platform/x11/x11_window.h"

#include <algorithm>
#include <optional>

#include "gfx/font_utf8.h"
#include "platform/linux/window_tree.h"
#include "platform/x11/x11_frame_extents.h"
#include "platform/x11/x11_key_map.h"
#include "platform/x11/x11_platform.h"
#include "platform/x11/xlib.h"

namespace hl {

namespace {

constexpr long kCommonEvents = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                               ButtonReleaseMask | PointerMotionMask | LeaveWindowMask | FocusChangeMask;
constexpr long kTopLevelEvents = kCommonEvents | StructureNotifyMask | VisibilityChangeMask;

// The _MOTIF_WM_HINTS a dialog frame asks for: move and close only; border,
// title and window menu.
constexpr long kMotifFlags = 1 | 2;
constexpr long kMotifFunctions = 4 | 32;
constexpr long kMotifDecorations = 2 | 8 | 16;

constexpr long kNetWmStateRemove = 0;
constexpr long kNetWmStateAdd = 1;

Size clientSize(const Rect& r) { return Size{std::max(0, r.width()), std::max(0, r.height())}; }

// X has no empty windows: a window of no area is kept 1 x 1 and never drawn.
unsigned serverExtent(int extent) { return unsigned(std::max(1, extent)); }

Window createXWindow(const X11Display& display, const WindowParams& params, Window parent, bool takesInput) {
    XSetWindowAttributes attributes{};
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = params.frame == WindowParams::Frame::None ? True : False;
    attributes.event_mask = params.frame == WindowParams::Frame::Child ? kCommonEvents : kTopLevelEvents;
    // The host decides when an embedded saver ends: no input reaches it.
    if (!takesInput) attributes.event_mask &= ExposureMask | StructureNotifyMask;
    const Size size = clientSize(params.bounds);
    return display.createWindow(parent, Rect::fromBounds(params.bounds.left, params.bounds.top, size.width, size.height),
                                attributes, CWBitGravity | CWOverrideRedirect | CWEventMask);
}

// The text in Latin-1, or nothing when a character lies beyond it.
std::optional<std::string> toLatin1(const std::string& utf8) {
    std::string latin1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = nextCodePoint(utf8, pos);
        if (c > 0xFF) return std::nullopt;
        latin1.push_back(char(c));
    }
    return latin1;
}

}  // namespace

X11Window::X11Window(X11Platform& platform, const WindowParams& params, X11Window* parent,
                     const X11Placement& placement, WindowEvents& events)
    : RasterWindow(platform.tree(), platform.fonts(), params, parent, events, ChangeTracking::On),
      m_platform(platform),
      m_display(platform.display().display()),
      m_frame(params.frame),
      m_placement(parent ? parent->m_placement : placement),
      m_window(createXWindow(platform.display(), params, parent ? parent->m_window : placement.container,
                             m_placement.takesInput)),
      m_onWindow(platform.pusher(), m_window),
      m_presenter(&m_onWindow) {
    // The damage list's limit and the exposed rectangle: taking changes
    // allocates nothing, and a tree's push grows its list once at most.
    m_taken.reserve(DamageList::kMaxRects + 1);
    if (isTopLevel()) m_pushed.reserve(DamageList::kMaxRects + 1);
    if (isTopLevel()) setWindowManagerHints(params);
}

X11Window::~X11Window() {
    releaseKeyboard();
    setCapture(false);
    leaveTree();
    m_platform.windowGone(*this);
    XDestroyWindow(m_display, m_window);
}

void X11Window::setWindowManagerHints(const WindowParams& params) {
    const X11Atoms& atoms = m_platform.display().atoms();
    setProgramWindowHints(m_platform.display(), m_window);

    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(m_display, m_window, &hints);

    if (params.frame == WindowParams::Frame::Dialog) {
        const long motif[5] = {kMotifFlags, kMotifFunctions, kMotifDecorations, 0, 0};
        XChangeProperty(m_display, m_window, atoms.motifWmHints, atoms.motifWmHints, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(motif), 5);
        setSizeHints(params.bounds);
    }
    setTitle(params.title);
}

void X11Window::setSizeHints(const Rect& client) {
    // Fixed size, and the client area exactly where asked (static gravity).
    const Size size = clientSize(client);
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize | PWinGravity;
    hints.x = client.left;
    hints.y = client.top;
    hints.width = hints.min_width = hints.max_width = int(serverExtent(size.width));
    hints.height = hints.min_height = hints.max_height = int(serverExtent(size.height));
    hints.win_gravity = StaticGravity;
    XSetWMNormalHints(m_display, m_window, &hints);
}

void X11Window::setBounds(const Rect& client) {
    const Size size = clientSize(client);
    // The fixed size moves first, or a window manager would hold the window to the old one.
    if (m_frame == WindowParams::Frame::Dialog) setSizeHints(client);
    m_configureSerial = NextRequest(m_display);
    XMoveResizeWindow(m_display, m_window, client.left, client.top, serverExtent(size.width),
                      serverExtent(size.height));
    place(client);
}

Rect X11Window::container() const {
    const int screen = DefaultScreen(m_display);
    return Rect::fromBounds(0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen));
}

FrameExtents X11Window::frameExtents() {
    if (m_frame != WindowParams::Frame::Dialog) return {};
    return windowManagerFrameExtents(m_display, m_platform.display().root(), m_window);
}

void X11Window::show() {
    if (isShown()) return;
    setShown(true);
    if (isTopLevel() && m_placement.hosted) {
        // In the root window an embedded saver is the desktop's background,
        // below every other window; in any other host it covers the host's
        // own children.
        if (m_placement.container == m_platform.display().root()) {
            XLowerWindow(m_display, m_window);
        } else {
            XRaiseWindow(m_display, m_window);
        }
        XMapWindow(m_display, m_window);
    } else if (isTopLevel()) {
        setCursorHidden(m_platform.cursorHidden());
        XMapRaised(m_display, m_window);
    } else {
        XMapWindow(m_display, m_window);
    }
}

void X11Window::hide() {
    if (!isShown()) return;
    setShown(false);
    releaseKeyboard();
    setCapture(false);
    XUnmapWindow(m_display, m_window);
}

void X11Window::setTopMost(bool topMost) {
    if (!isTopLevel() || m_placement.hosted) return;
    m_topMost = topMost;
    if (m_frame == WindowParams::Frame::None) {
        if (topMost) {
            XRaiseWindow(m_display, m_window);
            grabKeyboardIfTopMost();
        } else {
            releaseKeyboard();
        }
        return;
    }
    // A managed window asks the window manager for its "above" state.
    const X11Atoms& atoms = m_platform.display().atoms();
    if (m_mapped) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = m_window;
        event.xclient.message_type = atoms.netWmState;
        event.xclient.format = 32;
        event.xclient.data.l[0] = topMost ? kNetWmStateAdd : kNetWmStateRemove;
        event.xclient.data.l[1] = long(atoms.netWmStateAbove);
        event.xclient.data.l[3] = 1;  // a normal application
        XSendEvent(m_display, m_platform.display().root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
                   &event);
    } else if (topMost) {
        XChangeProperty(m_display, m_window, atoms.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&atoms.netWmStateAbove), 1);
    } else {
        XDeleteProperty(m_display, m_window, atoms.netWmState);
    }
}

void X11Window::setFocus() {
    if (m_placement.hosted) return;
    m_platform.focusGiven(*this);
    if (isViewable()) {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
    } else {
        m_platform.focusWhenMapped(*this);
    }
}

void X11Window::setCapture(bool capture) {
    if (capture == m_captured) return;
    if (capture) {
        const Cursor cursor = m_platform.cursorHidden() ? m_platform.display().invisibleCursor() : kNoResource;
        m_captured = XGrabPointer(m_display, m_window, False,
                                  ButtonPressMask | ButtonReleaseMask | PointerMotionMask | LeaveWindowMask,
                                  GrabModeAsync, GrabModeAsync, kNoResource, cursor, CurrentTime) == GrabSuccess;
    } else {
        XUngrabPointer(m_display, CurrentTime);
        m_captured = false;
    }
}

void X11Window::setTitle(const std::string& utf8) {
    if (!isTopLevel()) return;
    const X11Atoms& atoms = m_platform.display().atoms();
    const auto bytes = [](const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    XChangeProperty(m_display, m_window, atoms.netWmName, atoms.utf8String, 8, PropModeReplace, bytes(utf8),
                    int(utf8.size()));
    // WM_NAME and WM_ICON_NAME in Latin-1 (STRING) when the title fits it,
    // else in UTF-8 as window managers read it; Xlib's locale conversion
    // would load its locale database for this one property.
    const std::optional<std::string> latin1 = toLatin1(utf8);
    const Atom type = latin1 ? XA_STRING : atoms.utf8String;
    const std::string& text = latin1 ? *latin1 : utf8;
    for (const Atom property : {Atom(XA_WM_NAME), Atom(XA_WM_ICON_NAME)})
        XChangeProperty(m_display, m_window, property, type, 8, PropModeReplace, bytes(text), int(text.size()));
}

void X11Window::activate() {
    if (m_platform.focusChanged(*this, true)) events().nativeFocus(true);
}

void X11Window::moveInto(const X11Placement& placement) {
    if (!isTopLevel()) return;
    m_placement = placement;
    // The server unmaps the window, moves it and maps it again, on top of
    // its new siblings: in the root window it goes below them all.
    XReparentWindow(m_display, m_window, placement.container, bounds().left, bounds().top);
    if (placement.container == m_platform.display().root()) XLowerWindow(m_display, m_window);
}

void X11Window::presentThrough(Presenter* presenter) {
    m_presenter = presenter != nullptr ? presenter : &m_onWindow;
    m_presenter->resize(raster().size(), raster().area());
    // All of the window goes to its new presenter.
    pixels().damageAll();
}

void X11Window::refit(Size size, const Rect& area) {
    pixels().resize(size, area);
    if (isTopLevel()) m_presenter->resize(size, area);
}

void X11Window::setCursorHidden(bool hidden) {
    if (!isTopLevel()) return;
    if (hidden) {
        XDefineCursor(m_display, m_window, m_platform.display().invisibleCursor());
    } else {
        XUndefineCursor(m_display, m_window);
    }
}

void X11Window::grabKeyboardIfTopMost() {
    if (m_keyboardGrabbed || !m_topMost || !m_mapped || m_frame != WindowParams::Frame::None) return;
    m_keyboardGrabbed =
        XGrabKeyboard(m_display, m_window, True, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
}

void X11Window::releaseKeyboard() {
    if (!m_keyboardGrabbed) return;
    XUngrabKeyboard(m_display, CurrentTime);
    m_keyboardGrabbed = false;
}

void X11Window::pushChanges() {
    if (!isTopLevel()) return;
    m_pushed.clear();
    forEachWithin([this](RasterWindow& window) {
        auto& w = static_cast<X11Window&>(window);
        if (w.changesReady()) w.takeChanges(w.originInTopLevel(), m_pushed);
    });
    if (!m_pushed.empty()) m_presenter->present(raster(), m_pushed);
}

bool X11Window::changesReady() {
    if (!isViewable()) {
        // Nothing of it is shown: once it is, all of it goes out, and
        // nothing is noted till then.
        pixels().damageAll();
        m_resend = Rect{};
        return false;
    }
    // A window waiting for its paint goes out once painted.
    return !needsPaint();
}

void X11Window::takeChanges(Point origin, std::vector<Rect>& into) {
    pixels().takeDamage(m_taken);
    if (!m_resend.isEmpty()) {
        std::erase_if(m_taken, [this](const Rect& r) { return r.unite(m_resend) == m_resend; });
        m_taken.push_back(m_resend);
        m_resend = Rect{};
    }
    for (const Rect& r : m_taken) into.push_back(r.offset(origin.x, origin.y));
}

void X11Window::handleEvent(XEvent& event) {
    switch (event.type) {
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            m_resend = m_resend.unite(Rect::fromBounds(e.x, e.y, e.width, e.height).intersect(clientRect()));
            break;
        }
        case ConfigureNotify:
            handleConfigure(event.xconfigure);
            break;
        case MapNotify:
            if (!isTopLevel()) break;
            m_mapped = true;
            grabKeyboardIfTopMost();
            m_platform.topLevelMapped(*this);
            break;
        case UnmapNotify:
            if (!isTopLevel()) break;
            m_mapped = false;
            releaseKeyboard();
            break;
        case VisibilityNotify:
            // Something covers the window: back to the top of the stack.
            if (m_topMost && m_frame == WindowParams::Frame::None &&
                event.xvisibility.state != VisibilityUnobscured) {
                XRaiseWindow(m_display, m_window);
            }
            break;
        case ButtonPress:
        case ButtonRelease:
            handleButton(event.xbutton);
            break;
        case MotionNotify:
            events().nativeMouseMove(modifierState(event.xmotion.state), Point{event.xmotion.x, event.xmotion.y});
            break;
        case LeaveNotify:
            if (event.xcrossing.mode == NotifyNormal) events().nativeMouseLeave();
            break;
        case FocusIn:
        case FocusOut:
            handleFocus(event.xfocus);
            break;
        case ClientMessage: {
            const X11Atoms& atoms = m_platform.display().atoms();
            if (event.xclient.message_type == atoms.wmProtocols &&
                Atom(event.xclient.data.l[0]) == atoms.wmDeleteWindow) {
                events().nativeCloseRequest();
            }
            break;
        }
        default:
            break;
    }
}

void X11Window::handleButton(const XButtonEvent& event) {
    const std::optional<MouseButton> button = mouseButton(event.button);
    if (!button) return;
    // The state names the buttons held before the event; the framework
    // wants them after it.
    const unsigned shift = modifierState(event.state);
    if (event.type == ButtonPress) {
        events().nativeMouseDown(*button, shift | buttonShiftState(*button), Point{event.x, event.y});
    } else {
        events().nativeMouseUp(*button, shift & ~buttonShiftState(*button), Point{event.x, event.y});
    }
}

void X11Window::handleConfigure(const XConfigureEvent& event) {
    // Reports older than our own last size change describe a size already replaced.
    if (event.serial < m_configureSerial) return;
    const Size size{event.width, event.height};
    const Size current = raster().size();
    if (size == Size{int(serverExtent(current.width)), int(serverExtent(current.height))}) return;
    place(Rect::fromBounds(bounds().left, bounds().top, size.width, size.height));
}

void X11Window::handleFocus(const XFocusChangeEvent& event) {
    // Only changes of the focus window itself count: not the pseudo changes
    // a keyboard grab makes, nor windows merely on the way to the focus.
    if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return;
    if (event.detail != NotifyAncestor && event.detail != NotifyInferior && event.detail != NotifyNonlinear) return;
    const bool gained = event.type == FocusIn;
    if (!m_platform.focusChanged(*this, gained)) return;
    events().nativeFocus(gained);
}

void X11Window::handleKey(XKeyEvent& event) {
    const int key = virtualKeyOf(event);
    const unsigned shift = modifierState(event.state) & (ssShift | ssCtrl | ssAlt);
    if (event.type == KeyRelease) {
        events().nativeKeyUp(key, shift);
        return;
    }
    const std::optional<char16_t> character = characterOf(event);
    // The handlers may destroy this window: keep what the character needs.
    X11Platform& platform = m_platform;
    WindowEvents& events = this->events();
    const Window id = m_window;
    const bool taken = events.nativeKeyDown(key, shift);
    if (!taken && character && platform.windowFor(id) != nullptr) events.nativeKeyPress(*character);
}

}  // namespace hl
