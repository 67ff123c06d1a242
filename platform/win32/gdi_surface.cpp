/*
 * Draws shapes, text and images with GDI on a window, an off-screen bitmap or the display. The
 * factories make the device context, the constructor selects the bitmap and sets the first clip,
 * and the destructor undoes this according to the kind. Pens, brushes and fonts come from the
 * object cache and are selected just before the call that uses them, so no drawing method relies
 * on what an earlier one left selected. Copies read straight from the device context of another
 * GdiSurface.
 */
#include "platform/win32/gdi_surface.h"

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"

namespace hl {

namespace {

// The anchor says which point of the text stands at the given x. For a text 40 wide at x = 100,
// Left starts it at 100, Right ends it there and Center spans 80 to 120.
UINT textAlignOf(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::Left: return TA_LEFT | TA_TOP | TA_NOUPDATECP;
    case TextAnchor::Right: return TA_RIGHT | TA_TOP | TA_NOUPDATECP;
    case TextAnchor::Center: return TA_CENTER | TA_TOP | TA_NOUPDATECP;
    }
    return TA_LEFT | TA_TOP | TA_NOUPDATECP;
}

/// The description of 32-bit pixels of the size, the top row first.
BITMAPINFO topDownRgb32(Size size) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    // GDI reads a positive height as bottom row first. With the minus, a picture of 4 x 3 has
    // height -3 and its pixel (x, y) is at index y * 4 + x; rows of 32-bit pixels need no padding.
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

}  // namespace

std::unique_ptr<GdiSurface> GdiSurface::onWindow(HWND window) {
    // A context from GetDC goes back through ReleaseDC, which Windows wants on the same thread;
    // the surface must therefore be destroyed on the thread that made it.
    return std::unique_ptr<GdiSurface>(new GdiSurface(Kind::Window, GetDC(window), window, nullptr, Size{}));
}

std::unique_ptr<GdiSurface> GdiSurface::bitmap(Size size) {
    // The bitmap is made to match the screen, not the new memory context: that one starts with a
    // monochrome bitmap, and a bitmap compatible with it would be monochrome too.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // A bitmap of no size cannot be made: one pixel stands in, and the clip
    // keeps every operation inside the size asked for.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1);
    ReleaseDC(nullptr, screen);
    return std::unique_ptr<GdiSurface>(new GdiSurface(Kind::Bitmap, dc, nullptr, bitmap, size));
}

std::unique_ptr<GdiSurface> GdiSurface::dibSection(Size size) {
    // A size of 0 x 5 is made as 1 x 5, while the surface goes on reporting 0 x 5.
    const Size made{size.width > 0 ? size.width : 1, size.height > 0 ? size.height : 1};
    const BITMAPINFO info = topDownRgb32(made);
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    // The pixel memory belongs to the bitmap and goes with it. If the call fails, bits stays null
    // and pixels() returns an empty block.
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    return std::unique_ptr<GdiSurface>(
        new GdiSurface(Kind::Bitmap, dc, nullptr, bitmap, size, static_cast<std::uint32_t*>(bits)));
}

PixelBlock GdiSurface::pixels() const {
    if (!m_bits) return PixelBlock{};
    // GDI may hold drawing calls back in a batch; they must be finished before the memory is read
    // or written directly. Call pixels() again after further drawing. The last value is the row
    // length, at least 1 as in dibSection.
    GdiFlush();
    return PixelBlock{m_bits, m_bitmapSize, m_bitmapSize.width > 0 ? m_bitmapSize.width : 1};
}

std::unique_ptr<GdiSurface> GdiSurface::display() {
    HDC dc = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    return std::unique_ptr<GdiSurface>(new GdiSurface(Kind::Display, dc, nullptr, nullptr, Size{}));
}

GdiSurface::GdiSurface(Kind kind, HDC dc, HWND window, HBITMAP bitmap, Size bitmapSize, std::uint32_t* bits)
    : m_kind(kind), m_dc(dc), m_window(window), m_bitmap(bitmap), m_bitmapSize(bitmapSize), m_bits(bits),
      m_objects(std::make_unique<GdiObjectCache>(dc)) {
    if (m_bitmap) m_oldBitmap = SelectObject(m_dc, m_bitmap);
    setClip(std::nullopt);
}

GdiSurface::~GdiSurface() {
    SelectClipRgn(m_dc, nullptr);
    // The cache gives the stock objects back while the device context lives.
    m_objects.reset();
    switch (m_kind) {
    case Kind::Window:
        ReleaseDC(m_window, m_dc);
        break;
    case Kind::Bitmap:
        // The bitmap has to be out of the context before it is deleted, so the one selected at
        // first goes back in.
        SelectObject(m_dc, m_oldBitmap);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
        break;
    case Kind::Display:
        DeleteDC(m_dc);
        break;
    }
}

