/*
 * Builds a row of tabs and paints each one as two sprites, a face and a caption. The manager loads
 * the two faces, hands plain pointers to them to every tab it makes, and repaints the old and the
 * new tab when the selection changes. A tab copies the face for its state onto its own surface,
 * while its caption is drawn on a second surface, so either can be repainted without the other.
 * Activating a tab reports to the parent and does not change the selection here.
 */
#include "ui/views/tag_button.h"

#include <algorithm>
#include <cstring>

#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {

namespace {

constexpr ColorRef kEnabledCaption = 0xFFFFFF;
constexpr ColorRef kDisabledCaption = 0x808080;
constexpr int kCaptionTop = 2;
constexpr int kCaptionByteWidth = 6;
constexpr int kEffectDisabledTab = 2;
constexpr int kPiece = 16;

// Selected and unselected face of each style in infobox2.nv7, each in its own palette.
constexpr int kStyleFaces[3][2] = {{25, 26}, {23, 24}, {27, 28}};

// With fromPieces the loaded picture is cut into two ends and a middle and laid out at the tab's
// size; otherwise it is returned as loaded. Null when the picture or the new surface cannot be
// made.
std::unique_ptr<CSurface> LoadTabFace(int entry, SSize tab, bool fromPieces) {
    std::unique_ptr<CSurface> picture = LoadBoxPicture(kInfoBox2Pack, entry, entry);
    if (!picture || !fromPieces) return picture;
    auto face = std::make_unique<CSurface>();
    if (!face->Create(tab)) return nullptr;
    const SRect left{0, 0, kPiece, kPiece};
    const SRect middle{kPiece, 0, 2 * kPiece, kPiece};
    const SRect right{2 * kPiece, 0, 3 * kPiece, kPiece};
    const SRect toLeft{0, 0, kPiece, kPiece};
    // The single middle piece fills all the space between the ends: on a tab 80 wide it covers 16
    // to 64. The tab must be wider than 32 for this to have any width.
    const SRect toMiddle{kPiece, 0, tab.cx - kPiece, kPiece};
    const SRect toRight{tab.cx - kPiece, 0, tab.cx, kPiece};
    face->CopySurface(picture.get(), &toLeft, &left);
    face->CopySurface(picture.get(), &toMiddle, &middle);
    face->CopySurface(picture.get(), &toRight, &right);
    return face;
}

}  // namespace

// --- CSurfaceSpriteTagButton -----------------------------------------------------------------

CSurfaceSpriteTagButton::~CSurfaceSpriteTagButton() {
    CSurfaceSpriteTagButton::Release();
}

int CSurfaceSpriteTagButton::Create(std::uint32_t layer, const SRect& rect,
                                    CSurfaceBase* selectedFace, CSurfaceBase* unselectedFace,
                                    int id, CView* parent, const char* caption) {
    selectedFace_ = selectedFace;
    unselectedFace_ = unselectedFace;
    text_.SetText(caption != nullptr ? caption : "");
    const int created = CRectView::Create(rect, id, parent);
    if (!created) return created;
    const SSize size{rect.Width(), rect.Height()};
    const SRect screen = CRectView::GetScreenRect();
    // From here on the view is attached, so a surface that cannot be made does not fail the call;
    // ShowSelected and SetEnabled test for it.
    if (CSurface::Create(size)) {
        ClearTransparent(*this);
        CModelFlatSprite::Show(screen, layer);
    }
    caption_ = std::make_unique<CSurfaceSprite>();
    if (caption_->Create(size)) {
        ClearTransparent(*caption_);
        caption_->Show(screen, layer);
    }
    // Both calls also do the first painting: this one the face, the next one the caption.
    ShowSelected(0);
    SetEnabled(1);
    return created;
}

void CSurfaceSpriteTagButton::ShowSelected(int selected) {
    selected_ = selected;
    CSurfaceBase* face = selected ? selectedFace_ : unselectedFace_;
    // The state above is kept even when there is no surface or no face to copy.
    if (IsCreated() && face != nullptr) CopySurface(face, nullptr, nullptr);
    Invalidate();
}

