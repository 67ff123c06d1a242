#pragma once
// Registration of the decoration classes.

namespace hl {

class ClassRegistry;

/// Registers TGradientBand and the picture class TGIFImage.
void registerDecorClasses(ClassRegistry& registry);

}  // namespace hl
