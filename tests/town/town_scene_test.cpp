// The town scene's stay without a screen: the arrival checks, the days passing in town, the
// facility dispatch by mode and leaving, over a scene manager whose events the test scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "game/events/event_occasion.h"
#include "game/scene_test_fixture.h"
#include "town/town_facility.h"
#include "town/town_scene.h"
#include "town/town_screens.h"
#include "ui/views/view.h"
#include "world/calendar.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Each run of a bound facility is logged with its facility number; the test decides what the
// run does (the harbour's answer, or leaving play).
struct SFacilityLog {
    std::vector<int> runs;
    int harbourAnswer = 2;
    bool quitAfterRun = false;
};
SFacilityLog* g_log = nullptr;

class CLoggedFacility final : public CTownFacility {
public:
    explicit CLoggedFacility(int facility) : facility_(facility) {}
    int Run(CTownScene&) override {
        g_log->runs.push_back(facility_);
        if (g_log->quitAfterRun) SetGameState(GameState::Quit);
        return facility_ == kFacilityHarbour ? g_log->harbourAnswer : 0;
    }

private:
    int facility_;
};

std::unique_ptr<CTownFacility> MakeLogged(int facility) {
    return std::make_unique<CLoggedFacility>(facility);
}

class TownSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::Town) return MakeTownScene();
        std::vector<test::SceneRun>* runs = &runs_;
        return std::make_unique<test::TestScene>(kind, *runs, bgm_);
    }

private:
    std::vector<test::SceneRun> runs_;
    int bgm_ = 0;
};

class TestManager final : public CSceneManager {
public:
    using CSceneManager::SetCurrentSceneDesc;
};

class TownSceneTest : public test::SceneTest {
protected:
    TownSceneTest() {
        BindSceneFactory(&townScenes_);
        townManager.SetEventEngine(&events);
        EXPECT_EQ(townManager.CreateScenes(), 1);
        g_log = &log;
        for (int f = 0; f < kFacilityCount; ++f)
            previous_[static_cast<std::size_t>(f)] = BindTownFacility(f, MakeLogged);
        Fleet().SetTownByte(kPort);
    }
    ~TownSceneTest() override {
        for (int f = 0; f < kFacilityCount; ++f)
            BindTownFacility(f, previous_[static_cast<std::size_t>(f)]);
        g_log = nullptr;
        townManager.DeleteScenes();
    }

    CTownScene& Town() { return *static_cast<CTownScene*>(townManager.GetScene(SceneKind::Town)); }
    void Stay(int mode, int samePlace) {
        townManager.SetCurrentSceneDesc(SSceneDesc::ForTown(kPort, mode));
        Town().Run(samePlace, 0);
    }
    int EventsOf(int group) const {
        int n = 0;
        for (const test::EventCall& call : events.calls)
            n += call.occasion.group == group ? 1 : 0;
        return n;
    }

    TownSceneFactory townScenes_;
    TestManager townManager;
    SFacilityLog log;

private:
    std::array<TownFacilityMaker, kFacilityCount> previous_{};
};

TEST_F(TownSceneTest, PassingDaysTicksTheWorldAndRedrawsTheHeaderEachDayAndOnceMore) {
    const std::uint32_t before = GetWorld().GetTickCount();
    const int redraws = Town().GetHeaderRedraws();
    Town().PassDays(3);
    EXPECT_EQ(GetWorld().GetTickCount() - before, 3u * kTicksPerDay);
    EXPECT_EQ(Town().GetHeaderRedraws() - redraws, 4);
    Town().PassDays(0);
    EXPECT_EQ(GetWorld().GetTickCount() - before, 3u * kTicksPerDay);
    EXPECT_EQ(Town().GetHeaderRedraws() - redraws, 5);
}

