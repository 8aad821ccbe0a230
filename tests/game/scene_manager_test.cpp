// The scene manager over test scenes: the first place, requests within and across kinds, changes
// of place with the events they raise, place events, what switching kinds does to the hero's
// fleet and the world, and a short play over the three scenes.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/game_state.h"
#include "edition/edition.h"
#include "scene_test_fixture.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/mobile_ship_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The tests use the edition's own none values rather than literals, so the same expectations hold
// in whichever edition is built.
constexpr int kNoFleet = edition::kFleetNone;
constexpr int kNoForce = edition::kForceNone;
constexpr int kNoPerson = edition::kPersonNone;

// Stricter than IsSamePlace, which the last tests show to ignore p4 and p5 of a battle. Here every
// parameter and the event flag count, so a field lost while a place is copied or swapped makes the
// check fail.
bool SamePlaceAndFlag(const SSceneDesc& a, const SSceneDesc& b) {
    return a.kind == b.kind && a.p1 == b.p1 && a.p2 == b.p2 && a.p3 == b.p3 && a.p4 == b.p4 &&
           a.p5 == b.p5 && a.eventFlag == b.eventFlag;
}

using SceneManagerTest = test::SceneTest;

// A manager whose current place the test sets.
class PlaceSettingManager final : public CSceneManager {
public:
    using CSceneManager::SetCurrentSceneDesc;
};

// Each case builds one state of the world on top of a common reset, and ChooseFirstPlace must work
// out the place from that state alone. Because the loop resets before every case, the cases do not
// lean on one another and can be reordered.
TEST_F(SceneManagerTest, TheFirstPlaceFollowsTheHerosFleet) {
    InitJunctionPositions();
    // The route case takes segment 0 and asserts that it exists, so the segments have to be built
    // before the loop starts.
    BuildRouteSegments();
    Force(5, 20, 60);
    // Fleet 20 is commanded by 61 and belongs to force 5. The checks after the loop expect just
    // these two numbers in the battle's p4 and p3.
    FleetOf(20, 61, 5).GetFleetShip(0).SetShip(30);
    GetShipTable().GetShip(30).BuildFromType(3, kPort);
    const struct Case {
        const char* name;
        std::function<void()> setUp;
        SSceneDesc expected;
    } cases[] = {
        {"in port", [] {}, SSceneDesc::ForTown(kPort, 13)},
        {"at sea outside the ocean",
         [] {
             PutHeroAtSea();
             GetWorld().SetCurrentSeaArea(3);
         },
         SSceneDesc::ForSeaArea(3)},
        {"on the ocean",
         [] {
             PutHeroAtSea();
             ASSERT_EQ(GetFleetTable().SetOceanSlot(0, 0, kSideOwn), 1);
         },
         SSceneDesc::ForSea(0)},
        {"on the ocean following a route",
         [] {
             const SRouteSegment* segment = GetRouteSegment(0);
             // An ASSERT inside a lambda leaves the lambda, not the test: the failure is recorded
             // and the loop still goes on to ChooseFirstPlace. Here it also keeps a null segment
             // from being dereferenced on the next line.
             ASSERT_NE(segment, nullptr);
             ASSERT_EQ(Fleet().GetRouteNavigator().StartSegment(0, segment->GetTownA()), 1);
             PutHeroAtSea();
             ASSERT_EQ(GetFleetTable().SetOceanSlot(0, 0, kSideOwn), 1);
         },
         SSceneDesc::ForSea(1)},
        {"in a battle",
         [] {
             PutHeroAtSea();
             ASSERT_EQ(GetFleetTable().SetOceanSlot(0, 0, kSideOwn), 1);
             ASSERT_EQ(GetFleetTable().AddToOcean(20, kSideEnemy, false), 1);
             GetMobileShipTable().SetLeadFleet(20);
         },
         SSceneDesc::ForBattle(20)},
        {"in a battle without an enemy on the ocean",
         [] {
             PutHeroAtSea();
             ASSERT_EQ(GetFleetTable().SetOceanSlot(0, 0, kSideOwn), 1);
             // The lead fleet is 20 as in the case before, but 20 holds no ocean slot this time.
             // The place is still a battle, not plain sailing, and its enemy falls back to the
             // none value.
             GetMobileShipTable().SetLeadFleet(20);
         },
         SSceneDesc::ForBattle(kNoFleet)},
    };
    for (const Case& c : cases) {
        // The hero's fleet in port, nothing on the ocean, no battle, no route.
        for (int slot = 0; slot < kOceanFleetSlots; ++slot)
            GetFleetTable().ClearOceanSlot(slot);
        GetMobileShipTable().SetLeadFleet(kNoFleet);
        Fleet().SetFlag(CFleet::kAtSea, false);
        Fleet().GetRouteNavigator().SetIdle();
        c.setUp();
        manager.ChooseFirstPlace();
        EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), c.expected)) << c.name;
        // With no earlier place to remember, both descriptors start out equal. The second one
        // later holds a pending request and, after a switch, the place that was left.
        EXPECT_TRUE(SamePlaceAndFlag(manager.OtherSceneDesc(), c.expected)) << c.name;
    }
    EXPECT_EQ(SSceneDesc::ForBattle(20).p3, 5) << "the battle knows the enemy's force";
    EXPECT_EQ(SSceneDesc::ForBattle(20).p4, 61) << "and its commander";
    // A sea creature: a fleet under the creature marker, its kind its ship's type - 34.
    FleetOf(21, kCreatureCommander).GetFleetShip(0).SetShip(31);
    GetShipTable().GetShip(31).BuildFromType(35, kPort);
    // Type 35 gives creature 35 - 34 = 1. The base edition expects 0 here and for the ordinary
    // fleet 20 below, so p5 cannot tell the two apart there; in the other case fleet 20 has
    // kNoCreature.
    EXPECT_EQ(SSceneDesc::ForBattle(21).p5, edition::kIsBase ? 0 : 1);
    EXPECT_EQ(SSceneDesc::ForBattle(20).p5, edition::kIsBase ? 0 : SSceneDesc::kNoCreature);
}

