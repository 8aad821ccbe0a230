#pragma once
// Sprite screens: each screen that opens pushes one, with its own redraw settings; the top one
// is what the display composes.

#include <cstdint>

#include "ui/display/pixel_information.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

struct SSpriteScreenState {
    int fullRedraw = 0;       // redraw the whole screen every frame
    int clearBackground = 0;  // fill the background before drawing the sprites
    ColorRef backgroundColor = 0;
};

// The screen's own list holds its flat sprites. The base edition keeps two more: flat sprites
// over the 3-D scene, and the solid sprites of the scene.
class CSpriteScreen : public CSpriteManager, public CSimpleLink {
public:
    CSpriteScreen(const SSpriteScreenState& state, std::uint32_t backgroundPixel)
        : state_(state), backgroundPixel_(backgroundPixel) {}

    const SSpriteScreenState& GetState() const { return state_; }
    std::uint32_t GetBackgroundPixel() const { return backgroundPixel_; }
    CSpriteManager* GetList(SpriteListKind kind);

    void UpdateAll();
    int InvalidateShownTopDown(CRenderTarget& target);
    int InvalidateShown(CRenderTarget& target);
    int DrawAll(CRenderTarget& target);
    void ReinsertAll();

private:
    SSpriteScreenState state_;
    std::uint32_t backgroundPixel_;
    CSpriteManager front_;
    CSpriteManager solid_;
};

// The stack of sprite screens; the head is the top screen.
class CSpriteScreenManager : public CSimpleList {
public:
    CSpriteScreen* Top() const { return Screen(Head()); }
    static CSpriteScreen* Screen(CSimpleLink* link) { return static_cast<CSpriteScreen*>(link); }
};

}  // namespace nv7
