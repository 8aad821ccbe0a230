#pragma once
// The triangle filler of the software 3-D device (platform/device3d.h). Internal to the
// platform layer.

#include <array>
#include <cstdint>

#include "platform/device3d.h"
#include "platform/video_surface.h"

namespace nv7::platform::detail {

// A bound texture as the filler reads it: 5-6-5 texels, or indices with their palette.
struct RasterTexture {
    const std::uint16_t* bits16 = nullptr;
    const std::uint8_t* bits8 = nullptr;
    int pitch = 0;  // in texels
    int width = 0;
    int height = 0;
    std::array<std::uint16_t, 256> palette565{};
    std::array<std::uint32_t, 256> paletteRgb{};  // 0x00RRGGBB
    bool keyed = false;
    std::uint32_t key = 0;  // the raw texel value that is not drawn
};

enum class ColorSource { Modulate, Texture, Diffuse };

struct RasterState {
    LockedPixels target;
    VideoRect clip;                           // inside the target
    const RasterTexture* texture = nullptr;  // none: the diffuse colour alone
    ColorSource color = ColorSource::Modulate;
    bool gouraud = false;
    bool specular = false;
    bool perspective = false;
    bool blend = false;
    std::uint32_t cull = kCullNone;
};

// Fills one triangle; `flat` gives the colours under flat shading.
void FillTriangle(const RasterState& state, const TLVertex& a, const TLVertex& b,
                  const TLVertex& c, const TLVertex& flat);

}  // namespace nv7::platform::detail
