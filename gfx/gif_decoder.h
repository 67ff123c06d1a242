#pragma once
// The GIF89a decoder: header fields and the first frame of a GIF stream.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "gfx/image.h"

namespace hl {

/// The largest frame, in pixels, the decoder accepts (a 4096 x 4096 frame).
constexpr std::int64_t kGifMaxFramePixels = std::int64_t(1) << 24;

/// What is wrong with a GIF stream that cannot be decoded.
enum class GifErrorKind {
    BadSignature,       // not "GIF87a" or "GIF89a"
    Truncated,          // the stream ends inside a structure
    MissingTrailer,     // the stream ends before the first image, where a block should start
    UnknownBlock,       // a block introducer other than image or extension before the first image
    NoImage,            // the trailer comes before any image
    EmptyFrame,         // an image of zero width or height
    FrameOutsideScreen, // an image that does not fit in the logical screen
    FrameTooLarge,      // an image of more than kGifMaxFramePixels pixels
    BadCodeSize,        // an LZW minimum code size outside 1..8
    BadCode,            // an LZW code that names no table entry yet
    ShortImageData,     // the LZW data ends before the image is complete
};

/// A stream the decoder rejects: what is wrong and at which byte offset.
class GifError : public std::runtime_error {
public:
    GifError(GifErrorKind kind, std::size_t offset, const std::string& what);
    GifErrorKind kind() const { return m_kind; }
    std::size_t offset() const { return m_offset; }

private:
    GifErrorKind m_kind;
    std::size_t m_offset;
};

/// The fields of a graphic control extension.
struct GifGraphicControl {
    int disposal = 0;
    bool userInput = false;
    bool transparent = false;
    int transparentIndex = 0;
    int delay = 0;  // hundredths of a second
};

/// A decoded GIF stream: its header fields and its first frame.
struct GifPicture {
    // The logical screen.
    Size screen;
    int colorResolution = 0;            // bits per primary colour, 1..8
    bool globalTableSorted = false;
    std::vector<Rgb> globalColors;      // empty when the stream has no global table
    int backgroundIndex = 0;
    int aspect = 0;                     // the pixel aspect ratio byte

    // The first frame.
    Rect frame;                         // position and size on the logical screen
    bool interlaced = false;
    bool hasLocalTable = false;
    int lzwMinCodeSize = 0;
    std::optional<GifGraphicControl> control;  // the extension before the first image
    std::vector<Rgb> colors;            // the frame's table: its local one, else the global one
    std::vector<std::uint8_t> indices;  // frame width x height, rows top first
    Image image;                        // the indices looked up in colors; black when out of range

    int frameCount = 0;                 // whole images up to the stream's end; only the first is decoded
};

/// Decodes the stream's header and first frame, checking the structure of
/// the stream up to the end of that frame. After it the stream ends at the
/// trailer, at its last byte, at an unknown block or at a block cut off: the
/// first frame is shown as viewers show it. A graphic control extension too
/// short for its fields is skipped. Throws GifError on a stream it rejects;
/// never reads outside `data`, and allocates at most a few times the frame
/// limit plus the stream's size.
GifPicture decodeGif(std::span<const std::uint8_t> data);

}  // namespace hl
