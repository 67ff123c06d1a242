// Draws the saver's two pictures and writes them as GIF89a files:
//   make-artwork OUTPUT_DIR SCRIPT_FONT_FILE
// The files are committed in assets/; run this only to change the artwork.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "tools/artwork/figures.h"
#include "tools/artwork/lettering.h"

namespace {

bool save(const std::string& path, const hl::GifPicture& picture) {
    std::vector<std::uint8_t> bytes = hl::encodeGif(picture);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
        std::cerr << "make-artwork: cannot write " << path << "\n";
        return false;
    }
    std::cout << path << ": " << bytes.size() << " bytes\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-artwork OUTPUT_DIR SCRIPT_FONT_FILE\n";
        return 2;
    }
    const std::string dir = argv[1];
    try {
        bool ok = save(dir + "/image5.gif", hl::drawFigures()) && save(dir + "/image1.gif", hl::drawLettering(argv[2]));
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "make-artwork: " << e.what() << "\n";
        return 1;
    }
}
