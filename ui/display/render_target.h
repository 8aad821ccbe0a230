#pragma once
// The drawing interface through which every sprite draws: the display implements it over its
// back buffer, its dirty rectangles and its 3-D device. A target without a 3-D device keeps the
// defaults of the 3-D slots: nothing is drawn and the calls answer 0 (a scene and the viewport
// answer 1, so flat-only targets can stand in for tests).

#include <cstdint>

#include "core/rect.h"
#include "platform/device3d.h"

namespace nv7 {

class CSurfaceBase;
class CTexture;

// Blit flags of CRenderTarget::Blit.
inline constexpr std::uint32_t kBlitKeySource = platform::kBlitKeySource;
inline constexpr std::uint32_t kBlitMirrorLeftRight = platform::kBlitMirrorLeftRight;

class CRenderTarget {
public:
    virtual ~CRenderTarget() = default;

    // Binds the texture to the device (restoring it when lost); the colour key of textures is
    // used while `colorKey` is set. 1 when bound.
    virtual int SetTexture(CTexture* /*texture*/, int /*colorKey*/) { return 0; }
    virtual void ClearTexture() {}
    // The 3-D device and its viewport; none without them.
    virtual platform::Device3D* GetDevice() { return nullptr; }
    virtual platform::Viewport3D* GetViewport() { return nullptr; }
    // Primitives of transformed-and-lit vertices; 1 when drawn.
    virtual int DrawPrimitive(platform::PrimitiveType /*type*/, std::uint32_t /*vertexFormat*/,
                              const platform::TLVertex* /*vertices*/, int /*count*/,
                              std::uint32_t /*flags*/) {
        return 0;
    }
    virtual int DrawIndexedPrimitive(platform::PrimitiveType /*type*/,
                                     std::uint32_t /*vertexFormat*/,
                                     const platform::TLVertex* /*vertices*/, int /*count*/,
                                     const std::uint16_t* /*indices*/, int /*indexCount*/,
                                     std::uint32_t /*flags*/) {
        return 0;
    }
    virtual void SetColorKeyEnable(int /*on*/) {}
    // The device's viewport over the rectangle (none: the whole screen).
    virtual int SetViewport(const SRect* /*rect*/) { return 1; }
    // The 3-D device brackets the primitives of solid sprites in a scene.
    virtual int BeginScene() { return 1; }
    virtual int EndScene() { return 1; }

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
