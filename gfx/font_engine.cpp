#include "gfx/font_engine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <iterator>
#include <cctype>
#include <string_view>

namespace hl {
namespace {

// Faces the windows name, and the installed face with the same metrics or
// look that stands in for each.
struct FaceAlias {
    std::string_view name, family;
};
constexpr std::array kFaceAliases{
    FaceAlias{"Times New Roman", "Liberation Serif"},
    FaceAlias{"Arial", "Liberation Sans"},
    FaceAlias{"MS Sans Serif", "Liberation Sans"},
    FaceAlias{"Verdana", "DejaVu Sans"},
    FaceAlias{"Black Chancery", "Z003"},
};

// The face drawn for any name that is not installed.
constexpr std::string_view kDefaultFamily = "DejaVu Sans";

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

const FcChar8* fcString(const std::string& s) { return reinterpret_cast<const FcChar8*>(s.c_str()); }

}  // namespace

FontEngine::FontEngine() {
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;
    m_config = FcInitLoadConfigAndFonts();
}

FontEngine::~FontEngine() {
    m_faces.clear();
    if (m_library) FT_Done_FreeType(m_library);
    if (m_config) FcConfigDestroy(m_config);
}

FontFace& FontEngine::face(const FontSpec& font) {
    auto sameStyle = [&](const FontSpec& stored) {
        return stored.bold == font.bold && stored.italic == font.italic && stored.name == font.name;
    };
    for (auto it = m_faces.rbegin(); it != m_faces.rend(); ++it) {
        if (it->font.height != font.height || !sameStyle(it->font)) continue;
        std::rotate(std::prev(it.base()), it.base(), m_faces.end());
        return *m_faces.back().face;
    }
    // A face of the same name and style at another height is in the same file.
    FaceRequest request;
    auto sibling = std::find_if(m_faces.begin(), m_faces.end(), [&](const CachedFace& c) { return sameStyle(c.font); });
    if (sibling != m_faces.end()) {
        request = sibling->request;
        request.height = font.height;
    } else {
        request = find(font);
    }
    if (m_faces.size() == kMaxFaces) m_faces.erase(m_faces.begin());
    auto face = std::make_unique<FontFace>(m_library, request);
    m_faces.push_back(CachedFace{font, std::move(request), std::move(face)});
    return *m_faces.back().face;
}

// The face file for a description: the stand-in of a name the windows use,
// the installed face of that name, or the default face.
FaceRequest FontEngine::find(const FontSpec& font) const {
    std::string family = font.name;
    for (const FaceAlias& alias : kFaceAliases) {
        if (sameName(font.name, alias.name)) family = alias.family;
    }
    FaceRequest request;
    request.height = font.height;
    if (match(family, font, request) || match(std::string(kDefaultFamily), font, request)) return request;
    request.family = kDefaultFamily;
    return request;
}

// Asks fontconfig for the family in the wanted style. Succeeds only when
// the face found belongs to that family, not to fontconfig's own fallback.
bool FontEngine::match(const std::string& family, const FontSpec& font, FaceRequest& request) const {
    if (!m_config || !m_library) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, fcString(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(m_config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(m_config, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return false;

    bool sameFamily = false;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (sameName(reinterpret_cast<const char*>(name), family)) sameFamily = true;
    }
    FcChar8* file = nullptr;
    int index = 0;
    bool ok = sameFamily && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch;
    if (ok) {
        FcPatternGetInteger(found, FC_INDEX, 0, &index);
        request.family = family;
        request.file = reinterpret_cast<const char*>(file);
        request.index = index;
        request.bold = font.bold;
        request.italic = font.italic;
    }
    FcPatternDestroy(found);
    return ok;
}

}  // namespace hl
