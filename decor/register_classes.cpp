/*
 * Enters the band by its type alone, and the GIF picture under a name with a factory taking the
 * platform.
 */
#include "decor/register_classes.h"

#include <memory>

#include "decor/gif_image.h"
#include "decor/gradient_band.h"
#include "ui/class_registry.h"

namespace hl {

void registerDecorClasses(ClassRegistry& registry) {
    registry.registerClass<TGradientBand>();
    registry.registerGraphic("TGIFImage", [](Platform& platform) { return std::make_unique<TGIFImage>(platform); });
}

}  // namespace hl
