#pragma once
// TBitmap: an off-screen bitmap in the display's pixel format.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "core/color.h"
#include "gfx/image.h"
#include "gfx/surface.h"
#include "ui/canvas.h"
#include "ui/persistent.h"

namespace hl {

class Platform;

/// An off-screen bitmap made by the display's surface, with a canvas. A
/// window definition fills it through its binary Data property: a 32-bit
/// little-endian length, then a Windows bitmap file of that length.
class TBitmap : public TPersistent {
public:
    explicit TBitmap(Platform& platform, int width = 0, int height = 0);
    TBitmap(const TBitmap&) = delete;
    TBitmap& operator=(const TBitmap&) = delete;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width <= 0 || m_height <= 0; }
    /// New size; the content is lost.
    void SetSize(int width, int height);
    TCanvas& Canvas() { return m_canvas; }
    Surface& surface() { return *m_surface; }

    /// Takes the size and pixels of an image.
    void Assign(const Image& image);
    /// Loads a Windows bitmap file (see readBmp); std::runtime_error when malformed.
    void LoadFromBmp(std::span<const std::uint8_t> file);
    /// The Data property: a 32-bit little-endian length, then the bitmap file.
    void LoadData(std::span<const std::uint8_t> data);

    /// The colour of the bottom-left pixel of the last loaded image, clNone
    /// when nothing was loaded.
    TColor TransparentColor() const { return m_transparentColor; }

    /// Called after the content was replaced by Assign or a load.
    std::function<void()> OnChange;

private:
    Platform& m_platform;
    int m_width = 0, m_height = 0;
    std::unique_ptr<Surface> m_surface;
    TCanvas m_canvas;
    TColor m_transparentColor = clNone;
};

}  // namespace hl
