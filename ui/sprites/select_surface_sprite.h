#pragma once
// The selection frame: a transparent sprite whose frame along its inner edge cycles through the
// hues, from red through magenta, blue, cyan, green and yellow back to red, six phases of eleven
// frames. Screens move it over the person picture that is chosen. The base edition has none.

#include <cstdint>

#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CSelectSurfaceSprite : public CSurfaceSprite {
public:
    ~CSelectSurfaceSprite() override;

    // The surface's own Create stays reachable beside this one.
    using CSurfaceSprite::Create;
    // A surface of the rectangle's size, cleared to the transparent magenta and shown over the
    // rectangle at the layer. 0 when the surface cannot be made.
    int Create(const SRect& rect, std::uint32_t layer);
    // The colour cycle, once a frame.
    void Update() override;
    // Also hides the sprite.
    void Release() override;

    // The frame's colour as a colour value (red | green << 8 | blue << 16).
    ColorRef GetFrameColor() const;

private:
    std::uint8_t red_ = 255;
    std::uint8_t green_ = 0;
    std::uint8_t blue_ = 0;
    int phase_ = 0;
    int width_ = 2;
    int tick_ = 0;
};

}  // namespace nv7
