/*
 * Stores an Image as a P6 header followed by three bytes per pixel in the order of image.pixels,
 * and reads such a file back.
 */
#include "tests/drawing_cases/ppm_file.h"

#include <cstdio>
#include <memory>

namespace hl {

namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

}  // namespace

bool writePpm(const std::string& path, const Image& image) {
    // The smart pointer closes the file on every return, including the early ones.
    File file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) return false;
    std::fprintf(file.get(), "P6\n%d %d\n255\n", image.width, image.height);
    for (Rgb c : image.pixels) {
        unsigned char rgb[3] = {c.r, c.g, c.b};
        if (std::fwrite(rgb, 1, 3, file.get()) != 3) return false;
    }
    return true;
}

std::optional<Image> readPpm(const std::string& path) {
    File file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    int width = 0, height = 0, maxValue = 0;
    if (std::fscanf(file.get(), "P6 %d %d %d", &width, &height, &maxValue) != 3) return std::nullopt;
    // The fgetc consumes the single whitespace byte after 255, which fscanf leaves unread;
    // otherwise each colour would be read one byte off.
    if (width <= 0 || height <= 0 || maxValue != 255 || std::fgetc(file.get()) == EOF) return std::nullopt;
    Image image(width, height);
    for (Rgb& c : image.pixels) {
        unsigned char rgb[3];
        if (std::fread(rgb, 1, 3, file.get()) != 3) return std::nullopt;
        c = Rgb{rgb[0], rgb[1], rgb[2]};
    }
    return image;
}

}  // namespace hl
