#pragma once
// The two shared balloons of the screen effects: the tip balloon (a one- or two-line label
// beside a point, such as the name of what the pointer is over) and the speech balloon (a framed
// balloon with a tail that points at its speaker).
//
// Each draws into a surface of fixed size made at set-up (320 x 34 and 336 x 76). A balloon is
// sized to its text, but never beyond its surface: a text longer than the balloon can hold is
// cut at the balloon's edge rather than dropped. Texts are measured with the program font's
// 6 x 12 cell and 2 pixels between lines.

#include <cstdint>
#include <memory>

#include "ui/display/pixel_information.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CObject;

// Where a balloon stands against its anchor point: 0 above and to the right (its bottom-left at
// the point), 1 above and to the left, 2 below and to the right, 3 below and to the left.
// The rectangle of that size there, moved into bounds.
SRect PlaceBalloon(SPoint anchor, int placement, SSize size, const SRect& bounds);

// The label of tips and rising lines at the surface's top-left: white, framed in black, the
// text in the colour 4 pixels in. Sized to the text, at most the surface, which cuts the text.
// Its size.
SSize DrawTextLabel(CSurface& surface, const char* text, ColorRef color);

class CBalloon final : public CModelFlatSprite {
public:
    static constexpr SSize kSurfaceSize{320, 34};

    CSurfaceBase* GetSurface() override { return surface_.get(); }

    int CreateSurface();
    // Hides it and lets the surface go.
    void ReleaseSurface();
    // Screens with tips call these when they are set up or shown and when they are hidden or
    // torn down; both hide the balloon. The count before raising, after lowering.
    int EnterScreen();
    int LeaveScreen();

    // Black-framed white label with the text in the colour, placed around the anchor within the
    // clip (the screen for none). Nothing without a made surface.
    void ShowTip(const char* text, SPoint anchor, int placement, ColorRef color,
                 std::uint32_t layer, const SRect* clip);

    SPoint GetAnchor() const { return anchor_; }
    int GetNesting() const { return nesting_; }

private:
    std::unique_ptr<CSurface> surface_;
    int nesting_ = 0;
    SPoint anchor_;
};

class CMesBalloon final : public CModelFlatSprite {
public:
    static constexpr SSize kSurfaceSize{336, 76};
    static constexpr int kPieceSize = 8;

    CSurfaceBase* GetSurface() override { return surface_.get(); }

    // The balloon's surface and its pieces (entry 2 of ScEffect.nv7). 1 when the surface was
    // made; without the pieces the balloon is its white inside alone.
    int CreateSurfaces();
    void ReleaseSurfaces();

    // The balloon beside the speaker rectangle: side 0 left of it, 1 above, 2 right, 3 below,
    // moved into the clip (the screen for none); when that makes it cover the speaker it goes
    // to the opposite side. Nothing without a text or a made surface.
    void ShowSpeech(const char* text, const SRect& speaker, int side, ColorRef color,
                    const SRect* clip, std::uint32_t layer);

    // The character cell of the next texts (6 x 12 unless a screen asks for larger ones).
    void SetCharSize(SSize size) { charSize_ = size; }
    SSize GetCharSize() const { return charSize_; }

    // The side the last balloon was shown on, and where its tail cell was drawn in the surface.
    int GetShownSide() const { return shownSide_; }
    SPoint GetTailCell() const { return tailCell_; }

private:
    void DrawBody(const SRect& body);

    std::unique_ptr<CSurface> surface_;
    std::unique_ptr<CSurface> pieces_;
    SSize charSize_{6, 12};
    int shownSide_ = 0;
    SPoint tailCell_;
};

// The shared balloons of the screen effects.
void ShowTipBalloon(const char* text, SPoint anchor, int placement, ColorRef color,
                    std::uint32_t layer, const SRect* clip);
// The tip with the name of a world record.
void ShowNameTipBalloon(const CObject& object, SPoint anchor, int placement, ColorRef color,
                        std::uint32_t layer, const SRect* clip);
void HideTipBalloon();
void ShowSpeechBalloon(const char* text, const SRect& speaker, int side, ColorRef color,
                       const SRect* clip, std::uint32_t layer);
void HideSpeechBalloon();

}  // namespace nv7
