#pragma once
// TFrameController: a component status panes can link to.
#include <vector>

#include "ui/component.h"

namespace hl {

class TCustomStatusPane;

/// A component that status panes link to through their FrameController
/// setting. It keeps the list of linked panes, in order of linking; it
/// pushes no settings into them.
class TFrameController : public TComponent {
public:
    explicit TFrameController(TComponent* owner);

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }

    void RegisterControl(TCustomStatusPane* pane);
    void UnregisterControl(TCustomStatusPane* pane);
    int ControlCount() const { return int(m_panes.size()); }
    TCustomStatusPane* Controls(int index) const { return m_panes.at(std::size_t(index)); }

private:
    std::vector<TCustomStatusPane*> m_panes;
};

}  // namespace hl
