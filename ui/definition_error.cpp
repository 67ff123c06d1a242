/*
 * Joins the parts of a fault into one message for what() and also keeps them apart, so a handler
 * need not take the text to pieces.
 */
#include "ui/definition_error.h"

namespace hl {

namespace {

std::string message(const std::string& definition, int line, const std::string& name, const std::string& reason) {
    std::string m = definition + ", line " + std::to_string(line);
    if (!name.empty()) m += ", " + name;
    return m + ": " + reason;
}

}  // namespace

DefinitionError::DefinitionError(const std::string& definition, int line, const std::string& name,
                                 const std::string& reason)
    : std::runtime_error(message(definition, line, name, reason)),
      m_definition(definition),
      m_line(line),
      m_name(name),
      m_reason(reason) {}

}  // namespace hl
