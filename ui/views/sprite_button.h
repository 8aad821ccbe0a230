#pragma once
// Sprite buttons: a sprite view whose own surface holds the button's face, combined with a
// button behaviour (push, repeat, slide). The face is a picture (normal, and pressed while the
// button is pressed) copied onto the surface, or without a picture one built from the shared
// 16-pixel button pieces; string buttons draw a caption over it.
//
// Face states: 0 normal, 1 hover, 2 pressed, 3 not drawn yet. State 3 is set at construction
// and by Release; it only makes the next state change always redraw.
//
// A face without pictures is built from the shared button pieces of the screen effects: style
// 0 the ordinary face, 1 for buttons taller than 16 pixels, 2 the highlighted face. In the base
// edition there is no highlight flag: a face is built from the pieces of styles 0 and 1 only.

#include <cstdint>
#include <memory>

#include "core/cstring.h"
#include "edition/edition.h"
#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

enum ButtonFaceState : int { kFaceNormal = 0, kFaceHover = 1, kFacePressed = 2, kFaceUndrawn = 3 };

class CSurfaceSpriteModelButton : public CSurfaceSpriteView {
public:
    // Attaches the view with its surface and paints the face; 0 when the surface cannot be made.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent, bool enabled);
    // CSurfaceSpriteView::Release, then face state 3.
    void Release() override;

    int IsSelectable() override { return enabled_; }
    // A disabled button is never hit; the sprite's visibility is not asked.
    int HitTest(SPoint point) override;
    int SetFocusMark(int on) override;
    // Paints the face; 0 while the surface is not made.
    virtual int Redraw();

    // Stores the state and repaints when it differs; 1 when it changed.
    int SetState(int state);
    int GetState() const { return faceState_; }
    // Either picture may be none; not owned, so they must outlive the button's use of them.
    void SetPictures(CSurfaceBase* normal, CSurfaceBase* pressed);
    int IsEnabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on ? 1 : 0; }
#if NV7_EDITION == NV7_ENHANCED
    void SetHighlight(bool on);
#endif

protected:
    void StorePictures(CSurfaceBase* normal, CSurfaceBase* pressed) {
        normal_ = normal;
        pressed_ = pressed;
    }

private:
    int DrawFromPieces();

    int enabled_ = 1;
    bool highlight_ = false;
    CSurfaceBase* normal_ = nullptr;
    CSurfaceBase* pressed_ = nullptr;
    int faceState_ = kFaceUndrawn;
};

class CSurfaceSpriteButton : public CSurfaceSpriteModelButton, public virtual CButton {
public:
    void OnHover(int entered) override;
    int SetFocusMark(int on) override;
    void ShowPressed(int on) override { SetState(on ? kFacePressed : kFaceNormal); }
};

class CSurfaceSpritePushButton : public CSurfaceSpriteButton, public CPushButton {};

// Its face keeps the normal or hover look while it is held.
class CSurfaceSpriteRepeatButton : public CSurfaceSpriteButton, public CRepeatButton {
public:
    void ShowPressed(int) override {}
};

class CSurfaceSpriteSlideButton : public CSurfaceSpriteModelButton, public CSlideButton {
public:
    void OnHover(int entered) override;
    void ShowPressed(int on) override { SetState(on ? kFacePressed : kFaceNormal); }
};

// A push button whose faces are pictures of a pack, owned by the button.
class CStandardGraphicalButton : public CSurfaceSpritePushButton {
public:
    ~CStandardGraphicalButton() override;

    // The palette of `paletteEntry` of the LW2 pack `file` draws the raw 8-bit pictures of the
    // two entries (-1: none). A picture that cannot be read, or both when the palette cannot,
    // stays none, and the pieces are drawn in its place; 0 only when the surface cannot be made.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent, const char* file,
               int normalEntry, int pressedEntry, int paletteEntry, bool enabled);
    // Also releases and deletes both pictures.
    void Release() override;

private:
    std::unique_ptr<CSurface> normalPicture_;
    std::unique_ptr<CSurface> pressedPicture_;
};

// A push button with a one-line caption over its face: white under the pointer, light grey
// otherwise, black while disabled; centred, or from half a cell in from the top-left.
class CSurfaceSpriteStringButton : public CSurfaceSpritePushButton {
public:
    static constexpr SSize kDefaultCell{6, 12};

    // The cell size (none: 6 x 12) and the caption (none: empty) are taken before the face is
    // first painted.
    int Create(std::uint32_t layer, const SRect& rect, int id, CView* parent, const char* caption,
               bool enabled, const SSize* cell = nullptr);
    int CreateWithPictures(std::uint32_t layer, const SRect& rect, CSurfaceBase* normal,
                           CSurfaceBase* pressed, bool enabled, CView* parent, const char* caption,
                           int id, const SSize* cell = nullptr);
    int Redraw() override;

    void SetCaption(const char* text);
    const char* GetCaption() const { return caption_.GetText(); }
    // Taken at the next paint.
    void SetCentred(bool on) { centred_ = on; }
    void SetVertical(bool on) { vertical_ = on; }

private:
    void TakeCaption(const char* caption, const SSize* cell);

    bool vertical_ = false;
    bool centred_ = true;
    CString caption_;
    SSize cell_ = kDefaultCell;
};

}  // namespace nv7
