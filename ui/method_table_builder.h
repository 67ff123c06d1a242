#pragma once
// MethodTableBuilder: fills a root class's table of handlers and component fields.
#include <any>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/class_info.h"

namespace hl {

class TComponent;

/// Builds the method table of class T (usually a form): the handlers a
/// definition may name, and the fields that receive its components by name.
template <class T>
class MethodTableBuilder {
public:
    MethodTableBuilder(std::vector<MethodInfo>& methods, std::vector<FieldInfo>& fields)
        : m_methods(methods), m_fields(fields) {}

    /// A handler: m.method("FormClick", &Tmain::FormClick).
    template <class R, class C, class... A>
    void method(const char* name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        m_methods.push_back(MethodInfo{name, [fn](TPersistent& root) -> std::any {
            T& object = static_cast<T&>(root);
            return std::any(std::function<R(A...)>(
                [&object, fn](A... args) -> R { return (object.*fn)(std::forward<A>(args)...); }));
        }});
    }

    /// A field set to the component of that name once it is created:
    /// m.field("AnalogClock1", &Tmain::AnalogClock1).
    template <class C, class F>
    void field(const char* name, F* C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        m_fields.push_back(FieldInfo{name, [member](TPersistent& root, TComponent* component) {
            F* typed = dynamic_cast<F*>(component);
            if (!typed) return false;
            static_cast<T&>(root).*member = typed;
            return true;
        }});
    }

private:
    std::vector<MethodInfo>& m_methods;
    std::vector<FieldInfo>& m_fields;
};

}  // namespace hl