TEST_F(SceneManagerTest, RequestsOfTheRunningKindChangeThePlaceAtOnceOthersWait) {
    manager.ChooseFirstPlace();  // town 10
    SSceneDesc other = SSceneDesc::ForTown(11, 7);
    other.eventFlag = 1;
    // The answer says whether the running scene has to end. A town asked for from a town is stored
    // at once, so the answer is 0 and nothing is left for SwitchScene to do.
    EXPECT_EQ(manager.RequestScene(other), 0);
    EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), other)) << "every field";
    EXPECT_FALSE(manager.HasPendingScene());

    EXPECT_EQ(manager.RequestScene(SSceneDesc::ForSeaArea(2)), 1);
    EXPECT_TRUE(manager.HasPendingScene());
    EXPECT_EQ(manager.CurrentSceneDesc().kind, SceneKind::Town) << "until the switch";
    // A request for another kind waits in the other descriptor. The current place stays untouched
    // until SwitchScene, so the running scene can still read where it is.
    EXPECT_TRUE(SamePlaceAndFlag(manager.OtherSceneDesc(), SSceneDesc::ForSeaArea(2)));
    EXPECT_TRUE(events.calls.empty()) << "no events outside the ocean";
}

TEST_F(SceneManagerTest, ATownAskedForFromTheOceanRunsTheEventsBeforeEnteringIt) {
    PutHeroAtSea();
    manager.ChooseFirstPlace();
    // The first place need not be the ocean: a fleet at sea without an ocean slot starts in a sea
    // area. The request and the switch bring the ocean scene about either way.
    manager.RequestScene(SSceneDesc::ForSea(0));
    manager.SwitchScene();
    ASSERT_EQ(manager.CurrentSceneDesc().kind, SceneKind::Ocean);

    EXPECT_EQ(manager.RequestScene(SSceneDesc::ForTown(12, 13)), 1);
    // The events run inside RequestScene, before the switch, and are given the place asked for,
    // not the ocean place the fleet is still in.
    ASSERT_EQ(events.calls.size(), 1u);
    EXPECT_EQ(events.calls[0].occasion.group, kGroupBeforeTown);
    EXPECT_EQ(events.calls[0].occasion.p1, 12);
    EXPECT_TRUE(SamePlaceAndFlag(events.calls[0].place, SSceneDesc::ForTown(12, 13)));

    // The events send the fleet back to sea: it stays in the ocean scene.
    events.sendTo[kGroupBeforeTown] = SSceneDesc::ForSea(1);
    // The kind is judged on the place the events hand back. They turn town 12 into an ocean place,
    // which is the running kind, so it is stored at once and the answer is 0 although a town was
    // asked for.
    EXPECT_EQ(manager.RequestScene(SSceneDesc::ForTown(12, 13)), 0);
    EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), SSceneDesc::ForSea(1)));
}

