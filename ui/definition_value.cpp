/*
 * Gives each kind of definition value a noun phrase with its article, ready to stand inside a
 * message sentence.
 */
#include "ui/definition_value.h"

namespace hl {

const char* describeValueType(DefinitionValue::Type type) {
    switch (type) {
        case DefinitionValue::Type::Integer: return "an integer";
        case DefinitionValue::Type::Number: return "a decimal number";
        case DefinitionValue::Type::String: return "a string";
        case DefinitionValue::Type::Identifier: return "an identifier";
        case DefinitionValue::Type::Set: return "a set";
        case DefinitionValue::Type::Binary: return "a binary block";
        case DefinitionValue::Type::List: return "a list";
    }
    // Reached only by a type outside the enumerators, since every case returns.
    return "a value";
}

}  // namespace hl
