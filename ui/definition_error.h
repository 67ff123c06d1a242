#pragma once
// DefinitionError: a window definition that cannot be read.
#include <stdexcept>
#include <string>

namespace hl {

/// Names the definition, the line and the name (class, property, component
/// or handler) of the fault, and what is wrong:
/// "saver/main.def, line 12, Image5.Picture.Data: truncated binary block".
class DefinitionError : public std::runtime_error {
public:
    DefinitionError(const std::string& definition, int line, const std::string& name, const std::string& reason);

    const std::string& definition() const { return m_definition; }
    int line() const { return m_line; }
    const std::string& name() const { return m_name; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_definition;
    int m_line;
    std::string m_name;
    std::string m_reason;
};

}  // namespace hl
