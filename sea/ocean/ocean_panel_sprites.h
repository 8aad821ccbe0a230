#pragma once
// The ocean panel's pictures around the sea view: the frame strips that border it, the speed
// bar, the right-hand frame (another picture in battle) and the ship-state compass with the
// flagship's hull, its sails and the wind, all from the panel pack OcFrm.nv7. The compass and
// the steering wheel turn their pictures with DrawRotatedPicture, a quad through the 3-D device.
//
// Each sprite's Create answers 0 with nothing left made when a picture cannot be read, so that
// the ocean scene's set-up can give up cleanly; the pictures are owned by their sprites.

#include <cstdint>
#include <memory>

#include "ui/display/surface.h"
#include "ui/display/texture.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

inline constexpr const char* kPanelPack = "OcFrm.nv7";
// The key colour of the panel's textures and bar pictures.
inline constexpr std::uint32_t kPanelKeyColor = 0xFF00FF;

// Draws the source rectangle of the target's current texture (edge `textureSize` pixels) as a
// quad centred on the point, turned by the angle (1/256 turn). Past a quarter turn the strip's
// order is reversed, so that the quad keeps facing the viewer. 1 when drawn.
int DrawRotatedPicture(CRenderTarget& target, SPoint centre, std::uint8_t angle,
                       const SRect& source, int textureSize);
// The base program turns the panel's pictures with a drawer of its own; DrawRotatedPicture hands
// its work to the bound one. Answers the drawer it replaces; none keeps the shared drawing.
using RotatedPictureDrawer = int (*)(CRenderTarget& target, SPoint centre, std::uint8_t angle,
                                     const SRect& source, int textureSize);
RotatedPictureDrawer SetRotatedPictureDrawer(RotatedPictureDrawer drawer);
// The strip's four vertices as DrawRotatedPicture hands them to the device.
void MakeRotatedQuad(SPoint centre, std::uint8_t angle, const SRect& source, int textureSize,
                     platform::TLVertex (&out)[4]);

// A panel texture with the magenta key; none when it cannot be read.
std::unique_ptr<CTexture> LoadPanelTexture(int entry);
// A panel picture (palette of `paletteEntry`); none when it cannot be read.
std::unique_ptr<CSurface> LoadPanelPicture(int entry, int paletteEntry = 0);

// One panel picture in a fixed rectangle (the frame strips around the sea view).
class CFrameSprite : public CFlatSimpleSprite {
public:
    ~CFrameSprite() override;
    int Create(const SRect& rect, int entry, int paletteEntry);
    void Release();
    int Draw(CRenderTarget& target) override;

private:
    std::unique_ptr<CSurface> picture_;
};

// The speed bar: the left part of its picture, as wide as the speed / 8.
class CSpeedBarSprite : public CFlatSimpleSprite {
public:
    ~CSpeedBarSprite() override;
    int Create(const SRect& rect);
    void Release();
    int Draw(CRenderTarget& target) override;
    // Speed in fine units per step.
    void SetSpeed(int speed);
    int GetMaxSpeed() const { return (rect_.right - rect_.left) * 8; }
    int GetBarWidth() const { return barWidth_; }

private:
    std::unique_ptr<CSurface> picture_;
    int barWidth_ = 0;
};

// The right-hand frame: picture 7 while sailing, 8 in battle.
class CRightFrameSprite : public CFlatSimpleSprite {
public:
    ~CRightFrameSprite() override;
    int Create(const SRect& rect);
    void Release();
    int Draw(CRenderTarget& target) override;
    // Invalidates itself when the battle state changed since it was drawn.
    void Update() override;

private:
    std::unique_ptr<CSurface> sailing_;
    std::unique_ptr<CSurface> battle_;
    bool battleDrawn_ = false;
};

// The texture rectangle of the sails for a sail angle: the running sails, the sails seen from
// the left (mirrored) or from the right.
SRect SailPictureRect(std::uint8_t sailAngle);

// The ship-state compass: the flagship's hull turned by its heading, its sails by heading +
// sail angle, and a wind mark drifting with the wind.
class CShipStateSprite : public CSolidSprite {
public:
    ~CShipStateSprite() override;
    int Create(const SRect& rect);
    void Release();
    int DrawSolid(CRenderTarget& target) override;
    // Once a frame of the ocean scene (not while paused): reads the wind (none in a calm) and
    // drifts the mark, re-entering on the far side.
    void UpdateWind();
    SPoint GetWindMark() const { return windMark_; }
    int GetWindStrength() const { return windStrength_; }

private:
    std::unique_ptr<CTexture> texture_;
    std::uint8_t windDirection_ = 0;
    int windStrength_ = 0;
    // In 1/256 pixel, so slow winds still move it.
    SPoint windMark_;
};

}  // namespace nv7
