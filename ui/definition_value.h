#pragma once
// DefinitionValue: one value as a window definition writes it.
#include <cstdint>
#include <string>
#include <vector>

namespace hl {

/// A value of a window definition, as parsed, before any property gives it
/// a meaning.
struct DefinitionValue {
    /// The kind of value, by how the definition writes it.
    enum class Type {
        Integer,     // 42, -7, $FF
        Number,      // 38111.07275121528
        String,      // 'text' pieces and #13 codes, UTF-8
        Identifier,  // True, clWhite, bsNone, FormClick
        Set,         // [akLeft, akTop]
        Binary,      // { 0954474946 ... }
        List,        // ( 792 574 ) or ( 'a' 'b' )
    };
    Type type = Type::Integer;
    std::int64_t integer = 0;
    double number = 0;
    std::string text;                    // String and Identifier
    std::vector<std::string> items;      // Set
    std::vector<std::uint8_t> bytes;     // Binary
    std::vector<DefinitionValue> list;   // List
};

/// A name for the type of a value, for messages ("an integer", "a string").
const char* describeValueType(DefinitionValue::Type type);

}  // namespace hl
