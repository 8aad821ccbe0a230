#pragma once
// The discovery card: when a search finds the hero's special item of a sea area, the world map
// fills the screen, the area's own map spins like a card at its place, slows, grows to fill the
// screen, and the item's information follows. A modal view of its own on a sprite screen of its
// own; it ends by itself after about 80 frames.
//
// Only the seven sea areas have a map: any other area (a special item of another hero's set)
// gets no card.

#include <cstdint>
#include <memory>

#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"
#include "ui/views/view.h"
#include "world/geometry.h"

namespace nv7 {

inline constexpr const char* kRouteMapPack = "RouteMap.nv7";
inline constexpr int kWorldMapEntry = 7;

// The first of the hero's seven special items (the base edition has one set).
int HeroItemSetBase();
// The card of sea area 0-6, then the item's information; nothing for another area.
void RunDiscoverTitleView(int area);

class CDiscoverTitleMiniMap : public CFlatSimpleSprite {
public:
    ~CDiscoverTitleMiniMap() override;
    int Create(int area, const SRect& rect);
    void Release();
    // In flip mode a rectangle with right < left shows the card's back.
    void SetRect(const SRect& rect, bool flipMode);
    int Draw(CRenderTarget& target) override;
    bool IsShowingBack() const { return back_; }
    const SRect& GetCardRect() const { return rect_; }

private:
    bool back_ = false;
    bool flipMode_ = true;
    int zoomFrames_ = 0;
    std::unique_ptr<CSurface> scaled_;
    std::unique_ptr<CSurface> scaledMirror_;
    std::unique_ptr<CSurface> full_;
};

class CDiscoverTitleView : public CView, public CFlatSimpleSprite {
public:
    ~CDiscoverTitleView() override;
    // The world map with the unknown villages covered, the area's card on it; 0 (nothing
    // left made) for an area without a map or a picture that cannot be read.
    int Create(int area);
    int IsModal() override { return 1; }
    int Detach() override;
    int Draw(CRenderTarget& target) override;
    // One frame of the spin, then of the zoom; the modal run ends after the zoom.
    void Update() override;
    CDiscoverTitleMiniMap* GetMiniMap() const { return miniMap_.get(); }
    CSurface* GetWorldPicture() const { return surface_.get(); }

private:
    std::unique_ptr<CSurface> surface_;
    int speed_ = 64;
    int zoom_ = 1;
    SDirection angle_;
    SRect area_;
    std::unique_ptr<CDiscoverTitleMiniMap> miniMap_;
};

}  // namespace nv7
