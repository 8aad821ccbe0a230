#pragma once
// A visit to one of the town's talking facilities: the trade test's town and fleet, a town scene
// without a screen that passes days, scripted management screens, the lines heard, and a way
// to make the next draw of the random generator come out as a test needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "game/management_screens.h"
#include "town/town_scene.h"
#include "trade_fixture.h"

namespace nv7::test {

// The screens a facility opens, answered from queues (empty: cancelled).
class ScriptedFacilityScreens final : public ManagementScreens {
public:
    int ChooseForce(std::span<const int> forces, std::uint32_t) override {
        lastForces.assign(forces.begin(), forces.end());
        return Next(forceRows);
    }
    int ChooseTown(std::span<const int> towns, std::uint32_t) override {
        lastTowns.assign(towns.begin(), towns.end());
        return Next(townRows);
    }
    int ChooseItem(std::span<const int> items, int&, int, std::uint32_t) override {
        lastItems.assign(items.begin(), items.end());
        return Next(itemChoices);
    }
    int RunCrewView(int newSailors, std::uint32_t) override {
        crewViews.push_back(newSailors);
        return 0;
    }

    std::deque<int> forceRows, townRows, itemChoices;
    std::vector<int> lastForces, lastTowns, lastItems, crewViews;

private:
    static int Next(std::deque<int>& q) {
        if (q.empty()) return -1;
        const int v = q.front();
        q.pop_front();
        return v;
    }
};

class FacilityTest : public TradeTest {
protected:
    FacilityTest() {
        previous_ = BindManagementScreens(&screens);
        SetGameState(GameState::Playing);
        Fleet().SetTownByte(kTown);
    }
    ~FacilityTest() override {
        BindManagementScreens(previous_);
        SetGameState(GameState::Title);
    }

    // The message ids heard, in order (talk lines, boxes and questions).
    std::vector<int> Lines() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.calls)
            if (call.id >= 0 && call.kind != PresenterCall::Kind::Effect &&
                call.kind != PresenterCall::Kind::StopEffect)
                ids.push_back(call.id);
        return ids;
    }
    bool Heard(int id) const {
        const std::vector<int> ids = Lines();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
    void Answer(std::initializer_list<int> answers) {
        presenter_.calls.clear();
        presenter_.answers.assign(answers.begin(), answers.end());
    }
    // Sets the generator so that its next draw of Random(n) gives `value`.
    static void NextDraw(int n, int value) {
        for (std::uint32_t s = 1;; ++s) {
            SetRandomState(s);
            if (Random(n) == value) {
                SetRandomState(s);
                return;
            }
        }
    }

    ScriptedFacilityScreens screens;
    CTownScene scene;

private:
    ManagementScreens* previous_ = nullptr;
};

}  // namespace nv7::test
