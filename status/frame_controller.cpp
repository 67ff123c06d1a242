/*
 * Keeps an ordered list of distinct pane pointers that callers add to and remove from, without
 * deleting or calling into the panes.
 */
#include "status/frame_controller.h"

#include <algorithm>

#include "ui/properties.h"

namespace hl {

TFrameController::TFrameController(TComponent* owner) : TComponent(owner) {}

const ClassInfo& TFrameController::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TFrameController>("TFrameController", &TComponent::StaticClassInfo(), [](auto&) {});
    return info;
}

void TFrameController::RegisterControl(TCustomStatusPane* pane) {
    if (std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end()) m_panes.push_back(pane);
}

void TFrameController::UnregisterControl(TCustomStatusPane* pane) {
    // A pane that is not in the list changes nothing, and the others keep their order.
    m_panes.erase(std::remove(m_panes.begin(), m_panes.end(), pane), m_panes.end());
}

}  // namespace hl
