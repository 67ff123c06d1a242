#pragma once
// A small GIF encoder for tests: writes streams with chosen code sizes, clear
// codes, interlacing, colour tables, extensions and frames.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "gfx/gif_decoder.h"

namespace hl {

/// How one frame of a test GIF is laid out and compressed.
struct GifFrameSpec {
    Rect bounds;                        // position and size on the logical screen
    std::vector<std::uint8_t> indices;  // bounds' width x height, rows top first
    std::vector<Rgb> localColors;       // written as a local table when not empty
    bool interlaced = false;
    int minCodeSize = 8;
    std::optional<GifGraphicControl> control;  // a graphic control extension before the frame
    int clearEvery = 0;       // a clear code after this many codes (0: only when the table fills)
    bool deferredClear = false;  // a full table is kept, without a clear code, to the end
    bool literalOnly = false;    // every pixel as its own code (no compression)
};

/// A whole test GIF stream.
struct GifSpec {
    Size screen;
    std::vector<Rgb> globalColors;  // padded to a power of two; no global table when empty
    int colorResolution = 8;
    bool sorted = false;
    int backgroundIndex = 0;
    int aspect = 0;
    bool gif87a = false;
    bool otherExtensions = false;   // a comment and an application extension before each frame
    int subBlockSize = 255;         // the data sub-block length, 1..255
    std::vector<GifFrameSpec> frames;
};

/// The GIF stream that the description calls for.
std::vector<std::uint8_t> writeGif(const GifSpec& gif);

/// A palette of n distinct colours.
std::vector<Rgb> testPalette(int n);

/// Indices of a width x height picture in 0..colors-1, mixing runs and noise
/// so that the LZW table fills, from a fixed seed.
std::vector<std::uint8_t> testPattern(int width, int height, int colors, unsigned seed = 1);

}  // namespace hl
