#pragma once
// The base edition's picture drawn through the 3-D device: a rectangle of a texture, centred on
// a point and turned about it, as one strip of four pre-transformed vertices. Its panels turn
// their pictures this way.

#include <cstdint>

#include "core/rect.h"
#include "ui/display/render_target.h"
#include "world/geometry.h"

namespace nv7::base {

// How a quad is turned: only while the flag byte is set.
struct SQuadRotation {
    std::uint8_t turned = 0;
    SDirection direction;
};

// The source rectangle of the bound texture (of the given size) drawn at its own size centred
// on the point, its corners turned about the centre when asked. The strip runs top-left,
// top-right, bottom-left, bottom-right, which keeps both triangles facing the viewer at any
// turn. The draw's result.
int DrawTexturedQuad(CRenderTarget& target, SPoint centre, const SQuadRotation& rotation,
                     const SRect& source, SSize textureSize);
// The ocean panel's turned pictures (the compass and the wheel) as the base program draws them:
// a textured quad of a square texture, turned when the angle is not 0.
int DrawPanelQuad(CRenderTarget& target, SPoint centre, std::uint8_t angle, const SRect& source,
                  int textureSize);

}  // namespace nv7::base
