/*
 * Registers TAnalogClock with the class registry the caller passes in.
 */
#include "clock/register_classes.h"

#include "clock/analog_clock.h"
#include "ui/class_registry.h"

namespace hl {

void registerClockClasses(ClassRegistry& registry) { registry.registerClass<TAnalogClock>(); }

}  // namespace hl
