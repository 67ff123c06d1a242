#include "ui/component.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "ui/properties.h"
#include "ui/property_values.h"

namespace hl {

namespace {

bool isIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

Platform& ownersPlatform(TComponent* owner) {
    if (!owner) throw std::invalid_argument("a component needs an owner");
    return owner->platform();
}

}  // namespace

TComponent::TComponent(Platform& platform) : m_platform(platform) {}

TComponent::TComponent(TComponent* owner) : m_platform(ownersPlatform(owner)) { owner->insertComponent(this); }

TComponent::~TComponent() {
    markDestroying();
    // Whoever asked to hear of our removal hears of it now.
    while (!m_freeNotifies.empty()) {
        TComponent* other = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        other->m_freeNotifies.erase(std::remove(other->m_freeNotifies.begin(), other->m_freeNotifies.end(), this),
                                    other->m_freeNotifies.end());
        other->Notification(this, opRemove);
    }
    // Owned components go last created first.
    while (!m_components.empty()) delete m_components.back();
    if (m_owner) m_owner->removeComponent(this);
}

const ClassInfo& TComponent::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TComponent>("TComponent", nullptr, [](PropertyTableBuilder<TComponent>& p) {
            p.string("Name", &TComponent::Name, &TComponent::SetName);
            p.integer("Tag", &TComponent::Tag, &TComponent::SetTag, 0);
        });
    return info;
}

void TComponent::SetName(const std::string& name) {
    if (name == m_name) return;
    if (!name.empty()) {
        if (!isIdentifier(name)) throw std::invalid_argument("\"" + name + "\" is not a valid component name");
        if (m_owner) {
            TComponent* other = m_owner->FindComponent(name);
            if (other && other != this)
                throw std::invalid_argument("a component named " + name + " already exists");
        }
    }
    m_name = name;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : m_components)
        if (property_values::sameName(c->m_name, name)) return c;
    return nullptr;
}

void TComponent::Loaded() { m_loading = false; }

void TComponent::Notification(TComponent* component, Operation operation) {
    if (operation == opRemove) RemoveFreeNotification(component);
    // Copied: a notified component may free others.
    const std::vector<TComponent*> owned = m_components;
    for (TComponent* c : owned)
        if (c != component && std::find(m_components.begin(), m_components.end(), c) != m_components.end())
            c->Notification(component, operation);
}

void TComponent::FreeNotification(TComponent* other) {
    if (!other || other == this) return;
    if (std::find(m_freeNotifies.begin(), m_freeNotifies.end(), other) == m_freeNotifies.end())
        m_freeNotifies.push_back(other);
    if (std::find(other->m_freeNotifies.begin(), other->m_freeNotifies.end(), this) == other->m_freeNotifies.end())
        other->m_freeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* other) {
    if (!other) return;
    m_freeNotifies.erase(std::remove(m_freeNotifies.begin(), m_freeNotifies.end(), other), m_freeNotifies.end());
    other->m_freeNotifies.erase(std::remove(other->m_freeNotifies.begin(), other->m_freeNotifies.end(), this),
                                other->m_freeNotifies.end());
}

void TComponent::Free() {
    markDestroying();
    delete this;
}

void TComponent::markDestroying() {
    if (m_destroying) return;
    m_destroying = true;
    for (TComponent* c : m_components) c->markDestroying();
}

void TComponent::insertComponent(TComponent* component) {
    m_components.push_back(component);
    component->m_owner = this;
    Notification(component, opInsert);
}

void TComponent::removeComponent(TComponent* component) {
    Notification(component, opRemove);
    m_components.erase(std::remove(m_components.begin(), m_components.end(), component), m_components.end());
    component->m_owner = nullptr;
}

}  // namespace hl
