/*
 * Paints button faces into each button's own surface and repaints them when something that shows
 * has changed. Creation first stores what the paint reads, then makes the surface, then leaves the
 * undrawn state, which triggers the first paint. Hover, press, focus and picture changes all end
 * in the virtual Redraw, which copies a picture or composes the face from shared pieces. String
 * buttons extend that step with a caption, so a repaint started in the base class draws the
 * caption too.
 */
#include "ui/views/sprite_button.h"

#include "core/bitmap.h"
#include "ui/sprites/indicate_frame.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {

namespace {

// Also the height limit of the ordinary face in DrawFromPieces: a button 16 high takes style 0,
// one 17 high takes style 1.
constexpr int kPieceWidth = 16;
// The pieces of a style: left, middle, right.
enum : int { kPieceLeft = 0, kPieceMiddle = 1, kPieceRight = 2 };

// Caption colours.
constexpr ColorRef kCaptionHover = 0xFFFFFF;
constexpr ColorRef kCaptionNormal = 0xF0F0F0;
constexpr ColorRef kCaptionDisabled = 0x000000;

}  // namespace

// --- CSurfaceSpriteModelButton ---------------------------------------------------------------

int CSurfaceSpriteModelButton::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent,
                                      bool enabled) {
    // Stored before the first paint, because a string button's Redraw reads it to choose the
    // caption colour.
    enabled_ = enabled ? 1 : 0;
    if (!CSurfaceSpriteView::Create(layer, rect, id, parent)) return 0;
    // faceState_ is kFaceUndrawn after construction or Release, so this counts as a change and
    // paints the new surface.
    SetState(kFaceNormal);
    return 1;
}

void CSurfaceSpriteModelButton::Release() {
    CSurfaceSpriteView::Release();
    // If the old state stayed at kFaceNormal, the SetState in a later Create would see no change
    // and leave the new surface unpainted.
    faceState_ = kFaceUndrawn;
}

int CSurfaceSpriteModelButton::HitTest(SPoint point) {
    return enabled_ ? CRectView::HitTest(point) : 0;
}

int CSurfaceSpriteModelButton::SetFocusMark(int on) {
    CView::SetFocusMark(on);
    Redraw();
    return 1;
}

int CSurfaceSpriteModelButton::SetState(int state) {
    if (state == faceState_) return 0;
    // Stored before Redraw, which reads faceState_ to pick the picture.
    faceState_ = state;
    Redraw();
    return 1;
}

void CSurfaceSpriteModelButton::SetPictures(CSurfaceBase* normal, CSurfaceBase* pressed) {
    StorePictures(normal, pressed);
    Redraw();
}

#if NV7_EDITION == NV7_ENHANCED
void CSurfaceSpriteModelButton::SetHighlight(bool on) {
    if (on == highlight_) return;
    highlight_ = on;
    Redraw();
}
#endif

int CSurfaceSpriteModelButton::Redraw() {
    // Setters may run before Create or after Release: their values are kept and nothing is
    // painted. The 0 also stops a string button from drawing its caption.
    if (!IsCreated()) return 0;
    CSurfaceBase* picture = normal_;
    // Hover has no picture of its own and uses the normal one. A pressed button without a pressed
    // picture keeps the normal one as well.
    if (faceState_ == kFacePressed && pressed_ != nullptr) picture = pressed_;
    if (picture != nullptr)
        CopySurface(picture, nullptr, nullptr);
    else
        DrawFromPieces();
    Invalidate();
    return 1;
}

int CSurfaceSpriteModelButton::DrawFromPieces() {
    const int w = GetWidth();
    const int h = GetHeight();
    int style = 0;
    // Height is tested first, so a tall button keeps style 1 even when highlighted.
    if (h > kPieceWidth)
        style = 1;
    else if (!edition::kIsBase && highlight_)
        style = 2;
    auto put = [&](int piece, int x) {
        // The pieces are numbered three to a style: the middle of style 1 is 3 * 1 + 1 = 4.
        CSurface* surface = ScreenEffect().GetBoxPiece(3 * style + piece);
        if (surface == nullptr) return;
        const SRect dest{x, 0, x + kPieceWidth, h};
        CopySurface(surface, &dest, nullptr);
    };
    // The middles start at 0 and may run under both ends, so the ends must be drawn after them. At
    // w = 40 the middles fall at 0 and 16 and reach 32; the right end then covers 24 to 40, which
    // closes the gap and hides the overlap.
    for (int x = 0; x < w - kPieceWidth; x += kPieceWidth)
        put(kPieceMiddle, x);
    put(kPieceLeft, 0);
    put(kPieceRight, w - kPieceWidth);
    return 1;
}

// --- the behaviours ------------------------------------------------------------------------

void CSurfaceSpriteButton::OnHover(int entered) {
    SetState(entered ? kFaceHover : kFaceNormal);
    CButton::OnHover(entered);
}

