/*
 * Checks the snapshot tool at three depths. Argument lists go through the parser, and either the
 * parsed fields or the exact error text is compared. Images are then drawn in this process and
 * sampled, or compared pixel by pixel. Last, the built program is run through a shell in a scratch
 * directory, where its exit code, its stderr and the header of the PNG it leaves behind are read.
 * Those runs depend on the directory being empty at the start of each test and on each run
 * clearing away its own stderr file.
 */
#include "tools/snapshot/snapshot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/snapshot/snapshot_arguments.h"

namespace hl {
namespace {

namespace fs = std::filesystem;

TEST(SnapshotArguments, ReadsEachOption) {
    const SnapshotArguments none = parseSnapshotArguments({});
    EXPECT_FALSE(none.about);
    EXPECT_EQ(none.size, (Size{1024, 768}));
    EXPECT_FALSE(none.time.has_value());
    EXPECT_EQ(none.out, "horalune.png");

    // The options stand in no particular order, and the file name holds a space: the list is
    // already split into arguments, so nothing may split it again.
    const SnapshotArguments all = parseSnapshotArguments(
        {"--out", "a b.png", "--time", "2004-05-04T01:44:45.705", "--about", "--size", "800x600"});
    EXPECT_TRUE(all.about);
    EXPECT_EQ(all.size, (Size{800, 600}));
    EXPECT_EQ(all.time, (SystemTime{2004, 5, 4, 1, 44, 45, 705}));
    EXPECT_EQ(all.out, "a b.png");
    EXPECT_EQ(parseSnapshotArguments({"--time", "2000-02-29T23:59:59"}).time, (SystemTime{2000, 2, 29, 23, 59, 59, 0}));
    // Both ends of the allowed range in one value: 1 and 8192 are still accepted, while 0 and 8193
    // are refused in the table below.
    EXPECT_EQ(parseSnapshotArguments({"--size", "1x8192"}).size, (Size{1, 8192}));

    // Monitors: the primary first, left of or above it at negative places,
    // each at 96 pixels per inch unless told.
    EXPECT_EQ(parseSnapshotArguments({"--monitors", "1920x1080+0+0,1280x1024+1920+0,800x600-800-600@144"}).monitors,
              (std::vector<Monitor>{{Rect{0, 0, 1920, 1080}, 96, {}},
                                    {Rect{1920, 0, 3200, 1024}, 96, {}},
                                    {Rect{-800, -600, 0, 0}, 144, {}}}));
    // A span of exactly 8192 pixels passes. Two monitors reaching 8000 + 800 = 8800 are refused
    // below, though each side is in range.
    EXPECT_EQ(parseSnapshotArguments({"--monitors", "8192x1+0+0"}).monitors.size(), 1u);
}

TEST(SnapshotArguments, RefusesBadArgumentsWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string reason;
    };
    // Each reason is the full message, so a change of wording in the parser must be made here too.
    // Monitor errors quote the whole value first and then the entry at fault; a trailing comma
    // therefore reports an empty entry ''. The dates go by the calendar: 29 February is refused
    // for 2003, but accepted for 2000 in the test above.
    const Case cases[] = {
        {{"--help"}, "unknown argument '--help'"},
        {{"/s"}, "unknown argument '/s'"},
        {{"--about", "--about"}, "--about given twice"},
        {{"--size"}, "--size needs a value"},
        {{"--out"}, "--out needs a value"},
        {{"--out", ""}, "--out needs a file name"},
        {{"--size", "800"}, "--size '800': expected WxH, each side from 1 to 8192"},
        {{"--size", "0x600"}, "--size '0x600': expected WxH, each side from 1 to 8192"},
        {{"--size", "8193x600"}, "--size '8193x600': expected WxH, each side from 1 to 8192"},
        {{"--size", "-800x600"}, "--size '-800x600': expected WxH, each side from 1 to 8192"},
        {{"--size", "800X600"}, "--size '800X600': expected WxH, each side from 1 to 8192"},
        {{"--size", "800x600", "--monitors", "800x600+0+0"}, "--size and --monitors cannot be given together"},
        {{"--monitors", "800x600"}, "--monitors '800x600': '800x600' is not WxH+X+Y or WxH+X+Y@PPI"},
        {{"--monitors", "800x600+0+0,"}, "--monitors '800x600+0+0,': '' is not WxH+X+Y or WxH+X+Y@PPI"},
        {{"--monitors", "800x600+0+0@"}, "--monitors '800x600+0+0@': '800x600+0+0@' is not WxH+X+Y or WxH+X+Y@PPI"},
        {{"--monitors", "0x600+0+0"}, "--monitors '0x600+0+0': '0x600+0+0': each side from 1 to 8192"},
        {{"--monitors", "800x600+0+0@0"}, "--monitors '800x600+0+0@0': '800x600+0+0@0': pixels per inch from 1 to 480"},
        {{"--monitors", "800x600+0+0@481"},
         "--monitors '800x600+0+0@481': '800x600+0+0@481': pixels per inch from 1 to 480"},
        {{"--monitors", "8000x600+0+0,800x600+8000+0"},
         "--monitors '8000x600+0+0,800x600+8000+0': the monitors span more than 8192 pixels"},
        {{"--time", "2004-05-04 01:44:45"},
         "--time '2004-05-04 01:44:45': expected YYYY-MM-DDTHH:MM:SS or YYYY-MM-DDTHH:MM:SS.mmm"},
        {{"--time", "2004-05-04T01:44:45.7"},
         "--time '2004-05-04T01:44:45.7': expected YYYY-MM-DDTHH:MM:SS or YYYY-MM-DDTHH:MM:SS.mmm"},
        {{"--time", "2003-02-29T00:00:00"}, "--time '2003-02-29T00:00:00': no such date"},
        {{"--time", "2004-13-01T00:00:00"}, "--time '2004-13-01T00:00:00': no such date"},
        {{"--time", "0000-01-01T00:00:00"}, "--time '0000-01-01T00:00:00': no such date"},
        {{"--time", "2004-05-04T24:00:00"}, "--time '2004-05-04T24:00:00': no such time of day"},
        {{"--time", "2004-05-04T12:60:00"}, "--time '2004-05-04T12:60:00': no such time of day"},
    };
    for (const Case& c : cases) {
        try {
            parseSnapshotArguments(c.arguments);
            // Reached only if the parser returned without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const SnapshotArgumentError& e) {
            // The reason is a std::string, so this compares the text and not two pointers.
            EXPECT_EQ(e.what(), c.reason);
        }
    }
}

TEST(Snapshot, TheSaverCoversTheDisplayWithItsPaleGround) {
    const Image image = takeSnapshot(false, Size{1024, 768}, SystemTime{2004, 5, 4, 1, 44, 45, 705});
    // The sample points below lie inside an image of this size only, so a wrong size ends the test
    // here.
    ASSERT_EQ(image.size(), (Size{1024, 768}));
    for (Point p : {Point{0, 0}, Point{5, 5}, Point{512, 70}, Point{1000, 300}, Point{100, 200}, Point{1023, 10}})
        EXPECT_EQ(image.at(p.x, p.y), (Rgb{255, 234, 245})) << p.x << "," << p.y;
}

TEST(Snapshot, EachMonitorShowsTheSaverAsAloneAtItsSizeAndPixelsPerInch) {
    const SystemTime time{2004, 5, 4, 1, 44, 45, 705};
    const std::vector<Monitor> monitors{{Rect::fromBounds(0, 0, 800, 600), 96, {}},
                                        {Rect::fromBounds(800, 100, 640, 480), 144, {}},
                                        {Rect::fromBounds(-500, 0, 500, 400), 96, {}}};
    const Image image = takeSnapshot(false, monitors, time);
    // The image is the rectangle around all monitors: x runs from -500 to 800 + 640 = 1440, which
    // is 1940 wide, and y from 0 to 600, the bottom of the tallest.
    ASSERT_EQ(image.size(), (Size{1940, 600}));
    for (const Monitor& monitor : monitors) {
        // The same monitor by itself, moved to the origin but keeping its size and pixels per
        // inch, is the reference for its part of the joint image.
        const Image alone = takeSnapshot(false, {Monitor{Rect{0, 0, monitor.bounds.width(), monitor.bounds.height()},
                                                         monitor.pixelsPerInch, {}}},
                                         time);
        // Differences are counted so that a mismatch gives one message for each monitor and not
        // one for each pixel.
        int differing = 0;
        // Column 0 of the joint image is desktop x -500, hence the shift by 500: the monitor at x
        // 800 begins at column 1300. Rows need no shift, as the topmost monitor starts at y 0.
        for (int y = 0; y < alone.height; ++y)
            for (int x = 0; x < alone.width; ++x)
                differing += image.at(monitor.bounds.left + 500 + x, monitor.bounds.top + y) != alone.at(x, y);
        EXPECT_EQ(differing, 0) << monitor.bounds.left << "," << monitor.bounds.top;
    }
    // Where no monitor lies, the desktop shows.
    EXPECT_EQ(image.at(1500, 50), image.at(0, 500));
    // Image point (1500, 50) is desktop (1000, 50), above the second monitor, and (0, 500) is
    // below the third, which ends at y 400. Point (700, 5) is desktop (200, 5), on the first
    // monitor.
    EXPECT_NE(image.at(1500, 50), image.at(700, 5));
}

TEST(Snapshot, TheAboutWindowIsItsClientAreaAlone) {
    // Two seconds before midnight of New Year: the clock starts the year before.
    const Image image = takeSnapshot(true, Size{640, 480}, SystemTime{2005, 1, 1, 0, 0, 1, 0});
    // The size of the image comes from the window and not from the 640 by 480 display asked for.
    ASSERT_EQ(image.size(), (Size{388, 203}));
    EXPECT_EQ(image.at(0, 0), (Rgb{162, 230, 167}));
    EXPECT_EQ(image.at(387, 0), (Rgb{236, 255, 245}));
}

// The snapshot program as a user runs it.
class SnapshotProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("horalune-snapshot-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the program inside dir, so that relative output names land there; a relative program
    // path would be looked up from there too. The arguments reach the shell unquoted and are split
    // at spaces. Returns the exit code and leaves the text of stderr in errors.
    int run(const std::string& arguments) {
        const std::string command = "cd '" + dir.string() + "' && '" HL_SNAPSHOT_PROGRAM "' " + arguments +
                                    " 2> stderr.txt";
        const int status = std::system(command.c_str());
        std::ifstream file(dir / "stderr.txt");
        errors = std::string(std::istreambuf_iterator<char>(file), {});
        // Removed so that dir holds only what the program itself wrote, which the check for an
        // empty directory relies on.
        fs::remove(dir / "stderr.txt");
        // std::system returns a wait status, not an exit code. An exit code is never negative, so
        // -1 cannot be mistaken for one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Width, height, bit depth and colour type from a PNG's header.
    static std::vector<unsigned> pngHeader(const fs::path& path) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(file), {});
        // The fields read below end at byte 25, so 26 bytes are the least needed. Anything that is
        // not a PNG gives an empty list, which equals no expected header.
        if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
            return {};
        // PNG numbers are stored high byte first: 00 00 04 00 is 4 << 8 = 1024. The cast to
        // uint8_t keeps a byte above 127 from being sign-extended where char is signed.
        auto u32 = [&](int at) {
            return unsigned(std::uint8_t(bytes[at])) << 24 | unsigned(std::uint8_t(bytes[at + 1])) << 16 |
                   unsigned(std::uint8_t(bytes[at + 2])) << 8 | unsigned(std::uint8_t(bytes[at + 3]));
        };
        return {u32(16), u32(20), unsigned(std::uint8_t(bytes[24])), unsigned(std::uint8_t(bytes[25]))};
    }

