// libFuzzer target: the GIF decoder on arbitrary bytes. Every input must
// either decode into a consistent picture or be rejected with a GifError.
#include <cstddef>
#include <cstdint>

#include "gfx/gif_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        hl::GifPicture p = hl::decodeGif({data, size});
        std::size_t pixels = std::size_t(p.frame.width()) * std::size_t(p.frame.height());
        bool consistent = p.frameCount >= 1 && pixels > 0 && p.indices.size() == pixels &&
                          p.image.pixels.size() == pixels && p.frame.right <= p.screen.width &&
                          p.frame.bottom <= p.screen.height && p.colors.size() <= 256 &&
                          std::int64_t(pixels) <= hl::kGifMaxFramePixels;
        if (!consistent) __builtin_trap();
    } catch (const hl::GifError&) {
    }
    return 0;
}
