#pragma once
// Registration of the clock's component classes.

namespace hl {

class ClassRegistry;

/// Registers TAnalogClock.
void registerClockClasses(ClassRegistry& registry);

}  // namespace hl
