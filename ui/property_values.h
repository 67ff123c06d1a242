#pragma once
// Conversions of stored definition values to property values.
#include <cstdint>
#include <string>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "ui/definition_value.h"
#include "ui/types.h"

namespace hl::property_values {

// Each throws PropertyError when the value does not fit.
std::int64_t integer(const DefinitionValue& v, std::int64_t min, std::int64_t max);
bool boolean(const DefinitionValue& v);
/// A number (32 bits, signed or not) or a colour name.
TColor color(const DefinitionValue& v);
/// A number (16 bits, signed) or a cursor name.
TCursor cursor(const DefinitionValue& v);
const std::string& string(const DefinitionValue& v);
/// A decimal or integer number.
double dateTime(const DefinitionValue& v);
/// The ordinal of an identifier among the names (case-insensitive).
int enumeration(const DefinitionValue& v, const std::vector<std::string>& names);
/// The bit set of a set of names.
unsigned set(const DefinitionValue& v, const std::vector<std::string>& names);
/// A list of two integers: width, height.
Size size(const DefinitionValue& v);
const std::vector<std::uint8_t>& binary(const DefinitionValue& v);
/// A handler name.
const std::string& identifier(const DefinitionValue& v);
/// The name of a component.
const std::string& componentName(const DefinitionValue& v);

/// Case-insensitive equality of two ASCII names.
bool sameName(std::string_view a, std::string_view b);

}  // namespace hl::property_values