// ChangePlace moves within the running kind, and the caller's SPlaceChange tells it what sort of
// move it is. Each case gives the move and the occasion it should raise, if it raises one.
TEST_F(SceneManagerTest, ChangesOfPlaceRaiseTheirEvents) {
    Force(5, 20, 60);
    FleetOf(20, 61, 5);
    const SSceneDesc battle = SSceneDesc::ForBattle(20);
    const SSceneDesc noBattle = SSceneDesc::ForBattle(kNoFleet);
    const int creature = edition::kIsBase ? 0 : SSceneDesc::kNoCreature;
    const struct Case {
        const char* name;
        SSceneDesc from, to;
        SPlaceChange change;
        bool raises;
        // In a battle's occasion p1 is the enemy fleet, p2 the outcome (0 at the start), p3 the
        // commander, p4 the force and p5 the creature. Commander and force stand the other way
        // round in the place itself: there p3 is force 5 and p4 is commander 61.
        SEventOccasion occasion;
    } cases[] = {
        {"arriving in town",
         SSceneDesc::ForTown(kPort, 7),
         SSceneDesc::ForTown(kPort, 13),
         SPlaceChange::TownEntry(13),
         true,
         {kGroupInTown, kPort}},
        {"another entry mode",
         SSceneDesc::ForTown(kPort, 13),
         SSceneDesc::ForTown(kPort, 7),
         SPlaceChange::TownEntry(7),
         true,
         {kGroupTownVisit, kPort, 7}},
        {"a battle begins",
         SSceneDesc::ForSea(0),
         battle,
         SPlaceChange::BattleStart(),
         true,
         {kGroupBattleStart, 20, 0, 61, 5, creature}},
        {"a battle ends",
         battle,
         SSceneDesc::ForSea(0),
         SPlaceChange::BattleEnd(2),
         true,
         {kGroupBattleEnd, 20, 2, 61, 5, creature}},
        {"a battle ends without an outcome",
         battle,
         SSceneDesc::ForSea(1),
         SPlaceChange::BattleEnd(5),
         true,
         {kGroupBattleEnd, 20, 5, 61, 5, creature}},
        {"a battle against no fleet begins",
         SSceneDesc::ForSea(0),
         noBattle,
         SPlaceChange::BattleStart(),
         false,
         {}},
        {"a battle against no fleet ends",
         noBattle,
         SSceneDesc::ForSea(0),
         SPlaceChange::BattleEnd(2),
         false,
         {}},
        {"sailing on", SSceneDesc::ForSea(0), SSceneDesc::ForSea(1), {}, false, {}},
        {"another sea area", SSceneDesc::ForSeaArea(1), SSceneDesc::ForSeaArea(2), {}, false, {}},
    };
    for (const Case& c : cases) {
        manager.RequestScene(c.from);
        manager.SwitchScene();
        // The first request may have waited for the switch. Now that its kind is running, asking
        // again sets the exact starting place at once, whatever the switch did.
        manager.RequestScene(c.from);
        // Getting to the starting place can raise events of its own, such as those before a town
        // entered from the ocean. They are dropped here so that the count below covers ChangePlace
        // alone.
        events.calls.clear();
        EXPECT_EQ(manager.ChangePlace(c.to, c.change), 1) << c.name;
        EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), c.to)) << c.name;
        // An ASSERT, because the lines below read calls[0], which does not exist if the log is
        // empty.
        ASSERT_EQ(events.calls.size(), c.raises ? 1u : 0u) << c.name;
        if (!c.raises) continue;
        const SEventOccasion& o = events.calls[0].occasion;
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // of the macro's arguments.
        EXPECT_EQ((std::array{o.group, o.p1, o.p2, o.p3, o.p4, o.p5}),
                  (std::array{c.occasion.group, c.occasion.p1, c.occasion.p2, c.occasion.p3,
                              c.occasion.p4, c.occasion.p5}))
            << c.name;
        // The events are given the new place, not the one being left.
        EXPECT_TRUE(SamePlaceAndFlag(events.calls[0].place, c.to)) << c.name;
    }

    // A place the events hand back is taken instead; the answer follows the game state.
    events.sendTo[kGroupInTown] = SSceneDesc::ForTown(kPort, 3);
    // The two results are independent: with the game over the answer is 0, yet the place from the
    // events, entry mode 3 instead of the requested 13, is still stored.
    SetGameState(GameState::GameOver);
    EXPECT_EQ(manager.ChangePlace(SSceneDesc::ForTown(kPort, 13), SPlaceChange::TownEntry(13)), 0);
    EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), SSceneDesc::ForTown(kPort, 3)));
}

