#pragma once
// The base edition's rat hunt on the flagship's deck: the deck side view over the whole screen,
// a count-down, then thirty seconds in which rats (deck mice) pop up at cabins, hide and move to
// a neighbouring cabin; a click on a cabin where a rat shows catches it. The timing and the
// moves are the mini-games' shared hunt schedule; this screen draws what it decides. Without a
// flagship nothing is shown and the hunt answers 0 with the music and effect 66 as before.

#include <cstdint>
#include <memory>
#include <vector>

#include "base_edition/deck/deck_figures.h"
#include "base_edition/deck/deck_ship_view.h"
#include "minigames/rat_hunt_schedule.h"

namespace nv7::base {

// The flagship's cabin positions of kinds 0-20.
std::vector<int> ListRatCabins();
int CountRatCabins();

class CRatShipView final : public CBaseDeckShipView {
public:
    int Create(std::uint32_t layer, int id, CView* parent);
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    bool RespondsToPlaces() override { return false; }
    // The cabins next to a cabin in the four directions, by the view's straight-line search.
    std::array<int, 4> GetNeighbourCells(int cell);
};

class CRatManager final : public CDeckMouseManager {
public:
    void ShowRat(int rat, bool shown);
    void SetRatCell(int rat, int cell);
    bool IsRatShown(int rat);
};

class CRatDeckView final : public CBaseDeckView, public CRatHuntHost {
public:
    ~CRatDeckView() override;
    int Run(std::uint32_t layer);
    int Create(std::uint32_t layer);
    int NavigateFocus(std::uint32_t buttons) override { return NavigateByOrder(buttons); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    void StartCountdown();
    void DrawRemaining();
    bool Hunt();
    int Finish();

    // The hunt's host.
    std::uint32_t Now() override;
    bool IsStopped() override;
    void ShowSeconds(int seconds) override;
    void ShowRat(int rat, int cell) override;
    void HideRat(int rat) override;
    std::uint32_t StepFrame() override;

    int GetTotal() const { return total_; }
    int GetRemaining() const { return remaining_; }
    CRatHuntSchedule* GetSchedule() const { return schedule_.get(); }
    CRatShipView* GetShipView() const { return ship_.get(); }
    CRatManager* GetRats() const { return rats_.get(); }
    CSurfaceSprite* GetCounter() const { return counter_.get(); }
    CSurfaceSprite* GetCountdown() const { return countdown_.get(); }

private:
    void DrawCountdown(const char* text);

    std::unique_ptr<CRatShipView> ship_;
    std::unique_ptr<CRatManager> rats_;
    std::unique_ptr<CRatHuntSchedule> schedule_;
    int total_ = 0;
    int remaining_ = 0;
    std::unique_ptr<CSurfaceSprite> countdown_;
    std::unique_ptr<CSurfaceSprite> counter_;
    std::uint32_t catchTime_ = 0;
};

// 1 when every rat was caught.
int RunRatHunt(std::uint32_t layer);

}  // namespace nv7::base
