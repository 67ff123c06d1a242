/*
 * Each publishing call adds one entry to a class's property table, with closures that work on an
 * object given only as TPersistent. Value properties go through add, which joins a getter, a
 * setter and a converter from the stored form; events, sub-objects and binary blocks fill their
 * entry directly because they need the root, a pointer or the registry. The caller owns the table,
 * and its entries stay usable after the builder is gone, since the closures hold copies of what
 * they need.
 */
#pragma once
// PropertyTableBuilder: fills a class's property table, one typed line per property.
#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/class_info.h"
#include "ui/component.h"
#include "ui/property_info.h"
#include "ui/property_values.h"
#include "ui/types.h"

namespace hl {

class ClassRegistry;

/// Builds the property table of class T. Readers and writers are member
/// functions of T or of a base; the value type is the reader's result.
template <class T>
class PropertyTableBuilder {
    // The reader's result without const and reference, so a reader returning const std::string&
    // gives std::string.
    template <class G>
    using ValueOf = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;

public:
    PropertyTableBuilder(std::vector<PropertyInfo>& table, std::optional<std::vector<std::string>>& inherited)
        : m_table(table), m_inherited(inherited) {}

    /// Publishes, of the bases' properties, only these; the class's own are
    /// published in any case.
    void inherit(std::vector<std::string> names) { m_inherited = std::move(names); }

    template <class G, class S>
    void integer(const char* name, G get, S set, std::int64_t def) { addInteger(name, get, set, true, def); }
    // The 0 is a filler: with hasDefault false, add does not use it.
    template <class G, class S>
    void integer(const char* name, G get, S set) { addInteger(name, get, set, false, 0); }

    template <class G, class S>
    void boolean(const char* name, G get, S set) {
        add(name, PropertyKind::Boolean, get, set, false, false,
            [](const DefinitionValue& v) { return property_values::boolean(v); });
    }
    template <class G, class S>
    void boolean(const char* name, G get, S set, bool def) {
        add(name, PropertyKind::Boolean, get, set, true, def,
            [](const DefinitionValue& v) { return property_values::boolean(v); });
    }
    template <class G, class S>
    void color(const char* name, G get, S set, TColor def) {
        add(name, PropertyKind::Color, get, set, true, def,
            [](const DefinitionValue& v) { return property_values::color(v); });
    }
    template <class G, class S>
    void color(const char* name, G get, S set) {
        add(name, PropertyKind::Color, get, set, false, TColor{},
            [](const DefinitionValue& v) { return property_values::color(v); });
    }
    /// A cursor number or name (crDefault, crHandPoint).
    template <class G, class S>
    void cursor(const char* name, G get, S set, TCursor def) {
        add(name, PropertyKind::Cursor, get, set, true, def,
            [](const DefinitionValue& v) { return property_values::cursor(v); });
    }
    /// The name of another component (PopupMenu = PopupMenu1), kept as a
    /// name; none is stored when empty.
    template <class G, class S>
    void reference(const char* name, G get, S set) {
        // Declares the empty name as default, so isDefault is true for a component that refers to
        // none.
        add(name, PropertyKind::Reference, get, set, true, std::string{},
            [](const DefinitionValue& v) { return property_values::componentName(v); });
    }
    template <class G, class S>
    void string(const char* name, G get, S set, std::string def) {
        add(name, PropertyKind::String, get, set, true, std::move(def),
            [](const DefinitionValue& v) { return property_values::string(v); });
    }
    template <class G, class S>
    void string(const char* name, G get, S set) {
        add(name, PropertyKind::String, get, set, false, std::string{},
            [](const DefinitionValue& v) { return property_values::string(v); });
    }
    template <class G, class S>
    void dateTime(const char* name, G get, S set, double def) {
        add(name, PropertyKind::DateTime, get, set, true, def,
            [](const DefinitionValue& v) { return property_values::dateTime(v); });
    }
    template <class G, class S>
    void dateTime(const char* name, G get, S set) {
        add(name, PropertyKind::DateTime, get, set, false, 0.0,
            [](const DefinitionValue& v) { return property_values::dateTime(v); });
    }
    /// Names in ordinal order.
    template <class G, class S>
    void enumeration(const char* name, G get, S set, std::vector<std::string> names, ValueOf<G> def) {
        using V = ValueOf<G>;
        // The converter keeps its own copy of names, which is why the list can be moved into the
        // entry afterwards.
        PropertyInfo& p = add(name, PropertyKind::Enumeration, get, set, true, def,
                              [names](const DefinitionValue& v) { return V(property_values::enumeration(v, names)); });
        p.valueNames = std::move(names);
    }
    /// Names of the members by bit: names[i] is bit (1 << i).
    template <class G, class S>
    void set(const char* name, G get, S set, std::vector<std::string> names, ValueOf<G> def) {
        using V = ValueOf<G>;
        // With three names, the first and third together give 1 + 4 = 5, which is then converted
        // to the reader's type.
        PropertyInfo& p = add(name, PropertyKind::Set, get, set, true, def,
                              [names](const DefinitionValue& v) { return V(property_values::set(v, names)); });
        p.valueNames = std::move(names);
    }
    /// A width and height written as a list: ( 792 574 ).
    template <class G, class S>
    void size(const char* name, G get, S set) {
        add(name, PropertyKind::Size, get, set, false, Size{},
            [](const DefinitionValue& v) { return property_values::size(v); });
    }

