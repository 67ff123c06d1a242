/*
 * Decodes a PNG file into an Image with libpng's simplified API, giving nullopt when either read
 * step fails.
 */
#include "tests/e2e_wine/png_file.h"

#include <png.h>
#include <vector>

namespace hl {

std::optional<Image> readPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    png.format = PNG_FORMAT_RGB;
    // The size follows from the format set above: 2 x 2 pixels take 12 bytes, rows unpadded, as
    // stride 0 below expects.
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    Image image(int(png.width), int(png.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return image;
}

}  // namespace hl
