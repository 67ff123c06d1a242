// PNG output, read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "gfx/png_writer.h"
#include "tests/support/test_printers.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

class PngWriter : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("hl_png_test_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The file read back as 8-bit RGB, with its header's bit depth and colour type.
    static Image readBack(const fs::path& path, int& bitDepth, int& colorType) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
        bitDepth = png.format & PNG_FORMAT_FLAG_LINEAR ? 16 : 8;
        colorType = int(png.format);
        png.format = PNG_FORMAT_RGB;
        std::vector<png_byte> buffer(PNG_IMAGE_SIZE(png));
        if (!png_image_finish_read(&png, nullptr, buffer.data(), 0, nullptr)) return {};
        Image image(int(png.width), int(png.height));
        for (std::size_t i = 0; i < image.pixels.size(); ++i)
            image.pixels[i] = Rgb{buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]};
        return image;
    }

    fs::path dir;
};

TEST_F(PngWriter, WritesAnEightBitRgbFileThatReadsBackExactly) {
    Image image(37, 11);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            image.at(x, y) = Rgb{std::uint8_t(x * 7), std::uint8_t(255 - y * 13), std::uint8_t(x * y)};
    const fs::path path = dir / "out.png";
    std::string error;
    ASSERT_TRUE(writePng(image, path.string(), error)) << error;
    int bitDepth = 0, format = 0;
    Image back = readBack(path, bitDepth, format);
    EXPECT_EQ(bitDepth, 8);
    EXPECT_EQ(format, int(PNG_FORMAT_RGB));
    ASSERT_EQ(back.size(), image.size());
    EXPECT_TRUE(back.pixels == image.pixels);
}

TEST_F(PngWriter, FailsWithAReasonAndLeavesNoFile) {
    std::string error;
    EXPECT_FALSE(writePng(Image(4, 4), (dir / "missing" / "out.png").string(), error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;

    error.clear();
    const fs::path empty = dir / "empty.png";
    EXPECT_FALSE(writePng(Image(0, 5), empty.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(fs::exists(empty));

    // A file that cannot be opened for writing, here a directory, is left as it was.
    error.clear();
    EXPECT_FALSE(writePng(Image(4, 4), dir.string(), error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(fs::is_directory(dir));
}

// Writes with the file size limited to 4 KiB; exits 0 when the writer
// reported the failure and removed the partial file.
[[noreturn]] void writeUnderSizeLimit(const Image& image, const fs::path& path) {
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    bool ok = writePng(image, path.string(), error);
    std::_Exit(ok ? 1 : error.empty() ? 2 : fs::exists(path) ? 3 : 0);
}

// A write that fails part way (here the file size limit of a child process)
// reports it and removes the partial file.
TEST_F(PngWriter, AFailedWriteLeavesNoPartialFile) {
    const fs::path path = dir / "partial.png";
    Image noisy(200, 200);
    for (std::size_t i = 0; i < noisy.pixels.size(); ++i)
        noisy.pixels[i] = Rgb{std::uint8_t(i * 2654435761u >> 24), std::uint8_t(i * 40503u >> 8), std::uint8_t(i)};
    EXPECT_EXIT(writeUnderSizeLimit(noisy, path), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace hl
