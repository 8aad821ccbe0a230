#pragma once
// What the event fuzz targets share: a new game of hero 0 on the headless services, kept aside
// and put back before each input; a fake clock for the scripts' waits; a presenter that answers
// its questions in turn; and a game context that ends play after a budget of steps, so that no
// input can keep a walk, a script or the world's clock running for long.

#include <cstdint>

#include "core/game_state.h"
#include "core/random.h"
#include "game/events/event.h"
#include "platform/audio/audio.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "ui/shell/app_activation.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::fuzz {

class BudgetContext : public HeadlessGameContext {
public:
    GameState GetGameState() const override {
        // Once the budget is spent play has ended, whatever the input does next.
        if (budget <= 0) return GameState::Quit;
        --budget;
        return state;
    }
    mutable int budget = 0;
};

class EventFuzz {
public:
    static constexpr int kBudget = 400;

    EventFuzz() : m_bound({&presenter, &upCalls, &context, &event}) {
        platform::UseFakeClock(1000);
        platform::UseHeadlessWindow();
        platform::UseHeadlessAudio();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        SetEventFileAlert([](const std::string&) {});
        SetRandomState(1);
        GetWorld().NewGame(SGameSeed(0));
        m_start = GetWorld();
    }

    // A fresh start for one input.
    void Reset() {
        GetWorld() = m_start;
        SetRandomState(1);
        SetGameState(GameState::Playing);
        context.state = GameState::Playing;
        context.budget = kBudget;
        presenter.calls.clear();
        presenter.answers.clear();
        for (int i = 0; i < 64; ++i)
            presenter.answers.push_back(i % 4);
        upCalls.calls.clear();
    }

    HeadlessPresenter presenter;
    HeadlessUpCalls upCalls;
    BudgetContext context;
    CEvent event;

private:
    ScopedWorldServices m_bound;
    CWorld m_start;
};

}  // namespace nv7::fuzz
