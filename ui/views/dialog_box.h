#pragma once
// Dialog boxes drawn by the program itself: a grey panel with a caption bar, centred on the
// screen over whatever is shown, holding push buttons, check boxes, radio buttons, group frames
// and labels in the program font. The dialog is a modal view; each control is a child view that
// reports its id, so the mouse, the focus keys, confirm (the default button, id 1) and cancel
// (id 2) work as on every other screen.
//
// A control may be hidden: it keeps its state and is read and filled like the others, but it is
// neither drawn nor reachable. A disabled control is drawn grey and cannot be pressed.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/display/pixel_information.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/button.h"

namespace nv7 {

enum class DialogControlKind {
    Button,
    DefaultButton,
    CheckBox,
    RadioButton,
    Group,
    Label,
    Picture
};

struct SDialogControlDesc {
    int id = 0;
    DialogControlKind kind = DialogControlKind::Label;
    SRect rect;  // inside the panel
    std::string_view text;
    bool hidden = false;
    bool disabled = false;
    int group = 0;  // radio buttons of one group exclude each other
};

class CDeviceContext;
class CDialogBox;

// One control of a dialog; only selectable ones take part in the view tree's focus.
class CDialogControl final : public CPushButton {
public:
    CDialogControl(CDialogBox& dialog, const SDialogControlDesc& desc);

    int IsSelectable() override;
    int HitTest(SPoint point) override;
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    int SetFocusMark(int on) override;
    int Press(const SPoint* point) override;

    DialogControlKind Kind() const { return kind_; }
    const std::string& Text() const { return text_; }
    void SetText(std::string_view text) { text_ = std::string(text); }
    const SRect& PanelRect() const { return panelRect_; }
    int Group() const { return group_; }
    bool checked = false;
    bool hidden = false;
    bool enabled = true;
    bool focused = false;

private:
    CDialogBox& dialog_;
    DialogControlKind kind_;
    std::string text_;
    SRect panelRect_;
    int group_;
};

class CDialogBox : public CRectView {
public:
    static constexpr int kCaptionHeight = 18;
    static constexpr std::uint32_t kLayer = 900;

    CDialogBox();
    ~CDialogBox() override;

    // Makes the panel of the size and its controls; false when the panel cannot be made.
    bool Build(SSize size, std::string_view caption,
               const std::vector<SDialogControlDesc>& controls);
    // Shows the dialog, runs it until a control ends it, hides it; the result EndModal gave.
    int Run();

    int IsModal() override { return 1; }
    CView* GetCancelView() override;
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;

    // What a control's press sends, without the press itself (a check box is not toggled): the
    // way to reach a control the player cannot, such as a hidden one.
    int SendCommand(int id);

    CDialogControl* Control(int id);
    bool IsChecked(int id);
    void SetChecked(int id, bool on);
    void Enable(int id, bool on);
    // Draws the panel again after a change of the controls.
    void Redraw();
    // The panel's picture, for the dialogs that draw into a control (the about box's picture).
    CSurfaceSprite& Panel() { return panel_; }

protected:
    // A control was pressed; 1 when the press was handled.
    virtual int OnCommand(int id) = 0;
    // Draws what a picture control shows inside its rectangle of the panel.
    virtual void DrawPicture(int /*id*/, const SRect& /*rect*/) {}

    SPoint PanelOrigin() const;

private:
    void DrawControl(const CDialogControl& control, CDeviceContext& dc);
    void DrawMark(const CDialogControl& control);
    void FrameEdges(const SRect& r, ColorRef topLeft, ColorRef bottomRight);

    std::string caption_;
    CSurfaceSprite panel_;
    std::vector<std::unique_ptr<CDialogControl>> controls_;
};

}  // namespace nv7