TEST_F(SceneManagerTest, PlaceEventsAreTheTownsOrTheSeasAndMaySendThePlayerElsewhere) {
    const struct Case {
        SSceneDesc place;
        int group;  // idle: none run
        int p1;
    } cases[] = {
        {SSceneDesc::ForTown(11, 13), kGroupInTown, 11},
        {SSceneDesc::ForSea(0), kGroupAtSea, 9},
        {SSceneDesc::ForSeaArea(4), kGroupIdle, 0},
    };
    for (const Case& c : cases) {
        manager.RequestScene(c.place);
        manager.SwitchScene();
        manager.RequestScene(c.place);
        // At sea the town the hero's fleet last lay in, whatever port its voyage began from.
        Fleet().SetTownByte(9);
        GetFleetTable().GetPlayerFleetData().SetDeparture(kPort);
        events.calls.clear();
        // The answer is 1 in the sea area too, where no events run: nothing has sent the player
        // away, so the scene may go on.
        EXPECT_EQ(manager.RunPlaceEvents(), 1);
        ASSERT_EQ(events.calls.size(), c.group == kGroupIdle ? 0u : 1u);
        if (c.group == kGroupIdle) continue;
        EXPECT_EQ(events.calls[0].occasion.group, c.group);
        EXPECT_EQ(events.calls[0].occasion.p1, c.p1);
    }
    // Sent to another kind of place: the scene must leave.
    manager.RequestScene(SSceneDesc::ForSea(0));
    manager.SwitchScene();
    events.sendTo[kGroupAtSea] = SSceneDesc::ForTown(kPort, 13);
    EXPECT_EQ(manager.RunPlaceEvents(), 0);
    // Unlike a request for another kind, a place handed back by these events becomes the current
    // one without waiting for SwitchScene. The 0 above is what tells the ocean scene that it no
    // longer matches its place.
    EXPECT_EQ(manager.CurrentSceneDesc().kind, SceneKind::Town);
}

