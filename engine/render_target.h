#pragma once
// The drawing interface through which every sprite draws: the display implements it over its
// back buffer and its dirty rectangles.

#include <cstdint>

#include "engine/rect.h"

namespace nv7 {

class CSurfaceBase;

// Blit flags of CRenderTarget::Blit.
inline constexpr std::uint32_t kBlitKeySource = platform::kBlitKeySource;
inline constexpr std::uint32_t kBlitMirrorLeftRight = platform::kBlitMirrorLeftRight;

class CRenderTarget {
public:
    virtual ~CRenderTarget() = default;

    // The 3-D device brackets the primitives of solid sprites in a scene and clips them to a
    // viewport; without a device these do nothing.
    virtual int BeginScene() { return 1; }
    virtual int EndScene() { return 1; }
    virtual int SetViewport(const SRect* /*rect*/) { return 1; }

    // Colour fill of the rectangle (none: the whole target) with a raw pixel.
    virtual int Fill(const SRect* rect, std::uint32_t pixel) = 0;
    // Copies the source part of the surface (none: all of it) onto the destination part (none:
    // the whole target), stretching when the sizes differ.
    virtual int Blit(CSurfaceBase* surface, const SRect* dest, const SRect* source,
                     std::uint32_t flags) = 0;
    // Adds the part of the rectangle that is redrawn this frame as a dirty rectangle; 1 when
    // that changed the dirty area.
    virtual int InvalidateRect(const SRect& rect) = 0;
    // The part of the rectangle to redraw this frame; 0 when none.
    virtual int GetUpdateRect(const SRect& rect, SRect* out) = 0;
};

}  // namespace nv7
