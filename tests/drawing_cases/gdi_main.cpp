// drawing_cases_gdi: draws every drawing case with GDI on an off-screen
// bitmap and writes each picture as <case name>.ppm into the current
// directory, then the extents of the measuring cases into extents.txt.
#include <cstdio>

#include "tests/drawing_cases/drawing_cases.h"
#include "tests/drawing_cases/ppm_file.h"

#include "platform/win32/gdi_surface.h"
#include "platform/win32/win_api.h"

namespace {

/// The pixels of a GDI surface, read through a 32-bit top-down DIB section.
hl::Image readPixels(hl::GdiSurface& surface) {
    hl::Size size = surface.size();
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = size.width;
    info.bmiHeader.biHeight = -size.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(surface.dc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(surface.dc());
    HGDIOBJ old = SelectObject(dc, section);
    BitBlt(dc, 0, 0, size.width, size.height, surface.dc(), 0, 0, SRCCOPY);
    GdiFlush();
    hl::Image image(size.width, size.height);
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        std::uint32_t p = pixels[i];
        image.pixels[i] = hl::Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
    }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(section);
    return image;
}

}  // namespace

int main() {
    int failures = 0;
    for (const hl::DrawingCase& c : hl::drawingCases()) {
        auto surface = hl::GdiSurface::bitmap(c.size);
        hl::drawCase(c, *surface);
        if (!hl::writePpm(c.name + ".ppm", readPixels(*surface))) ++failures;
    }
    std::FILE* extents = std::fopen("extents.txt", "wb");
    if (!extents) return 1;
    auto surface = hl::GdiSurface::bitmap({8, 8});
    for (const hl::MeasuringCase& c : hl::measuringCases()) {
        hl::Size size = hl::measureCase(c, *surface);
        std::fprintf(extents, "%s %d %d\n", c.name.c_str(), size.width, size.height);
    }
    std::fclose(extents);
    return failures == 0 ? 0 : 1;
}
