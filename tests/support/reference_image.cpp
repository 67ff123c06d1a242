/*
 * Checks a rendered image against a stored PNG, or rewrites that PNG when the environment asks for
 * it. The comparison goes from readable reference to equal size to equal pixels, and stops at the
 * first stage that fails with a message for the test. Failures leave the drawn image in the
 * working directory, and pixel differences add a picture of where they are.
 */
#include "tests/support/reference_image.h"

#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "gfx/png_writer.h"

namespace hl {
namespace {

bool regenerating() {
    const char* v = std::getenv("HL_REGENERATE_REFERENCES");
    return v && std::strcmp(v, "1") == 0;
}

// Differing pixels in red; equal ones as a faded grey of the reference.
Image diffImage(const Image& reference, const Image& actual) {
    Image diff(reference.width, reference.height);
    for (int y = 0; y < reference.height; ++y)
        for (int x = 0; x < reference.width; ++x) {
            const Rgb r = reference.at(x, y);
            if (r == actual.at(x, y)) {
                // The channel sum is at most 765, and 765 / 12 = 63, so the grey runs from 192 for
                // black to 255 for white: it fits a byte and stays pale beside the red.
                const auto grey = std::uint8_t(192 + (r.r + r.g + r.b) / 12);
                diff.at(x, y) = Rgb{grey, grey, grey};
            } else {
                diff.at(x, y) = Rgb{255, 0, 0};
            }
        }
    return diff;
}

}  // namespace

bool readPng(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    // The size depends on png.format, so the format has to be set first; with PNG_FORMAT_RGB it is
    // three bytes per pixel. The row stride of 0 below means rows without padding, which the 3 * i
    // indexing relies on.
    std::vector<std::uint8_t> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    image = Image(int(png.width), int(png.height));
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = Rgb{bytes[3 * i], bytes[3 * i + 1], bytes[3 * i + 2]};
    return true;
}

std::string compareWithReference(const Image& actual, const std::string& referencePath) {
    std::string error;
    if (regenerating()) {
        if (!writePng(actual, referencePath, error)) return "cannot write " + referencePath + ": " + error;
        return {};
    }
    // Only the file name without directory and extension is kept: "refs/main.png" gives
    // "main.actual.png", relative to the working directory. References of the same name in
    // different directories share these output files.
    const std::string stem = std::filesystem::path(referencePath).stem().string();
    const std::string actualPath = stem + ".actual.png", diffPath = stem + ".diff.png";
    Image reference;
    if (!readPng(referencePath, reference)) {
        writePng(actual, actualPath, error);
        return "cannot read the reference " + referencePath + " (the image drawn is in " + actualPath +
               "; HL_REGENERATE_REFERENCES=1 writes the reference)";
    }
    // The sizes must agree before the pixel loop and diffImage, since both index the two images
    // with the same positions.
    if (reference.size() != actual.size()) {
        writePng(actual, actualPath, error);
        return "the image drawn is " + std::to_string(actual.width) + "x" + std::to_string(actual.height) +
               ", the reference " + std::to_string(reference.width) + "x" + std::to_string(reference.height) +
               " (see " + actualPath + ")";
    }
    std::size_t differing = 0;
    for (std::size_t i = 0; i < actual.pixels.size(); ++i)
        if (actual.pixels[i] != reference.pixels[i]) ++differing;
    if (differing == 0) return {};
    writePng(actual, actualPath, error);
    writePng(diffImage(reference, actual), diffPath, error);
    return std::to_string(differing) + " pixels differ from " + referencePath + " (see " + actualPath + " and " +
           diffPath + ")";
}

}  // namespace hl
