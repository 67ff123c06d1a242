#include "gfx/font_face.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "core/font.h"
#include "gfx/font_utf8.h"

namespace hl {
namespace {

// The largest character or cell height drawn; larger ones are drawn at it.
constexpr int kMaxHeight = 2048;

// The face's ascent and descent in font units as the platform measures the
// cell: the Windows metrics of the OS/2 table, else the face's own.
struct CellUnits {
    double ascent, descent;
};

CellUnits cellUnits(FT_Face face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0)
        return {double(os2->usWinAscent), double(os2->usWinDescent)};
    return {double(face->ascender), double(-face->descender)};
}

// The average character width in font units, weighted by the frequency of
// the lower-case letters and the space in English text, the rule by which
// the classic Windows faces state theirs; metric-compatible faces then give
// the same width as the faces they stand in for.
double averageWidthUnits(FT_Face face) {
    static constexpr int kWeights[26] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6, 35, 20,
                                         56, 56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2};
    constexpr int kSpaceWeight = 166;
    auto advance = [&](char32_t c) {
        FT_Fixed units = 0;
        FT_Get_Advance(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE, &units);
        return double(units);
    };
    double sum = kSpaceWeight * advance(U' ');
    for (int i = 0; i < 26; ++i) sum += kWeights[i] * advance(char32_t(U'a' + i));
    return sum / 1000;
}

bool isBold(FT_Face face) {
    if (face->style_flags & FT_STYLE_FLAG_BOLD) return true;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    return os2 && os2->version != 0xFFFF && os2->usWeightClass >= 600;
}

}  // namespace

FontFace::FontFace(FT_LibraryRec_* library, const FaceRequest& request) : m_family(request.family) {
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    if (!library || request.file.empty() || !openFile(request.file) ||
        (args.stream = m_stream.get(), FT_Open_Face(library, &args, request.index, &m_face) != 0)) {
        m_face = nullptr;
        return;
    }
    m_embolden = request.bold && !isBold(m_face);
    m_oblique = request.italic && (m_face->style_flags & FT_STYLE_FLAG_ITALIC) == 0;
    setSize(request.height);
}

FontFace::~FontFace() {
    if (m_face) FT_Done_Face(m_face);
    if (m_fd >= 0) close(m_fd);
}

// The face reads its file as it needs it, into memory of its own: mapped
// whole, a file's pages would come in by the dozen around each table read.
bool FontFace::openFile(const std::string& path) {
    m_fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (m_fd < 0 || fstat(m_fd, &info) != 0) return false;
    m_stream = std::make_unique<FT_StreamRec>();
    m_stream->size = static_cast<unsigned long>(info.st_size);
    m_stream->descriptor.value = m_fd;
    // A read of nothing is a seek, which succeeds within the file.
    m_stream->read = [](FT_Stream stream, unsigned long offset, unsigned char* buffer,
                        unsigned long count) -> unsigned long {
        if (count == 0) return offset <= stream->size ? 0 : 1;
        const ssize_t read = pread(int(stream->descriptor.value), buffer, count, off_t(offset));
        return read < 0 ? 0 : static_cast<unsigned long>(read);
    };
    return true;
}

// Sizes the face by the height rule: a negative height is the em size in
// pixels, a positive one the cell height (ascent + descent).
void FontFace::setSize(int height) {
    if (height == 0) height = FontSpec{}.height;
    height = std::clamp(height, -kMaxHeight, kMaxHeight);
    CellUnits units = cellUnits(m_face);
    double cellUnits = units.ascent + units.descent;
    double unitsPerEm = m_face->units_per_EM > 0 ? m_face->units_per_EM : cellUnits;
    double em = 0;
    if (height < 0) {
        em = -height;
        m_metrics.ascent = int(std::lround(units.ascent * em / unitsPerEm));
        m_metrics.descent = int(std::lround(units.descent * em / unitsPerEm));
    } else {
        em = height * unitsPerEm / cellUnits;
        m_metrics.ascent = int(std::lround(units.ascent * height / cellUnits));
        m_metrics.descent = height - m_metrics.ascent;
    }
    FT_Set_Char_Size(m_face, 0, FT_F26Dot6(std::lround(em * 64)), 72, 72);
    m_metrics.averageCharWidth = int(std::lround(averageWidthUnits(m_face) * em / unitsPerEm));
}

const Glyph& FontFace::glyph(char32_t codePoint) {
    auto found = m_glyphs.find(codePoint);
    if (found != m_glyphs.end()) return found->second;
    if (m_glyphs.size() == kMaxGlyphs) m_glyphs.clear();
    return m_glyphs.emplace(codePoint, render(codePoint)).first->second;
}

Glyph FontFace::render(char32_t codePoint) {
    Glyph g;
    if (!m_face) return g;
    FT_UInt index = FT_Get_Char_Index(m_face, codePoint);
    if (FT_Load_Glyph(m_face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = m_face->glyph;
    if (m_oblique) FT_GlyphSlot_Oblique(slot);
    if (m_embolden) FT_GlyphSlot_Embolden(slot);
    g.advance = int((slot->advance.x + 32) >> 6);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return g;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bitmap.width);
    g.height = int(bitmap.rows);
    g.coverage.resize(std::size_t(g.width) * std::size_t(g.height));
    // The pitch steps down one row; the buffer starts at the bottom row when it is negative.
    const unsigned char* top = bitmap.buffer;
    if (bitmap.pitch < 0) top -= std::ptrdiff_t(bitmap.pitch) * (g.height - 1);
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* src = top + std::ptrdiff_t(y) * bitmap.pitch;
        std::copy(src, src + g.width, g.coverage.begin() + std::ptrdiff_t(y) * g.width);
    }
    return g;
}

int FontFace::textWidth(std::string_view utf8) {
    int width = 0;
    for (std::size_t pos = 0; pos < utf8.size();) width += glyph(nextCodePoint(utf8, pos)).advance;
    return width;
}

}  // namespace hl
