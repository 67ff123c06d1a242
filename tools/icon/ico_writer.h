#pragma once
// Writing the program icon as a Windows .ico file.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/icon/icon_picture.h"

namespace hl {

/// The bytes of a .ico file holding the 16-colour picture as its first
/// image (32 x 32, 4 bits per pixel with a 16-entry colour table, then the
/// 1-bit mask, both stored bottom row first), then each full-colour image:
/// those up to 48 pixels as 32-bit bitmaps with their mask, larger ones as
/// PNG, as Windows Vista and later read them.
std::vector<std::uint8_t> encodeIco(const IconPicture& icon, const std::vector<IconImage>& images);

/// Writes the bytes to a file; false when it cannot be written.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace hl
