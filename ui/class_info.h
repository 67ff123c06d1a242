#pragma once
// ClassInfo: a class's name, base, property table and method table.
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/property_info.h"

namespace hl {

class TComponent;
class TPersistent;
template <class T>
class PropertyTableBuilder;
template <class T>
class MethodTableBuilder;

/// A handler a definition may name: binds the method to a root object,
/// giving a std::function of the method's signature inside a std::any.
struct MethodInfo {
    std::string name;
    std::function<std::any(TPersistent& root)> bind;
};

/// A field of a root class that receives a component by name; assign
/// returns false when the component is not of the field's class.
struct FieldInfo {
    std::string name;
    std::function<bool(TPersistent& root, TComponent* component)> assign;
};

/// The published face of a class: its name, its base's info, its property
/// table (extending the base's: a property declared again replaces the
/// base's entry, e.g. with another default; a class may also publish only
/// some of its bases' properties), and its handlers and fields.
/// Filled once per class by a static StaticClassInfo():
///
///     static const ClassInfo info = ClassInfo::build<TFoo>("TFoo", &TBase::StaticClassInfo(),
///         [](PropertyTableBuilder<TFoo>& p) { p.integer("Size", &TFoo::Size, &TFoo::SetSize, 12); });
///
/// Include "ui/properties.h" to build one.
class ClassInfo {
public:
    template <class T, class FillProperties>
    static ClassInfo build(std::string name, const ClassInfo* base, FillProperties fill) {
        ClassInfo info(std::move(name), base);
        PropertyTableBuilder<T> properties(info.m_properties, info.m_inherited);
        fill(properties);
        return info;
    }
    template <class T, class FillProperties, class FillMethods>
    static ClassInfo build(std::string name, const ClassInfo* base, FillProperties fill, FillMethods methods) {
        ClassInfo info = build<T>(std::move(name), base, fill);
        MethodTableBuilder<T> table(info.m_methods, info.m_fields);
        methods(table);
        return info;
    }

    const std::string& name() const { return m_name; }
    const ClassInfo* base() const { return m_base; }

    /// Lookups by name, case-insensitive, this class first, then its bases.
    const PropertyInfo* findProperty(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    const FieldInfo* findField(std::string_view name) const;
    /// The whole property table: the bases' published entries first, each
    /// name once.
    std::vector<const PropertyInfo*> properties() const;

private:
    ClassInfo(std::string name, const ClassInfo* base) : m_name(std::move(name)), m_base(base) {}
    /// Whether the bases' property of this name is published by this class.
    bool inherits(std::string_view name) const;

    std::string m_name;
    const ClassInfo* m_base;
    std::vector<PropertyInfo> m_properties;
    /// The bases' properties this class publishes; none set: all of them.
    std::optional<std::vector<std::string>> m_inherited;
    std::vector<MethodInfo> m_methods;
    std::vector<FieldInfo> m_fields;
};

}  // namespace hl
