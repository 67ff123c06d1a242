/*
 * Fills a registry with the classes that window definitions refer to by name, so it has to run
 * before the first window is built from its definition.
 */
#include "startup/register_program_classes.h"

#include "about/config_u.h"
#include "clock/register_classes.h"
#include "decor/register_classes.h"
#include "saver/main_u.h"
#include "status/register_classes.h"
#include "ui/class_registry.h"

namespace hl {

void registerProgramClasses(ClassRegistry& registry) {
    registry.registerClass<Tmain>();
    registry.registerClass<Tconfig>();
    registerClockClasses(registry);
    registerStatusClasses(registry);
    registerDecorClasses(registry);
}

}  // namespace hl
