#pragma once
// The markers of the sea-area map: small pictures that behave as push buttons (a town, a
// village, a fleet), each naming the world record it shows and asking the map view for its tip
// while the pointer rests on it; and, on the whole-world map, invisible buttons over the seven
// areas' rectangles.

#include <memory>

#include "ui/views/button.h"
#include "ui/views/sprite_view.h"

namespace nv7 {

class CObject;
class CSeaAreaMapView;

class CSeaAreaMapObject : public CSimpleFlatSpriteView, public CPushButton {
public:
    // A 16 x 16 marker showing the picture (two frames stacked when `frames` is 2).
    int Create(CSurfaceBase* picture, int frames, std::uint32_t layer, const SRect& rect, int id,
               CSeaAreaMapView* parent);
    virtual CObject* GetMapObject() = 0;

    int ShowsFocusMark() override { return 1; }
    int ShowsHoverMark() override { return 1; }
    int PressOutside() override { return 0; }
    // No hover frame: leaving the marker hides its tip.
    void OnHover(int entered) override;
    void OnPointerMove(SPoint point) override;

    int IsMapSelectable() const { return selectable_; }
    void SetMapSelectable(bool on) { selectable_ = on ? 1 : 0; }
    CSeaAreaMapView* GetMapView() const;

private:
    int selectable_ = 1;
};

class CSeaAreaTownView : public CSeaAreaMapObject {
public:
    ~CSeaAreaTownView() override;
    CObject* GetMapObject() override;
    // Pressed on release even after the pointer left it.
    int PressOutside() override { return 1; }
    void OnShow() override;
    void OnHide() override;
    int Detach() override;

    int GetTownIndex() const;
    void SetMarked(bool on) { SetFrame(on ? 1 : 0, 2); }
    // Keeps the sprite at the marker's top-left plus the offset, at the size, on the marker's
    // layer, visible while the marker is shown.
    void AttachSprite(SPoint offset, std::unique_ptr<CModelFlatSprite> sprite, SSize size);
    void DetachSprite();
    CModelFlatSprite* GetAttachedSprite() const { return attached_.get(); }

private:
    std::unique_ptr<CModelFlatSprite> attached_;
};

class CSeaAreaVillageView : public CSeaAreaMapObject {
public:
    CObject* GetMapObject() override;
};

class CSeaAreaFleetView : public CSeaAreaMapObject {
public:
    CObject* GetMapObject() override;
};

// An invisible button over one area of the whole-world map; resting on it names the area.
class CSeaAreaAreaView : public CPushButton {
public:
    int Create(const SRect& rect, int area, CSeaAreaMapView* parent);
    void OnHover(int entered) override;
    int GetAreaIndex() const;
};

}  // namespace nv7
