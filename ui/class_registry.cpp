/*
 * Keeps component and picture classes in two separate maps under lower-cased names, with
 * registration and lookup folding case through the same key function.
 */
#include "ui/class_registry.h"

#include <algorithm>
#include <cctype>

namespace hl {

std::string ClassRegistry::key(std::string_view name) {
    std::string k(name);
    // The unsigned char parameter matters: tolower on a negative char is undefined.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return k;
}

void ClassRegistry::add(const ClassInfo& info, Factory factory) {
    // The entry keeps the address of info, so the ClassInfo must outlive it.
    m_classes[key(info.name())] = Entry{&info, std::move(factory)};
}

const ClassRegistry::Entry* ClassRegistry::find(std::string_view name) const {
    const auto it = m_classes.find(key(name));
    return it == m_classes.end() ? nullptr : &it->second;
}

void ClassRegistry::registerGraphic(const std::string& name, GraphicFactory factory) {
    m_graphics[key(name)] = std::move(factory);
}

std::unique_ptr<TGraphic> ClassRegistry::createGraphic(std::string_view name, Platform& platform) const {
    const auto it = m_graphics.find(key(name));
    return it == m_graphics.end() ? nullptr : it->second(platform);
}

}  // namespace hl