    /// A public std::function member, set by handler name from the root
    /// class's method table.
    template <class C, class F>
    void event(const char* name, F C::*field) {
        static_assert(std::is_base_of_v<C, T>);
        PropertyInfo& p = entry(name, PropertyKind::Event);
        // Copied into a string because the closure runs later, when the characters behind name may
        // be gone.
        std::string propertyName = name;
        p.apply = [field, propertyName](TPersistent& o, const DefinitionValue& v, const ApplyContext& ctx) {
            const std::string& handler = property_values::identifier(v);
            const MethodInfo* method = ctx.root.classInfo().findMethod(handler);
            if (!method) throw PropertyError("unknown handler " + handler);
            std::any bound = method->bind(ctx.root);
            // any_cast matches the exact type, with no conversion: a void handler taking int is
            // bound as std::function<void(int)> and does not fit a field of type
            // std::function<void(long)>. The pointer form gives null on a mismatch instead of
            // throwing, which lets the error name both handler and event.
            F* function = std::any_cast<F>(&bound);
            if (!function) throw PropertyError("handler " + handler + " does not fit event " + propertyName);
            self(o).*field = std::move(*function);
        };
    }

    /// A sub-object with its own table (Font.Name = 'Verdana'); the reader
    /// gives a pointer or a reference to it.
    template <class G>
    void object(const char* name, G get) {
        PropertyInfo& p = entry(name, PropertyKind::Object);
        p.object = [get](TPersistent& o) -> TPersistent* {
            // decltype(auto) keeps a returned reference a reference; plain auto would copy the
            // sub-object, and the address returned below would be that of a local.
            decltype(auto) sub = std::invoke(get, self(o));
            if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(sub)>>)
                return sub;
            else
                return &sub;
        };
    }

    /// A hex block; the writer takes the bytes, and the class registry when
    /// it asks for it as a second argument.
    template <class S>
    void binary(const char* name, S set) {
        PropertyInfo& p = entry(name, PropertyKind::Binary);
        p.apply = [set](TPersistent& o, const DefinitionValue& v, const ApplyContext& ctx) {
            std::span<const std::uint8_t> bytes = property_values::binary(v);
            // Chosen at compile time from the writer's signature: TPicture::LoadData takes the
            // registry, while a writer of the bytes alone is called without it.
            if constexpr (std::is_invocable_v<S, T&, std::span<const std::uint8_t>, const ClassRegistry&>)
                std::invoke(set, self(o), bytes, ctx.classes);
            else
                std::invoke(set, self(o), bytes);
        };
    }

private:
    // The cast is unchecked, so a table built for T may be applied only to objects that are a T.
    static T& self(TPersistent& o) { return static_cast<T&>(o); }
    static const T& self(const TPersistent& o) { return static_cast<const T&>(o); }

    // Appending may move the vector's storage, so the returned reference must be finished with
    // before the next entry is made.
    PropertyInfo& entry(const char* name, PropertyKind kind) {
        PropertyInfo& p = m_table.emplace_back();
        p.name = name;
        p.kind = kind;
        return p;
    }

    template <class G, class S, class D, class Convert>
    PropertyInfo& add(const char* name, PropertyKind kind, G get, S set, bool hasDefault, D def, Convert convert) {
        using V = ValueOf<G>;
        PropertyInfo& p = entry(name, kind);
        p.hasDefault = hasDefault;
        // Without a default isDefault stays an empty std::function, and calling it would throw, so
        // hasDefault has to be checked first. The test here is made at run time, so the comparison
        // is compiled in either case, and a value type needs an operator== even if it declares no
        // default.
        if (hasDefault) {
            V declared = V(def);
            p.isDefault = [get, declared](const TPersistent& o) { return V(std::invoke(get, self(o))) == declared; };
        }
        // Conversion comes before the writer runs, so a value that does not fit throws and leaves
        // the object as it was.
        p.apply = [set, convert](TPersistent& o, const DefinitionValue& v, const ApplyContext&) {
            std::invoke(set, self(o), V(convert(v)));
        };
        return p;
    }

    template <class G, class S>
    void addInteger(const char* name, G get, S set, bool hasDefault, std::int64_t def) {
        using V = ValueOf<G>;
        static_assert(std::is_integral_v<V>);
        // The limits come from the reader's type, not the writer's: a reader returning
        // std::uint8_t gives the range 0 to 255.
        add(name, PropertyKind::Integer, get, set, hasDefault, def, [](const DefinitionValue& v) {
            return property_values::integer(v, std::int64_t(std::numeric_limits<V>::min()),
                                            std::int64_t(std::numeric_limits<V>::max()));
        });
    }

    std::vector<PropertyInfo>& m_table;
    // Keeps what the caller passed in unless inherit is called; a later call replaces the earlier
    // list.
    std::optional<std::vector<std::string>>& m_inherited;
};

}  // namespace hl
