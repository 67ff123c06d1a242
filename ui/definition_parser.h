#pragma once
// Parsing the text of a window definition.
#include <string>
#include <string_view>
#include <vector>

#include "ui/definition_value.h"

namespace hl {

/// One stored setting: a property name, dotted for a sub-object's property
/// ("Font.Name"), and its value.
struct DefinitionSetting {
    std::string name;
    int line = 0;
    DefinitionValue value;
};

/// One object of a definition with its settings and nested objects, in
/// stored order.
struct DefinitionObject {
    std::string name;
    std::string className;
    int line = 0;
    std::vector<DefinitionSetting> settings;
    std::vector<DefinitionObject> children;
};

/// How deep objects may nest, the root being level 1.
inline constexpr int kDefinitionMaxObjectDepth = 32;
/// How deep lists may nest, a setting's own list being level 1.
inline constexpr int kDefinitionMaxListDepth = 16;

/// Parses a definition:
///
///     object main: Tmain
///       Left = 96                         integers (also $1F), decimals
///       Caption = 'It''s'#13#10'two' +    strings: quoted pieces and #nn
///         ' lines'                        character codes, joined by +
///       BorderStyle = bsNone              identifiers
///       Anchors = [akLeft, akTop]         sets
///       DesignSize = (                    lists
///         792
///         574)
///       Glyph.Data = {                    binary: hex digits, any layout
///         0A0B0C}
///       object Label1: TLabel             nested objects
///       end
///     end
///
/// Text after // up to the end of a line is a comment. Objects nest at most
/// kDefinitionMaxObjectDepth deep, lists kDefinitionMaxListDepth deep. Throws
/// a DefinitionError naming the definition, the line and the offending name;
/// when the text ends inside an object, the error names the object that the
/// indentation shows unclosed (an "object" or "end" standing no deeper than
/// its own "object"), else the innermost open one, at the line where it began.
DefinitionObject parseDefinition(std::string_view text, const std::string& definitionName);

}  // namespace hl
