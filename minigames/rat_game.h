#pragma once
// The rat hunt on the enhanced flagship's deck, started by the rats sea event: the deck in
// cross-section over the whole screen, a count-down, then thirty seconds in which rats pop up in
// the cabins, hide and run to a neighbouring cabin; a click on a cabin where a rat shows catches
// it. The first mate comments at the start, on each catch and at the end. Catching every rat
// wins, and the sea event then ends.
//
// The timing and the moves are the mini-games' shared hunt schedule; this screen draws what it
// decides. The music is paused and effect 66 loops for the whole run. Without a flagship (no
// ship in the first place of the hero's fleet) or without its deck view nothing is shown and
// the hunt answers 0 (the rats stay) with the music and effect 66 as before. After any hunt,
// also one ended by a quit, the sprite screens, the view tree and the surfaces are as the
// runner found them.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "minigames/rat_hunt_schedule.h"
#include "ui/figures/character.h"
#include "ui/views/view.h"

namespace nv7 {

class CDeckShipView;
class CShip;

inline constexpr int kRatFigure = 53;
inline constexpr int kMaxRats = 20;

// The flagship's cabin positions of kinds 0-20, where rats can start; empty without a flagship.
std::vector<int> ListRatCells(const CShip* flagship);

class CRatGameView final : public CView, public CRatHuntHost {
public:
    ~CRatGameView() override;
    // The deck view of the flagship, the rats' figures and the two text sprites; 0 when there
    // is no flagship or its deck view cannot be made.
    int Create();
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    int Detach() override;

    // The first mate's greeting and the count-down.
    void StartCountdown();
    // Places the rats and runs the thirty seconds; true when every rat was caught.
    bool Hunt();
    // The first mate's closing line; 1 when no rat remains.
    int Finish();
    void DrawRemaining();

    // The hunt's host.
    std::uint32_t Now() override;
    bool IsStopped() override;
    void ShowSeconds(int seconds) override;
    void ShowRat(int rat, int cell) override;
    void HideRat(int rat) override;
    std::uint32_t StepFrame() override;

    int GetRatCount() const { return ratCount_; }
    int GetRemaining() const { return remaining_; }
    CDeckShipView* GetDeckView() const { return deck_.get(); }
    CRatHuntSchedule* GetSchedule() const { return schedule_.get(); }
    CCharacter* GetRat(int rat) const;
    CSurfaceSprite* GetCounter() const { return counter_.get(); }
    CSurfaceSprite* GetCountdown() const { return countdown_.get(); }

private:
    void DrawCountdown(const char* text, SSize cell);

    std::unique_ptr<CDeckShipView> deck_;
    std::vector<std::unique_ptr<CCharacter>> rats_;
    std::unique_ptr<CRatHuntSchedule> schedule_;
    std::unique_ptr<CSurfaceSprite> countdown_;
    std::unique_ptr<CSurfaceSprite> counter_;
    SSize countdownCell_{32, 64};
    int ratCount_ = 0;
    int remaining_ = 0;
    std::uint32_t catchTime_ = 0;
};

// 1 when every rat was caught, else 0.
int RunRatGame();

}  // namespace nv7
