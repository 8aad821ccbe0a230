#pragma once
// The sky of the sea view (layer 1): a picture of Sky.nv7 matching the world's weather (13, the
// aurora sky, while the aurora tilt runs), scrolled sideways as the fleet sails east or west,
// changed by a 16-step pixel dissolve when the weather changes (at once at display quality 2
// and to or from the aurora), always ending at the horizon. Each change of picture sets the
// haze of the far sea to match.

#include <array>
#include <memory>

#include "ui/display/dissolve_pattern.h"
#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

class C3DMapData;

inline constexpr std::uint32_t kSkyLayer = 1;
inline constexpr int kAuroraSky = 13;

// The haze of the far sea under each sky: 1 dim, 2 red, 0 grey.
int SkyHazeMode(int picture);

class CSkySprite : public CFlatSimpleSprite {
public:
    // Aurora mode starts on while the aurora sea event runs.
    CSkySprite();
    ~CSkySprite() override;

    int Create(const SRect& rect);
    void Release();
    // Once per frame: the picture for the weather, the dissolve, the aurora's slide, the
    // bottom at the horizon; then invalidates.
    void Update(C3DMapData& projection);
    using CFlatSimpleSprite::Update;
    // After each move of the fleet, with minus its eastward displacement in fine units: a
    // pixel for every 32 map units.
    void Scroll(int amount);
    int Draw(CRenderTarget& target) override;

    void SetAuroraMode(bool on) { aurora_ = on; }
    bool IsAuroraMode() const { return aurora_; }
    int GetPictureNumber() const { return picture_; }
    int GetScrollColumn() const { return scrollColumn_; }
    int GetScrollPosition() const { return scrollPosition_; }
    int GetDissolveStep() const { return dissolveStep_; }
    CSurface* GetShown() const { return shown_.get(); }
    CSurface* GetIncoming() const { return incoming_.get(); }

private:
    std::unique_ptr<CSurface> LoadPicture(int number) const;
    void DissolveStep();

    bool aurora_ = false;
    int scrollColumn_ = 0;
    int scrollPosition_ = 64;  // 1/128 pixel
    int picture_ = 15;         // none yet
    std::unique_ptr<CSurface> shown_;
    std::unique_ptr<CSurface> incoming_;
    int dissolveStep_ = 0;
};

}  // namespace nv7
