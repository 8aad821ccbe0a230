/*
 * Creates the keyed strip, places it near the screen's bottom and fills it a page at a time.
 * CreateSurface comes before ShowStrip, which takes its source rectangle from the surface.
 * DrawPage returns where the text stopped, and the caller passes that back for the next page.
 */
#include "ui/sprites/caption_sprite.h"

#include "ui/display/display_manager.h"
#include "ui/text/surface_text_area.h"

namespace nv7 {
namespace {

constexpr int kSideMargin = 32;
// The strip's bottom stands this far above the screen's.
constexpr int kBottomMargin = 32;
constexpr ColorRef kWhite = 0xFFFFFF;

}  // namespace

int CCaptionSurfaceSprite::CreateSurface() {
    if (!Create({GetDisplay().GetWidth() - 2 * kSideMargin, kHeight})) return 0;
    FillRect(nullptr, ColorToPixel(kKeyColor));
    // The key is read back from pixel (0, 0), so the fill must come first.
    SetColorKey(MatchColor({0, 0}, -1));
    return 1;
}

void CCaptionSurfaceSprite::ShowStrip() {
    CDisplayManager& display = GetDisplay();
    const int bottom = display.GetHeight() - kBottomMargin;
    // On a 640 x 480 screen this is (32, 368)-(608, 448).
    Show({kSideMargin, bottom - kHeight, display.GetWidth() - kSideMargin, bottom}, kLayer);
}

const char* CCaptionSurfaceSprite::DrawPage(const char* text) {
    FillRect(nullptr, ColorToPixel(kKeyColor));
    Invalidate();
    CSurfaceTextArea area(this);
    area.SetTextColor(kWhite);
    area.SetFontSize(kCharSize);
    area.SetLineBreakRules(1);
    area.SetSpacing(kSpacing);
    area.FitToSurface();
    return area.LayoutText(text);
}

}  // namespace nv7
