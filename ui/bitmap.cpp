/*
 * Keeps an off-screen surface with a canvas and replaces the surface when the size changes.
 * Loading passes from LoadData, which takes off the length field, through LoadFromBmp, which
 * decodes the file, to Assign, which stores the pixels and reports the change.
 */
#include "ui/bitmap.h"

#include <algorithm>
#include <stdexcept>

#include "ui/bmp_reader.h"
#include "ui/platform.h"
#include "ui/properties.h"

namespace hl {

namespace {

std::unique_ptr<Surface> makeSurface(Platform& platform, int width, int height) {
    // A surface always has a pixel at least; Width and Height report the truth.
    return platform.screenSurface().createBitmap(Size{std::max(1, width), std::max(1, height)});
}

}  // namespace

// The canvas asks the function at each drawing, so it follows a surface replaced by SetSize. The
// clip has the reported size, which keeps drawing off the spare pixel of an empty bitmap.
TBitmap::TBitmap(Platform& platform, int width, int height)
    : m_platform(platform),
      m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_surface(makeSurface(platform, width, height)),
      m_canvas(platform, [this] { return CanvasTarget{m_surface.get(), Point{}, Rect{0, 0, m_width, m_height}}; }) {}

const ClassInfo& TBitmap::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TBitmap>(
        "TBitmap", nullptr, [](PropertyTableBuilder<TBitmap>& p) { p.binary("Data", &TBitmap::LoadData); });
    return info;
}

void TBitmap::SetSize(int width, int height) {
    // An unchanged size keeps both the surface and its content.
    if (width == m_width && height == m_height) return;
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_surface = makeSurface(m_platform, width, height);
}

void TBitmap::Assign(const Image& image) {
    SetSize(image.width, image.height);
    if (!Empty()) {
        // Canvas drawing leaves its clip set on the surface, so it is lifted before the whole
        // image is stored.
        m_surface->setClip(std::nullopt);
        m_surface->putImage(image, Point{0, 0});
    }
    m_transparentColor = Empty() ? clNone : toColor(image.at(0, image.height - 1));
    if (OnChange) OnChange();
}

void TBitmap::LoadFromBmp(std::span<const std::uint8_t> file) { Assign(readBmp(file)); }

void TBitmap::LoadData(std::span<const std::uint8_t> data) {
    if (data.size() < 4) throw std::runtime_error("bitmap data shorter than its length field");
    const std::uint32_t length =
        std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    // The subtraction cannot wrap after the size check above. Bytes beyond the stated length are
    // ignored.
    if (length > data.size() - 4)
        throw std::runtime_error("bitmap data holds " + std::to_string(data.size() - 4) + " bytes, its length says " +
                                 std::to_string(length));
    LoadFromBmp(data.subspan(4, length));
}

}  // namespace hl
