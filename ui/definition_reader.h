#pragma once
// DefinitionReader: builds components from a window definition.
#include <string>
#include <string_view>
#include <vector>

#include "ui/definition_parser.h"

namespace hl {

class ClassRegistry;
class TComponent;
class TPersistent;

/// Applies a definition to a root component (a form): the root's settings,
/// then each nested object created by class name from the registry with the
/// root as owner and the enclosing control as parent, its settings applied
/// through the writers in stored order while every component is loading.
/// Handlers bind by name against the root class's method table; components
/// go into the root class's fields of the same name. A form root is then
/// scaled by text height (TForm::ScaleForTextHeight), and finally every
/// component gets its end-of-loading notice: the root first, then the others
/// in creation order. Any fault throws a DefinitionError naming the
/// definition, the line and the name.
class DefinitionReader {
public:
    explicit DefinitionReader(const ClassRegistry& classes) : m_classes(classes) {}

    void read(TComponent& root, std::string_view text, const std::string& definitionName);
    void apply(TComponent& root, const DefinitionObject& object, const std::string& definitionName);

private:
    void applySettings(TPersistent& target, const std::string& qualifiedName, const DefinitionObject& object,
                       TComponent& root, const std::string& definitionName);
    void createChildren(TComponent& root, TComponent& enclosing, const DefinitionObject& object,
                        std::vector<TComponent*>& loaded, const std::string& definitionName);

    const ClassRegistry& m_classes;
};

}  // namespace hl