TEST_F(SceneManagerTest, SwitchingKindsMovesTheHerosFleet) {
    // Both arrivals below are in town 12. They expect the leader's familiarity to rise from 0 to 1
    // there, so the hero's force must hold a share in that town first.
    GetTownTable().GetTown(12).RaiseShare(kHeroForce, 30, true, false);
    ASSERT_GT(GetTownTable().GetTown(12).GetShare(kHeroForce), 0);
    CPerson& leader = Person(0);
    struct Case {
        const char* name;
        SSceneDesc from, to;
        // inOcean means that ocean slot 0 holds the hero's fleet, and departed that kPort was
        // recorded as the port of departure. Going from the ocean to a sea area keeps the slot;
        // arriving in a town gives it up. A departure is recorded just in the two cases that start
        // in town.
        bool inOcean, atSea, departed;
    };
    const Case cases[] = {
        {"town to sea area", SSceneDesc::ForTown(kPort, 13), SSceneDesc::ForSeaArea(1), false, true,
         true},
        {"sea area to ocean", SSceneDesc::ForSeaArea(1), SSceneDesc::ForSea(0), true, true, false},
        {"ocean to sea area", SSceneDesc::ForSea(0), SSceneDesc::ForSeaArea(1), true, true, false},
        {"town to ocean", SSceneDesc::ForTown(kPort, 13), SSceneDesc::ForSea(0), true, true, true},
        {"ocean to town", SSceneDesc::ForSea(0), SSceneDesc::ForTown(12, 13), false, false, false},
        {"sea area to town", SSceneDesc::ForSeaArea(1), SSceneDesc::ForTown(12, 13), false, false,
         false},
    };
    for (const Case& c : cases) {
        // The fleet lies where `from` says.
        GetFleetTable().ClearOceanSlot(0);
        Fleet().SetFlag(CFleet::kAtSea, c.from.kind != SceneKind::Town);
        Fleet().SetTownByte(kPort);
        if (c.from.kind == SceneKind::Ocean) GetFleetTable().SetOceanSlot(0, 0, kSideOwn);
        manager.RequestScene(c.from);
        manager.SwitchScene();
        ASSERT_EQ(manager.CurrentSceneDesc().kind, c.from.kind) << c.name;
        // These values are set after the switch into `from`, since that switch can change them
        // itself. Departure 9 differs from kPort, which is 10, so a departure recorded by the next
        // switch shows up.
        GetFleetTable().GetPlayerFleetData().SetDeparture(9);
        Fleet().SetFatigue(50);
        GetWorld().SetWindDrift(3);
        GetWorld().SetWindBonus(1);
        leader.SetFamiliarity(0, false);
        GetFleetTable().GetPlayerFleetData().StartSeaEvent(3);

        ASSERT_EQ(manager.RequestScene(c.to), 1) << c.name;
        manager.SwitchScene();
        EXPECT_FALSE(manager.HasPendingScene());
        EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), c.to)) << c.name;
        // The switch exchanges the two descriptors, so the place just left can still be read
        // afterwards.
        EXPECT_TRUE(SamePlaceAndFlag(manager.OtherSceneDesc(), c.from)) << c.name;
        EXPECT_EQ(GetFleetTable().GetOceanSlot(0).fleet == 0, c.inOcean) << c.name;
        EXPECT_EQ(Fleet().IsAtSea(), c.atSea) << c.name;
        EXPECT_EQ(GetFleetTable().GetPlayerFleetData().GetDepartureTown() == kPort, c.departed)
            << c.name;
        if (c.to.kind == SceneKind::Town) {
            EXPECT_EQ(Fleet().GetTownIndex(), 12) << c.name;
            EXPECT_EQ(leader.GetFamiliarity(), 1) << c.name << ": the share holder met the hero";
            // Arriving from the ocean lowers fatigue from 50 to 40, centres the wind drift, clears
            // the wind bonus and ends the sea event. Arriving from a sea area leaves all four as
            // they were.
            const bool fromOcean = c.from.kind == SceneKind::Ocean;
            EXPECT_EQ(Fleet().GetFatigue(), fromOcean ? 40 : 50) << c.name;
            EXPECT_EQ(GetWorld().GetWindDrift(), fromOcean ? CWorldData::kDriftCentre : 3);
            EXPECT_EQ(GetWorld().GetWindBonus(), fromOcean ? 0 : 1);
            EXPECT_EQ(GetFleetTable().GetPlayerFleetData().GetSeaEvent() == kNoSeaEvent, fromOcean)
                << c.name;
        }
    }
    // A familiarity above 1 stays; without a pending place nothing happens.
    leader.SetFamiliarity(4, false);
    // The last case ended in town 12. Asking for that town again from there would be a change
    // within the kind, with no switch and so no arrival, hence the way round by the sea area.
    manager.RequestScene(SSceneDesc::ForSeaArea(1));
    manager.SwitchScene();
    manager.RequestScene(SSceneDesc::ForTown(12, 13));
    manager.SwitchScene();
    EXPECT_EQ(leader.GetFamiliarity(), 4);
    const SSceneDesc before = manager.CurrentSceneDesc();
    // The other descriptor still holds the sea area that was left, so a switch that exchanged the
    // two without a pending request would take the hero back there.
    manager.SwitchScene();
    EXPECT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), before));
}