Size GdiSurface::size() const {
    switch (m_kind) {
    case Kind::Window: {
        // Asked anew at each call, so the size follows the window; if the call fails, the zeroed
        // rectangle gives 0 x 0.
        RECT client{};
        GetClientRect(m_window, &client);
        return Size{client.right - client.left, client.bottom - client.top};
    }
    case Kind::Bitmap:
        return m_bitmapSize;
    case Kind::Display:
        return Size{GetDeviceCaps(m_dc, HORZRES), GetDeviceCaps(m_dc, VERTRES)};
    }
    return Size{};
}

void GdiSurface::setClip(std::optional<Rect> clip) {
    if (m_kind == Kind::Bitmap) {
        Rect whole = Rect::fromBounds(0, 0, m_bitmapSize.width, m_bitmapSize.height);
        // On a bitmap of 100 x 50, a clip from (80, 40) to (120, 60) becomes (80, 40) to (100,
        // 50).
        clip = clip ? clip->intersect(whole) : whole;
    }
    if (!clip) {
        SelectClipRgn(m_dc, nullptr);
        return;
    }
    // An empty clip becomes a region without pixels, which stops all drawing; a null region would
    // lift the clip instead.
    Rect r = clip->isEmpty() ? Rect{} : *clip;
    HRGN region = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    // The context keeps a copy of the region, so ours can be deleted at once.
    SelectClipRgn(m_dc, region);
    DeleteObject(region);
}

void GdiSurface::fillRect(const Rect& r, Rgb color) {
    if (r.isEmpty()) return;
    m_objects->selectBrush(color);
    RECT rc = toRECT(r);
    // selectBrush hands back no handle, so the brush is read from the context it was just selected
    // into.
    FillRect(m_dc, &rc, static_cast<HBRUSH>(GetCurrentObject(m_dc, OBJ_BRUSH)));
}

void GdiSurface::line(Point from, Point to, Rgb color, int width) {
    m_objects->selectPen(color, width);
    MoveToEx(m_dc, from.x, from.y, nullptr);
    // LineTo leaves out the end point with a thin pen: from (0, 0) to (5, 0) at width 1 sets x = 0
    // to 4.
    LineTo(m_dc, to.x, to.y);
}

// A pen of width w sets the pixels within w / 2 of the segment, its round
// ends included; GDI's rasteriser may place an edge one pixel beyond that.
Rect GdiSurface::lineBounds(Point from, Point to, int width) const {
    // For width 3 the reach is 3 / 2 + 1 = 2, so a line from (10, 10) to (20, 10) is bounded by
    // (8, 8) and (23, 13), right and bottom excluded.
    const int reach = std::max(width, 1) / 2 + 1;
    return Rect{std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x) + 1, std::max(from.y, to.y) + 1}
        .inflate(reach, reach);
}

void GdiSurface::setPixel(Point p, Rgb color) { SetPixelV(m_dc, p.x, p.y, colorRef(color)); }

void GdiSurface::ellipse(const Rect& box, std::optional<Rgb> penColor, int penWidth, std::optional<Rgb> fill) {
    m_objects->selectPen(penColor, penWidth);
    m_objects->selectBrush(fill);
    Ellipse(m_dc, box.left, box.top, box.right, box.bottom);
}

void GdiSurface::text(const FontSpec& font, Rgb color, Point at, TextAnchor anchor, const Rect& clip,
                      std::optional<Rgb> opaque, std::string_view utf8) {
    std::wstring wide = toWide(utf8);
    m_objects->selectFont(font);
    SetTextAlign(m_dc, textAlignOf(anchor));
    SetTextColor(m_dc, colorRef(color));
    // The clip rectangle limits the glyphs and, with ETO_OPAQUE, is also the area filled with the
    // background colour, however short the text is.
    UINT options = ETO_CLIPPED;
    if (opaque) {
        SetBkMode(m_dc, OPAQUE);
        SetBkColor(m_dc, colorRef(*opaque));
        options |= ETO_OPAQUE;
    } else {
        SetBkMode(m_dc, TRANSPARENT);
    }
    RECT rc = toRECT(clip);
    ExtTextOutW(m_dc, at.x, at.y, options, &rc, wide.c_str(), UINT(wide.size()), nullptr);
}

Size GdiSurface::textExtent(const FontSpec& font, std::string_view utf8) {
    std::wstring wide = toWide(utf8);
    m_objects->selectFont(font);
    SIZE extent{};
    GetTextExtentPoint32W(m_dc, wide.c_str(), int(wide.size()), &extent);
    return Size{extent.cx, extent.cy};
}

