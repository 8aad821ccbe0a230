#pragma once
// A still picture over the sea view, centred on the screen point (256, 160) at layer 400: the
// pictures of a search's outcome and of some sea events, and the item pictures of a battle's
// outcome. Its owner releases it when the message that goes with it is done. In the base edition
// it is a front sprite, so that it lies over the 3-D sea.

#include <memory>

#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

inline constexpr std::uint32_t kStillLayer = 400;
inline constexpr SPoint kStillCentre{256, 160};

class COceanStillSprite : public CFlatSimpleSprite {
public:
    COceanStillSprite() = default;
    ~COceanStillSprite() override;

    // A BMP entry of an LW2 pack shown centred; 0, with nothing shown, when it cannot be read.
    int Load(const char* file, int entry);
    // A picture the caller made; the sprite owns it from now on.
    int Attach(std::unique_ptr<CSurface> surface);
    void Release();
    int Draw(CRenderTarget& target) override;

    CSurface* GetSurface() const { return surface_.get(); }

private:
    std::unique_ptr<CSurface> surface_;
};

}  // namespace nv7
