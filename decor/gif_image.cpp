/*
 * Decodes a GIF once on loading and keeps a bitmap and one transparent colour for later draws.
 * Stored data passes through ReadData, which strips the length prefix, and then LoadFromStream,
 * which replaces both members. Until a load succeeds the size is 0 by 0 and drawing does nothing.
 */
#include "decor/gif_image.h"

#include <stdexcept>
#include <string>

#include "gfx/gif_decoder.h"
#include "ui/bitmap.h"
#include "ui/canvas.h"

namespace hl {

TGIFImage::TGIFImage(Platform& platform) : m_platform(platform) {}

// Defined here because unique_ptr needs the complete TBitmap type to delete it.
TGIFImage::~TGIFImage() = default;

int TGIFImage::Width() const { return m_frame ? m_frame->Width() : 0; }

int TGIFImage::Height() const { return m_frame ? m_frame->Height() : 0; }

void TGIFImage::Draw(TCanvas& canvas, int x, int y, bool transparent) {
    if (!m_frame) return;
    if (transparent && m_transparentColor != clNone)
        canvas.DrawTransparent(x, y, *m_frame, m_transparentColor);
    else
        canvas.Draw(x, y, *m_frame);
}

void TGIFImage::ReadData(std::span<const std::uint8_t> data) {
    if (data.size() < 4) throw std::runtime_error("GIF picture data shorter than its byte count");
    // Assembled byte by byte, so host byte order does not matter: 0x10, 0x02, 0, 0 gives 528.
    const std::uint32_t count =
        std::uint32_t(data[0]) | std::uint32_t(data[1]) << 8 | std::uint32_t(data[2]) << 16 | std::uint32_t(data[3]) << 24;
    // The subtraction cannot wrap, as at least four bytes are present. Bytes after the counted
    // ones are ignored.
    if (count > data.size() - 4)
        throw std::runtime_error("GIF picture data holds " + std::to_string(data.size() - 4) +
                                 " bytes, its byte count says " + std::to_string(count));
    LoadFromStream(data.subspan(4, count));
}

// Members change only at the end, so a decoding exception leaves the previous picture in place.
void TGIFImage::LoadFromStream(std::span<const std::uint8_t> gif) {
    const GifPicture picture = decodeGif(gif);
    auto frame = std::make_unique<TBitmap>(m_platform, picture.image.width, picture.image.height);
    frame->Assign(picture.image);
    // Transparency needs the flag and an index that names an entry of the frame's table.
    const bool transparent = picture.control && picture.control->transparent &&
                             std::size_t(picture.control->transparentIndex) < picture.colors.size();
    m_transparentColor = transparent ? toColor(picture.colors[std::size_t(picture.control->transparentIndex)]) : clNone;
    m_frame = std::move(frame);
}

}  // namespace hl
