/*
 * Answers name lookups over a chain of class tables linked by m_base. Methods and fields are
 * searched straight up the chain, while properties pass each class's inherits filter, so a name
 * one class withholds is hidden from its descendants too unless redeclared.
 */
#include "ui/class_info.h"

#include <algorithm>

#include "ui/property_values.h"

namespace hl {

const PropertyInfo* ClassInfo::findProperty(std::string_view name) const {
    for (const PropertyInfo& p : m_properties)
        if (property_values::sameName(p.name, name)) return &p;
    if (!m_base || !inherits(name)) return nullptr;
    return m_base->findProperty(name);
}

bool ClassInfo::inherits(std::string_view name) const {
    // An unset list lets everything through; a list that is set but empty lets nothing through.
    return !m_inherited || std::any_of(m_inherited->begin(), m_inherited->end(), [&](const std::string& n) {
               return property_values::sameName(n, name);
           });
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
    std::vector<const PropertyInfo*> table;
    if (m_base) table = m_base->properties();
    std::erase_if(table, [&](const PropertyInfo* p) { return !inherits(p->name); });
    for (const PropertyInfo& p : m_properties) {
        const auto same = std::find_if(table.begin(), table.end(), [&](const PropertyInfo* q) {
            return property_values::sameName(q->name, p.name);
        });
        // Overwriting in place keeps the base's position: a base table A, B with A redeclared and
        // C added gives A, B, C.
        if (same != table.end())
            *same = &p;
        else
            table.push_back(&p);
    }
    return table;
}

}  // namespace hl
