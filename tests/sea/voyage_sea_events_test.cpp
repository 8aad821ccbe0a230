// Sea events on the voyage: what the scene does as an event starts, runs and ends, and a long
// voyage on which the fleet simulation starts and ends them.

#include <set>

#include "voyage_fixture.h"
#include "world/person/item.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace voyage_sea_events_test {

constexpr SWorldPoint kOpenSea{20808, 12008};

class VoyageSeaEvents : public test::VoyageTest {
protected:
    // Starts the event now and runs the scene's part of it for the ticks, not in battle.
    void RunEvent(int event, std::uint32_t ticks) {
        Data().StartSeaEvent(event);
        const std::uint32_t start = GetWorld().GetTickCount();
        for (std::uint32_t t = 0; t <= ticks; ++t) {
            GetWorld().SetTickCount(start + t);
            // As the scene's loop runs them: the check after the tick, the event in the step.
            SeaEvents().CheckSeaEventChange();
            SeaEvents().UpdateSeaEvent();
        }
    }
};

TEST_F(VoyageSeaEvents, TheWhaleGivesItsItemOnlyWhenItIsNowhere) {
    for (const bool nowhere : {true, false}) {
        SCOPED_TRACE(nowhere);
        presenter_.calls.clear();
        voyage_.Port().calls.clear();
        SailFrom(kOpenSea);
        CItem& gift = GetItemTable().GetItem(kWhaleItem);
        gift.MoveToOwner(nowhere ? SItemOwner(SItemOwner::Nowhere, 0)
                                 : SItemOwner(SItemOwner::Town, 5));
        gift.SetInWorld(false);
        RunEvent(kSeaEventWhale, 240);
        EXPECT_TRUE(Said(2286, 2294)) << "sighted";
        EXPECT_TRUE(Said(2295, 2302)) << "follows every day";
        EXPECT_EQ(Said(2303, 2310), nowhere) << "the gift";
        EXPECT_EQ(voyage_.Port().CallsOf("item").size(), nowhere ? 1u : 0u);
        EXPECT_EQ(gift.IsInStore(), nowhere);
        EXPECT_TRUE(Said(2311, 2317));
        EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
        EXPECT_FALSE(GetFleetTable().GetFleet(kEventFleet).IsInUse());
        EXPECT_FALSE(GetFleetTable().GetFleet(kEventFleet).IsInOceanScene());
    }
}

TEST_F(VoyageSeaEvents, SnowWithNobodySeatedInItsCabinsHurtsNobody) {
    SailFrom(kOpenSea);
    for (int slot = 0; slot < kPostSlotCount; ++slot)
        Data().ClearPost(slot);
    RunEvent(kSeaEventSnow, 0);
    EXPECT_TRUE(Talks().empty());
}

TEST_F(VoyageSeaEvents, CreaturesComeUpToFightAndDolphinsPlayAroundTheFleet) {
    SailFrom(kOpenSea);
    RunEvent(kSeaEventGiantSquid, 0);
    const auto battles = voyage_.Port().CallsOf("battle");
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_EQ(battles[0], "battle " + std::to_string(kEventFleet) + " 0 -1");
    EXPECT_TRUE(GetFleetTable().GetFleet(kEventFleet).IsInOceanScene());
    context_.place = SSceneDesc::ForSea(0);

    Data().EndSeaEvent();
    RunEvent(kSeaEventDolphins, 3);
    EXPECT_EQ(GetMobileShipTable().GetMarkerMask(), 0x7);
    EXPECT_TRUE(Said(2318, 2325));
    RunEvent(kSeaEventDolphins, 120);
    EXPECT_EQ(GetMobileShipTable().GetMarkerMask(), 0);
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
}

TEST_F(VoyageSeaEvents, TheSeaMonsterSilencesTheMusicUntilItLeaves) {
    SailFrom(kOpenSea);
    RunEvent(kSeaEventSeaMonster, 0);
    EXPECT_EQ(voyage_.Port().CallsOf("music off").size(), 1u);
    EXPECT_TRUE(Said(2342, 2348));
    voyage_.Port().calls.clear();
    if constexpr (edition::kIsBase) {
        // The base edition's monster leaves by itself a day later, without a word.
        RunEvent(kSeaEventSeaMonster, 48);
        EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
        SeaEvents().CheckSeaEventChange();
        EXPECT_FALSE(Said(2349, 2357));
    } else {
        Data().EndSeaEvent();
        SeaEvents().CheckSeaEventChange();
        EXPECT_TRUE(Said(2349, 2357));
    }
    EXPECT_FALSE(voyage_.Port().CallsOf("bgm").empty());
}

TEST_F(VoyageSeaEvents, ACalmEndsAfterTwoDays) {
    SailFrom(kOpenSea);
    RunEvent(kSeaEventCalm, 95);
    EXPECT_EQ(Data().GetSeaEvent(), kSeaEventCalm);
    RunEvent(kSeaEventCalm, 96);
    EXPECT_EQ(Data().GetSeaEvent(), kNoSeaEvent);
}

TEST_F(VoyageSeaEvents, ANinetyDayVoyageStartsAndEndsSeaEvents) {
    SailFrom(kOpenSea);
    // The player stays at sea and leaves every ship he has; a figurehead keeps the sicknesses
    // that never pass by themselves away.
    presenter_.defaultYes = false;
    Hero().GetFleetShip(0).GetShip()->SetFigurehead(9);
    // An event comes one day in thirty at most: a voyage may see none, so a few are sailed, each
    // from its own draw, until one has seen an event start and end.
    bool startedAndEnded = false;
    for (std::uint32_t seed = 1; seed <= 6 && !startedAndEnded; ++seed) {
        SetRandomState(seed);
        Data().SetDepartureTickNow();
        const std::uint32_t start = GetWorld().GetTickCount();
        std::set<int> seen;
        int ended = 0;
        int last = Data().GetSeaEvent();
        for (int day = 0; day < 90; ++day) {
            // A ship's stores and a doctor's care the voyage itself does not give.
            Hero().FillSupplies();
            Hero().SetFatigue(0);
            for (int step = 0; step < kTicksPerDay; ++step) {
                ASSERT_FALSE(voyage_.Step()) << "day " << day;
                // The battles with creatures are fought elsewhere.
                if (context_.place.IsBattle()) voyage_.Port().EndBattle(5);
                const int event = Data().GetSeaEvent();
                if (event == last) continue;
                if (event == kNoSeaEvent)
                    ++ended;
                else
                    seen.insert(event);
                last = event;
            }
        }
        EXPECT_EQ(GetWorld().GetTickCount(), start + 90u * kTicksPerDay);
        startedAndEnded = !seen.empty() && ended > 0;
    }
    EXPECT_TRUE(startedAndEnded);
}

}  // namespace voyage_sea_events_test
}  // namespace nv7
