/*
 * Builds a window's components from a parsed definition and fills in their properties. After
 * checking the class, apply names the root, sets its properties and lets createChildren walk the
 * tree, where a component is created, named, given its parent and field, and only then given its
 * settings and children. Components made on the way are collected in one list, so that Loaded() is
 * called only when the whole tree stands. Faults come out as DefinitionError with the definition,
 * line and name.
 */
#include "ui/definition_reader.h"

#include <exception>
#include <string>

#include "ui/class_registry.h"
#include "ui/component.h"
#include "ui/control.h"
#include "ui/definition_error.h"
#include "ui/form.h"
#include "ui/properties.h"
#include "ui/property_values.h"

namespace hl {

namespace {

/// Several windows may be built from one definition under one owner: the
/// first takes the stored name, the later ones that name followed by _1,
/// _2 and so on.
std::string freeRootName(const TComponent& root, const std::string& name) {
    const TComponent* owner = root.Owner();
    if (!owner || name.empty()) return name;
    std::string candidate = name;
    for (int i = 1;; ++i) {
        const TComponent* holder = owner->FindComponent(candidate);
        // A name already held by the root itself counts as free. If another component holds
        // "main", the root tries "main_1", then "main_2".
        if (!holder || holder == &root) return candidate;
        candidate = name + "_" + std::to_string(i);
    }
}

}  // namespace

void DefinitionReader::read(TComponent& root, std::string_view text, const std::string& definitionName) {
    apply(root, parseDefinition(text, definitionName), definitionName);
}

void DefinitionReader::apply(TComponent& root, const DefinitionObject& object, const std::string& definitionName) {
    const std::string& rootClass = root.classInfo().name();
    if (!property_values::sameName(object.className, rootClass))
        throw DefinitionError(definitionName, object.line, object.className,
                              "the definition is of class " + object.className + ", the window is a " + rootClass);
    // Filled in creation order with the root first, so a component's Loaded() runs before those of
    // the objects nested in it.
    std::vector<TComponent*> loaded{&root};
    root.m_loading = true;
    try {
        try {
            root.SetName(freeRootName(root, object.name));
        } catch (const std::exception& e) {
            throw DefinitionError(definitionName, object.line, object.name, e.what());
        }
        applySettings(root, object.name, object, root, definitionName);
        createChildren(root, root, object, loaded, definitionName);
    } catch (...) {
        // On failure only the loading state is taken back; components already made are not deleted
        // here.
        for (TComponent* c : loaded) c->m_loading = false;
        throw;
    }
    // Scaling needs the complete tree and comes before Loaded(), so that code run there meets the
    // scaled form.
    if (auto* form = dynamic_cast<TForm*>(&root)) form->ScaleForTextHeight();
    for (TComponent* c : loaded) c->Loaded();
}

void DefinitionReader::createChildren(TComponent& root, TComponent& enclosing, const DefinitionObject& object,
                                      std::vector<TComponent*>& loaded, const std::string& definitionName) {
    for (const DefinitionObject& child : object.children) {
        const ClassRegistry::Entry* entry = m_classes.find(child.className);
        if (!entry)
            throw DefinitionError(definitionName, child.line, child.className, "unknown class " + child.className);
        // The root owns components of every depth; nesting shows only in the parent set below.
        TComponent* component = entry->create(&root);
        component->m_loading = true;
        loaded.push_back(component);
        try {
            component->SetName(child.name);
        } catch (const std::exception& e) {
            throw DefinitionError(definitionName, child.line, child.name, e.what());
        }
        // Components that are not controls have no parent and may lie inside any object.
        if (auto* control = dynamic_cast<TControl*>(component)) {
            auto* parent = dynamic_cast<TWinControl*>(&enclosing);
            if (!parent)
                throw DefinitionError(definitionName, child.line, child.name,
                                      "a control cannot lie inside " + enclosing.Name() + ", a " +
                                          enclosing.classInfo().name() + " that holds no controls");
            control->SetParent(parent);
        }
        // A child without a matching field is allowed; only a field that refuses the component is
        // an error.
        if (const FieldInfo* field = root.classInfo().findField(child.name); field && !field->assign(root, component))
            throw DefinitionError(definitionName, child.line, child.name,
                                  "the field " + child.name + " of " + root.classInfo().name() +
                                      " cannot hold a " + child.className);
        applySettings(*component, child.name, child, root, definitionName);
        createChildren(root, *component, child, loaded, definitionName);
    }
}

void DefinitionReader::applySettings(TPersistent& target, const std::string& qualifiedName,
                                     const DefinitionObject& object, TComponent& root,
                                     const std::string& definitionName) {
    const ApplyContext context{root, m_classes};
    for (const DefinitionSetting& setting : object.settings) {
        const std::string fullName = qualifiedName + "." + setting.name;
        // This throws on every call, so the code after a failed check can rely on property not
        // being null.
        auto fail = [&](const std::string& reason) {
            throw DefinitionError(definitionName, setting.line, fullName, reason);
        };
        // Walk the dotted path through sub-objects: Font.Name, Picture.Data.
        TPersistent* owner = &target;
        std::string_view path = setting.name;
        const PropertyInfo* property = nullptr;
        for (;;) {
            const std::size_t dot = path.find('.');
            const std::string_view part = path.substr(0, dot);
            // For "Font.Name" the first round finds "Font" and steps into that object; the second
            // looks up "Name" in the Font object's class and leaves the loop.
            property = owner->classInfo().findProperty(part);
            if (!property)
                fail("unknown property " + std::string(part) + " of class " + owner->classInfo().name());
            if (dot == std::string_view::npos) break;
            if (property->kind != PropertyKind::Object) fail(std::string(part) + " has no properties of its own");
            owner = property->object(*owner);
            path = path.substr(dot + 1);
        }
        // The path stopped at a sub-object, as in "Font = 1", which cannot take a value itself.
        if (property->kind == PropertyKind::Object) fail("a value for one of the properties of " + setting.name);
        try {
            property->apply(*owner, setting.value, context);
        } catch (const DefinitionError&) {
            // Such an error already carries its place and passes unchanged. This handler must come
            // first, since DefinitionError is also a std::exception and would otherwise be wrapped
            // again.
            throw;
        } catch (const std::exception& e) {
            fail(e.what());
        }
    }
}

}  // namespace hl
