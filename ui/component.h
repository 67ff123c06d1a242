#pragma once
// TComponent: ownership, names and the loading and destroying states.
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/persistent.h"

namespace hl {

class Platform;
class DefinitionReader;

/// What a Notification reports about a component.
enum Operation { opInsert, opRemove };

/// The root of every component: it is owned by another component (the root
/// of every chain being the TApplication), owns components of its own and
/// deletes them when it is destroyed.
class TComponent : public TPersistent {
public:
    /// A component owned by `owner`, which must not be null; the platform is
    /// taken from the owner.
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    const std::string& Name() const { return m_name; }
    /// Sets the name: empty, or an identifier unique among the owner's
    /// components (std::invalid_argument otherwise).
    void SetName(const std::string& name);
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

    TComponent* Owner() const { return m_owner; }
    Platform& platform() const { return m_platform; }

    /// The owned components, in the order they were created.
    int ComponentCount() const { return int(m_components.size()); }
    TComponent* Components(int index) const { return m_components.at(std::size_t(index)); }
    /// The owned component of that name (case-insensitive), or null.
    TComponent* FindComponent(const std::string& name) const;

    /// True while a window definition is being applied to the component.
    bool isLoading() const { return m_loading; }
    /// True from the moment its destruction starts (see Free).
    bool isDestroying() const { return m_destroying; }

    /// The end-of-loading notice: clears the loading state. Overrides call
    /// the base first.
    virtual void Loaded();
    /// Reports that `component` was inserted into or is being removed from
    /// this component's owned ones, or is being removed while linked to this
    /// one by FreeNotification. The base drops a free-notification link on
    /// removal; overrides call the base. (Other owned components are not
    /// told: a component that must hear of another's removal asks for it
    /// with FreeNotification, so adding and removing costs the same however
    /// many components an owner holds.)
    virtual void Notification(TComponent* component, Operation operation);
    /// Asks `other` to report its removal to this component (and this one
    /// to report its own removal to `other`).
    void FreeNotification(TComponent* other);
    /// Ends a free-notification link made by FreeNotification.
    void RemoveFreeNotification(TComponent* other);

    /// Marks the component and everything it owns as destroying, then
    /// deletes it. Prefer this to `delete`, so that isDestroying() is
    /// already true while the most derived destructor runs.
    void Free();

protected:
    /// The root of an ownership chain: the application, holding the platform.
    explicit TComponent(Platform& platform);
    /// Marks this component and, recursively, every owned one as destroying.
    void markDestroying();

private:
    friend class DefinitionReader;
    void insertComponent(TComponent* component);
    void removeComponent(TComponent* component);

    Platform& m_platform;
    TComponent* m_owner = nullptr;
    std::string m_name;
    int m_tag = 0;
    std::vector<TComponent*> m_components;
    /// The named owned components by their lower-cased names.
    std::unordered_map<std::string, TComponent*> m_componentsByName;
    std::vector<TComponent*> m_freeNotifies;
    bool m_loading = false;
    bool m_destroying = false;
};

}  // namespace hl
