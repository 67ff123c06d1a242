#pragma once
// Fonts for the raster canvas: faces found by fontconfig, drawn by FreeType.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/font.h"
#include "gfx/font_face.h"

struct _FcConfig;

namespace hl {

/// Finds, loads and caches the face of each font description. The faces the
/// windows name map to installed faces with the same metrics or look; any
/// face that is not installed falls back to DejaVu Sans. Owned by a backend.
class FontEngine {
public:
    FontEngine();
    ~FontEngine();
    FontEngine(const FontEngine&) = delete;
    FontEngine& operator=(const FontEngine&) = delete;

    /// The face for a font description, loaded on first use (never fails).
    FontFace& face(const FontSpec& font);

private:
    FaceRequest find(const FontSpec& font) const;
    bool match(const std::string& family, const FontSpec& font, FaceRequest& request) const;

    FT_LibraryRec_* m_library = nullptr;
    _FcConfig* m_config = nullptr;
    std::vector<std::pair<FontSpec, std::unique_ptr<FontFace>>> m_faces;
};

}  // namespace hl
