#pragma once
// TPicture: the slot holding a TImage's graphic.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "ui/graphic.h"
#include "ui/persistent.h"

namespace hl {

class ClassRegistry;
class Platform;

/// Holds one graphic, or none. Its stored form (the Data property) is one
/// length byte, the graphic's class name, then the class's own data.
class TPicture : public TPersistent {
public:
    explicit TPicture(Platform& platform) : m_platform(platform) {}

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TGraphic* Graphic() const { return m_graphic.get(); }
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    int Width() const { return m_graphic ? m_graphic->Width() : 0; }
    int Height() const { return m_graphic ? m_graphic->Height() : 0; }

    /// Reads the stored form, making the graphic by class name from the
    /// registry; std::runtime_error for an unknown class or malformed data.
    void LoadData(std::span<const std::uint8_t> data, const ClassRegistry& classes);

    /// Called after the graphic was replaced.
    std::function<void()> OnChange;

private:
    Platform& m_platform;
    std::unique_ptr<TGraphic> m_graphic;
};

}  // namespace hl
