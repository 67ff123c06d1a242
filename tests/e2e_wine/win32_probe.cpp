// win32_probe: exercises the Win32 backend inside Windows (Wine) and writes
// what it saw to probe.txt in the current directory, one "key value" a line:
// display facts and the monitors, the user's locale entries, the frames and surfaces of new
// windows, and the events that posted messages turn into in the message loop.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/gdi_surface.h"
#include "platform/win32/win32_platform.h"

namespace {

/// Writes every event a window reports as a line "event <what>".
class RecordingEvents : public hl::WindowEvents {
public:
    // The reference is kept, not a copy, so the list must outlive the recorder. The recorders of
    // both windows and the handlers in main append to the same list, which keeps their lines in
    // the order of the calls.
    explicit RecordingEvents(std::vector<std::string>& lines) : m_lines(lines) {}
    void nativePaint(const hl::Rect&) override {}
    void nativeResized(hl::Size s) override { add("resized " + pair(s.width, s.height)); }
    void nativeMouseDown(hl::MouseButton b, unsigned shift, hl::Point at) override {
        add("mousedown " + std::to_string(int(b)) + " " + std::to_string(shift) + " " + pair(at.x, at.y));
    }
    void nativeMouseUp(hl::MouseButton b, unsigned shift, hl::Point at) override {
        add("mouseup " + std::to_string(int(b)) + " " + std::to_string(shift) + " " + pair(at.x, at.y));
    }
    void nativeMouseMove(unsigned shift, hl::Point at) override {
        add("mousemove " + std::to_string(shift) + " " + pair(at.x, at.y));
    }
    void nativeMouseLeave() override {}
    bool nativeKeyDown(int key, unsigned) override {
        add("keydown " + std::to_string(key));
        // True tells the backend that the key is used up: Tab leaves "keydown 9" and no "char"
        // line, while A, for which this is false, goes on to yield "char 97".
        return key == 0x09;  // the framework takes Tab
    }
    void nativeKeyUp(int key, unsigned) override { add("keyup " + std::to_string(key)); }
    void nativeKeyPress(char16_t ch) override { add("char " + std::to_string(int(ch))); }
    void nativeFocus(bool) override {}
    void nativeCloseRequest() override { add("close"); }
    // The rectangle is written as its left, top, right and bottom edges, not as a size. Without a
    // suggested rectangle the line ends in "none".
    void nativeResolutionChanged(int pixelsPerInch, const std::optional<hl::Rect>& client) override {
        const std::string rect = client ? pair(client->left, client->top) + " " + pair(client->right, client->bottom)
                                        : std::string("none");
        add("resolution " + std::to_string(pixelsPerInch) + " " + rect);
    }

private:
    static std::string pair(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
    void add(const std::string& what) { m_lines.push_back("event " + what); }
    std::vector<std::string>& m_lines;
};

// Eight digits with leading zeros, which the test parses back in base 16. A window style with its
// top bit set arrives as a negative LONG and turns into the same bits here, such as 80000000.
std::string hex(unsigned long v) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", v);
    return text;
}

// Names count from 1 as the arrays count from 0, with Sunday as day 1, so shortDay7 is index 6,
// Saturday. Values may hold spaces, as in "h:mm AMPM", because the reader splits a line at its
// first space only.
void probeLocale(hl::Platform& platform, std::vector<std::string>& lines) {
    hl::LocaleSettings locale = platform.localeSettings();
    lines.push_back("longMonth1 " + locale.longMonthNames[0]);
    lines.push_back("shortMonth12 " + locale.shortMonthNames[11]);
    lines.push_back("longDay1 " + locale.longDayNames[0]);
    lines.push_back("longDay2 " + locale.longDayNames[1]);
    lines.push_back("shortDay7 " + locale.shortDayNames[6]);
    // A separator can be absent, and "(none)" keeps that apart from one that is an empty string.
    lines.push_back("timeSeparator " + locale.timeSeparator.value_or("(none)"));
    lines.push_back("dateSeparator " + locale.dateSeparator.value_or("(none)"));
    lines.push_back("am " + locale.timeAMString);
    lines.push_back("pm " + locale.timePMString);
    lines.push_back("shortDate " + locale.shortDateFormat);
    lines.push_back("longDate " + locale.longDateFormat);
    lines.push_back("shortTime " + locale.shortTimeFormat);
    lines.push_back("longTime " + locale.longTimeFormat);
}

/// Whether drawing again in a colour reuses the pen, brush and font made
/// for it, and whether objects pushed out of the cache are deleted.
void probeObjectReuse(std::vector<std::string>& lines) {
    auto surface = hl::GdiSurface::bitmap({40, 40});
    HDC dc = surface->dc();
    const hl::FontSpec font{"Verdana", -13, true, false, hl::Charset::Default};
    surface->line({0, 0}, {30, 30}, {255, 0, 0}, 3);
    surface->fillRect({0, 0, 5, 5}, {0, 255, 0});
    surface->text(font, {0, 0, 0}, {0, 0}, hl::TextAnchor::Left, {0, 0, 40, 40}, std::nullopt, "x");
    // GetCurrentObject gives whatever is selected in the device context now, so the handles have
    // to be taken right after the three draws that selected them.
    HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN), brush = GetCurrentObject(dc, OBJ_BRUSH),
            fontObject = GetCurrentObject(dc, OBJ_FONT);
    // Another colour in between replaces the selected pen and brush. Only then does finding the
    // first handles again after the next two draws show reuse, and not merely that nothing was
    // selected since. The font stays the same while text and colour change.
    surface->line({0, 0}, {30, 30}, {0, 0, 255}, 3);
    surface->fillRect({0, 0, 5, 5}, {0, 0, 255});
    surface->text(font, {9, 9, 9}, {0, 0}, hl::TextAnchor::Left, {0, 0, 40, 40}, std::nullopt, "y");
    surface->line({0, 0}, {30, 30}, {255, 0, 0}, 3);
    surface->fillRect({0, 0, 5, 5}, {0, 255, 0});
    lines.push_back("penReused " + std::to_string(GetCurrentObject(dc, OBJ_PEN) == pen));
    lines.push_back("brushReused " + std::to_string(GetCurrentObject(dc, OBJ_BRUSH) == brush));
    lines.push_back("fontReused " + std::to_string(GetCurrentObject(dc, OBJ_FONT) == fontObject));
    // Red runs from 0 to 49 beside a green and blue of 1, so each pass asks for a pen and a brush
    // in a colour not used before, which pushes the first ones out of a cache holding fewer than
    // that.
    for (int i = 0; i < 50; ++i) {
        surface->line({0, 0}, {30, 30}, {std::uint8_t(i), 1, 1}, 3);
        surface->fillRect({0, 0, 5, 5}, {std::uint8_t(i), 1, 1});
    }
    // GetObjectType returns 0 for a handle that no longer names an object. The surface is still
    // alive here, so its destruction can't be what deleted them.
    lines.push_back("oldPenDeleted " + std::to_string(GetObjectType(pen) == 0));
    lines.push_back("oldBrushDeleted " + std::to_string(GetObjectType(brush) == 0));
}

