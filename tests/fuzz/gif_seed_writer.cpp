// Writes a few small, valid GIF streams into a directory: the fuzzer's seeds.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/gif/gif_writer.h"

// Builds five GIF descriptions in memory, then encodes each with writeGif into seed0.gif to
// seed4.gif in the directory given. Three plain ones differ in colour depth, and the last two are
// altered copies picked by index, so the order of the list matters. Returns 2 on wrong usage and 1
// when a file can't be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gif_seed_writer <directory>\n");
        return 2;
    }
    using namespace hl;
    std::vector<GifSpec> seeds;
    for (int bits : {2, 4, 8}) {
        GifSpec s;
        s.screen = {24, 16};
        s.globalColors = testPalette(1 << bits);
        GifFrameSpec f;
        f.bounds = Rect::fromBounds(0, 0, 24, 16);
        f.indices = testPattern(24, 16, 1 << bits, unsigned(bits));
        f.minCodeSize = bits;
        f.control = GifGraphicControl{0, false, bits == 8, 3, 0};
        s.frames.push_back(f);
        seeds.push_back(s);
    }
    // Index 1 is the 4-bit seed, its pattern made for 16 colours, which the 16-entry local palette
    // matches.
    GifSpec rich = seeds[1];
    rich.frames[0].interlaced = true;
    rich.frames[0].localColors = testPalette(16);
    rich.frames[0].clearEvery = 20;
    rich.otherExtensions = true;
    rich.subBlockSize = 17;
    // Copied last, so the second frame carries the settings above too.
    rich.frames.push_back(rich.frames[0]);
    seeds.push_back(rich);
    GifSpec full = seeds[2];
    full.screen = {120, 90};
    full.frames[0].bounds = Rect::fromBounds(0, 0, 120, 90);
    // Must change along with the bounds: 120 x 90 takes 10800 indices, the copied frame has 384.
    full.frames[0].indices = testPattern(120, 90, 256);
    full.frames[0].deferredClear = true;
    seeds.push_back(full);

    for (std::size_t i = 0; i < seeds.size(); ++i) {
        auto bytes = writeGif(seeds[i]);
        std::ofstream out(std::string(argv[1]) + "/seed" + std::to_string(i) + ".gif", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Catches a failed open as well, such as a missing directory, which the stream doesn't
        // create.
        if (!out) return 1;
    }
    return 0;
}