TEST_F(SceneManagerTest, AShortPlayOverTheThreeScenes) {
    // Creating the scenes also chooses the first place. It has to come before the scripts are set,
    // because Scene() looks up the scenes the factory has made and throws if there is none.
    ASSERT_EQ(manager.CreateScenes(), 1);
    ASSERT_TRUE(SamePlaceAndFlag(manager.CurrentSceneDesc(), SSceneDesc::ForTown(kPort, 13)));
    // The town sets sail for the ocean; the ocean fights a battle and sails for town 12, whose
    // events before entering make it a visit of another entry mode; the town leaves for the sea
    // area, which ends play.
    Scene(SceneKind::Town).script = [](test::TestScene& s) {
        // One town scene object plays both visits, so the script tells them apart by the current
        // town: 10 sets sail for the ocean, 12 leaves for the sea area.
        const bool second = s.GetManager()->CurrentSceneDesc().p1 == 12;
        s.RequestScene(second ? SSceneDesc::ForSeaArea(2) : SSceneDesc::ForSea(0));
    };
    Scene(SceneKind::Ocean).script = [this](test::TestScene& s) {
        EXPECT_EQ(s.GetViewRect(), (SRect{1, 2, 3, 4}));
        EXPECT_EQ(manager.GetRunningScene(), &s);
        EXPECT_EQ(manager.GetViewRect(), (SRect{1, 2, 3, 4}));
        manager.Refresh(1);
        manager.PlayBgm();
        // A battle belongs to the ocean kind, so entering and leaving it happens within this one
        // run, and the log below has a single ocean entry.
        EXPECT_EQ(s.EnterBattle(kNoFleet), 1);
        EXPECT_EQ(s.LeaveBattle(0, 5), 1);
        EXPECT_EQ(s.RequestScene(SSceneDesc::ForTown(12, 13)), 1);
    };
    Scene(SceneKind::SeaArea).script = [](test::TestScene&) { SetGameState(GameState::Title); };
    events.sendTo[kGroupBeforeTown] = SSceneDesc::ForTown(12, 7);

    // RunScene comes first and its answer decides whether a switch follows. Only the first run is
    // told that it is the first; the sea area's script sets the title state, which makes the
    // answer 0 and ends the loop.
    for (int firstRun = 1; manager.RunScene(firstRun); firstRun = 0)
        manager.SwitchScene();
    const std::vector<test::SceneRun> expected = {
        {SceneKind::Town, 0, 1},
        {SceneKind::Ocean, 0, 0},
        {SceneKind::Town, 0, 0},  // town 12 is not the town left
        {SceneKind::SeaArea, 0, 0},
    };
    EXPECT_EQ(factory.runs, expected);
    EXPECT_EQ(Scene(SceneKind::Ocean).refreshed, std::vector<int>{1});
    EXPECT_EQ(factory.bgmCalls, edition::kIsBase ? 0 : 1) << "the base edition's has no music";
    EXPECT_EQ(manager.GetRunningScene(), nullptr) << "none between runs";
    EXPECT_EQ(manager.GetViewRect(), (SRect{0, 0, 640, 480}));
    // Entry mode 7 shows that the town entered was the one the events handed back, not the one
    // requested with mode 13.
    EXPECT_TRUE(SamePlaceAndFlag(manager.OtherSceneDesc(), SSceneDesc::ForTown(12, 7)));
}

TEST_F(SceneManagerTest, AfterALoadTheSceneKnowsItResumesItsPlace) {
    ASSERT_EQ(manager.CreateScenes(), 1);  // chooses the place the loaded game lies at
    Scene(SceneKind::Town).script = [](test::TestScene&) { SetGameState(GameState::Title); };
    // The state is the same as at the start of the short play, but firstRun is 0. The scene is
    // therefore told samePlace 1, where a first run from the same place was told 0.
    EXPECT_EQ(manager.RunScene(0), 0);
    EXPECT_EQ(factory.runs, (std::vector<test::SceneRun>{{SceneKind::Town, 1, 0}}));
}

