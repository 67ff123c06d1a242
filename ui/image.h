#pragma once
// TImage: a windowless control showing a picture.
#include "ui/graphic_control.h"
#include "ui/picture.h"

namespace hl {

/// Shows its picture's graphic with its top-left corner on the control's,
/// one picture pixel to one screen pixel; with Transparent the graphic's
/// transparent pixels are left out. With AutoSize the control takes the
/// graphic's size. Stretch, Center and Proportional are kept but not drawn.
class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    TPicture* Picture() { return &m_picture; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool v) { m_stretch = v; }
    bool Center() const { return m_center; }
    void SetCenter(bool v) { m_center = v; }
    bool Proportional() const { return m_proportional; }
    void SetProportional(bool v) { m_proportional = v; }
    void SetAutoSize(bool autoSize) override;

    void Paint() override;
    void Loaded() override;

private:
    void pictureChanged();

    TPicture m_picture;
    bool m_transparent = false;
    bool m_stretch = false;
    bool m_center = false;
    bool m_proportional = false;
};

}  // namespace hl
