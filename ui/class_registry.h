#pragma once
// ClassRegistry: the component and picture classes a window definition may name.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/class_info.h"
#include "ui/graphic.h"

namespace hl {

class Platform;
class TComponent;

/// Component classes by name (with a factory taking the owner) and picture
/// classes by name. Filled explicitly: each folder has one function that
/// registers its classes, e.g. registerUiClasses (ui/register_classes.h).
class ClassRegistry {
public:
    /// Makes a component of one class, owned by `owner`.
    using Factory = std::function<TComponent*(TComponent* owner)>;
    /// Makes an empty picture of one graphic class.
    using GraphicFactory = std::function<std::unique_ptr<TGraphic>(Platform&)>;

    /// One registered component class.
    struct Entry {
        const ClassInfo* info = nullptr;
        Factory create;
    };

    /// Registers T under T::StaticClassInfo().name().
    template <class T>
    void registerClass() {
        add(T::StaticClassInfo(), [](TComponent* owner) -> TComponent* { return new T(owner); });
    }
    /// Registers a class; a later entry of the same name replaces the earlier.
    void add(const ClassInfo& info, Factory factory);
    /// The class of that name (case-insensitive), or null.
    const Entry* find(std::string_view name) const;

    void registerGraphic(const std::string& name, GraphicFactory factory);
    /// A new, empty graphic of the class of that name; null when unknown.
    std::unique_ptr<TGraphic> createGraphic(std::string_view name, Platform& platform) const;

private:
    static std::string key(std::string_view name);

    std::map<std::string, Entry> m_classes;
    std::map<std::string, GraphicFactory> m_graphics;
};

}  // namespace hl
