#include "platform/win32/win32_preview.h"

#include "platform/win32/win32_preview_window.h"

namespace hl {

namespace {

constexpr const wchar_t* kViewClass = L"HoralunePreview";
// Asks the child window to refresh the picture.
constexpr UINT kRefresh = WM_APP + 1;
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1000;

/// Copies the pixels of `fresh` that differ from those of `shown` into it;
/// the smallest rectangle holding them.
Rect copyChanges(const PixelBlock& fresh, const PixelBlock& shown) {
    Rect changed;
    for (int y = 0; y < shown.size.height; ++y) {
        const std::uint32_t* from = fresh.pixels + std::size_t(y) * std::size_t(fresh.stride);
        std::uint32_t* to = shown.pixels + std::size_t(y) * std::size_t(shown.stride);
        for (int x = 0; x < shown.size.width; ++x) {
            if (from[x] == to[x]) continue;
            to[x] = from[x];
            changed = changed.unite(Rect{x, y, x + 1, y + 1});
        }
    }
    return changed;
}

Size clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return Size{client.right - client.left, client.bottom - client.top};
}

}  // namespace

Win32Preview::Win32Preview(HINSTANCE instance, HWND host) : m_instance(instance), m_host(host) {
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    info.lpfnWndProc = &Win32Preview::viewProc;
    info.hInstance = instance;
    info.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    info.lpszClassName = kViewClass;
    RegisterClassExW(&info);
    const Size size = clientSize(host);
    m_view = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, size.width, size.height, host,
                             nullptr, instance, nullptr);
    resizeMiniature(size);
    // The host went away since it was named: the loop ends at once.
    if (!m_view) {
        PostQuitMessage(0);
        return;
    }
    SetWindowLongPtrW(m_view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

Win32Preview::~Win32Preview() {
    if (m_view) {
        SetWindowLongPtrW(m_view, GWLP_USERDATA, 0);
        DestroyWindow(m_view);
    }
    m_miniature.reset();
    UnregisterClassW(kViewClass, m_instance);
}

void Win32Preview::show() {
    if (!m_view || IsWindowVisible(m_view)) return;
    ShowWindow(m_view, SW_SHOWNA);
    SetTimer(m_view, kRefreshTimer, kRefreshMs, nullptr);
}

void Win32Preview::paintRequested() {
    if (m_refreshPosted || !m_view) return;
    m_refreshPosted = PostMessageW(m_view, kRefresh, 0, 0) != FALSE;
}

void Win32Preview::resizeMiniature(Size size) {
    m_miniature = GdiSurface::dibSection(size);
    m_shrunk.reset();
}

void Win32Preview::followHost() {
    RECT client{};
    if (!GetClientRect(m_host, &client)) {
        // A host that ended without destroying its window first.
        PostQuitMessage(0);
        return;
    }
    const Size size{client.right - client.left, client.bottom - client.top};
    if (size == m_miniature->size()) return;
    MoveWindow(m_view, 0, 0, size.width, size.height, FALSE);
    resizeMiniature(size);
    InvalidateRect(m_view, nullptr, FALSE);
}

void Win32Preview::refresh() {
    if (!m_saver || !m_saver->shown()) return;
    m_saver->paintPending();
    GdiSurface& picture = m_saver->picture();
    const Size size = picture.size();
    // The clip a drawing left behind (every drawing sets its own) must not cut the children.
    picture.setClip(std::nullopt);
    m_saver->composeChildren(picture, Point{}, Rect{0, 0, size.width, size.height});
    const PixelBlock shown = m_miniature->pixels();
    const PixelBlock source = picture.pixels();
    if (!m_shrunk || m_shrunk->sourceSize() != source.size) m_shrunk.emplace(source.size, shown.size);
    // Windows' drawing notes no changes: the whole picture is scaled anew.
    m_shrunk->update(source, Rect{0, 0, shown.size.width, shown.size.height});
    const Rect changed = copyChanges(m_shrunk->pixels(), shown);
    if (changed.isEmpty()) return;
    RECT rc = toRECT(changed);
    InvalidateRect(m_view, &rc, FALSE);
}

LRESULT CALLBACK Win32Preview::viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* preview = reinterpret_cast<Win32Preview*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!preview) return DefWindowProcW(hwnd, message, wParam, lParam);
    return preview->handleMessage(message, wParam, lParam);
}

// Input reaches DefWindowProc only: the host decides when the preview ends.
LRESULT Win32Preview::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kRefresh:
        m_refreshPosted = false;
        refresh();
        return 0;
    case WM_TIMER:
        if (wParam != kRefreshTimer) return 0;
        followHost();
        refresh();
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the paint covers the whole area it is asked for
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_view, &paint);
        const RECT& r = paint.rcPaint;
        BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, m_miniature->dc(), r.left, r.top, SRCCOPY);
        EndPaint(m_view, &paint);
        return 0;
    }
    case WM_DESTROY:
        // Destroyed with the host's window: the host ends the preview.
        KillTimer(m_view, kRefreshTimer);
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        m_view = nullptr;
        return 0;
    default:
        return DefWindowProcW(m_view, message, wParam, lParam);
    }
}

}  // namespace hl