// A run that ends with its place as it found it and nothing asked for found nothing there to
// play (a world continued from a damaged save can hold such a place); the same run again would end
// the same way for ever, without a frame. Play goes back to the title instead. A run that moved
// on within its kind, asked for another kind or ended play goes on as before.
TEST_F(SceneManagerTest, ARunThatLeavesItsPlaceAsItWasEndsPlay) {
    const struct Case {
        const char* name;
        SSceneDesc place;
        // An empty function makes the test scene log its run and do nothing else, which is the
        // case of a scene that finds nothing to play.
        std::function<void(test::TestScene&)> script;
        int playing;
        GameState state;
    } cases[] = {
        {"sailing, nothing done", SSceneDesc::ForSea(0), {}, 0, GameState::Title},
        {"in battle, nothing done", SSceneDesc::ForBattle(kNoFleet), {}, 0, GameState::Title},
        {"the sea area, nothing done", SSceneDesc::ForSeaArea(2), {}, 0, GameState::Title},
        {"the town, nothing done", SSceneDesc::ForTown(kPort, 13), {}, 0, GameState::Title},
        {"a battle begun", SSceneDesc::ForSea(0),
         [](test::TestScene& s) { s.EnterBattle(kNoFleet); }, 1, GameState::Playing},
        {"another facility", SSceneDesc::ForTown(kPort, 13),
         [](test::TestScene& s) { s.ChangeTownMode(3); }, 1, GameState::Playing},
        {"set sail", SSceneDesc::ForTown(kPort, 13),
         [](test::TestScene& s) { s.RequestScene(SSceneDesc::ForSea(0)); }, 1, GameState::Playing},
        {"quit", SSceneDesc::ForSea(0), [](test::TestScene&) { SetGameState(GameState::Quit); }, 0,
         GameState::Quit},
        {"load asked for", SSceneDesc::ForSeaArea(2),
         [](test::TestScene&) { SetGameState(GameState::LoadRequested); }, 0,
         GameState::LoadRequested},
    };
    PlaceSettingManager placed;
    placed.SetEventEngine(&events);
    for (const Case& c : cases) {
        // The order matters: CreateScenes chooses a place itself, so the case's place is set after
        // it, and the state is put back to Playing because the case before may have ended in Title
        // or Quit.
        ASSERT_EQ(placed.CreateScenes(), 1);
        SetGameState(GameState::Playing);
        // Setting the place directly runs no events and moves no fleet, so a place can be given
        // that the world around it does not support.
        placed.SetCurrentSceneDesc(c.place);
        Scene(c.place.kind).script = c.script;
        EXPECT_EQ(placed.RunScene(0), c.playing) << c.name;
        EXPECT_EQ(GetGameState(), c.state) << c.name;
    }
    // The fixture's destructor deletes the scenes of its own manager, not of this one.
    placed.DeleteScenes();
}

// Scenes that hand over to one another at once, run after run, step no frame and so read nothing,
// not even the system telling the program to quit: after a few such runs play goes back to the
// title. (The test stops at 100 runs what would otherwise go round for ever.)
TEST_F(SceneManagerTest, RunsThatHandOverWithoutAFrameEndPlay) {
    ASSERT_EQ(manager.CreateScenes(), 1);
    // Each run asks for another kind, so the rule about a run that leaves its place unchanged does
    // not catch this loop.
    Scene(SceneKind::Town).script = [](test::TestScene& s) {
        s.RequestScene(SSceneDesc::ForSea(0));
    };
    Scene(SceneKind::Ocean).script = [](test::TestScene& s) {
        s.RequestScene(SSceneDesc::ForTown(kPort, 13));
    };
    int runs = 0;
    for (int firstRun = 1; runs < 100 && manager.RunScene(firstRun); firstRun = 0, ++runs)
        manager.SwitchScene();
    EXPECT_EQ(GetGameState(), GameState::Title);
    // The bound leaves the exact limit open; it only has to be reached well before the test's own
    // stop at 100.
    EXPECT_LT(runs, 20);
}

TEST_F(SceneManagerTest, WithoutEveryKindOfSceneThereIsNoPlay) {
    factory.missing = SceneKind::SeaArea;
    EXPECT_EQ(manager.CreateScenes(), 0);
    // One missing kind fails the whole set: the ocean scene could be made, yet it is not kept.
    EXPECT_EQ(manager.GetScene(SceneKind::Ocean), nullptr);
    BindSceneFactory(nullptr);
    EXPECT_EQ(manager.CreateScenes(), 0);
    // A place no scene plays ends play instead of being asked for again and again.
    EXPECT_EQ(manager.RunScene(0), 0);
    EXPECT_EQ(GetGameState(), GameState::Title);
}

