#pragma once
// The base of every object with published properties.

namespace hl {

class ClassInfo;

/// An object whose properties a window definition can set: a component, or
/// a sub-object of one such as a font or a picture.
class TPersistent {
public:
    virtual ~TPersistent() = default;
    /// The table of the object's class: its name, properties and handlers.
    virtual const ClassInfo& classInfo() const = 0;
};

}  // namespace hl
