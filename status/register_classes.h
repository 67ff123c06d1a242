#pragma once
// Registration of the status line's component classes.

namespace hl {

class ClassRegistry;

/// Registers TClockStatus and TFrameController.
void registerStatusClasses(ClassRegistry& registry);

}  // namespace hl
