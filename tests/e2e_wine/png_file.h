#pragma once
// Reading the snapshot tool's PNG pictures.
#include <optional>
#include <string>

#include "gfx/image.h"

namespace hl {

/// The pixels of a PNG file as RGB; nullopt when it cannot be read.
std::optional<Image> readPng(const std::string& path);

}  // namespace hl