int CSurfaceSpriteButton::SetFocusMark(int on) {
    // Takes CButton's handling in place of that of CSurfaceSpriteModelButton, so the repaint has
    // to be repeated here.
    CButton::SetFocusMark(on);
    Redraw();
    return 1;
}

void CSurfaceSpriteSlideButton::OnHover(int entered) {
    SetState(entered ? kFaceHover : kFaceNormal);
    // The frame's colour is chosen on entry, from the focus at that moment.
    if (entered)
        ShowIndicateFrame(HoverFrame(), this, IsFocused() ? kFrameOrange : kFrameYellow);
    else
        HideIndicateFrame(HoverFrame(), this);
}

// --- CStandardGraphicalButton ----------------------------------------------------------------

CStandardGraphicalButton::~CStandardGraphicalButton() {
    // The pictures are members and still exist here, so the sprite leaves the screen before they
    // are destroyed.
    CStandardGraphicalButton::Release();
}

int CStandardGraphicalButton::Create(std::uint32_t layer, const SRect& rect, int id, CView* parent,
                                     const char* file, int normalEntry, int pressedEntry,
                                     int paletteEntry, bool enabled) {
    // Without its palette no picture can be drawn: the button stands with the shared pieces, as
    // for a picture that cannot be read, so that a screen keeps it.
    CPalette palette;
    // One palette serves both pictures, so it is read once, ahead of the loader that captures it.
    const bool havePalette = palette.LoadFromPack(file, paletteEntry);
    auto load = [&](int entry) -> std::unique_ptr<CSurface> {
        if (entry == -1 || !havePalette) return nullptr;
        CBitmap bitmap;
        if (!bitmap.LoadIndexedBitmapWithPalette(file, entry, palette)) return nullptr;
        auto picture = std::make_unique<CSurface>();
        if (!picture->CreateFromBitmap(bitmap, false)) return nullptr;
        return picture;
    };
    // Both pictures must be in place before the base Create below, since that already paints the
    // face.
    normalPicture_ = load(normalEntry);
    pressedPicture_ = load(pressedEntry);
    StorePictures(normalPicture_.get(), pressedPicture_.get());
    return CSurfaceSpriteModelButton::Create(layer, rect, id, parent, enabled);
}

void CStandardGraphicalButton::Release() {
    CSurfaceSpriteModelButton::Release();
    // The base holds plain pointers to these pictures, so they are cleared before the owners free
    // them.
    StorePictures(nullptr, nullptr);
    normalPicture_.reset();
    pressedPicture_.reset();
}

// --- CSurfaceSpriteStringButton --------------------------------------------------------------

void CSurfaceSpriteStringButton::TakeCaption(const char* caption, const SSize* cell) {
    // Without a cell the current size stays, which is kDefaultCell unless an earlier call has set
    // another.
    if (cell != nullptr) cell_ = *cell;
    caption_.SetText(caption != nullptr ? caption : "");
}

int CSurfaceSpriteStringButton::Create(std::uint32_t layer, const SRect& rect, int id,
                                       CView* parent, const char* caption, bool enabled,
                                       const SSize* cell) {
    TakeCaption(caption, cell);
    return CSurfaceSpriteModelButton::Create(layer, rect, id, parent, enabled);
}

int CSurfaceSpriteStringButton::CreateWithPictures(std::uint32_t layer, const SRect& rect,
                                                   CSurfaceBase* normal, CSurfaceBase* pressed,
                                                   bool enabled, CView* parent, const char* caption,
                                                   int id, const SSize* cell) {
    // Stored without a repaint, as Create paints once the surface exists.
    StorePictures(normal, pressed);
    return Create(layer, rect, id, parent, caption, enabled, cell);
}

void CSurfaceSpriteStringButton::SetCaption(const char* text) {
    caption_.SetText(text != nullptr ? text : "");
    Redraw();
}

int CSurfaceSpriteStringButton::Redraw() {
    // The base paints the whole face over the previous caption, so the caption has to be drawn
    // again after it each time.
    if (!CSurfaceSpriteModelButton::Redraw()) return 0;
    const char* caption = caption_.GetText();
    // An empty caption answers 0 although the face has been painted.
    if (*caption == '\0') return 0;
    CSurfaceTextArea area(this);
    area.SetFontSize(cell_);
    ColorRef colour = GetState() == kFaceHover ? kCaptionHover : kCaptionNormal;
    // Tested last, so that disabled wins over hover.
    if (!IsEnabled()) colour = kCaptionDisabled;
    area.SetTextColor(colour);
    area.SetVertical(vertical_ ? 1 : 0);
    if (centred_) {
        area.DrawCentered(caption);
    } else {
        // With the default 6 x 12 cell the pen starts at 3, 6.
        area.SetPen({cell_.cx / 2, cell_.cy / 2});
        area.LayoutText(caption);
    }
    return 1;
}

}  // namespace nv7
