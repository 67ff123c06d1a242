/*
 * Stored bytes become a graphic in LoadData and enter the slot through SetGraphic, the one place
 * that replaces the graphic and tells the owner.
 */
#include "ui/picture.h"

#include <stdexcept>
#include <string>

#include "ui/class_registry.h"
#include "ui/properties.h"

namespace hl {

const ClassInfo& TPicture::StaticClassInfo() {
    static const ClassInfo info = ClassInfo::build<TPicture>(
        "TPicture", nullptr, [](PropertyTableBuilder<TPicture>& p) { p.binary("Data", &TPicture::LoadData); });
    return info;
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
    m_graphic = std::move(graphic);
    if (OnChange) OnChange();
}

void TPicture::LoadData(std::span<const std::uint8_t> data, const ClassRegistry& classes) {
    if (data.empty()) throw std::runtime_error("picture data is empty");
    const std::size_t length = data[0];
    // The name has to fit in the bytes after the length byte: 6 bytes of data allow a length of 1
    // to 5, and 5 leaves the graphic no data.
    if (length == 0 || length > data.size() - 1) throw std::runtime_error("picture data ends inside its class name");
    const std::string className(data.begin() + 1, data.begin() + 1 + std::ptrdiff_t(length));
    std::unique_ptr<TGraphic> graphic = classes.createGraphic(className, m_platform);
    if (!graphic) throw std::runtime_error("unknown picture class " + className);
    // Read before the slot changes, so when this throws the old graphic stays and OnChange is not
    // called.
    graphic->ReadData(data.subspan(1 + length));
    SetGraphic(std::move(graphic));
}

}  // namespace hl
