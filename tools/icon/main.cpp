// draw-icon: draws the program icon and writes it as a .ico file.
#include <cstdio>

#include "tools/icon/ico_writer.h"
#include "tools/icon/icon_picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-icon FILE.ico\n");
        return 2;
    }
    if (!hl::writeFile(argv[1], hl::encodeIco(hl::drawClockIcon()))) {
        std::fprintf(stderr, "draw-icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