/// The monitors as the platform lists them, and how aware of resolutions
/// the program's manifest (the one horalune.scr carries) made the process.
void probeMonitors(hl::Platform& platform, std::vector<std::string>& lines) {
    const std::vector<hl::Monitor> monitors = platform.monitors();
    lines.push_back("monitors " + std::to_string(monitors.size()));
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        const hl::Rect& r = monitors[i].bounds;
        lines.push_back("monitor" + std::to_string(i) + " " + std::to_string(r.left) + " " + std::to_string(r.top) +
                        " " + std::to_string(r.right) + " " + std::to_string(r.bottom) + " " +
                        std::to_string(monitors[i].pixelsPerInch));
    }
    lines.push_back("dpiAwareness " +
                    std::to_string(int(GetAwarenessFromDpiAwarenessContext(GetThreadDpiAwarenessContext()))));
}

}  // namespace

int main() {
    // Everything is gathered here and written only after the loop has ended, so a run that stops
    // early leaves no report.
    std::vector<std::string> lines;
    hl::Win32Platform platform(GetModuleHandleW(nullptr));

    hl::Size display = platform.primaryDisplaySize();
    lines.push_back("display " + std::to_string(display.width) + " " + std::to_string(display.height));
    lines.push_back("ppi " + std::to_string(platform.pixelsPerInch()));
    lines.push_back("fullColor " + std::to_string(platform.hasFullColorDisplay()));
    hl::Rgb face = platform.systemColor(15);
    lines.push_back("btnFace " + std::to_string(face.r) + " " + std::to_string(face.g) + " " + std::to_string(face.b));
    // Hiding comes first: the display count goes from 0 to -1 and back to 0, giving "cursor -1 0".
    // A count left unbalanced would show in the second number.
    int hidden = platform.showCursor(false);
    int shown = platform.showCursor(true);
    lines.push_back("cursor " + std::to_string(hidden) + " " + std::to_string(shown));
    probeMonitors(platform, lines);
    probeLocale(platform, lines);
    probeObjectReuse(lines);

    // The recorders are declared before the windows that report to them, and after the platform.
    // Locals are destroyed in reverse, so the panel goes first, then the form, then the recorders
    // and the platform.
    RecordingEvents formEvents(lines), panelEvents(lines);
    // The bounds are those of the client area: its corner is expected at 100,80 on the screen and
    // its size as 388 by 203, with the frame lying outside.
    auto form = platform.createWindow(
        {hl::WindowParams::Frame::Dialog, hl::Rect::fromBounds(100, 80, 388, 203), "Horalune", {}}, nullptr, formEvents);
    auto panel = platform.createWindow({hl::WindowParams::Frame::Child, hl::Rect::fromBounds(10, 20, 49, 30), "", {}},
                                       form.get(), panelEvents);
    HWND formWindow = static_cast<hl::Win32Window&>(*form).handle();
    HWND panelWindow = static_cast<hl::Win32Window&>(*panel).handle();
    // The application's window is reached as the owner of the form. The title check and the
    // messages sent to the application below all use this handle.
    HWND applicationWindow = GetWindow(formWindow, GW_OWNER);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. Its
    // place on the screen has to come from ClientToScreen.
    RECT client{};
    GetClientRect(formWindow, &client);
    POINT origin{0, 0};
    ClientToScreen(formWindow, &origin);
    lines.push_back("dialogClient " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " +
                    std::to_string(client.right) + " " + std::to_string(client.bottom));
    lines.push_back("dialogStyle " + hex(GetWindowLongW(formWindow, GWL_STYLE)));
    RECT outer{};
    GetWindowRect(formWindow, &outer);
    const hl::FrameExtents extents = form->frameExtents();
    // The frame's thickness on each side, measured from the real window: left and top are the
    // client corner minus the outer corner, right and bottom what remains of the outer rectangle
    // past the client area. The next line holds what the backend says of the same four.
    lines.push_back("dialogFrame " + std::to_string(origin.x - outer.left) + " " + std::to_string(origin.y - outer.top) +
                    " " + std::to_string(outer.right - origin.x - client.right) + " " +
                    std::to_string(outer.bottom - origin.y - client.bottom));
    lines.push_back("dialogFrameExtents " + std::to_string(extents.left) + " " + std::to_string(extents.top) + " " +
                    std::to_string(extents.right) + " " + std::to_string(extents.bottom));
    lines.push_back("panelStyle " + hex(GetWindowLongW(panelWindow, GWL_STYLE)));
    lines.push_back("ownedByApplication " + std::to_string(applicationWindow != nullptr));
    hl::Size surface = form->surface().size();
    lines.push_back("surface " + std::to_string(surface.width) + " " + std::to_string(surface.height));
    platform.setApplicationTitle("Horalune - Merivane");
    wchar_t title[64] = {};
    GetWindowTextW(applicationWindow, title, 64);
    char utf8[128] = {};
    // A length of -1 converts up to and including the terminator, so the result can be used as a C
    // string.
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, nullptr, nullptr);
    lines.push_back(std::string("applicationTitle ") + utf8);

    // From here on, what happens in order.
    lines.push_back("loop");
    // The announcement of changed settings: only the locale's counts.
    platform.setLocaleChangeHandler([&lines] { lines.push_back("localeChanged"); });
    // SendMessage returns only once the window has handled the message, so the lines from these
    // calls precede those of the posted input, although the loop isn't running yet.
    SendMessageW(applicationWindow, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    SendMessageW(applicationWindow, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
    // The announcements of a changed display: the monitors stand as they
    // were, so the handler is not told.
    platform.setMonitorChangeHandler([&lines] { lines.push_back("monitorsChanged"); });
    SendMessageW(applicationWindow, WM_DISPLAYCHANGE, 32, MAKELPARAM(800, 600));
    // With no rectangle in the last argument the window is told the resolution alone, as
    // "resolution 96 none".
    SendMessageW(formWindow, WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    // A new resolution with the window rectangle suggested for it: the
    // window is told the client area within that rectangle.
    RECT suggested = outer;
    // Moving the outer rectangle by 20,10 without changing its size moves the client area from
    // 100,80 to 120,90. With 388 by 203 inside, the event reads "resolution 192 120 90 508 293".
    OffsetRect(&suggested, 20, 10);
    SendMessageW(formWindow, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

    // Input as the window system posts it, in this order, then a timer that
    // ends the loop on its third tick.
    auto scan = [](UINT key) { return LPARAM(MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16 | 1); };
    PostMessageW(formWindow, WM_KEYDOWN, VK_TAB, scan(VK_TAB));
    // The "char 97" line comes after "posted": the character is a message of its own, queued when
    // the loop translates the key, behind all that is already waiting.
    PostMessageW(formWindow, WM_KEYDOWN, 'A', scan('A'));
    PostMessageW(formWindow, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(150, 140));
    // The recorded shift state is the backend's own, not the Windows flags: left button and Shift
    // are expected as 9, and Control on the panel's button release below as 4.
    PostMessageW(formWindow, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(5, 6));
    // Each coordinate is packed into 16 bits, so -3 comes back as -3 only if the backend reads it
    // as signed; unsigned it would be 65533.
    PostMessageW(formWindow, WM_MOUSEMOVE, 0, MAKELPARAM(-3, 7));
    PostMessageW(panelWindow, WM_RBUTTONUP, MK_CONTROL, MAKELPARAM(8, 9));
    PostMessageW(formWindow, WM_CLOSE, 0, 0);
    platform.setApplicationCloseHandler([&lines] { lines.push_back("applicationClose"); });
    PostMessageW(applicationWindow, WM_CLOSE, 0, 0);
    platform.post([&lines] { lines.push_back("posted"); });
    int ticks = 0;
    hl::TimerId timer = 0;
    // The callback captures the id by reference and reads it only once the loop runs, when the
    // assignment is done. Stopping the timer on the third tick keeps the count of "tick" lines at
    // exactly three.
    timer = platform.startTimer(10, [&] {
        lines.push_back("tick");
        if (++ticks == 3) {
            platform.stopTimer(timer);
            platform.postQuit();
        }
    });
    platform.runMessageLoop();
    lines.push_back("end");

    // Binary mode keeps each line end a bare newline. In text mode Windows would write a carriage
    // return too, which the test's reader on the Unix side would leave at the end of every value.
    std::FILE* out = std::fopen("probe.txt", "wb");
    // The test counts an exit code other than 0 as a failed probe.
    if (!out) return 1;
    for (const std::string& line : lines) std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
    return 0;
}
