/*
 * A new graphic, a switch of AutoSize and the end of loading all go through pictureChanged, which
 * fits the control to the graphic when AutoSize asks for it and then requests a repaint. Paint
 * later draws whatever graphic the picture holds at that moment, and nothing when it is empty. The
 * property table sets the flags through the same setters that code uses.
 */
#include "ui/image.h"

#include "ui/properties.h"

namespace hl {

TImage::TImage(TComponent* owner) : TGraphicControl(owner), m_picture(platform()) {
    m_picture.OnChange = [this] { pictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

const ClassInfo& TImage::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TImage>("TImage", &TGraphicControl::StaticClassInfo(), [](PropertyTableBuilder<TImage>& p) {
            p.boolean("Center", &TImage::Center, &TImage::SetCenter, false);
            p.object("Picture", [](TImage& i) { return i.Picture(); });
            p.boolean("Proportional", &TImage::Proportional, &TImage::SetProportional, false);
            p.boolean("Stretch", &TImage::Stretch, &TImage::SetStretch, false);
            p.boolean("Transparent", &TImage::Transparent, &TImage::SetTransparent, false);
        });
    return info;
}

void TImage::SetTransparent(bool transparent) {
    if (transparent == m_transparent) return;
    m_transparent = transparent;
    Invalidate();
}

void TImage::SetAutoSize(bool autoSize) {
    if (autoSize == AutoSize()) return;
    TControl::SetAutoSize(autoSize);
    pictureChanged();
}

void TImage::Loaded() {
    TGraphicControl::Loaded();
    pictureChanged();
}

void TImage::pictureChanged() {
    // An empty picture reports 0 by 0, so without the graphic test it would shrink the control to
    // nothing.
    if (AutoSize() && m_picture.Graphic()) adjustSize(m_picture.Width(), m_picture.Height());
    Invalidate();
}

void TImage::Paint() {
    if (TGraphic* graphic = m_picture.Graphic()) graphic->Draw(*Canvas(), 0, 0, m_transparent);
}

}  // namespace hl
