#include "ui/class_info.h"

#include <algorithm>

#include "ui/property_values.h"

namespace hl {

const PropertyInfo* ClassInfo::findProperty(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->m_base)
        for (const PropertyInfo& p : c->m_properties)
            if (property_values::sameName(p.name, name)) return &p;
    return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->m_base)
        for (const MethodInfo& m : c->m_methods)
            if (property_values::sameName(m.name, name)) return &m;
    return nullptr;
}

const FieldInfo* ClassInfo::findField(std::string_view name) const {
    for (const ClassInfo* c = this; c; c = c->m_base)
        for (const FieldInfo& f : c->m_fields)
            if (property_values::sameName(f.name, name)) return &f;
    return nullptr;
}

std::vector<const PropertyInfo*> ClassInfo::properties() const {
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->m_base) chain.push_back(c);
    std::vector<const PropertyInfo*> table;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->m_properties) {
            const auto same = std::find_if(table.begin(), table.end(), [&](const PropertyInfo* q) {
                return property_values::sameName(q->name, p.name);
            });
            if (same != table.end())
                *same = &p;
            else
                table.push_back(&p);
        }
    return table;
}

}  // namespace hl
