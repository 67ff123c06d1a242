#pragma once
// Writing an icon picture as a Windows .ico file.
#include <string>
#include <vector>
#include <cstdint>

#include "tools/icon/icon_picture.h"

namespace hl {

/// The bytes of a .ico file holding the picture as its one image: 32 x 32,
/// 4 bits per pixel with a 16-entry colour table, then the 1-bit mask,
/// both stored bottom row first.
std::vector<std::uint8_t> encodeIco(const IconPicture& icon);

/// Writes the bytes to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace hl
