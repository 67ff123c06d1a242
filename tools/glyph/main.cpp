// draw-close-glyph FILE: writes the close button's glyph bitmap to FILE.
#include <cstdio>
#include <fstream>

#include "tools/glyph/close_glyph.h"

// Returns 2 for a wrong argument count, 1 when writing fails and 0 on success.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-close-glyph FILE.bmp\n");
        return 2;
    }
    const auto bytes = hl::drawCloseGlyph();
    std::ofstream file(argv[1], std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing flushes what is still buffered, so a late write failure also shows in the test
    // below.
    file.close();
    if (!file) {
        std::fprintf(stderr, "draw-close-glyph: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
