#pragma once
// One installed face at one pixel size and style, with its glyphs cached.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StreamRec_;

namespace hl {

/// One glyph rendered as 8-bit grey coverage, placed relative to the pen
/// position on the baseline.
struct Glyph {
    int left = 0;     // from the pen position right to the bitmap's first column
    int top = 0;      // from the baseline up to the bitmap's first row
    int width = 0, height = 0;
    int advance = 0;  // whole pixels from this pen position to the next
    std::vector<std::uint8_t> coverage;  // width x height, top row first
};

/// A face's text metrics in pixels, as the platform's text metrics report them.
struct FontMetrics {
    int ascent = 0;            // baseline below the top of the cell
    int descent = 0;           // cell bottom below the baseline
    int averageCharWidth = 0;  // the unit of tab stops
    int height() const { return ascent + descent; }
};

/// A face file to load, with the size and style it is wanted in.
struct FaceRequest {
    std::string family;
    std::string file;
    int index = 0;
    int height = 0;  // negative: character height; positive: cell height
    bool bold = false;
    bool italic = false;
};

/// A face file loaded at one size; renders and caches glyphs by code point,
/// at most kMaxGlyphs of them. Bold or italic asked of a face that is
/// neither is synthesised. A face whose file cannot be loaded draws nothing
/// and measures zero wide.
class FontFace {
public:
    /// More glyphs than the windows draw in one face; past it the cache starts anew.
    static constexpr std::size_t kMaxGlyphs = 256;

    FontFace(FT_LibraryRec_* library, const FaceRequest& request);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// The family name of the face file in use.
    const std::string& family() const { return m_family; }
    const FontMetrics& metrics() const { return m_metrics; }
    /// The glyph of a code point (the face's missing-glyph box when it has
    /// none); it stays valid until the next call.
    const Glyph& glyph(char32_t codePoint);
    /// The sum of the advances of a UTF-8 text, without kerning.
    int textWidth(std::string_view utf8);

private:
    /// Opens the face's file for reading as FreeType asks; false when it cannot.
    bool openFile(const std::string& path);
    void setSize(int height);
    Glyph render(char32_t codePoint);

    int m_fd = -1;
    std::unique_ptr<FT_StreamRec_> m_stream;
    FT_FaceRec_* m_face = nullptr;
    std::string m_family;
    FontMetrics m_metrics;
    bool m_embolden = false;  // bold asked for, the face is not bold
    bool m_oblique = false;   // italic asked for, the face is upright
    std::unordered_map<char32_t, Glyph> m_glyphs;
};

}  // namespace hl
