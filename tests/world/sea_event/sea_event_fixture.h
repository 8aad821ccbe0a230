#pragma once
// The hero's fleet at sea for the sea events: a clock well past the start, a fleet out of port
// at a latitude of the test's choosing, a known weather, the ocean scene sailing, and the seats
// of the officers the events speak through.

#include <cstdlib>
#include <functional>
#include <vector>

#include "core/random.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/ship_element.h"
#include "world/world.h"

namespace nv7::test {

class SeaEventTest : public HeroFleetTest {
protected:
    // Day 20 of the second year: January, far from the clock's start.
    static constexpr std::uint32_t kNow = 48 * (365 + 20);

    // The flagship's post slots of some officers (see the fixture's layout).
    static constexpr int kSlotSailMaster = 0;
    static constexpr int kSlotLookout = 3;
    static constexpr int kSlotDeck = 4;
    static constexpr int kSlotHelm = 5;
    static constexpr int kSlotFirstMate = 6;
    static constexpr int kSlotAssault = 10;
    static constexpr int kSlotCook = 12;
    static constexpr int kSlotCaptain = 14;
    static constexpr int kSlotDoctor = 15;
    static constexpr int kSlotCarpenter = 16;
    static constexpr int kSlotRecreation = 19;

    SeaEventTest() {
        // Every test replays one sequence of draws.
        SetRandomState(12345);
        Fleet().SetFlag(CFleet::kAtSea, true);
        Fleet().SetFatigue(0);
        context_.place = SSceneDesc::ForSea(0);
        GetWorld().SetTickCount(kNow);
        SailedFor(0);
        AtLatitude(30);
        GetWorld().SetWeather(0, 10000);
    }

    // The fleet left port `days` days ago.
    static void SailedFor(int days) {
        GetWorld().SetTickCount(kNow - static_cast<std::uint32_t>(48 * days));
        Data().SetDepartureTickNow();
        GetWorld().SetTickCount(kNow);
    }

    // The fleet's row for a latitude in whole degrees (negative in the north).
    static void AtLatitude(int latitude) {
        const int offset = (std::abs(latitude) * 1000 + 8) / 9;
        Fleet().SetPosition({20000, latitude < 0 ? 10000 - offset : 10000 + offset});
    }

    // A strong officer of the hero's force seated in the slot.
    static CPerson& SeatOfficer(int slot, int person) {
        CPerson& p = Officer(person);
        p.GainExperience(100000, 100000, false);
        Seat(slot, person);
        return p;
    }

    static CShip& Flagship() { return GetShipTable().GetShip(0); }

    // The event running now and its start tick set to `daysAgo` days before now.
    static void Running(int event, int daysAgo) {
        GetWorld().SetTickCount(kNow - static_cast<std::uint32_t>(48 * daysAgo));
        ASSERT_TRUE(Data().StartSeaEvent(event));
        GetWorld().SetTickCount(kNow);
    }

    // Runs `day` from each of `n` random states, with the fixture's state put back before each
    // run by `reset`; answers what `outcome` reports after each.
    template <class T>
    static std::vector<T> OverSeeds(int n, const std::function<void()>& reset,
                                    const std::function<void()>& day,
                                    const std::function<T()>& outcome) {
        std::vector<T> results;
        for (int seed = 1; seed <= n; ++seed) {
            reset();
            SetRandomState(static_cast<std::uint32_t>(seed) * 7919u);
            day();
            results.push_back(outcome());
        }
        return results;
    }

    // The presenter's talk calls, by message id.
    std::vector<int> TalkIds() const {
        std::vector<int> ids;
        for (const PresenterCall& c : presenter_.CallsOf(PresenterCall::Kind::Talk))
            ids.push_back(c.id);
        return ids;
    }
};

}  // namespace nv7::test
