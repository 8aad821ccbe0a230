#pragma once
// The frame marker: a one-pixel outline drawn around a view's screen rectangle in one colour.
// It draws itself (no surface) and, while it surrounds a view, moves along when that view moves.
// The focus frame and the hover frame of the buttons are two of them.

#include <cstdint>

#include "ui/display/pixel_information.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CRectView;

// Frame styles: red for the focus, yellow for the hover, orange for both on one view.
enum IndicateFrameStyle : int { kFrameRed = 0, kFrameYellow = 1, kFrameOrange = 2 };

// The colour of a style; red for a style outside the three.
ColorRef IndicateStyleColor(int style);

class CIndicateMarker final : public CModelFlatSprite {
public:
    CSurfaceBase* GetSurface() override { return nullptr; }
    // The four borders of the rectangle, each cut to the part redrawn in this frame.
    int Draw(CRenderTarget& target) override;

    // Shows the outline of rect at the layer in the colour (converted to the display's pixel),
    // following `view` (none: it stays where it is put).
    void Show(const SRect& rect, ColorRef color, CRectView* view, std::uint32_t layer);
    void ShowStyle(const SRect& rect, int style, CRectView* view, std::uint32_t layer);
    // Hides it and forgets the view.
    void Hide();
    // The followed view moved: the outline keeps its size with its top-left at the point.
    void MoveWithView(SPoint screenPoint);

    CRectView* GetFollowedView() const { return view_; }
    std::uint32_t GetPixel() const { return pixel_; }

private:
    std::uint32_t pixel_ = 0;
    CRectView* view_ = nullptr;
};

}  // namespace nv7
