#pragma once
// What the sea view's ship sprites draw, brought up to date once per displayed frame: one
// record per battle unit (its picture composed for its heading, bobbing, wake, gun flash and
// side mark, its offset from the hero's flagship, size and gauges, its damage displays) and
// one per shell (offset, height, splash), the loss number of an attacked town and the clash
// mark of a boarding.
//
// Offsets are fine units (1/128 map unit) from the hero's flagship unit, x the short way round
// the world. While the hero's fleet has no flagship unit the previous reference is kept.
// A unit that is missing or out of action, or whose type has no picture (40, none), has no
// picture.
//
// In the base edition a unit shows its two latest losses as labels for six draws (no damage
// displays, no gauges), an attacked town's loss likewise, a sinking unit plays its three
// sinking columns inside the per-frame update, and the view keeps a list of drifting marks.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "sea/view/ship_surface_manager.h"
#include "ui/display/surface.h"
#include "world/geometry.h"
#include "world/ship/mobile_ship_element.h"

namespace nv7 {

class C3DMapData;

// A loss shown for 11 steps after it was posted.
class CDamageDisplay {
public:
    virtual ~CDamageDisplay() = default;

    void Show(int loss) {
        timer = 11;
        value = loss;
    }
    // One step: 0 when it had ended, else 1 (the value cleared as the timer reaches 0).
    int Step();
    // The hit-flash picture: 0, 1, 0 over timers 11-8, 7-4, 3-0.
    int GetFrame() const;
    void Clear() { timer = value = 0; }

    int timer = 0;
    int value = 0;
};

// The base edition's damage numbers: shown for six draws after a loss was posted.
struct SBaseDamageLabel {
    int shown = 0;
    int counter = 0;

    void Start() {
        shown = 1;
        counter = 0;
    }
    // One draw: the counter moves on; at 6 the display ends. The new counter (0 when ended).
    int Step();
    // The hit-flash frame: counter / 2 while that is below 2, else 0.
    int GetFrame() const;
};

// Heading h (256 a turn) as a picture column 0..8 and a mirror flag.
struct SHeadingCell {
    int column = 0;
    bool mirror = false;
};
SHeadingCell HeadingCell(int heading);
// The bobbing offset of a phase 0..15: 0, 1, 2, 1 for quarters of the cycle.
int BobOffset(int phase);
// The animation frame of a sea creature `ticks` world ticks after its sea event began.
int CreatureFrame(int type, std::uint32_t ticks);

class CMobileShipInfo {
public:
    virtual ~CMobileShipInfo() = default;

    void Update(int unit, SWorldPoint reference, CShipSurfaceManager& pictures);
    // The three sinking columns, each for eight frames run by `frame` (false ends them); the
    // picture is released at the end.
    void ShowSinking(int unit, CShipSurfaceManager& pictures, const std::function<bool()>& frame);
    // The displacement of the unit's last step in fine units, or none: fast ships get a wake.
    void SetMotion(const SWorldPoint* displacement);

    int PrepareSurface();
    void ReleaseSurface();
    void ClearDisplays();
    int StepDisplays();

    // Gauge widths for a bar of w pixels (a maximum of 0 shows an empty bar).
    int GetHullGap(int w) const;
    int GetSailorGap(int w) const;
    int GetHullLossBar(int w) const;
    int GetSailorLossBar(int w) const;

    // Base edition: the labels' display and the sinking mark.
    int StepDamageDisplay();
    int GetDamageFrame() const;
    void StartSinking();

    std::unique_ptr<CSurface> surface;
    std::uint32_t keyColour = 0;
    int displaySize = 20;
    int phase = 0;
    SWorldPoint offset;
    int wake = 0;
    CDamageDisplay sailorLoss;
    CDamageDisplay hullDamage;
    int type = 40;
    int state = 0;
    int durability = 0;
    int maxDurability = 0;
    int sailors = 0;
    int maxSailors = 0;
    // Base edition: the latest losses, their display and the sinking mark.
    SBaseDamageLabel damageLabel;
    int hullLossValue = 0;
    int sailorLossValue = 0;
    int sinking = 0;
    int sinkingUpdates = 0;

private:
    int SurfaceSide() const;
    void DrawShipPicture(const CMobileShip& unit, CShipSurfaceManager& pictures, int bob);
    bool UpdateBaseSinking(const CMobileShip* unit, CShipSurfaceManager& pictures);
    void DrawSinkingColumn(int heading, int column, CShipSurfaceManager& pictures);
};

// The display size of a type in picture units: 19, 20 or 21 by the ship's size class, 30 for
// a sea creature.
int GetDisplaySize(const CShipBase& ship);

class CShellInfo {
public:
    virtual ~CShellInfo() = default;

    void Update(int shell, SWorldPoint reference);
    void Reset();

    int inFlight = 0;
    int splashFrame = -1;
    SWorldPoint offset;
    int height = 0;
};

class CDrawShipManager {
public:
    explicit CDrawShipManager(const C3DMapData* projection);
    virtual ~CDrawShipManager() = default;
    CDrawShipManager(const CDrawShipManager&) = delete;
    CDrawShipManager& operator=(const CDrawShipManager&) = delete;

    // Once per displayed frame: every unit and shell from the flagship unit's position.
    void Update();
    // The end of a battle: every display cleared, every shell record reset.
    void Reset();
    // The clash mark at an offset for eight frames run by `frame`, `invalidate` before each.
    void ShowClash(SWorldPoint at, const std::function<void()>& invalidate,
                   const std::function<bool()>& frame);
    // The clash mark of the current step; none when no clash plays.
    CSurface* GetClashMark();
    // Steps every display; 1 while any still runs.
    int StepDisplays();

    // Losses posted by the battle: a unit's durability and sailors, a town fort's loss.
    void PostUnitLoss(int unit, int hull, int sailors);
    void ShowTownDamageNumber(int amount);
    // Base edition: the drifting marks, in fine units from the flagship.
    void SetDriftMarks(std::span<const SWorldPoint> marks);
    std::span<const SWorldPoint> GetDriftMarks() const { return driftMarks_; }

    const C3DMapData* GetProjection() const { return projection_; }
    CShipSurfaceManager& GetPictures() { return *pictures_; }
    CMobileShipInfo& GetUnit(int i) { return units_[static_cast<std::size_t>(i)]; }
    const CShellInfo& GetShell(int i) const { return shells_[static_cast<std::size_t>(i)]; }
    SWorldPoint GetReference() const { return reference_; }

    CDamageDisplay townDamage;
    SBaseDamageLabel townLabel;  // base edition, with the amount below
    int townDamageAmount = 0;
    SWorldPoint clashPoint;
    int clashStep = 8;

private:
    const C3DMapData* projection_;
    std::unique_ptr<CShipSurfaceManager> pictures_;
    std::array<CMobileShipInfo, kMobileShipCount> units_;
    std::array<CShellInfo, kShellCount> shells_;
    SWorldPoint reference_;
    std::vector<SWorldPoint> driftMarks_;
};

}  // namespace nv7