    fs::path dir;
    std::string errors;
};

TEST_F(SnapshotProgram, WritesAnRgbPngOfTheScreenOrTheAboutWindow) {
    ASSERT_EQ(run("--time 2004-05-04T01:44:45.705"), 0) << errors;
    // 8 bits per channel, and colour type 2: RGB without alpha.
    EXPECT_EQ(pngHeader(dir / "horalune.png"), (std::vector<unsigned>{1024, 768, 8, 2}));
    ASSERT_EQ(run("--about --size 800x600 --out about.png"), 0) << errors;
    EXPECT_EQ(pngHeader(dir / "about.png"), (std::vector<unsigned>{388, 203, 8, 2}));
    // Covers the second run only, since each run replaces errors.
    EXPECT_EQ(errors, "");
}

TEST_F(SnapshotProgram, BadArgumentsGiveAReasonAndTheUsageAndWriteNothing) {
    // The third case names a valid output file before the mistake, so it shows that nothing is
    // written until all arguments are accepted.
    for (const char* arguments : {"--size 100", "--time yesterday --out x.png", "--out x.png --frobnicate", "--out"}) {
        EXPECT_EQ(run(arguments), 2) << arguments;
        const auto newline = errors.find('\n');
        ASSERT_NE(newline, std::string::npos) << arguments;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(errors.rfind("horalune-snapshot: ", 0), 0u) << errors;
        EXPECT_EQ(errors.substr(newline + 1), std::string(kSnapshotUsage) + "\n");
        EXPECT_TRUE(fs::is_empty(dir)) << arguments;
    }
}

// A failed write exits with 1, apart from the 2 for bad arguments, and prints its reason as a
// single line without the usage.
TEST_F(SnapshotProgram, AFileThatCannotBeWrittenFailsWithAReason) {
    EXPECT_EQ(run("--out no/such/dir/x.png"), 1);
    EXPECT_EQ(errors.rfind("horalune-snapshot: ", 0), 0u) << errors;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

}  // namespace
}  // namespace hl
