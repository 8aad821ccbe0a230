#pragma once
// What the voyage shows while the player watches: the ocean scene's movement, search,
// discoveries and sea events tell the sea view and the panel through this sink, so that the
// voyage's rules run without a screen (tests bind the recording form of
// sea/ocean/voyage_recorders.h). The sea view and the panel implement it when the scene builds its
// screen.
//
// Positions and offsets are fine units (1/128 map unit); headings are byte angles.
//
// The battle tells the sea view through the same sink; a sink that shows no battle (the
// voyage's recorders) may leave the battle's operations as they are here.

#include <memory>

namespace nv7 {

class CSurface;

class CSeaViewSink {
public:
    virtual ~CSeaViewSink() = default;

    // ---- ships ----
    // The picture of battle unit 0-19 moves by the offset this step; (0, 0) stops it.
    virtual void SetUnitMotion(int unit, int dx, int dy) = 0;

    // ---- panel ----
    // The speed bar shows the speed in fine units per step.
    virtual void SetSpeed(int speed) = 0;
    // The highest speed the bar can show (its width x 8).
    virtual int GetMaxSpeed() const = 0;
    // The wheel shows the course the helmsman steers to.
    virtual void ShowCourse(int heading) = 0;
    // The ship-state compass is drawn again (the flagship turned or the sails moved).
    virtual void InvalidateShipState() = 0;

    // ---- sky and weather ----
    // The sky scrolls sideways by dx (the negated x part of the flagship's move).
    virtual void ScrollSky(int dx) = 0;
    // The weather effect is drawn again over the new frame.
    virtual void InvalidateWeather() = 0;
    // The weather effect is chosen afresh for the present weather and sea event.
    virtual void ReloadWeatherEffect() = 0;
    // The view tilts up to the sky (the aurora) and back down to the sea.
    virtual void LookUpAtSky() = 0;
    virtual void LookBackAtSea() = 0;

    // ---- the sea picture ----
    // The sea picture is brought up to date (a town came into sight).
    virtual void UpdateFrame() = 0;
    // The circle of the lookout's sight, in map units, while a search runs.
    virtual void ShowSearchCircle(int radius) = 0;
    virtual void HideSearchCircle() = 0;
    // Entry n of the search pictures (Search.nv7) centred on the sea view while an outcome is
    // told; hidden and released afterwards.
    virtual void ShowStill(int entry) = 0;
    virtual void HideStill() = 0;
    // The discovery card of sea area 0-6, modal.
    virtual void RunDiscoveryCard(int area) = 0;

    // ---- the battle ----
    // The clash mark of a boarding at an offset from the flagship, for eight frames.
    virtual void ShowClash(int dx, int dy) {
        (void)dx;
        (void)dy;
    }
    // Unit 0-19 lost durability and sailors by a hit: the loss numbers, flashes and gauges.
    virtual void ShowDamage(int unit, int hull, int sailors) {
        (void)unit;
        (void)hull;
        (void)sailors;
    }
    // The fort of the attacked town lost this much.
    virtual void ShowTownDamage(int amount) { (void)amount; }
    // Unit 0-19 sinks: its sinking pictures, then it vanishes.
    virtual void ShowSinking(int unit) { (void)unit; }
    // The battle ended: every loss display and shell picture is cleared.
    virtual void ResetBattleDisplays() {}
    // The sea view's layers are hidden (a crew melee covers them) or shown again.
    virtual void SetLayersVisible(bool visible) { (void)visible; }
    // A picture made by the caller (an item won) shown as the still; the sink owns it.
    virtual void ShowStillPicture(std::unique_ptr<CSurface> picture) { (void)picture; }
};

}  // namespace nv7
