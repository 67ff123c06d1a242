// Decoding the saver's two pictures: our GIF decoder against giflib, side by
// side. Both sides produce the first frame's RGB pixels.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gfx/gif_decoder.h"

namespace {

// A file that cannot be opened gives an empty vector; the giflib side then skips its run with an
// error.
std::vector<std::uint8_t> readAsset(const char* name) {
    std::ifstream in(std::string(HL_ASSETS_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A read position in a block of memory, for giflib's input callback.
struct MemoryInput {
    // Borrowed: the vector must outlive the giflib handle that reads through it.
    const std::vector<std::uint8_t>* data;
    std::size_t pos = 0;
};

// Copies at most what is left, so pos never passes the end and the subtraction cannot wrap. With
// 10 bytes, pos 8 and size 6, it copies 2 and returns 2; the next call returns 0, which giflib
// takes as a failed read.
int readMemory(GifFileType* gif, GifByteType* buffer, int size) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    std::size_t n = std::min(std::size_t(size), in->data->size() - in->pos);
    std::memcpy(buffer, in->data->data() + in->pos, n);
    in->pos += n;
    return int(n);
}

/// giflib's decode of the whole stream, then the first frame looked up in its table.
std::vector<hl::Rgb> decodeWithGiflib(const std::vector<std::uint8_t>& data) {
    MemoryInput in{&data};
    int error = 0;
    GifFileType* gif = DGifOpen(&in, readMemory, &error);
    std::vector<hl::Rgb> rgb;
    if (gif && DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        // A frame's own colour table takes precedence over the one shared by the whole picture;
        // either may be absent.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        std::size_t pixels = std::size_t(image.ImageDesc.Width) * std::size_t(image.ImageDesc.Height);
        rgb.resize(pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            int index = image.RasterBits[i];
            // An index beyond the table, or a picture with no table, leaves the pixel as resize
            // made it.
            if (map && index < map->ColorCount)
                rgb[i] = hl::Rgb{map->Colors[index].Red, map->Colors[index].Green, map->Colors[index].Blue};
        }
    }
    // Closing frees the saved frames and colour tables, so the pixels are copied out before this.
    if (gif) DGifCloseFile(gif, &error);
    return rgb;
}

void ours(benchmark::State& state, const char* name) {
    auto data = readAsset(name);
    for (auto _ : state) {
        hl::GifPicture p = hl::decodeGif(data);
        benchmark::DoNotOptimize(p.image.pixels.data());
    }
    // Counts compressed input bytes, as the giflib side does, so the two throughputs compare
    // directly.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

void giflib(benchmark::State& state, const char* name) {
    auto data = readAsset(name);
    // One untimed decode first: a failure here keeps the loop from timing a decode that yields
    // nothing.
    if (decodeWithGiflib(data).empty()) state.SkipWithError("giflib cannot read the picture");
    for (auto _ : state) {
        auto rgb = decodeWithGiflib(data);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

BENCHMARK_CAPTURE(ours, image5, "image5.gif");
BENCHMARK_CAPTURE(giflib, image5, "image5.gif");
BENCHMARK_CAPTURE(ours, image1, "image1.gif");
BENCHMARK_CAPTURE(giflib, image1, "image1.gif");

}  // namespace

BENCHMARK_MAIN();