void CSurfaceSpriteTagButton::SetEnabled(int enabled) {
    enabled_ = enabled;
    if (!caption_ || !caption_->IsCreated()) return;
    // The old text is wiped first, or the new colour would be drawn over the old letters.
    ClearTransparent(*caption_);
    CSurfaceTextArea area(caption_.get());
    area.SetTextColor(enabled ? kEnabledCaption : kDisabledCaption);
    area.BeginDraw();
    const int length = static_cast<int>(std::strlen(text_.GetText()));
    // Width is counted in bytes, so a two-byte character takes 12 pixels. Four bytes on a tab 80
    // wide start at (80 - 24) / 2 = 28.
    area.SetPen({(caption_->GetWidth() - length * kCaptionByteWidth) / 2, kCaptionTop});
    area.LayoutText(text_.GetText());
    area.EndDraw();
    caption_->Invalidate();
}

int CSurfaceSpriteTagButton::Activate(const STriggerState& trigger) {
    PlayViewEffect(enabled_ ? kEffectPressed : kEffectDisabledTab);
    CView* parent = GetParent();
    // Enabled and disabled tabs both report; without a parent the id itself is the answer.
    return parent != nullptr ? parent->OnChildCommand(this, GetId(), trigger) : GetId();
}

void CSurfaceSpriteTagButton::PlaceSprites() {
    const SPoint at = GetScreenPosition();
    // Qualified, because this class's own MoveTo moves the view and then comes back here.
    CModelFlatSprite::MoveTo(at);
    if (caption_) caption_->MoveTo(at);
}

void CSurfaceSpriteTagButton::MoveTo(SPoint point) {
    CRectView::MoveTo(point);
    PlaceSprites();
}

void CSurfaceSpriteTagButton::OnMoved() {
    CPushButton::OnMoved();
    PlaceSprites();
}

void CSurfaceSpriteTagButton::Release() {
    // Release can run more than once, for example from Detach and then from the destructor, so the
    // caption may already be gone.
    if (caption_) {
        caption_->Hide();
        caption_.reset();
    }
    CSurface::Release();
    Hide();
    // Not the virtual Detach, which would call Release again.
    CView::Detach();
}

int CSurfaceSpriteTagButton::Detach() {
    const int result = CView::Detach();
    Release();
    return result;
}

// --- CTagButtonManager -----------------------------------------------------------------------

int CTagButtonManager::Create(int count, const char* const* captions, int style,
                              std::uint32_t layer, const SRect& firstRect, int firstId,
                              CView* parent) {
    count_ = std::clamp(count, 0, kMaxTabs);
    // No tab looks selected yet: each starts with its unselected face, and Select(0) is what
    // paints the first one as selected.
    selected_ = 0;
    const SSize tab{firstRect.Width(), firstRect.Height()};
    const int s = std::clamp(style, 0, 2);
    // Loaded before the loop because each tab is given the bare pointers. A face that cannot be
    // loaded is null, and the tabs then skip the copy.
    selectedFace_ = LoadTabFace(kStyleFaces[s][0], tab, s == 2);
    unselectedFace_ = LoadTabFace(kStyleFaces[s][1], tab, s == 2);
    for (int i = 0; i < count_; ++i) {
        auto* button = new CSurfaceSpriteTagButton();
        // Tabs stand edge to edge: with a first tab from 10 to 90, the third runs from 170 to 250.
        const SRect rect{firstRect.left + i * tab.cx, firstRect.top, firstRect.right + i * tab.cx,
                         firstRect.bottom};
        // When captions is given it must hold at least count_ entries; a null entry makes an empty
        // caption.
        button->Create(layer, rect, selectedFace_.get(), unselectedFace_.get(), firstId + i, parent,
                       captions != nullptr ? captions[i] : nullptr);
        button->ActivateView();
        tabs_[static_cast<std::size_t>(i)] = button;
    }
    return 1;
}

void CTagButtonManager::Select(int index) {
    if (index < 0 || index >= count_) return;
    // The old tab is cleared before the new one is painted, so selecting the current tab again
    // leaves it selected.
    if (CSurfaceSpriteTagButton* old = GetTab(selected_)) old->ShowSelected(0);
    selected_ = index;
    GetTab(index)->ShowSelected(1);
}

void CTagButtonManager::ReleaseFaces() {
    // Tabs copy from these faces whenever their selection changes, so a living tab would be left
    // with dangling pointers.
    selectedFace_.reset();
    unselectedFace_.reset();
    tabs_.fill(nullptr);
    count_ = 0;
}

}  // namespace nv7
