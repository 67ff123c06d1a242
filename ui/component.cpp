/*
 * Builds a tree of owned components and takes it apart in a fixed order. A constructor enters the
 * new object in its owner's list, and SetName keeps the owner's name index in step. The destructor
 * first tells linked components, then deletes what it owns, then leaves its owner.
 * Free-notification links are stored on both sides, so whichever end goes first can clear the
 * other's pointer.
 */
#include "ui/component.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>

#include "ui/properties.h"

namespace hl {

namespace {

bool isIdentifier(const std::string& s) {
    if (s.empty() || std::isdigit(static_cast<unsigned char>(s[0]))) return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

/// The key of a name in an owner's index: names match without regard to case.
std::string nameKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

/// Removes `component` from `list`, looking from the end: components mostly
/// go in the reverse order of their coming.
void removeFromList(std::vector<TComponent*>& list, TComponent* component) {
    const auto found = std::find(list.rbegin(), list.rend(), component);
    // A reverse iterator's base() points one past its element. Removing B from A, B, C:
    // found.base() is C, so the iterator is advanced once to get B.
    if (found != list.rend()) list.erase(std::next(found).base());
}

Platform& ownersPlatform(TComponent* owner) {
    if (!owner) throw std::invalid_argument("a component needs an owner");
    return owner->platform();
}

}  // namespace

TComponent::TComponent(Platform& platform) : m_platform(platform) {}

// A null owner throws while m_platform is initialised, before anything is inserted. The owner
// hears opInsert from here, when the derived constructors have not run yet, so it may use the
// newcomer only as a TComponent.
TComponent::TComponent(TComponent* owner) : m_platform(ownersPlatform(owner)) { owner->insertComponent(this); }

TComponent::~TComponent() {
    markDestroying();
    // Whoever asked to hear of our removal hears of it now.
    while (!m_freeNotifies.empty()) {
        // Both halves of the link go before the call, so the loop ends even if an override does
        // not call the base.
        TComponent* other = m_freeNotifies.back();
        m_freeNotifies.pop_back();
        removeFromList(other->m_freeNotifies, this);
        other->Notification(this, opRemove);
    }
    // Owned components go last created first.
    while (!m_components.empty()) delete m_components.back();
    // This takes the component out of the owner's list, which is what lets the owner's own delete
    // loop reach its end.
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
            // Finding itself is allowed, so a name can change only in case, as from edit1 to
            // Edit1.
            if (other && other != this)
                throw std::invalid_argument("a component named " + name + " already exists");
        }
    }
    // The old key has to be erased while m_name still holds the old name. Unnamed components are
    // not indexed, so an owner may have several.
    if (m_owner && !m_name.empty()) m_owner->m_componentsByName.erase(nameKey(m_name));
    m_name = name;
    if (m_owner && !m_name.empty()) m_owner->m_componentsByName[nameKey(m_name)] = this;
}

TComponent* TComponent::FindComponent(const std::string& name) const {
    if (name.empty()) return nullptr;
    const auto found = m_componentsByName.find(nameKey(name));
    return found == m_componentsByName.end() ? nullptr : found->second;
}

void TComponent::Loaded() { m_loading = false; }

void TComponent::Notification(TComponent* component, Operation operation) {
    if (operation == opRemove) RemoveFreeNotification(component);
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
    removeFromList(m_freeNotifies, other);
    removeFromList(other->m_freeNotifies, this);
}

void TComponent::Free() {
    markDestroying();
    // The component must have been created with new, and the caller must not touch it afterwards.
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
    // The owner is told first, while the component still has its name, its owner and its place in
    // the list.
    Notification(component, opRemove);
    removeFromList(m_components, component);
    if (!component->m_name.empty()) m_componentsByName.erase(nameKey(component->m_name));
    component->m_owner = nullptr;
}

}  // namespace hl
