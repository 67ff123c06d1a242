#pragma once
// Registration of the framework's own component classes.

namespace hl {

class ClassRegistry;

/// Registers TPanel, TLabel, TImage, TSpeedButton and TTimer.
void registerUiClasses(ClassRegistry& registry);

}  // namespace hl
