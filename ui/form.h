#pragma once
// TForm: a top-level window.
#include <memory>
#include <string>
#include <string_view>

#include "ui/win_control.h"

namespace hl {

class TApplication;

/// The frame of a form.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
/// Where a form is placed when shown.
enum TPosition {
    poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter,
    poMainFormCenter, poOwnerFormCenter,
};
/// The caption-bar buttons (stored only; the platform decides them from the frame).
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = unsigned;

/// A top-level window. Its Left, Top, Width and Height are those of its
/// client area on the screen (the frame is the platform's business), so
/// ClientWidth equals Width. A form stands on one monitor, known from its
/// creation: it is centred there and covers it in logical pixels (96 per
/// inch; its windows draw at the monitor's scale). No control of ours takes the keyboard: keys go
/// to the form's OnKeyDown, OnKeyPress and OnKeyUp, except Tab and
/// Shift+Tab, which move the focus to the next tab stop and raise nothing.
class TForm : public TWinControl {
public:
    /// A form on the primary monitor.
    explicit TForm(TComponent* owner);
    TForm(TComponent* owner, const Monitor& monitor);
    ~TForm() override;

    static const ClassInfo& StaticClassInfo();
    const ClassInfo& classInfo() const override { return StaticClassInfo(); }
    /// The client size (ClientWidth x ClientHeight, 0 where missing) that a
    /// form's definition `text`, named `definitionName`, designs it at, in
    /// logical pixels; a DefinitionError when the text does not parse.
    static Size DesignClientSize(std::string_view text, const std::string& definitionName);

    TFormBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(TFormBorderStyle style);
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    void SetBorderIcons(TBorderIcons icons) { m_borderIcons = icons; }
    TPosition Position() const { return m_position; }
    void SetPosition(TPosition position) { m_position = position; }
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }
    /// The display resolution and the window font's text height the
    /// definition was made at; with Scaled, a definition read where the text
    /// height differs is scaled (ScaleForTextHeight).
    int PixelsPerInch() const { return m_pixelsPerInch; }
    void SetPixelsPerInch(int ppi) { m_pixelsPerInch = ppi; }
    int TextHeight() const { return m_textHeight; }
    void SetTextHeight(int height) { m_textHeight = height; }
    bool Scaled() const { return m_scaled; }
    void SetScaled(bool scaled) { m_scaled = scaled; }
    bool OldCreateOrder() const { return m_oldCreateOrder; }
    void SetOldCreateOrder(bool v) { m_oldCreateOrder = v; }

    /// Shows the form: centred first for poScreenCenter (the whole window
    /// with its frame, as the platform tells the frame), then shown and
    /// given the keyboard focus. While a definition is loading the value is
    /// only stored.
    void SetVisible(bool visible) override;
    /// Asks to close: OnCloseQuery, then OnClose with the action preset to
    /// caHide; unless the action is caNone, the main form terminates the
    /// application, another form hides (caHide, caMinimize) or is freed
    /// after the current message (caFree).
    void Close();
    /// True when OnCloseQuery (if any) agrees to close.
    virtual bool CloseQuery();
    /// Frees the form once the current message has been handled.
    void Release();
    /// Moves the focus to the next (or previous) tab stop; none: nothing.
    void SelectNext(bool forward);
    bool Active() const { return m_active; }

    /// The monitor the form stands on.
    const Monitor& monitor() const { return m_monitor; }
    /// Moves the form onto another monitor (or the same one changed) and
    /// tells it through MonitorChanged.
    void setMonitor(const Monitor& monitor);

    /// Called while reading a definition, before the end-of-loading notices:
    /// when the text height in logical pixels, Round(TextHeight x 96 /
    /// PixelsPerInch) with the ratio of resolutions bounded to
    /// 1/maxScaleRatio ... maxScaleRatio, differs from the stored TextHeight,
    /// scales every stored position and size, the design size, the client
    /// size and the fonts of the controls with a font of their own by new /
    /// stored.
    void ScaleForTextHeight();
    /// Scales the client size, the design size, the font and every control
    /// on the form by m / d; the form keeps its place.
    void ChangeScale(int m, int d) override;
    /// Shows or hides the native window to match Visible (used when a form
    /// stored as visible has been created).
    void UpdateShowing();
    /// Reads a window definition onto this form with the class registry of
    /// the application that owns it (DefinitionReader).
    void ReadDefinition(std::string_view text, const std::string& definitionName);

    /// The largest factor, and the inverse of the smallest, by which a
    /// definition is scaled.
    static constexpr int maxScaleRatio = 5;

    TNotifyEvent OnActivate;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;

    void Notification(TComponent* component, Operation operation) override;

protected:
    virtual void Activate();
    /// The form has been moved onto another monitor from `previous`; by
    /// default it stays as it is.
    virtual void MonitorChanged(const Monitor& previous) { (void)previous; }
    virtual void DoClose(TCloseAction& action);
    WindowParams CreateParams() const override;
    Rect windowRect() const override { return BoundsRect(); }
    void TextChanged() override;
    void nativeFocus(bool gained) override;
    void nativeCloseRequest() override { Close(); }
    /// Goes to the monitor under the suggested rectangle at the window's
    /// new resolution and takes the rectangle's place, keeping its logical
    /// size (so its device size is its design size x the new scale).
    void nativeResolutionChanged(int pixelsPerInch, const std::optional<Rect>& suggestedClient) override;

private:
    friend class TWinControl;
    /// A control on the form received the keyboard focus.
    void setActiveControl(TWinControl* control);
    /// The form or a control on it received the focus: the first time, OnActivate.
    void focusArrived();
    TApplication* application() const;
    void centreOnScreen();

    Monitor m_monitor;
    TFormBorderStyle m_borderStyle = bsSizeable;
    TBorderIcons m_borderIcons = (1u << biSystemMenu) | (1u << biMinimize) | (1u << biMaximize);
    TPosition m_position = poDesigned;
    int m_pixelsPerInch = 96;
    int m_textHeight = 0;
    bool m_scaled = true;
    bool m_oldCreateOrder = false;
    bool m_activated = false;
    bool m_active = false;
    TWinControl* m_activeControl = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace hl
