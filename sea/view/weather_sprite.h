#pragma once
// The top layer of the sea view (203): four clouds drifting with the wind and the effect of a
// weather sea event over the whole view (rain, storm, snow, lightning, fog); and the search
// circle, a translucent disc of the sight radius laid on the curved sea while the ocean scene
// searches. In the base edition there are no clouds, and the effect lies over the 3-D sea as a
// front sprite.

#include <array>
#include <memory>

#include "platform/device3d.h"
#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"
#include "world/geometry.h"
#include "world/sea_event/sea_event.h"

namespace nv7 {

class C3DMapData;

inline constexpr std::uint32_t kWeatherLayer = 203;

// One cloud: its top-left on the screen and its light and dark pictures.
class CCloudData {
public:
    virtual ~CCloudData() = default;

    // Entries 5 + 2k and 6 + 2k of Weather.nv7, keyed by their top-left pixels, at a random
    // place inside the rectangle.
    void Create(const SRect& rect, int k);
    void Release();
    // Moves by the offset; a cloud that left the rectangle comes back at the other side at a
    // random place along it.
    void Move(const SRect& rect, SWorldPoint offset);
    void Draw(CRenderTarget& target, const SRect& clip, bool dark);

    int x = 0;
    int y = 0;
    std::unique_ptr<CSurface> light;
    std::unique_ptr<CSurface> dark;

private:
    int Width() const { return light ? light->GetWidth() : 0; }
    int Height() const { return light ? light->GetHeight() : 0; }
};

class CEffectSprite : public CFlatSimpleSprite {
public:
    CEffectSprite() = default;
    ~CEffectSprite() override;

    int Create(const SRect& viewRect);
    void Release();
    // The effect of the current sea event (none for most events).
    void LoadEffect();
    void UnloadEffect();
    // When a sea event starts or ends.
    void ReloadEffect();
    // Once per frame from the sea view: the clouds drift, the effect moves or the lightning
    // flashes.
    void UpdateEffect();
    int Draw(CRenderTarget& target) override;

    int GetLightningFrame() const { return lightningFrame_; }
    SPoint GetOffset() const { return {xOffset_, yOffset_}; }
    CSurface* GetEffectSurface() const { return effect_.get(); }
    const CCloudData& GetCloud(int k) const { return clouds_[static_cast<std::size_t>(k)]; }

private:
    std::unique_ptr<CSurface> TiledSurface(int entry) const;

    int xOffset_ = 0;
    int yOffset_ = 0;
    int lightningFrame_ = -1;
    std::unique_ptr<CSurface> effect_;
    std::unique_ptr<CSurface> lightning_;
    std::array<CCloudData, 4> clouds_;
};

class CSearchCircleSolidSprite : public CSolidSprite {
public:
    static constexpr int kVertexCount = 64;
    static constexpr int kMaxRadius = 64;

    // The disc of the radius (map units, at most 64) around the fleet, projected.
    CSearchCircleSolidSprite(const C3DMapData& projection, int radius);
    ~CSearchCircleSolidSprite() override;

    // Shown at layer 201, just after the sea; 0 (hidden) when it cannot be shown.
    int Show(const SRect& rect);
    void Hide();
    int DrawSolid(CRenderTarget& target) override;

    const std::array<platform::TLVertex, kVertexCount>& GetVertices() const { return vertices_; }

private:
    std::array<platform::TLVertex, kVertexCount> vertices_{};
};

}  // namespace nv7
