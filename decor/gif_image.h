#pragma once
// TGIFImage: the picture class of GIF pictures.
#include <cstdint>
#include <memory>
#include <span>

#include "core/color.h"
#include "ui/graphic.h"

namespace hl {

class Platform;
class TBitmap;

/// A GIF picture: the stream is decoded once, when it is read, into a bitmap
/// of the display's format holding its first frame, with the frame's
/// transparency colour. Later frames are never shown.
class TGIFImage : public TGraphic {
public:
    explicit TGIFImage(Platform& platform);
    ~TGIFImage() override;

    int Width() const override;
    int Height() const override;
    /// Draws the frame; with `transparent` and a transparency colour, every
    /// pixel of that colour is left out, whatever its colour-table index.
    void Draw(TCanvas& canvas, int x, int y, bool transparent) override;
    /// The stored data: a 32-bit little-endian byte count, then the GIF
    /// stream. Throws std::runtime_error (a GifError for the stream itself).
    void ReadData(std::span<const std::uint8_t> data) override;
    /// Decodes a GIF stream.
    void LoadFromStream(std::span<const std::uint8_t> gif);

    /// The RGB of the frame's transparent colour-table entry, or clNone when
    /// the frame has no transparency.
    TColor TransparentColor() const { return m_transparentColor; }

private:
    Platform& m_platform;
    std::unique_ptr<TBitmap> m_frame;
    TColor m_transparentColor = clNone;
};

}  // namespace hl
