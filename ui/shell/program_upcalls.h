#pragma once
// The world's up-calls in the programs: each call goes to a slot that the screen or scene
// answering it fills when it exists (the sailor distribution, the rat hunt, the mini-games, the
// ocean scene, the town scene), and clears when it goes. An empty slot answers as the world's
// quiet defaults do: the crew view and the rat hunt report success, a mini-game failure, the
// sea open, no town, every ocean position blocked, no mice scene. Bound by the program entry.

#include <functional>

#include "world/upcalls.h"

namespace nv7 {

struct SUpCallSlots {
    std::function<int(int sailors, int layer)> runCrewView;
    std::function<int()> runRatGame;
    std::function<int(int game)> runMiniGame;
    std::function<bool()> isHeroFleetInOpenSea;
    std::function<int()> getCurrentTownIndex;
    std::function<bool(int x, int y)> isOceanBlocked;
    std::function<void()> runMiceAnimation;
};

class CProgramUpCalls final : public UpCalls {
public:
    int RunCrewView(int sailors, int layer) override;
    int RunRatGame() override;
    int RunMiniGame(int game) override;
    bool IsHeroFleetInOpenSea() override;
    int GetCurrentTownIndex() override;
    bool IsOceanBlocked(int x, int y) override;
    void RunMiceAnimation() override;

    SUpCallSlots& Slots() { return slots_; }

private:
    SUpCallSlots slots_;
};

// The program's up-calls, whose slots the screens fill.
CProgramUpCalls& ProgramUpCalls();

}  // namespace nv7
