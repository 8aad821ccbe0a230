/*
 * Builds and runs a modal dialog drawn entirely by this code, in the look of the system's grey
 * dialogs. Build lays an unseen full-client view under the controls and centres a separate panel
 * that carries the picture. Each control therefore has two rectangles: its view's, in client
 * coordinates for input, and PanelRect, in panel coordinates for drawing. A press reaches
 * OnChildCommand, which updates the check marks, calls OnCommand and repaints the whole panel from
 * the controls' state.
 */
#include "ui/views/dialog_box.h"

#include "platform/window.h"
#include "ui/display/device_context.h"
#include "ui/display/pixel_information.h"
#include "ui/text/font.h"

namespace nv7 {
namespace {

constexpr ColorRef kFace = MakeColorRef(192, 192, 192);
constexpr ColorRef kLight = MakeColorRef(255, 255, 255);
constexpr ColorRef kShadow = MakeColorRef(128, 128, 128);
constexpr ColorRef kDark = MakeColorRef(0, 0, 0);
constexpr ColorRef kCaptionBar = MakeColorRef(0, 0, 128);
// Side of the check box and the round mark. The tick's offsets and the ring's limits in DrawMark
// are worked out for 12 and must change with it.
constexpr int kMarkSize = 12;

// The menu-key marker "&" is not drawn.
std::string WithoutMarker(std::string_view text) {
    // Every "&" is dropped, so a doubled one leaves nothing either.
    std::string shown;
    for (const char c : text)
        if (c != '&') shown.push_back(c);
    return shown;
}

bool TakesInput(DialogControlKind kind) {
    return kind == DialogControlKind::Button || kind == DialogControlKind::DefaultButton ||
           kind == DialogControlKind::CheckBox || kind == DialogControlKind::RadioButton;
}

int TextWidth(std::string_view text) {
    // Counts bytes, one font cell each, so a character stored in two bytes takes two cells.
    return static_cast<int>(text.size()) * kProgramFontCell.cx;
}

}  // namespace

CDialogControl::CDialogControl(CDialogBox& dialog, const SDialogControlDesc& desc)
    : hidden(desc.hidden),
      enabled(!desc.disabled),
      dialog_(dialog),
      kind_(desc.kind),
      text_(WithoutMarker(desc.text)),
      panelRect_(desc.rect),
      group_(desc.group) {}

int CDialogControl::IsSelectable() {
    return TakesInput(kind_) && enabled && !hidden ? 1 : 0;
}

int CDialogControl::HitTest(SPoint point) {
    // A label, picture or group, or a disabled or hidden control, is never hit, so the pointer
    // cannot press it.
    return IsSelectable() != 0 ? CRectView::HitTest(point) : 0;
}

// Replaces the shared focus frame of the buttons: the flag is stored and the repaint draws a
// dotted frame inside the control.
int CDialogControl::SetFocusMark(int on) {
    focused = on != 0;
    dialog_.Redraw();
    return 1;
}

int CDialogControl::Press(const SPoint* point) {
    // Checked again here because a key press calls Press without any hit test.
    return IsSelectable() != 0 ? CPushButton::Press(point) : 0;
}

CDialogBox::CDialogBox() = default;

CDialogBox::~CDialogBox() {
    panel_.Hide();
}

bool CDialogBox::Build(SSize size, std::string_view caption,
                       const std::vector<SDialogControlDesc>& controls) {
    caption_ = std::string(caption);
    if (!panel_.Create(size)) return false;
    Create({0, 0, platform::kClientWidth, platform::kClientHeight}, -1, nullptr);
    const SPoint origin = PanelOrigin();
    for (const SDialogControlDesc& desc : controls) {
        auto control = std::make_unique<CDialogControl>(*this, desc);
        const SRect& r = desc.rect;
        // The description's rectangle is relative to the panel; the view needs it moved by the
        // panel's origin. The panel must already exist, since PanelOrigin reads its size.
        control->Create(
            {origin.x + r.left, origin.y + r.top, origin.x + r.right, origin.y + r.bottom}, desc.id,
            this);
        controls_.push_back(std::move(control));
    }
    return true;
}

SPoint CDialogBox::PanelOrigin() const {
    return {(platform::kClientWidth - panel_.GetWidth()) / 2,
            (platform::kClientHeight - panel_.GetHeight()) / 2};
}

int CDialogBox::Run() {
    for (auto& control : controls_)
        control->ActivateView();
    ActivateView();
    // The focus starts on the default button, as the system's dialogs put it.
    for (auto& control : controls_) {
        if (control->Kind() == DialogControlKind::DefaultButton && control->IsSelectable()) {
            SetFocus(control.get());
            // Only the first usable default button counts; if there is none, no focus is set here.
            break;
        }
    }
    // The panel is painted before it is shown, so it never appears with stale contents.
    Redraw();
    const SPoint origin = PanelOrigin();
    panel_.Show({origin.x, origin.y, origin.x + panel_.GetWidth(), origin.y + panel_.GetHeight()},
                kLayer);
    // A key or button still held from opening the dialog must not press something in it.
    WaitInputRelease();
    const int result = RunModal(0);
    panel_.Hide();
    DeactivateView();
    return result;
}

// The control with id 2 serves as the cancel view; the result is null when it is absent, disabled
// or hidden.
CView* CDialogBox::GetCancelView() {
    CDialogControl* cancel = Control(2);
    return cancel != nullptr && cancel->IsSelectable() ? cancel : nullptr;
}

int CDialogBox::OnChildCommand(CView* child, int id, const STriggerState&) {
    CDialogControl* control = nullptr;
    for (auto& c : controls_)
        if (static_cast<CView*>(c.get()) == child) control = c.get();
    if (control == nullptr) return 0;
    // Marks change before SendCommand, so OnCommand already reads the new state through IsChecked.
    if (control->Kind() == DialogControlKind::CheckBox) control->checked = !control->checked;
    if (control->Kind() == DialogControlKind::RadioButton) {
        // Exactly the pressed button of its group ends up checked; other groups keep their choice.
        for (auto& other : controls_)
            if (other->Kind() == DialogControlKind::RadioButton &&
                other->Group() == control->Group())
                other->checked = other.get() == control;
    }
    return SendCommand(id);
}

int CDialogBox::SendCommand(int id) {
    OnCommand(id);
    // Repaints after the handler, since SetChecked and Enable change only the flags and do not
    // draw.
    Redraw();
    return 1;
}

CDialogControl* CDialogBox::Control(int id) {
    for (auto& control : controls_)
        if (control->GetId() == id) return control.get();
    return nullptr;
}

bool CDialogBox::IsChecked(int id) {
    const CDialogControl* control = Control(id);
    return control != nullptr && control->checked;
}

void CDialogBox::SetChecked(int id, bool on) {
    // Sets this one flag only: checking a radio button this way does not clear the others in its
    // group. An unknown id is ignored.
    if (CDialogControl* control = Control(id)) control->checked = on;
}

void CDialogBox::Enable(int id, bool on) {
    if (CDialogControl* control = Control(id)) control->enabled = on;
}

void CDialogBox::Redraw() {
    // Focus changes can call this before Build has made the panel.
    if (!panel_.IsCreated()) return;
    const int width = panel_.GetWidth();
    const int height = panel_.GetHeight();
    const SRect whole{0, 0, width, height};
    panel_.FillRect(&whole, panel_.ColorToPixel(kFace));
    FrameEdges(whole, kLight, kDark);
    const SRect bar{3, 3, width - 3, 3 + kCaptionHeight - 2};
    panel_.FillRect(&bar, panel_.ColorToPixel(kCaptionBar));
    std::unique_ptr<CDeviceContext> dc = panel_.GetDC();
    if (dc) {
        dc->SetBkMode(BackgroundMode::Transparent);
        dc->SetTextColor(kLight);
        dc->TextOut({6, 4}, caption_);
    }
    // Controls are painted in the order given to Build, so a later one covers an earlier one where
    // they overlap.
    for (auto& control : controls_) {
        if (control->hidden) continue;
        if (control->Kind() == DialogControlKind::Picture) {
            DrawPicture(control->GetId(), control->PanelRect());
            continue;
        }
        // Without a device context the controls other than pictures are left out, while the
        // panel's face, its edges and the pictures are still drawn.
        if (dc) DrawControl(*control, *dc);
    }
    if (dc) panel_.ReleaseDC(std::move(dc));
    panel_.Invalidate();
}

// Draws one-pixel lines just inside the rectangle. A light top left over a dark bottom right looks
// raised, and swapped colours look sunken.
void CDialogBox::FrameEdges(const SRect& r, ColorRef topLeft, ColorRef bottomRight) {
    const std::uint32_t light = panel_.ColorToPixel(topLeft);
    const std::uint32_t dark = panel_.ColorToPixel(bottomRight);
    const SRect top{r.left, r.top, r.right, r.top + 1};
    const SRect left{r.left, r.top, r.left + 1, r.bottom};
    const SRect bottom{r.left, r.bottom - 1, r.right, r.bottom};
    const SRect right{r.right - 1, r.top, r.right, r.bottom};
    panel_.FillRect(&top, light);
    panel_.FillRect(&left, light);
    // The second colour is drawn last, so it owns the top-right and bottom-left corners that the
    // lines share.
    panel_.FillRect(&bottom, dark);
    panel_.FillRect(&right, dark);
}

void CDialogBox::DrawMark(const CDialogControl& control) {
    const SRect& r = control.PanelRect();
    // The mark is centred in the control's height: in one 16 high it starts 2 below the top.
    const int top = r.top + (r.bottom - r.top - kMarkSize) / 2;
    const SRect box{r.left, top, r.left + kMarkSize, top + kMarkSize};
    const std::uint32_t white = panel_.ColorToPixel(control.enabled ? kLight : kFace);
    const std::uint32_t black = panel_.ColorToPixel(control.enabled ? kDark : kShadow);
    if (control.Kind() == DialogControlKind::CheckBox) {
        panel_.FillRect(&box, white);
        FrameEdges(box, kShadow, kLight);
        if (!control.checked) return;
        // A tick: down from the left, then up to the right.
        for (int i = 0; i < 7; ++i) {
            const int x = box.left + 2 + i;
            // For i from 0 to 6 the stroke starts 5, 6, 7, 8, 7, 6 and 5 below the box's top, so
            // the tick turns at i = 3. Each stroke is two pixels high.
            const int y = i < 3 ? box.top + 5 + i : box.top + 9 - (i - 2);
            const SRect stroke{x, y, x + 1, y + 2};
            panel_.FillRect(&stroke, black);
        }
        return;
    }
    // A round mark: the ring, and a dot inside when chosen.
    const int c2 = kMarkSize - 1;
    for (int y = 0; y < kMarkSize; ++y) {
        for (int x = 0; x < kMarkSize; ++x) {
            // Distances are doubled so that the centre, which lies between pixels 5 and 6, stays a
            // whole number: column 5 gives -1 and column 6 gives 1.
            const int dx = 2 * x - c2;
            const int dy = 2 * y - c2;
            const int d = dx * dx + dy * dy;
            const SRect dot{box.left + x, box.top + y, box.left + x + 1, box.top + y + 1};
            // Squared doubled distances: up to 81 is the inside, up to 121 the ring, and beyond
            // that the panel shows through. The pixel at 4, 5 gives 9 + 1 = 10 and belongs to the
            // dot; the one at 1, 5 gives 81 + 1 = 82 and belongs to the ring.
            if (d <= 81)
                panel_.FillRect(&dot, control.checked && d <= 16 ? black : white);
            else if (d <= 121)
                panel_.FillRect(&dot, panel_.ColorToPixel(y < kMarkSize / 2 ? kShadow : kLight));
        }
    }
}

void CDialogBox::DrawControl(const CDialogControl& control, CDeviceContext& dc) {
    const SRect& r = control.PanelRect();
    const ColorRef ink = control.enabled ? kDark : kShadow;
    const int textTop = r.top + (r.bottom - r.top - kProgramFontCell.cy) / 2;
    switch (control.Kind()) {
        case DialogControlKind::Button:
        case DialogControlKind::DefaultButton: {
            SRect face = r;
            if (control.Kind() == DialogControlKind::DefaultButton) {
                FrameEdges(face, kDark, kDark);
                // The default button's dark outline takes the outer pixel, and the raised edges
                // move in by one. The text is still centred on the full rectangle, so it sits
                // where a plain button's would.
                face = {face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
            }
            FrameEdges(face, kLight, kDark);
            const int left = r.left + (r.right - r.left - TextWidth(control.Text())) / 2;
            dc.SetTextColor(ink);
            dc.TextOut({left, textTop}, control.Text());
            break;
        }
        case DialogControlKind::CheckBox:
        case DialogControlKind::RadioButton:
            DrawMark(control);
            dc.SetTextColor(ink);
            dc.TextOut({r.left + kMarkSize + 4, textTop}, control.Text());
            break;
        case DialogControlKind::Group: {
            // The frame starts half a text line down, so that the caption sits across its top
            // edge.
            const SRect frame{r.left, r.top + kProgramFontCell.cy / 2, r.right, r.bottom};
            FrameEdges(frame, kShadow, kLight);
            const SRect inner{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
            // The inner frame has the colours reversed, and the two together look like a groove
            // cut into the panel.
            FrameEdges(inner, kLight, kShadow);
            const SRect behind{r.left + 6, r.top, r.left + 10 + TextWidth(control.Text()),
                               r.top + kProgramFontCell.cy};
            // Clears the frame line behind the caption, with two pixels to spare on either side of
            // the text.
            panel_.FillRect(&behind, panel_.ColorToPixel(kFace));
            dc.SetTextColor(kDark);
            dc.TextOut({r.left + 8, r.top}, control.Text());
            break;
        }
        case DialogControlKind::Label:
            dc.SetTextColor(kDark);
            dc.TextOut({r.left, textTop}, control.Text());
            break;
        case DialogControlKind::Picture:
            break;
    }
    if (control.focused) {
        // A dotted frame inside the control that has the focus.
        const SRect inner{r.left + 3, r.top + 2, r.right - 3, r.bottom - 2};
        const std::uint32_t dot = panel_.ColorToPixel(kDark);
        // Every second pixel is set, which makes the line dotted.
        for (int x = inner.left; x < inner.right; x += 2) {
            const SRect a{x, inner.top, x + 1, inner.top + 1};
            const SRect b{x, inner.bottom - 1, x + 1, inner.bottom};
            panel_.FillRect(&a, dot);
            panel_.FillRect(&b, dot);
        }
        for (int y = inner.top; y < inner.bottom; y += 2) {
            const SRect a{inner.left, y, inner.left + 1, y + 1};
            const SRect b{inner.right - 1, y, inner.right, y + 1};
            panel_.FillRect(&a, dot);
            panel_.FillRect(&b, dot);
        }
    }
}

}  // namespace nv7
