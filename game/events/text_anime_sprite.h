#pragma once
// The caption sprite of the event animations: a screen-sized sprite keyed on magenta that shows
// one caption and brings it on or off by sliding, dissolving or wiping. The finished caption
// waits on a text surface of the same size; each effect step draws from it.

#include <memory>
#include <string_view>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CTextAnimeSprite : public CSurfaceSprite {
public:
    static constexpr SSize kSize{640, 480};

    CTextAnimeSprite() = default;
    ~CTextAnimeSprite() override;

    using CSurfaceSprite::Create;
    // Both surfaces, transparent; the sprite shown over the screen at the layer but invisible.
    bool Create(int layer);
    // Also lets the text surface go and hides the sprite.
    void Release() override;
    // Lays the text out at the position in characters `height` pixels high (half as wide) on
    // the text surface and shows it whole.
    void SetText(const char* text, SPoint position, int height);
    // Empties the text surface (a hide then takes the caption away from the sprite).
    void ClearText();
    // One step, t frames into a phase of `length` frames (at least 1) of an effect kind.
    void Slide(int kind, int t, int length, bool showing);
    void Dissolve(int t, int length, bool showing);
    void Wipe(int kind, int t, int length, bool showing);
    // The last step of a show at once: the whole caption in place.
    void ShowWhole();

    CSurface* GetTextSurface() const { return m_text.get(); }

private:
    void FillKey(CSurface& surface);
    std::unique_ptr<CSurface> m_text;
};

}  // namespace nv7
