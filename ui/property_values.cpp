/*
 * Turns one stored DefinitionValue into the C++ value a property takes, or throws PropertyError.
 * Each converter tests the value's type tag first and only then reads the field that goes with it,
 * such as text for identifiers and strings or items for sets. True, False and the entries of name
 * lists are matched without regard to case through sameName. The functions keep no state. Those
 * that return a reference hand out a part of the value passed in, so the result lasts only as long
 * as that value.
 */
#include "ui/property_values.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "ui/color_names.h"
#include "ui/cursor_names.h"
#include "ui/property_info.h"

namespace hl::property_values {

namespace {

using Type = DefinitionValue::Type;

// Never returns, so a converter may end on this call without a return statement. For an identifier
// the text is added in brackets, so the message shows which word was found.
[[noreturn]] void wrongType(const DefinitionValue& v, const std::string& wanted) {
    std::string got = describeValueType(v.type);
    if (v.type == Type::Identifier) got += " (" + v.text + ")";
    throw PropertyError("expected " + wanted + ", found " + got);
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

}  // namespace

// The sizes are compared first, so std::equal cannot run past the end of b. The casts to unsigned
// char are needed because std::tolower is undefined for negative char values.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::int64_t integer(const DefinitionValue& v, std::int64_t min, std::int64_t max) {
    if (v.type != Type::Integer) wrongType(v, "an integer");
    // Both limits are allowed values themselves.
    if (v.integer < min || v.integer > max)
        throw PropertyError(std::to_string(v.integer) + " is out of range (" + std::to_string(min) + " to " +
                            std::to_string(max) + ")");
    return v.integer;
}

bool boolean(const DefinitionValue& v) {
    if (v.type == Type::Identifier) {
        if (sameName(v.text, "True")) return true;
        if (sameName(v.text, "False")) return false;
    }
    wrongType(v, "True or False");
}

TColor color(const DefinitionValue& v) {
    if (v.type == Type::Integer) {
        // Signed and unsigned 32-bit notations are both accepted: -1 and 4294967295 both become
        // 0xFFFFFFFF in the cast below.
        if (v.integer < INT32_MIN || v.integer > std::int64_t(UINT32_MAX))
            throw PropertyError(std::to_string(v.integer) + " is not a colour");
        return TColor(std::uint32_t(v.integer));
    }
    if (v.type == Type::Identifier) {
        if (std::optional<TColor> c = colorFromName(v.text)) return *c;
        throw PropertyError("unknown colour " + v.text);
    }
    wrongType(v, "a colour");
}

TCursor cursor(const DefinitionValue& v) {
    // The range is checked before narrowing, so 40000 throws instead of being cut down.
    if (v.type == Type::Integer) return TCursor(integer(v, INT16_MIN, INT16_MAX));
    if (v.type == Type::Identifier) {
        if (std::optional<TCursor> c = cursorFromName(v.text)) return *c;
        throw PropertyError("unknown cursor " + v.text);
    }
    wrongType(v, "a cursor");
}

const std::string& string(const DefinitionValue& v) {
    if (v.type != Type::String) wrongType(v, "a string");
    return v.text;
}

double dateTime(const DefinitionValue& v) {
    if (v.type == Type::Number) return v.number;
    if (v.type == Type::Integer) return double(v.integer);
    wrongType(v, "a number");
}

// The result is a position: with the names a, b, c the identifier B gives 1. The caller's list
// must therefore stand in the order of the enumerators.
int enumeration(const DefinitionValue& v, const std::vector<std::string>& names) {
    if (v.type != Type::Identifier) wrongType(v, "one of " + joined(names));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (sameName(names[i], v.text)) return int(i);
    throw PropertyError(v.text + " is not one of " + joined(names));
}

unsigned set(const DefinitionValue& v, const std::vector<std::string>& names) {
    if (v.type != Type::Set) wrongType(v, "a set");
    unsigned bits = 0;
    for (const std::string& item : v.items) {
        const auto it =
            std::find_if(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, item); });
        if (it == names.end()) throw PropertyError(item + " is not one of " + joined(names));
        // The bit number is the position in names: items at positions 1 and 2 give 2 | 4 = 6. A
        // repeated item changes nothing and an empty set gives 0.
        bits |= 1u << unsigned(it - names.begin());
    }
    return bits;
}

Size size(const DefinitionValue& v) {
    // The length is tested before the elements, so list[0] and list[1] exist when they are read.
    if (v.type != Type::List || v.list.size() != 2 || v.list[0].type != Type::Integer ||
        v.list[1].type != Type::Integer)
        throw PropertyError("expected a list of two integers ( width height )");
    const std::int64_t w = v.list[0].integer, h = v.list[1].integer;
    // Zero is allowed; the upper limit keeps the casts to int below from losing anything.
    if (w < 0 || h < 0 || w > INT32_MAX || h > INT32_MAX) throw PropertyError("size out of range");
    return Size{int(w), int(h)};
}

const std::vector<std::uint8_t>& binary(const DefinitionValue& v) {
    if (v.type != Type::Binary) wrongType(v, "a binary block");
    return v.bytes;
}

const std::string& identifier(const DefinitionValue& v) {
    if (v.type != Type::Identifier) wrongType(v, "a handler name");
    return v.text;
}

const std::string& componentName(const DefinitionValue& v) {
    if (v.type != Type::Identifier) wrongType(v, "a component name");
    return v.text;
}

}  // namespace hl::property_values