TEST(SceneDesc, IsSamePlaceComparesWhatNamesThePlace) {
    const struct {
        SSceneDesc a, b;
        bool same;
    } cases[] = {
        {SSceneDesc::ForSeaArea(1), SSceneDesc::ForSeaArea(1), true},
        {SSceneDesc::ForSeaArea(1), SSceneDesc::ForSeaArea(2), false},
        {SSceneDesc::ForTown(5, 13), SSceneDesc::ForTown(5, 13), true},
        {SSceneDesc::ForTown(5, 13), SSceneDesc::ForTown(5, 7), false},
        {SSceneDesc::ForTown(5, 13), SSceneDesc::ForTown(6, 13), false},
        {SSceneDesc::ForSea(0), SSceneDesc::ForSea(0), true},
        {SSceneDesc::ForSea(0), SSceneDesc::ForSea(1), false},
        {SSceneDesc::ForSea(0), SSceneDesc::ForBattle(kNoFleet), false},
        {SSceneDesc::ForBattle(kNoFleet), SSceneDesc::ForBattle(kNoFleet), true},
        {SSceneDesc::ForSea(0), SSceneDesc::ForSeaArea(0), false},
        {SSceneDesc{}, SSceneDesc{}, true},
    };
    // Each pair is compared both ways round, so the answer may not depend on which side is asked.
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.IsSamePlace(c.b), c.same);
        EXPECT_EQ(c.b.IsSamePlace(c.a), c.same);
    }
    // A battle is the same against the same fleet of the same force; the rest does not count.
    SSceneDesc a = SSceneDesc::ForBattle(kNoFleet);
    SSceneDesc b = a;
    b.p4 = 3;
    b.p5 = 2;
    EXPECT_TRUE(a.IsSamePlace(b));
    b.p3 = 4;
    EXPECT_FALSE(a.IsSamePlace(b));
    // Starting again from a copy of `a` undoes the change of force, so that the fleet in p2 is the
    // one difference tested next.
    b = a;
    b.p2 = 3;
    EXPECT_FALSE(a.IsSamePlace(b));
    // Assign copies the event flag with the place.
    b.eventFlag = 1;
    a.Assign(b);
    EXPECT_TRUE(SamePlaceAndFlag(a, b));
}

TEST(SceneDesc, ABattleLooksUpTheFleetOrLeavesTheNoneValues) {
    const SSceneDesc none = SSceneDesc::ForBattle(kNoFleet);
    // A battle has no kind of its own. It is an ocean place with p1 at 1, which is why starting or
    // ending one needs no switch of scenes.
    EXPECT_EQ(none.kind, SceneKind::Ocean);
    EXPECT_EQ(none.p1, 1);
    EXPECT_EQ((std::array{none.p2, none.p3, none.p4}), (std::array{kNoFleet, kNoForce, kNoPerson}));
    EXPECT_EQ(none.p5, edition::kIsBase ? 0 : SSceneDesc::kNoCreature);
    // -1 and kFleetCount lie just outside the valid fleet numbers at either end; both give the
    // none value instead of a lookup.
    EXPECT_EQ(SSceneDesc::ForBattle(-1).p2, kNoFleet);
    EXPECT_EQ(SSceneDesc::ForBattle(edition::kFleetCount).p2, kNoFleet);
}

// Entry mode 13 gives code 1 and mode 7 code 0, and the mode itself is not kept in value, which is
// 5 for both. BattleEnd(5), a battle without an outcome, has code 2; the outcomes 0 and 3 share
// code 4 and are carried in value.
TEST(PlaceChange, CodesAndOutcomes) {
    const struct {
        SPlaceChange change;
        int code, value;
    } cases[] = {
        {SPlaceChange::TownEntry(13), 1, 5}, {SPlaceChange::TownEntry(7), 0, 5},
        {SPlaceChange::BattleStart(), 3, 5}, {SPlaceChange::BattleEnd(5), 2, 5},
        {SPlaceChange::BattleEnd(0), 4, 0},  {SPlaceChange::BattleEnd(3), 4, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.change.code, c.code);
        EXPECT_EQ(c.change.value, c.value);
    }
}

}  // namespace
}  // namespace nv7