TEST_F(TownSceneTest, AModeSetOnArrivalRunsThatFacilityThenTheMapIsBackWithItsEvents) {
    log.quitAfterRun = true;
    const struct {
        int mode;
        std::vector<int> runs;
    } cases[] = {
        {kFacilityPalace, {kFacilityPalace}},
        {kFacilityGovernor, {kFacilityGovernor}},
        {kFacilityChurch, {kFacilityChurch}},
        // Modes of no facility run nothing; play ends at the map's wait here.
        {12, {}},
        {14, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        log.runs.clear();
        events.calls.clear();
        SetGameState(GameState::Playing);
        if (c.runs.empty()) events.sendTo[kGroupInTown] = SSceneDesc::ForSea(0);
        Stay(c.mode, 1);
        events.sendTo.clear();
        EXPECT_EQ(log.runs, c.runs) << c.mode;
        // samePlace: no arrival events; back on the map the town's events run again.
        EXPECT_EQ(EventsOf(kGroupInTown), 1) << c.mode;
        EXPECT_EQ(Town().GetView(), nullptr) << c.mode;
    }
}

// Events that send the player from the town map to a mode of no facility again and again, with
// nothing shown, would keep the stay going round without a frame, where nothing is read, not even
// the system telling the program to quit. The stay ends after a few such rounds and play goes
// back to the title. (The test ends play itself after 1000 events, which the stay never reaches.)
TEST_F(TownSceneTest, EventsThatNeverLetTheMapShowEndTheStayAndPlay) {
    SetGameState(GameState::Playing);
    events.sendTo[kGroupInTown] = SSceneDesc::ForTown(kPort, 12);
    events.onCall = [this] {
        if (events.calls.size() >= 1000) SetGameState(GameState::Quit);
    };
    townManager.SetCurrentSceneDesc(SSceneDesc::ForTown(kPort, 12));
    EXPECT_EQ(townManager.RunScene(0), 0);
    EXPECT_EQ(GetGameState(), GameState::Title);
    EXPECT_LT(EventsOf(kGroupInTown), 100);
    EXPECT_TRUE(log.runs.empty());
    EXPECT_EQ(Town().GetView(), nullptr);
    events.onCall = nullptr;
    events.sendTo.clear();
}

TEST_F(TownSceneTest, TheHarboursAnswerDecidesTheDeparture) {
    const struct {
        int answer;
        bool leaves;
        SceneKind kind;
    } cases[] = {
        {0, true, SceneKind::Ocean}, {1, true, SceneKind::SeaArea}, {2, false, SceneKind::Town}};
    for (const auto& c : cases) {
        SetGameState(GameState::Playing);
        log.harbourAnswer = c.answer;
        log.runs.clear();
        // Staying, the map comes back; the town's events then end the test's stay at sea.
        events.sendTo[kGroupInTown] = SSceneDesc::ForSea(0);
        TestManager leaving;
        leaving.SetEventEngine(&events);
        ASSERT_EQ(leaving.CreateScenes(), 1);
        leaving.SetCurrentSceneDesc(SSceneDesc::ForTown(kPort, kFacilityHarbour));
        leaving.GetScene(SceneKind::Town)->Run(1, 0);
        events.sendTo.clear();
        EXPECT_EQ(log.runs, std::vector<int>{kFacilityHarbour});
        EXPECT_EQ(leaving.HasPendingScene(), c.leaves) << c.answer;
        if (c.leaves) {
            EXPECT_EQ(leaving.OtherSceneDesc().kind, c.kind) << c.answer;
        }
        leaving.DeleteScenes();
    }
}

TEST_F(TownSceneTest, ArrivalEventsRunUnlessTheSamePlaceAndTheChecksRunEitherWay) {
    CTown& town = GetTownTable().GetTown(kPort);
    town.SetFacility(kFacilityPlaza, true);
    town.SetWanted(0, 30);
    for (int samePlace : {0, 1}) {
        events.calls.clear();
        presenter_.calls.clear();
        SetGameState(GameState::Playing);
        // The town's events send the player to sea: at once on arrival, or with samePlace when
        // the visit to the inn ends.
        events.sendTo[kGroupInTown] = SSceneDesc::ForSea(0);
        log.quitAfterRun = false;
        Stay(samePlace ? kFacilityInn : CTownScene::kMapMode, samePlace);
        events.sendTo.clear();
        EXPECT_EQ(EventsOf(kGroupInTown), 1) << samePlace;
        EXPECT_EQ(log.runs.size(), samePlace ? 1u : 0u) << samePlace;
        log.runs.clear();
        // The first mate's remark on wanted goods comes only when the stay went past the events.
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        EXPECT_EQ(talks.size(), samePlace ? 1u : 0u) << samePlace;
    }
}

TEST_F(TownSceneTest, TheWantedGoodsRemarkNeedsAPlazaInTheEnhancedEdition) {
    CTown& town = GetTownTable().GetTown(kPort);
    town.SetWanted(0, 30);
    for (bool plaza : {false, true}) {
        town.SetFacility(kFacilityPlaza, plaza);
        presenter_.calls.clear();
        SetGameState(GameState::Playing);
        log.quitAfterRun = true;
        Stay(kFacilityInn, 1);
        const bool remarked = !presenter_.CallsOf(PresenterCall::Kind::Talk).empty();
        EXPECT_EQ(remarked, plaza || edition::kIsBase) << plaza;
    }
    // No wanted good, no remark.
    town.ClearWanted();
    town.SetFacility(kFacilityPlaza, true);
    presenter_.calls.clear();
    SetGameState(GameState::Playing);
    Stay(kFacilityInn, 1);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Talk).empty());
}

