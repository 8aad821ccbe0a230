#pragma once
// The information box of the ocean panel: while sailing the date, the position (when the
// surveyor can tell it), the sea event, the fleet's food, water and sailors and its fatigue; in
// a battle one battle unit's name, type, captain, guns, durability with its bar, and sailors.
// The box keeps the values it last drew and is drawn again only when one of them changed.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/display/surface.h"
#include "ui/sprites/sprite.h"

namespace nv7 {

inline constexpr int kNoInfoUnit = -1;

// What the box shows; two equal values draw the same box.
struct SInfoValues {
    int unit = kNoInfoUnit;
    int durability = 0;
    int sailors = 0;
    int month = 0;
    int day = 0;
    bool positionKnown = false;
    int longitude = 0;
    int latitude = 0;
    int seaEvent = 0;
    int food = 0;
    int water = 0;
    int totalSailors = 0;
    int fatigue = 0;
    friend bool operator==(const SInfoValues&, const SInfoValues&) = default;
};

// The surveyor (post 4, surveying) tells the position above skill 200 anywhere, from 1 inside a
// sea area; without one never.
bool IsPositionKnown();
// The unit the box shows in a battle: the one shown while it is in action, else the unit of the
// hero fleet's first ship (none without one); outside battle none.
int ChooseInfoUnit(int shown);
// The values of the box for the unit (none: the voyage).
SInfoValues GatherInfoValues(int unit);
// The durability bar's width for the picture width; empty for a unit without durability.
int DurabilityBarWidth(int pictureWidth, int durability, int maxDurability);
// Bar picture 31 above two thirds, 32 above one third, else 33.
int DurabilityBarPicture(int durability, int maxDurability);

class CInfoSurface : public CSurface {
public:
    // The surface of the size and the three bar pictures; 0 (nothing left) when one fails.
    int Create(SSize size) override;
    void Release() override;
    // Takes the values now; draws and answers 1 when one of them changed.
    int Refresh();
    void ShowUnit(int unit);
    void ClearUnit(int unit);
    int GetShownUnit() const { return shown_.unit; }
    const SInfoValues& GetShown() const { return shown_; }
    int GetDrawCount() const { return drawCount_; }

private:
    void Redraw();
    void DrawUnit();
    void DrawVoyage();

    SInfoValues shown_;
    int wantedUnit_ = kNoInfoUnit;
    bool redraw_ = true;
    int drawCount_ = 0;
    std::unique_ptr<CSurface> bars_[3];
};

class CFrameInfoSprite : public CFlatSimpleSprite {
public:
    ~CFrameInfoSprite() override;
    int Create(const SRect& rect);
    void Release();
    int Draw(CRenderTarget& target) override;
    // Each frame: refreshes the box and invalidates itself when it changed.
    void Update() override;
    // The box shows the unit (none: the hero's flagship's).
    void ShowUnit(int unit);
    // When the box shows the unit (none: the flagship's), it shows nothing.
    void ClearUnit(int unit);
    CInfoSurface* GetInfo() const { return info_.get(); }

private:
    std::unique_ptr<CInfoSurface> info_;
};

}  // namespace nv7
