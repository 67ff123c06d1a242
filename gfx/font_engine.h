#pragma once
// Fonts for the raster canvas: faces found by fontconfig, drawn by FreeType.
#include <memory>
#include <string>
#include <vector>

#include "core/font.h"
#include "gfx/font_face.h"

struct _FcConfig;

namespace hl {

/// Finds, loads and caches the face of each font description. The faces the
/// windows name map to installed faces with the same metrics or look; any
/// face that is not installed falls back to DejaVu Sans. Owned by a backend.
/// It keeps the faces used last, as many as kMaxFaces.
class FontEngine {
public:
    /// More faces than the windows draw with (a handful).
    static constexpr std::size_t kMaxFaces = 16;

    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    /// The face for a font description, loaded on first use (never fails).
    /// It stays valid until the next call.
    FontFace& face(const FontSpec& font);

private:
    /// A loaded face with the description it was asked for and the file found for it.
    struct CachedFace {
        FontSpec font;
        FaceRequest request;
        std::unique_ptr<FontFace> face;
    };

    FaceRequest find(const FontSpec& font) const;
    bool match(const std::string& family, const FontSpec& font, FaceRequest& request) const;

    FT_LibraryRec_* m_library = nullptr;
    _FcConfig* m_config = nullptr;
    std::vector<CachedFace> m_faces;  // the face used last at the back
};

}  // namespace hl