TEST_F(TownSceneTest, TheTravellingMissionaryLeavesTheFleetOnceInAnotherTown) {
    if (edition::kIsBase) GTEST_SKIP() << "the base edition has no travelling missionary";
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    CAdman& adman = GetTownTable().GetAdman();
    adman.SetTown(kPort + 1);
    player.SetPlayerFlags(player.GetPlayerFlags() | 0x4);
    for (int stay = 0; stay < 2; ++stay) {
        presenter_.calls.clear();
        SetGameState(GameState::Playing);
        log.quitAfterRun = true;
        Stay(kFacilityInn, 1);
        const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
        const bool spoke = std::any_of(talks.begin(), talks.end(), [](const PresenterCall& c) {
            return c.speaker == 89 && c.id == 814;
        });
        EXPECT_EQ(spoke, stay == 0) << stay;
        EXPECT_EQ(player.GetPlayerFlags() & 0x4, 0u);
        EXPECT_EQ(adman.GetTownIndex(), kPort);
    }
}

// The heroes who tow their prizes (1 and 4) find them docked in the first town with a shipyard
// they reach, told once; the others' marked ships stay marked.
TEST_F(TownSceneTest, TowedShipsAreDockedOnceWhereAShipyardIsForTheHeroesWhoTow) {
    if (edition::kIsBase) GTEST_SKIP() << "the base edition tows no ships";
    constexpr int kPrize = 20;
    CTown& town = GetTownTable().GetTown(kPort);
    const struct {
        int hero;
        bool shipyard, docked;
    } cases[] = {{1, true, true}, {4, true, true}, {0, true, false}, {1, false, false}};
    for (const auto& c : cases) {
        // The hero's own fleet (fleet n of hero n) lies in the port.
        context_.hero = c.hero;
        CFleet& own = GetFleetTable().GetFleet(c.hero);
        own.SetInUse(true);
        own.SetTownByte(kPort);
        town.SetFacility(kFacilityShipyard, c.shipyard);
        CShip& prize = GetShipTable().GetShip(kPrize);
        prize.BuildFromType(3, kPort + 1);
        prize.SetDockTown(edition::kTownNone);
        prize.SetTaken(true);
        for (int stay = 0; stay < 2; ++stay) {
            presenter_.calls.clear();
            SetGameState(GameState::Playing);
            log.quitAfterRun = true;
            Stay(kFacilityInn, 1);
            int told = 0;
            for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::MessageId))
                told += call.id == 325 ? 1 : 0;
            EXPECT_EQ(told, c.docked && stay == 0 ? 1 : 0) << c.hero << " " << stay;
        }
        EXPECT_EQ(prize.IsTaken(), !c.docked) << c.hero;
        EXPECT_EQ(prize.GetDockTown(), c.docked ? kPort : edition::kTownNone) << c.hero;
        prize.SetTaken(false);
    }
    context_.hero = 0;
}

// The client of an escort commission speaks once as the fleet reaches his town (the base edition
// has no commissions).
#if NV7_EDITION == NV7_ENHANCED
class TownSceneClientScreens final : public CTownScreens {
public:
    int ChooseForce(std::span<const int>, int) override { return -1; }
    void TalkClientMessage(int, int id, MessageArgs) override { lines.push_back(id); }
    std::vector<int> lines;
};

TEST_F(TownSceneTest, AnEscortedClientSpeaksOnceOnReachingHisTown) {
    TownSceneClientScreens client;
    CTownScreens* previous = BindTownScreens(&client);
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    player.SetPlayerFlags(player.GetPlayerFlags() & ~0x8u);
    CRequest& held = GetRequestTable().GetAcceptedRequest();
    for (const int target : {kPort + 1, kPort}) {
        held.SetEscort(target);
        for (int stay = 0; stay < 2; ++stay) {
            SetGameState(GameState::Playing);
            log.quitAfterRun = true;
            Stay(kFacilityInn, 1);
        }
        EXPECT_EQ(client.lines.size(), target == kPort ? 1u : 0u) << target;
    }
    EXPECT_EQ(client.lines, std::vector<int>{2882});
    EXPECT_NE(player.GetPlayerFlags() & 0x8u, 0u);
    held.Clear();
    BindTownScreens(previous);
}
#endif

}  // namespace
}  // namespace nv7
