#pragma once
// Registration of every class the program's window definitions name.

namespace hl {

class ClassRegistry;

/// Registers the two windows' classes and the components on them (the
/// framework's own classes are registered by the application itself).
void registerProgramClasses(ClassRegistry& registry);

}  // namespace hl
