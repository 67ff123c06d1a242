// draw-icon: draws the program icon and writes it as a .ico file: the
// 16-colour 32 x 32 image first, then 16, 48 and 256 pixels in full colour.
#include <cstdio>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-icon FILE.ico\n");
        return 2;
    }
    const std::vector<hl::IconImage> images{hl::drawClockIcon(16), hl::drawClockIcon(48), hl::drawClockIcon(256)};
    if (!hl::writeFile(argv[1], hl::encodeIco(hl::drawClockIcon(), images))) {
        std::fprintf(stderr, "draw-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