Size GdiSurface::multiLineTextExtent(const FontSpec& font, std::string_view utf8) {
    std::wstring wide = toWide(utf8);
    m_objects->selectFont(font);
    RECT rc{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing, DT_NOPREFIX counts "&" as a character of its own, and
    // lines break only at line breaks in the text.
    DrawTextW(m_dc, wide.c_str(), int(wide.size()), &rc, DT_CALCRECT | DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);
    return Size{rc.right - rc.left, rc.bottom - rc.top};
}

std::unique_ptr<Surface> GdiSurface::createBitmap(Size size) { return bitmap(size); }

// Cuts srcRect to the source and moves dst by what was cut at the left and top. With srcRect from
// (-10, 0) to (20, 30) and dst (50, 50), the copy starts at (0, 0) and lands at (60, 50). When
// nothing is left it returns false and changes neither.
bool GdiSurface::clipSource(const GdiSurface& src, Rect& srcRect, Point& dst) {
    Size whole = src.size();
    Rect cut = srcRect.intersect(Rect::fromBounds(0, 0, whole.width, whole.height));
    if (cut.isEmpty()) return false;
    dst.x += cut.left - srcRect.left;
    dst.y += cut.top - srcRect.top;
    srcRect = cut;
    return true;
}

void GdiSurface::copyFrom(const Surface& src, const Rect& srcRect, Point dst) {
    // The cast is unchecked: src must be a GdiSurface.
    const auto& source = static_cast<const GdiSurface&>(src);
    Rect from = srcRect;
    if (!clipSource(source, from, dst)) return;
    BitBlt(m_dc, dst.x, dst.y, from.width(), from.height(), source.m_dc, from.left, from.top, SRCCOPY);
}

void GdiSurface::copyTransparentFrom(const Surface& src, const Rect& srcRect, Point dst, Rgb transparent) {
    const auto& source = static_cast<const GdiSurface&>(src);
    Rect from = srcRect;
    if (!clipSource(source, from, dst)) return;
    TransparentBlt(m_dc, dst.x, dst.y, from.width(), from.height(), source.m_dc, from.left, from.top, from.width(),
                   from.height(), colorRef(transparent));
}

void GdiSurface::putImage(const Image& image, Point dst) {
    if (image.width <= 0 || image.height <= 0) return;
    std::vector<std::uint32_t> bits(image.pixels.size());
    for (std::size_t i = 0; i < bits.size(); ++i) {
        Rgb c = image.pixels[i];
        // The DIB wants red in the high byte, unlike a COLORREF: r 0x12, g 0x34, b 0x56 gives
        // 0x00123456. The image must hold width x height pixels, as GDI reads that many.
        bits[i] = (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
    }
    const BITMAPINFO info = topDownRgb32(image.size());
    SetDIBitsToDevice(m_dc, dst.x, dst.y, DWORD(image.width), DWORD(image.height), 0, 0, 0, UINT(image.height),
                      bits.data(), &info, DIB_RGB_COLORS);
}

void GdiSurface::stretchFrom(const Surface& src, const Rect& srcRect, const Rect& dstRect,
                             std::optional<Rgb> transparent) {
    const auto& source = static_cast<const GdiSurface&>(src);
    // This also keeps the remainders below from dividing by zero. The source rectangle is not cut
    // as in copyFrom, so it must lie inside the source.
    if (srcRect.isEmpty() || dstRect.isEmpty()) return;
    if (transparent) {
        // TransparentBlt stretches by nearest neighbour, never mixing the key in.
        TransparentBlt(m_dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), source.m_dc, srcRect.left,
                       srcRect.top, srcRect.width(), srcRect.height(), colorRef(*transparent));
        return;
    }
    // From 10 x 10 to 30 x 20 each pixel is simply repeated; to 25 x 20, or when shrinking,
    // HALFTONE averages colours.
    const bool whole = dstRect.width() % srcRect.width() == 0 && dstRect.height() % srcRect.height() == 0;
    const int oldMode = SetStretchBltMode(m_dc, whole ? COLORONCOLOR : HALFTONE);
    // Windows asks for the brush origin to be set after choosing HALFTONE, else its pattern may be
    // misaligned.
    if (!whole) SetBrushOrgEx(m_dc, 0, 0, nullptr);
    StretchBlt(m_dc, dstRect.left, dstRect.top, dstRect.width(), dstRect.height(), source.m_dc, srcRect.left,
               srcRect.top, srcRect.width(), srcRect.height(), SRCCOPY);
    SetStretchBltMode(m_dc, oldMode);
}

}  // namespace hl
