#pragma once
// PropertyInfo: one published property of a class.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/definition_value.h"

namespace hl {

class ClassRegistry;
class TComponent;
class TPersistent;

/// The kind of a published property.
enum class PropertyKind {
    Integer,
    Boolean,
    Color,
    Cursor,
    String,
    DateTime,
    Enumeration,
    Set,
    Size,
    Event,
    Object,
    Binary,
    Reference,
};

/// What applying a stored value may need besides the value: the root
/// component (whose class's method table binds handlers) and the registry
/// (for picture classes).
struct ApplyContext {
    TComponent& root;
    const ClassRegistry& classes;
};

/// A stored value that does not fit its property; the message says why.
class PropertyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A property of a class's table: name, kind, declared default (if any),
/// and how a stored value is applied through the writer.
struct PropertyInfo {
    std::string name;
    PropertyKind kind = PropertyKind::Integer;
    /// Enumeration names in ordinal order; set member names by bit.
    std::vector<std::string> valueNames;
    /// True when the property declares a default; a definition stores the
    /// property only when its value differs from it.
    bool hasDefault = false;
    /// Reads the property and compares it with the declared default.
    std::function<bool(const TPersistent&)> isDefault;
    /// Converts a stored value and calls the writer; PropertyError when the
    /// value does not fit.
    std::function<void(TPersistent&, const DefinitionValue&, const ApplyContext&)> apply;
    /// Object properties: the sub-object.
    std::function<TPersistent*(TPersistent&)> object;
};

}  // namespace hl
