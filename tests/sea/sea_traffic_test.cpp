// The traffic a player meets at sea: a new game on the demo ocean, the hero's fleet moved port to
// port along the route network by the ocean scene's automatic move, refitted, rested and its
// stores topped up in every port, while the world's own fleets sail under the simulation. Counted
// per voyage: the fleets that came into sight, those met alongside, and those the meeting would
// have fought (the scene port is told to refuse every battle, so that the voyage goes on and the
// count is of fleets, not of battles won or lost).
//
// With NV7_SEA_TRAFFIC=<seeds> set, the test prints the figures of that many seeds per hero and
// per 30 days of sailing, for looking at the traffic by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "sea/ocean/headless_voyage.h"
#include "support/test_paths.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// A voyage that has not arrived after this many days is given up (the fleet is put into port).
constexpr int kVoyageDays = 30;

// What a player saw over some days of sailing.
struct STraffic {
    int days = 0;
    int voyages = 0;
    int seen = 0;     // fleets that came into the scene
    int met = 0;      // fleets met alongside
    int fights = 0;   // meetings that would have been battles
    int firstFightDay = -1;  // days of sailing before the first of them, -1 for none
};

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) return bytes;
    bytes.resize(size);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return {};
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
    std::fclose(f);
    return bytes;
}

class SeaTraffic : public ::testing::Test {
protected:
    SeaTraffic() : voyage_(upCalls_, context_), bound_({&presenter_, &voyage_, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
        const char* folder = edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
        const std::vector<std::uint8_t> map = ReadFile(std::filesystem::path(folder) / "World.dat");
        hasMap_ = !map.empty() && voyage_.LoadMap(map);
        voyage_.Port().battleStarts = 0;
    }

    // A new game of the hero as the program starts one: the world's first tick run in the port.
    void Start(int hero, std::uint32_t seed) {
        context_.hero = hero;
        context_.state = GameState::Playing;
        SetRandomState(seed);
        GetTownRoute().Reset();
        GetWorld().NewGame(SGameSeed(hero));
        context_.place = SSceneDesc::ForTown(GetHeroFleet()->GetTownByte(), 13);
        GetWorld().UpdateIfFirstTick();
        GetTownRoute().Build();
    }

    // Plans the hero's route to a random route neighbour of its port that its route rights
    // reach, else to any such town; the town, or none.
    static int PlanVoyage(CFleet& hero, std::minstd_rand& pick) {
        const int from = hero.GetTownByte();
        std::array<int, edition::kTownCount> list{};
        const int near = GetTownTable().ListNeighbourTownsInArea(list, from, kAnyArea);
        std::vector<int> towns(list.begin(), list.begin() + near);
        std::shuffle(towns.begin(), towns.end(), pick);
        std::vector<int> far;
        for (int t = 0; t < edition::kTownCount; ++t)
            if (t != from && GetTownTable().GetTownRecord(t) != nullptr) far.push_back(t);
        std::shuffle(far.begin(), far.end(), pick);
        towns.insert(towns.end(), far.begin(), far.end());
        for (const int to : towns)
            if (hero.PlanRoute(from, to) != 0) return to;
        return edition::kTownNone;
    }

    // Sails from port to a random route neighbour, again and again, for at least the days.
    STraffic Sail(int days, std::uint32_t seed) {
        std::minstd_rand pick(seed);
        STraffic traffic;
        const std::uint32_t start = GetWorld().GetTickCount();
        const std::uint32_t end = start + static_cast<std::uint32_t>(days) * kTicksPerDay;
        while (GetWorld().GetTickCount() < end && context_.GetGameState() == GameState::Playing) {
            CFleet& hero = *GetHeroFleet();
            const int to = PlanVoyage(hero, pick);
            if (to == edition::kTownNone) break;
            hero.RefitInPort();
            hero.SetFatigue(0);
            hero.FillSupplies();
            voyage_.Port().calls.clear();
            if (!voyage_.SetSail(1)) break;
            ++traffic.voyages;
            std::set<int> seen;
            std::set<int> met;
            std::set<int> fights;
            const std::uint32_t limit = GetWorld().GetTickCount() + kVoyageDays * kTicksPerDay;
            while (GetWorld().GetTickCount() < limit) {
                const bool over = voyage_.Step();
                for (int slot = 1; slot < kOceanFleetSlots; ++slot)
                    if (const CFleet* other = GetFleetTable().GetOceanSlotFleet(slot))
                        seen.insert(other->GetIndex());
                for (int n = 0; n < edition::kFleetCount; ++n) {
                    const CFleet& other = GetFleetTable().GetFleet(n);
                    if (n != hero.GetIndex() && other.IsInUse() &&
                        other.TestFlag(CFleet::kEncounterMark))
                        met.insert(n);
                }
                for (const std::string& call : voyage_.Port().CallsOf("battle")) {
                    const int opponent = std::atoi(call.c_str() + 7);
                    if (opponent == edition::kFleetNone || fights.count(opponent) != 0) continue;
                    fights.insert(opponent);
                    if (traffic.firstFightDay < 0)
                        traffic.firstFightDay =
                            static_cast<int>((GetWorld().GetTickCount() - start) / kTicksPerDay);
                }
                if (over) break;
            }
            traffic.seen += static_cast<int>(seen.size());
            traffic.met += static_cast<int>(met.size());
            traffic.fights += static_cast<int>(fights.size());
            // Into port, as the town scene takes the fleet in.
            for (int slot = 0; slot < kOceanFleetSlots; ++slot)
                GetFleetTable().ClearOceanSlot(slot);
            context_.place = SSceneDesc::ForTown(to, 13);
            hero.MoveToTown(to);
        }
        traffic.days = static_cast<int>((GetWorld().GetTickCount() - start) / kTicksPerDay);
        return traffic;
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    CHeadlessVoyage voyage_;
    ScopedWorldServices bound_;
    bool hasMap_ = false;
};

// The heroes whose first voyages are looked at: the enhanced edition's first story and the Dutch
// trader's, the base edition's first story.
std::vector<int> Heroes() {
    if constexpr (edition::kIsBase) return {0};
    return {0, 2};
}

TEST_F(SeaTraffic, AFirstVoyageMeetsAFleetToFight) {
    if (!hasMap_) GTEST_SKIP() << "no demo World.dat";
    for (const int hero : Heroes()) {
        // Of ten new games, most meet pirates within their first month at sea: the wanderers of
        // the hero's home waters sail the routes out of his first port.
        int found = 0;
        for (std::uint32_t seed = 1; seed <= 10; ++seed) {
            Start(hero, 1000 * static_cast<std::uint32_t>(hero) + seed);
            if (Sail(30, seed).firstFightDay >= 0) ++found;
        }
        EXPECT_GE(found, 6) << "hero " << hero;
    }
}

TEST_F(SeaTraffic, Figures) {
    const char* seeds = std::getenv("NV7_SEA_TRAFFIC");
    if (seeds == nullptr || !hasMap_) GTEST_SKIP() << "set NV7_SEA_TRAFFIC to a number of seeds";
    const int count = std::atoi(seeds);
    for (const int hero : Heroes()) {
        STraffic sum;
        int found = 0;
        int firstDays = 0;
        int firstMonth = 0;
        for (int seed = 1; seed <= count; ++seed) {
            Start(hero, 1000 * static_cast<std::uint32_t>(hero) + static_cast<std::uint32_t>(seed));
            const STraffic t = Sail(300, static_cast<std::uint32_t>(seed));
            sum.days += t.days;
            sum.voyages += t.voyages;
            sum.seen += t.seen;
            sum.met += t.met;
            sum.fights += t.fights;
            if (t.firstFightDay >= 0) {
                ++found;
                firstDays += t.firstFightDay;
                if (t.firstFightDay < 30) ++firstMonth;
            }
        }
        const double per30 = sum.days > 0 ? 30.0 / sum.days : 0.0;
        std::printf(
            "hero %d: %d seeds, %d days, %d voyages; per 30 days: seen %.2f, met %.2f, fights "
            "%.2f; a fight found in %d games (%d in the first 30 days), the first after %.1f days on "
            "average\n",
            hero, count, sum.days, sum.voyages, sum.seen * per30, sum.met * per30,
            sum.fights * per30, found, firstMonth, found > 0 ? static_cast<double>(firstDays) / found : -1.0);
    }
}

}  // namespace
}  // namespace nv7
