/*
 * Adds the status line's component classes to the caller's registry; nothing is registered before
 * the call.
 */
#include "status/register_classes.h"

#include "status/clock_status.h"
#include "status/frame_controller.h"
#include "ui/class_registry.h"

namespace hl {

void registerStatusClasses(ClassRegistry& registry) {
    registry.registerClass<TClockStatus>();
    registry.registerClass<TFrameController>();
}

}  // namespace hl
