#pragma once
// The title lettering on its shaded ground.
#include <string>

#include "tools/artwork/gif_writer.h"

namespace hl {

/// The 311 x 67 lettering "Merivane" in white script with a pink outline on
/// a ground shading row by row from (255, 230, 243) to (255, 199, 227);
/// palette entries 0 to 170, no transparency. fontFile is the script face.
GifPicture drawLettering(const std::string& fontFile);

}  // namespace hl
