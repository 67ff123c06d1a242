/*
 * Adds component classes by type to the caller's registry; a shared base such as TGraphicControl
 * is not registered by itself here.
 */
#include "ui/register_classes.h"

#include "ui/class_registry.h"
#include "ui/custom_panel.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/speed_button.h"
#include "ui/timer.h"

namespace hl {

void registerUiClasses(ClassRegistry& registry) {
    registry.registerClass<TPanel>();
    registry.registerClass<TLabel>();
    registry.registerClass<TImage>();
    registry.registerClass<TSpeedButton>();
    registry.registerClass<TTimer>();
}

}  // namespace hl
