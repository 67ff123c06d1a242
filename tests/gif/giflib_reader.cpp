/*
 * Decodes and encodes GIF streams through giflib, with memory in place of files. Both directions
 * hand giflib a callback and a pointer to their own state, which has to outlive the giflib handle.
 * Decoding walks the records in order, keeps the pixels and colours of the first image and only
 * counts later ones. A fault ends the walk but does not undo a first image already read whole.
 * Encoding writes a single frame with a global table and returns an empty vector on failure.
 */
#include "tests/gif/giflib_reader.h"

#include <gif_lib.h>

#include <cstdlib>
#include <cstring>

namespace hl {

namespace {

/// A read position in a block of memory, for giflib's input callback.
struct MemoryInput {
    std::span<const std::uint8_t> data;
    std::size_t pos = 0;
};

// Hands over what is left when less than the requested size remains. giflib takes a short count as
// a failed read, which is how a truncated stream shows up as an error. The position never passes
// the end, so the subtraction cannot wrap.
int readMemory(GifFileType* gif, GifByteType* buffer, int size) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    std::size_t n = std::min(std::size_t(size), in->data.size() - in->pos);
    std::memcpy(buffer, in->data.data() + in->pos, n);
    in->pos += n;
    return int(n);
}

// Returns the full size because giflib compares the count with what it asked to write.
int writeMemory(GifFileType* gif, const GifByteType* buffer, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), buffer, buffer + size);
    return size;
}

/// Reads the first image's rows (de-interlaced) and its colour table.
bool readFirstImage(GifFileType* gif, GiflibFrame& frame) {
    const GifImageDesc& d = gif->Image;
    frame.bounds = Rect::fromBounds(d.Left, d.Top, d.Width, d.Height);
    // A local table replaces the global one. With neither, the colours stay empty.
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
    if (map)
        for (int i = 0; i < map->ColorCount; ++i)
            frame.colors.push_back(Rgb{map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    frame.indices.assign(std::size_t(d.Width) * std::size_t(d.Height), 0);
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    // giflib delivers rows in stream order, so an interlaced image is put in place here by four
    // passes. Other images take one pass with a step of 1.
    for (int pass = 0; pass < (d.Interlace ? 4 : 1); ++pass) {
        for (int y = d.Interlace ? kStart[pass] : 0; y < d.Height; y += d.Interlace ? kStep[pass] : 1) {
            if (DGifGetLine(gif, &frame.indices[std::size_t(y) * std::size_t(d.Width)], d.Width) != GIF_OK)
                return false;
        }
    }
    return true;
}

// Walks the raw sub-blocks up to the terminator, where giflib sets the block to null. The LZW
// codes are not decoded, so a later image counts as whole when its blocks are complete, whatever
// its codes say.
bool skipImageData(GifFileType* gif) {
    int codeSize = 0;
    GifByteType* block = nullptr;
    if (DGifGetCode(gif, &codeSize, &block) != GIF_OK) return false;
    while (block)
        if (DGifGetCodeNext(gif, &block) != GIF_OK) return false;
    return true;
}

/// Reads one extension; a graphic control extension before the first image
/// gives the transparent index, when giflib accepts its length.
bool readExtension(GifFileType* gif, GiflibFrame& frame) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) != GIF_OK) return false;
    // The block is null for an extension without data. The frame count test keeps a later frame's
    // control from replacing the first frame's index, while among several before the first image
    // the last one wins.
    if (code == GRAPHICS_EXT_FUNC_CODE && block && frame.frameCount == 0) {
        GraphicsControlBlock gcb;
        frame.transparentIndex =
            DGifExtensionToGCB(block[0], block + 1, &gcb) == GIF_OK ? gcb.TransparentColor : -1;
    }
    // Reads the remaining sub-blocks even when they are of no interest, because the next record
    // starts after them.
    while (block)
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) return false;
    return true;
}

}  // namespace

GiflibFrame decodeWithGiflib(std::span<const std::uint8_t> data) {
    GiflibFrame frame;
    MemoryInput in{data};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, readMemory, &error);
    // Opening already reads the header and screen descriptor, so a stream broken there ends here.
    if (!gif) {
        frame.error = GifErrorString(error);
        return frame;
    }
    // Record by record, as a viewer reads a stream: the first image is shown
    // once its data is whole, whatever fault comes after it.
    bool ok = true;
    for (bool done = false; ok && !done;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        ok = DGifGetRecordType(gif, &type) == GIF_OK;
        if (!ok) break;
        switch (type) {
            case IMAGE_DESC_RECORD_TYPE:
                // Only the first image is decoded into the frame. The count goes up after success,
                // so a first image that breaks off leaves it at 0 and the result not ok.
                ok = DGifGetImageDesc(gif) == GIF_OK && (frame.frameCount == 0 ? readFirstImage(gif, frame)
                                                                               : skipImageData(gif));
                if (ok) ++frame.frameCount;
                break;
            case EXTENSION_RECORD_TYPE:
                ok = readExtension(gif, frame);
                break;
            case TERMINATE_RECORD_TYPE:
                done = true;
                break;
            default:
                ok = false;
                break;
        }
    }
    // Depends on the count and not on the loop's ok, which may be false from a fault after the
    // first image.
    frame.ok = frame.frameCount > 0;
    // Reads giflib's error before the handle is closed, since closing frees it. A stream that
    // reaches its trailer without an image has no giflib error and gets the fixed text.
    if (!frame.ok) frame.error = !ok && gif->Error ? GifErrorString(gif->Error) : "no image";
    DGifCloseFile(gif, &error);
    return frame;
}

std::vector<std::uint8_t> encodeWithGiflib(Size size, const std::vector<Rgb>& colors,
                                           const std::vector<std::uint8_t>& indices, bool interlaced) {
    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, writeMemory, &error);
    if (!gif) return out;
    std::vector<GifColorType> entries;
    for (Rgb c : colors) entries.push_back(GifColorType{c.r, c.g, c.b});
    // giflib accepts only colour maps whose size is a power of two: 5 colours give a bit size of 3
    // and are padded to 8.
    entries.resize(std::size_t(1) << GifBitSize(int(entries.size())));  // a power of two
    ColorMapObject* map = GifMakeMapObject(int(entries.size()), entries.data());
    // The calls must come in this order, and a failure skips the rest. The image gets no local
    // table, so its pixels refer to the global one.
    bool ok = EGifPutScreenDesc(gif, size.width, size.height, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, size.width, size.height, interlaced, nullptr) == GIF_OK;
    // Rows go out in the order they are stored: interlace passes when interlaced.
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; ok && pass < (interlaced ? 4 : 1); ++pass) {
        for (int y = interlaced ? kStart[pass] : 0; ok && y < size.height; y += interlaced ? kStep[pass] : 1) {
            // EGifPutLine takes a pointer to non-const pixels, hence the cast.
            auto* row = const_cast<GifPixelType*>(&indices[std::size_t(y) * std::size_t(size.width)]);
            ok = EGifPutLine(gif, row, size.width) == GIF_OK;
        }
    }
    // Closing writes the trailer through the callback, so the output is complete only after this
    // call.
    EGifCloseFile(gif, &error);
    // giflib made its own copy of the map for the screen, so this one is still ours to free.
    GifFreeMapObject(map);
    // Discards a partly written stream, so a caller can tell failure by the empty result.
    if (!ok) out.clear();
    return out;
}

}  // namespace hl
