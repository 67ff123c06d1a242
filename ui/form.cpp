#include "ui/form.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <utility>

#include "core/device_scale.h"
#include "core/rounding.h"
#include "ui/application.h"
#include "ui/definition_reader.h"
#include "ui/properties.h"

namespace hl {

TForm::TForm(TComponent* owner) : TForm(owner, Monitor{}) { m_monitor = platform().monitors().front(); }

TForm::TForm(TComponent* owner, const Monitor& monitor) : TWinControl(owner), m_monitor(monitor) {
    TControl::SetVisible(false);
    SetColor(clBtnFace);
    SetParentFont(false);
    SetBounds(0, 0, 320, 240);
}

TForm::~TForm() { markDestroying(); }

const ClassInfo& TForm::StaticClassInfo() {
    static const ClassInfo info =
        ClassInfo::build<TForm>("TForm", &TWinControl::StaticClassInfo(), [](PropertyTableBuilder<TForm>& p) {
            p.set("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons,
                  {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                  (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize));
            p.enumeration("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle,
                          {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                          bsSizeable);
            p.integer("ClientHeight", &TControl::ClientHeight, &TForm::SetClientHeight);
            p.integer("ClientWidth", &TControl::ClientWidth, &TForm::SetClientWidth);
            p.color("Color", &TControl::Color, &TControl::SetColor, clBtnFace);
            p.boolean("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder);
            p.boolean("ParentFont", &TControl::ParentFont, &TControl::SetParentFont, false);
            p.integer("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch);
            p.enumeration("Position", &TForm::Position, &TForm::SetPosition,
                          {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly", "poScreenCenter",
                           "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                          poDesigned);
            p.boolean("Scaled", &TForm::Scaled, &TForm::SetScaled, true);
            p.integer("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight);
            p.boolean("Visible", &TControl::Visible, &TControl::SetVisible, false);
            p.event("OnActivate", &TForm::OnActivate);
            p.event("OnClose", &TForm::OnClose);
            p.event("OnCloseQuery", &TForm::OnCloseQuery);
        });
    return info;
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    if (!HandleAllocated()) return;
    RecreateWindow();
    UpdateShowing();
}

Size TForm::DesignClientSize(std::string_view text, const std::string& definitionName) {
    Size size;
    for (const DefinitionSetting& setting : parseDefinition(text, definitionName).settings) {
        if (setting.value.type != DefinitionValue::Type::Integer) continue;
        if (setting.name == "ClientWidth") size.width = int(setting.value.integer);
        if (setting.name == "ClientHeight") size.height = int(setting.value.integer);
    }
    return size;
}

WindowParams TForm::CreateParams() const {
    WindowParams params = TWinControl::CreateParams();
    // The platform knows two top-level frames: none, and a fixed dialog
    // frame with a close box, which every bordered style gets.
    params.frame = m_borderStyle == bsNone ? WindowParams::Frame::None : WindowParams::Frame::Dialog;
    params.monitor = m_monitor.id;
    return params;
}

void TForm::TextChanged() {
    TWinControl::TextChanged();
    if (HandleAllocated()) window().setTitle(Caption());
}

void TForm::SetVisible(bool visible) {
    if (visible == Visible()) return;
    TControl::SetVisible(visible);
    if (!isLoading()) UpdateShowing();
}

void TForm::UpdateShowing() {
    if (!Visible()) {
        if (HandleAllocated()) window().hide();
        return;
    }
    HandleNeeded();
    if (m_position == poScreenCenter || m_position == poDesktopCenter) centreOnScreen();
    window().show();
}

void TForm::centreOnScreen() {
    // The whole framed window is centred on the form's monitor; the client
    // area lies within its frame.
    const Rect display = logicalBounds(m_monitor);
    const FrameExtents frame = window().frameExtents();
    const int outerWidth = frame.left + Width() + frame.right, outerHeight = frame.top + Height() + frame.bottom;
    const int left = display.left + std::max(0, (display.width() - outerWidth) / 2) + frame.left;
    const int top = display.top + std::max(0, (display.height() - outerHeight) / 2) + frame.top;
    SetBounds(left, top, Width(), Height());
}

TApplication* TForm::application() const {
    for (TComponent* c = Owner(); c; c = c->Owner())
        if (auto* app = dynamic_cast<TApplication*>(c)) return app;
    return nullptr;
}

bool TForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TForm::Close() {
    if (!CloseQuery()) return;
    TCloseAction action = caHide;
    DoClose(action);
    if (action == caNone) return;
    TApplication* app = application();
    if (app && app->MainForm() == this) {
        app->Terminate();
        return;
    }
    if (action == caFree)
        Release();
    else
        Hide();
}

void TForm::Release() {
    std::weak_ptr<bool> alive = m_alive;
    platform().post([this, alive] {
        if (alive.lock()) Free();
    });
}

void TForm::Activate() {
    if (OnActivate) OnActivate(this);
}

void TForm::nativeFocus(bool gained) {
    TWinControl::nativeFocus(gained);
    m_active = gained;
    if (gained) focusArrived();
}

void TForm::setActiveControl(TWinControl* control) {
    if (control != m_activeControl) {
        // The form hears of the control's removal, whoever owns it.
        if (m_activeControl) RemoveFreeNotification(m_activeControl);
        if (control) FreeNotification(control);
        m_activeControl = control;
    }
    m_active = true;
    focusArrived();
}

void TForm::focusArrived() {
    if (m_activated) return;
    m_activated = true;
    Activate();
}

namespace {

/// The tab stops under `parent` in tab order: each parent's children by
/// TabOrder (creation order among equals), each followed by its own.
void collectTabStops(TWinControl& parent, std::vector<TWinControl*>& out) {
    std::vector<TWinControl*> children;
    for (int i = 0; i < parent.ControlCount(); ++i)
        if (auto* w = dynamic_cast<TWinControl*>(parent.Controls(i)); w && w->Visible() && w->Enabled())
            children.push_back(w);
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl* a, TWinControl* b) { return a->TabOrder() < b->TabOrder(); });
    for (TWinControl* w : children) {
        if (w->TabStop()) out.push_back(w);
        collectTabStops(*w, out);
    }
}

}  // namespace

void TForm::SelectNext(bool forward) {
    std::vector<TWinControl*> stops;
    collectTabStops(*this, stops);
    if (stops.empty()) return;
    const auto current = std::find(stops.begin(), stops.end(), m_activeControl);
    std::size_t index;
    if (current == stops.end())
        index = forward ? 0 : stops.size() - 1;
    else if (forward)
        index = (std::size_t(current - stops.begin()) + 1) % stops.size();
    else
        index = (std::size_t(current - stops.begin()) + stops.size() - 1) % stops.size();
    stops[index]->SetFocus();
}

void TForm::Notification(TComponent* component, Operation operation) {
    TWinControl::Notification(component, operation);
    if (operation == opRemove && component == m_activeControl) m_activeControl = nullptr;
}

void TForm::ScaleForTextHeight() {
    if (!m_scaled || m_textHeight <= 0 || m_pixelsPerInch <= 0) return;
    // The form works in logical pixels at 96 per inch on every monitor (the
    // surface under it draws at the monitor's scale), so only a definition
    // made at another resolution is scaled. The text height is not
    // measured: it is the stored one carried over by the ratio of
    // resolutions, Round(TextHeight x 96 / PixelsPerInch). Measuring would
    // hang on each backend's font rasteriser; this way a definition made at
    // 96 gives exactly the stored 13 on every backend.
    // The ratio is bounded to 1/5 ... 5: the largest scale Windows offers is
    // 500 % (480 ppi for a definition made at 96), so anything beyond comes
    // from a wrong report or a broken definition, and would only make the
    // windows larger than any display (or their text unreadably small) before
    // activation sizes the saver to the screen.
    const int ppi = kLogicalPixelsPerInch;
    const long double stored = m_textHeight;
    const long double carried =
        std::clamp(stored * ppi / m_pixelsPerInch, stored / maxScaleRatio, stored * maxScaleRatio);
    const std::int64_t now = std::min<std::int64_t>(roundHalfEven(carried), INT_MAX);
    if (now == m_textHeight || now <= 0) return;
    ChangeScale(int(now), m_textHeight);
    m_textHeight = int(now);
    m_pixelsPerInch = ppi;
}

void TForm::setMonitor(const Monitor& monitor) {
    const Monitor previous = std::exchange(m_monitor, monitor);
    if (monitor.id != previous.id && HandleAllocated()) window().setMonitor(monitor.id);
    setWindowMonitor(monitor);
    MonitorChanged(previous);
}

void TForm::nativeResolutionChanged(int pixelsPerInch, const std::optional<Rect>& suggestedClient) {
    Monitor monitor = m_monitor;
    if (suggestedClient) {
        const Rect& r = *suggestedClient;
        const Point centre{r.left + r.width() / 2, r.top + r.height() / 2};
        for (const Monitor& m : platform().monitors())
            if (m.bounds.contains(centre)) monitor = m;
    }
    // The window's own resolution is the one the window system told.
    monitor.pixelsPerInch = pixelsPerInch;
    const Point corner = suggestedClient
                             ? logicalPosition(monitor, Point{suggestedClient->left, suggestedClient->top})
                             : Point{Left(), Top()};
    if (monitor != m_monitor) setMonitor(monitor);
    SetBounds(corner.x, corner.y, Width(), Height());
}

void TForm::ChangeScale(int m, int d) {
    const int left = Left(), top = Top();
    TWinControl::ChangeScale(m, d);
    SetBounds(left, top, Width(), Height());
}

void TForm::ReadDefinition(std::string_view text, const std::string& definitionName) {
    TApplication* app = application();
    if (!app) throw std::logic_error("form " + Name() + " is not owned by an application");
    DefinitionReader(app->Classes()).read(*this, text, definitionName);
}

}  // namespace hl
