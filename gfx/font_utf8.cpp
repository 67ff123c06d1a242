/*
 * Classes the lead byte, gathers six bits from each continuation byte and rejects bad values; pos
 * must be below text.size() on entry.
 */
#include "gfx/font_utf8.h"

namespace hl {

char32_t nextCodePoint(std::string_view text, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int length = 0;
    char32_t cp = 0, minimum = 0;
    // minimum is the least value needing this length, so overlong forms fail below: C0 80 gives 0,
    // under 0x80.
    if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F, minimum = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F, minimum = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07, minimum = 0x10000;
    if (length == 0 || pos + std::size_t(length) > text.size()) {
        ++pos;
        return kReplacementCharacter;
    }
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(pos + std::size_t(i));
        if ((next & 0xC0) != 0x80) {
            // Skips the lead alone, so the offending byte is read afresh: C3 41 gives U+FFFD, then
            // 'A'.
            ++pos;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacementCharacter;
    }
    pos += std::size_t(length);
    return cp;
}

}  // namespace hl
