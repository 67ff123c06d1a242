/*
 * Checks the close button's glyph and the about window that carries it. The glyph tests hold three
 * copies of one bitmap together: the drawing program's output, the stored asset and the hex data
 * in the window's definition. The window tests each build their own window on a simulated display,
 * then compare its properties, its pixels and its answers to pointer, keyboard and close requests.
 * Whatever needs the window on screen happens inside the callback given to run. Assets and
 * definitions are read from the source tree, which must therefore be present when the tests run.
 */
#include "about/config_u.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "tests/support/program_window.h"
#include "tests/support/recording_platform.h"
#include "tools/glyph/close_glyph.h"

namespace hl {
namespace {

// Written as red, green, blue; the definition's integers hold the same colours with red in the
// lowest byte.
constexpr Rgb windowColor{236, 255, 245}, stripColor{162, 230, 167};
constexpr Rgb glyphGround{236, 233, 216};
const std::set<std::uint32_t> greens{0x00CC00, 0x009900, 0x006600};
const std::set<std::uint32_t> greys{0xB2B2B2, 0x999999, 0x808080};

// Red goes into the top byte, so glyphGround becomes 0xECE9D8 and can be compared with the sets
// above.
std::uint32_t packed(Rgb c) { return std::uint32_t(c.r) << 16 | std::uint32_t(c.g) << 8 | c.b; }

std::string readSource(const std::string& path) {
    // Binary mode keeps the bytes unchanged on every platform. A file that cannot be opened yields
    // an empty string, which then fails the caller's expectations.
    std::ifstream file(std::string(HL_SOURCE_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The about window on a headless 1024 x 768 display.
class AboutWindow : public test::ProgramWindow<Tconfig> {
public:
    // The screen point of a point in the window's client area.
    Point screen(int x, int y) const {
        // The bounds are asked for on each call, so the window has to exist by then. With the
        // window at 318,282 the client point 300,178 becomes 618,460.
        const Rect r = platform.screenBounds(form->window());
        return Point{r.left + x, r.top + y};
    }
};

TEST(CloseGlyph, TheAssetIsWhatTheGlyphProgramDraws) {
    const std::string text = readSource("assets/close_glyph.bmp");
    const std::vector<std::uint8_t> file(text.begin(), text.end());
    // 14 + 40 bytes of headers, 256 table entries of 4 bytes and 32 * 16 pixels make 1590. A
    // change to the drawing needs the asset and the definition's hex data renewed with it.
    EXPECT_EQ(file.size(), 1590u);
    EXPECT_EQ(file, drawCloseGlyph());
}

TEST(CloseGlyph, IsA32By16BitmapOfTwoTicksInGreensAndGreys) {
    const std::vector<std::uint8_t> bmp = drawCloseGlyph();
    // Bitmap headers are little-endian, so the values are put together low byte first, whatever
    // the host's byte order.
    auto u16 = [&](int at) { return unsigned(bmp[at]) | unsigned(bmp[at + 1]) << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(u32(2), 1590u);   // file size
    EXPECT_EQ(u32(10), 1078u);  // pixels after the headers and a 256-entry table
    EXPECT_EQ(u32(14), 40u);
    EXPECT_EQ(u32(18), 32u);    // width
    EXPECT_EQ(u32(22), 16u);    // height, positive: bottom row first
    EXPECT_EQ(u16(28), 8u);     // bits per pixel
    EXPECT_EQ(u32(30), 0u);     // uncompressed

    auto color = [&](int x, int y) {  // y from the top
        // Rows are stored from the bottom up: y = 15 starts at offset 1078 and y = 0 at 1558. A
        // row of 32 one-byte pixels is already a multiple of 4, so there is no padding to skip.
        const int index = bmp[1078 + (15 - y) * 32 + x];
        // The colour table starts after the 54 header bytes, and its entries hold blue, green, red
        // and a spare byte.
        const int entry = 54 + 4 * index;
        return std::uint32_t(bmp[entry + 2]) << 16 | std::uint32_t(bmp[entry + 1]) << 8 | bmp[entry];
    };
    EXPECT_EQ(color(0, 15), packed(glyphGround)) << "the bottom-left pixel is the ground";
    std::set<std::uint32_t> left, right;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            left.insert(color(x, y));
            right.insert(color(x + 16, y));
            EXPECT_EQ(color(x, y) == packed(glyphGround), color(x + 16, y) == packed(glyphGround))
                << "both ticks have one shape, at " << x << "," << y;
        }
    std::set<std::uint32_t> expectedLeft = greens, expectedRight = greys;
    expectedLeft.insert(packed(glyphGround));
    expectedRight.insert(packed(glyphGround));
    // Comparing whole sets demands that every listed shade occurs in its half and that no other
    // colour does.
    EXPECT_EQ(left, expectedLeft);
    EXPECT_EQ(right, expectedRight);
}

TEST(CloseGlyph, TheDefinitionCarriesTheAssetAfterItsLength) {
    const std::string definition = readSource("about/config.def");
    const auto open = definition.find("Glyph.Data = {");
    ASSERT_NE(open, std::string::npos);
    const auto close = definition.find('}', open);
    std::string hex;
    // The 14 characters skipped are the search string itself. Line breaks and indentation between
    // the digits are dropped, and the cast keeps a negative char out of isxdigit, where it would
    // be undefined.
    for (char c : definition.substr(open + 14, close - open - 14))
        if (std::isxdigit(static_cast<unsigned char>(c))) hex += c;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    // The length comes first, low byte first: 0x36 + 0x06 * 256 = 54 + 1536.
    std::vector<std::uint8_t> expected{0x36, 0x06, 0x00, 0x00};  // 1590
    const std::vector<std::uint8_t> file = drawCloseGlyph();
    expected.insert(expected.end(), file.begin(), file.end());
    EXPECT_EQ(bytes, expected);
}

TEST(AboutWindow, IsBuiltFromItsDefinition) {
    AboutWindow about;
    Tconfig& f = *about.form;
    EXPECT_EQ(f.Caption(), "Horalune");
    EXPECT_EQ(f.BorderStyle(), bsDialog);
    EXPECT_EQ(f.BorderIcons(), 1u << biSystemMenu);
    EXPECT_EQ(f.ClientWidth(), 388);
    EXPECT_EQ(f.ClientHeight(), 203);
    // Equals windowColor with blue on top: 245 * 65536 + 255 * 256 + 236. The panel's 11003554
    // further down is stripColor in the same form.
    EXPECT_EQ(f.Color(), 16121836);
    EXPECT_EQ(f.Position(), poScreenCenter);
    // An assertion, because the lines below dereference all three pointers.
    ASSERT_TRUE(f.Label2 && f.SpeedButton1 && f.Panel1);
    EXPECT_EQ(f.Label2->Left(), 56);
    EXPECT_EQ(f.Label2->Top(), 12);
    // Sized to its text: eleven lines of the label font (16 pixels each with
    // Verdana itself, a little less with the face standing in for it).
    const int lineHeight = about.platform.screenSurface().textExtent(f.Label2->Font()->fontSpec(), "Hg").height;
    // The height below is checked against the measured line, so it would agree with any font size;
    // this bound rules out a face that is far too small.
    EXPECT_GE(lineHeight, 15);
    EXPECT_EQ(f.Label2->Height(), 11 * lineHeight);
    EXPECT_EQ(f.Label2->Font()->Name(), "Verdana");
    EXPECT_EQ(f.Label2->Font()->Height(), -13);
    EXPECT_EQ(f.Label2->Font()->Color(), 1255424);
    EXPECT_EQ(f.Label2->Font()->Style(), 1u << fsBold);
    EXPECT_FALSE(f.Label2->Transparent());
    EXPECT_EQ(f.SpeedButton1->BoundsRect(), Rect::fromBounds(280, 168, 89, 22));
    EXPECT_EQ(f.SpeedButton1->Caption(), "CLOSE");
    EXPECT_TRUE(f.SpeedButton1->Flat());
    // The 32 pixel bitmap is split into two images of 16: the green tick for the normal state and
    // the grey one for the disabled state.
    EXPECT_EQ(f.SpeedButton1->NumGlyphs(), 2);
    EXPECT_EQ(f.SpeedButton1->Glyph()->Width(), 32);
    EXPECT_EQ(f.SpeedButton1->Glyph()->Height(), 16);
    EXPECT_EQ(f.SpeedButton1->Font()->Color(), 2047488);
    EXPECT_EQ(f.Panel1->Align(), alLeft);
    EXPECT_EQ(f.Panel1->BevelOuter(), bvNone);
    EXPECT_EQ(f.Panel1->Color(), 11003554);
    EXPECT_EQ(f.Panel1->Caption(), "");
}

TEST(AboutWindow, ShowsItsTextAndTheCloseButtonBesideTheStrip) {
    AboutWindow about;
    about.run([&] {
        // (1024 - 388) / 2 = 318 and (768 - 203) / 2 = 282, rounded down.
        EXPECT_EQ(about.platform.screenBounds(about.form->window()), Rect::fromBounds(318, 282, 388, 203))
            << "centred on the screen";
        const Image image = about.platform.clientImage(about.form->window());
        ASSERT_EQ(image.size(), (Size{388, 203}));
        for (int y : {0, 100, 202}) {
            EXPECT_EQ(image.at(0, y), stripColor);
            EXPECT_EQ(image.at(48, y), stripColor);
            EXPECT_EQ(image.at(49, y), windowColor) << "the strip is 49 pixels wide";
        }
        EXPECT_EQ(image.at(387, 0), windowColor);
        EXPECT_EQ(image.at(387, 202), windowColor);
        EXPECT_EQ(image.at(280, 168), windowColor) << "a flat button at rest has no frame";

        int textPixels = 0;
        // The area is eleven lines of 16 pixels, and it ends at the button's left edge so that
        // nothing of the button is counted.
        for (int y = 12; y < 12 + 176; ++y)
            for (int x = 56; x < 280; ++x)
                if (image.at(x, y) != windowColor) ++textPixels;
        // A low threshold instead of an exact count, since the number of pixels depends on the
        // face that draws the text.
        EXPECT_GT(textPixels, 500) << "the label's text";

        int tickPixels = 0, captionPixels = 0;
        for (int y = 168; y < 190; ++y)
            for (int x = 280; x < 369; ++x) {
                const Rgb c = image.at(x, y);
                if (greens.count(packed(c))) ++tickPixels;
                // The range surrounds the button's font colour, 2047488, which is red 0, green 62,
                // blue 31, and leaves room for blended edge pixels. The tick's own greens are kept
                // out of the count.
                if (c.r < 40 && c.g > 20 && c.g < 100 && c.b < 60 && !greens.count(packed(c))) ++captionPixels;
                EXPECT_FALSE(greys.count(packed(c))) << "the grey tick is for a disabled button";
                EXPECT_NE(c, glyphGround) << "the glyph's ground is transparent";
            }
        EXPECT_GT(tickPixels, 40) << "the green tick";
        EXPECT_GT(captionPixels, 20) << "the caption";
    });
}

TEST(AboutWindow, PressingTheButtonAndReleasingOffItLeavesTheWindowOpen) {
    AboutWindow about;
    about.run([&] {
        HeadlessPlatform& p = about.platform;
        p.mouseMove(about.screen(300, 178));
        p.mouseDown(MouseButton::Left, about.screen(300, 178));
        // The press starts on the button, but 200,100 lies outside it, so the release must not
        // count as a click.
        p.mouseMove(about.screen(200, 100));
        p.mouseUp(MouseButton::Left, about.screen(200, 100));
        EXPECT_FALSE(p.quitPosted());
        p.mouseDown(MouseButton::Right, about.screen(300, 178));
        p.mouseUp(MouseButton::Right, about.screen(300, 178));
        EXPECT_FALSE(p.quitPosted()) << "only the left button clicks";
        p.keyDown(VK_TAB, 0, u'\t');
        // 13 is Enter and 27 is Escape, the keys that often confirm or dismiss a dialog.
        p.keyDown(13, 0, u'\r');
        p.keyDown(27, 0, u'\x1b');
        EXPECT_FALSE(p.quitPosted()) << "the keyboard does nothing here";
    });
}

TEST(AboutWindow, AsksToBeToldOfThePointerLeavingWhileOverTheFlatButton) {
    // The flat button lights up under the pointer and goes out as it leaves,
    // the window included; nothing else on the window follows the pointer.
    test::ProgramWindow<Tconfig, RecordingPlatform> about;
    about.run([&] {
        NativeWindow& window = about.form->window();
        // The recording window wraps the headless one, and the bounds are asked for the inner
        // window, hence the cast and inner().
        const Rect r = about.platform.screenBounds(static_cast<RecordingWindow&>(window.backendWindow()).inner());
        const auto moveTo = [&](int x, int y) { about.platform.mouseMove(Point{r.left + x, r.top + y}); };
        const auto requests = [&] { return RecordingPlatform::pointerLeaveRequests(window); };
        moveTo(200, 100);  // the text
        moveTo(20, 100);   // the strip, a window of its own
        moveTo(380, 10);   // the ground
        EXPECT_EQ(requests(), 0u);
        moveTo(300, 178);  // the button
        moveTo(301, 179);
        // Two moves over the button give two requests; the three moves elsewhere gave none.
        EXPECT_EQ(requests(), 2u) << "at every move over it";
        moveTo(200, 100);
        moveTo(20, 100);
        EXPECT_EQ(requests(), 2u);
        // The strip has a window of its own with its own count, so it is checked apart from the
        // form's.
        EXPECT_EQ(RecordingPlatform::pointerLeaveRequests(about.form->Panel1->window()), 0u);
    });
}

TEST(AboutWindow, EveryWayOfClosingEndsTheProgram) {
    struct Case {
        const char* name;
        std::function<void(AboutWindow&)> close;
    };
    const Case cases[] = {
        {"the close button",
         [](AboutWindow& a) {
             a.platform.mouseMove(a.screen(300, 178));
             a.platform.mouseDown(MouseButton::Left, a.screen(300, 178));
             // Released at another point than the press but still within the button, which spans
             // 280 to 368 across and 168 to 189 down, so it is a click.
             a.platform.mouseUp(MouseButton::Left, a.screen(360, 170));
         }},
        {"the caption bar's close box", [](AboutWindow& a) { a.platform.closeMessage(a.form->window()); }},
        {"a close request to the application", [](AboutWindow& a) { a.platform.applicationCloseMessage(); }},
    };
    for (const Case& c : cases) {
        // A fresh window and platform for each case, so that a quit posted by one cannot make the
        // next one pass.
        AboutWindow about;
        about.run([&] {
            c.close(about);
            EXPECT_TRUE(about.platform.quitPosted()) << c.name;
            EXPECT_EQ(about.platform.cursorCount(), 0) << "the about window leaves the cursor alone";
        });
    }
}

}  // namespace
}  // namespace hl
