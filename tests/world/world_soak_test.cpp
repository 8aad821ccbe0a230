// Five years of each hero's world through the world clock, with the hero in port and every other
// fleet under the simulation: checked each month against the invariants the game relies on,
// saved and loaded back at each year's end, and run a second time without the reloads, which
// must end in the same bytes. Traced by hero, year and month.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "sea/view/ocean_map_data.h"
#include "support/test_paths.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kYears = 5;
constexpr int kMonthsPerYear = 12;

// What the computer fleets did in a year.
struct SYearDeeds {
    int moved = 0;
    int traded = 0;
    int investments = 0;
    int battles = 0;
};

// A fleet as the month's comparison sees it.
struct SFleetLook {
    SWorldPoint position;
    int goods = 0;
    int count = 0;
    bool inUse = false;
    friend bool operator==(const SFleetLook&, const SFleetLook&) = default;
};

class WorldSoak : public ::testing::Test {
protected:
    WorldSoak() : bound_({&presenter_, &upCalls_, &context_, nullptr}) {
        InitJunctionPositions();
        BuildRouteSegments();
        const std::filesystem::path map =
            std::filesystem::path(nv7::test::DemoDataDir()) / "World.dat";
        std::vector<std::uint8_t> bytes;
        if (std::filesystem::exists(map)) {
            bytes.resize(std::filesystem::file_size(map));
            FILE* f = std::fopen(map.c_str(), "rb");
            if (f != nullptr) {
                if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) bytes.clear();
                std::fclose(f);
            }
        }
        hasMap_ = !bytes.empty() && map_.LoadFromBytes(bytes) != 0;
    }

    void Start(int hero) {
        context_.hero = hero;
        SetRandomState(7000 + static_cast<std::uint32_t>(hero));
        GetTownRoute().Reset();
        GetWorld().NewGame(SGameSeed(hero));
        const CFleet* fleet = GetHeroFleet();
        context_.place = SSceneDesc::ForTown(fleet != nullptr ? fleet->GetTownByte() : 0, 13);
        GetWorld().UpdateIfFirstTick();
    }

    static std::vector<std::uint8_t> Save(int hero) {
        SSaveSummary summary;
        summary.hero = hero;
        return SaveWorldToBytes(summary, false);
    }

    // Loads the slot back as the game does (a new game, then the slot), the random state kept.
    static bool Load(const std::vector<std::uint8_t>& bytes) {
        const std::uint32_t state = GetRandomState();
        CSaveDataFile file;
        if (!file.OpenReadBytes(bytes, false)) return false;
        const bool loaded = LoadWorldBody(file, false);
        SetRandomState(state);
        return loaded;
    }

    // One month of ticks; false when play ended.
    bool RunMonth(std::uint32_t endTick) {
        while (GetWorld().GetTickCount() < endTick)
            if (!TickWorld()) return false;
        presenter_.calls.clear();
        return true;
    }

    void CheckInvariants() const;
    static std::array<SFleetLook, edition::kFleetCount> Look();
    static std::array<std::uint32_t, edition::kTownCount> Pending();

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    ScopedWorldServices bound_;
    COceanMapData map_;
    bool hasMap_ = false;
};

std::array<SFleetLook, edition::kFleetCount> WorldSoak::Look() {
    std::array<SFleetLook, edition::kFleetCount> look{};
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = GetFleetTable().GetFleet(n);
        look[static_cast<std::size_t>(n)] = {fleet.GetPosition(), fleet.GetCargoGood(),
                                             fleet.GetCargoCount(), fleet.IsInUse()};
    }
    return look;
}

// A town's development and armament with what is invested and not yet built: it grows only
// by investment (a month's investments are built at the next month's start).
std::array<std::uint32_t, edition::kTownCount> WorldSoak::Pending() {
    std::array<std::uint32_t, edition::kTownCount> pending{};
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        pending[static_cast<std::size_t>(t)] =
            town.GetPendingInvestment(kDevelopment) + town.GetPendingInvestment(kArmament) +
            static_cast<std::uint32_t>(town.GetDegree(kDevelopment) + town.GetDegree(kArmament));
    }
    return pending;
}

bool ValidOrNone(int value, int count, int none) {
    return (value >= 0 && value < count) || value == none;
}

void WorldSoak::CheckInvariants() const {
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        EXPECT_LE(town.GetTotalShare(), 100) << "town " << t;
        for (int i = 0; i < kInfluenceSlots; ++i) {
            if (const SInfluenceSlot* slot = town.GetInfluenceEntry(i)) {
                EXPECT_LT(slot->force, edition::kForceCount) << "town " << t;
            }
        }
    }
    for (int f = 0; f < edition::kForceCount; ++f) {
        const CForce& force = GetForceTable().GetForce(f);
        EXPECT_LE(force.GetMoney(), kForceMoneyCap) << "force " << f;
        for (int area = 0; area < kSeaAreaCount; ++area)
            EXPECT_LE(force.GetAreaPower(area), kAreaPowerCap) << "force " << f;
        EXPECT_TRUE(
            ValidOrNone(force.GetLeaderIndex(), edition::kPersonCount + 1, edition::kPersonNone));
        EXPECT_TRUE(ValidOrNone(force.GetHomeTownIndex(), edition::kTownCount, edition::kTownNone));
    }
    for (int n = 0; n < edition::kPersonCount; ++n) {
        const CPerson& person = GetPersonTable().GetPerson(n);
        EXPECT_TRUE(ValidOrNone(person.GetForce(), edition::kForceCount, edition::kForceNone));
        EXPECT_LE(person.GetLife(), 9999);
    }
    std::array<int, kSavedShipCount> owner{};
    owner.fill(-1);
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = GetFleetTable().GetFleet(n);
        SCOPED_TRACE("fleet " + std::to_string(n));
        EXPECT_LE(fleet.GetFatigue(), 100);
        EXPECT_LE(fleet.GetOrder(), kOrderFormed);
        EXPECT_TRUE(ValidOrNone(fleet.GetCommanderIndex(), edition::kPersonCount + 1,
                                edition::kPersonNone));
        EXPECT_TRUE(ValidOrNone(fleet.GetOrderTarget(), edition::kTownCount, edition::kTownNone));
        EXPECT_TRUE(ValidOrNone(fleet.GetForceIndex(), edition::kForceCount, edition::kForceNone));
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CFleetShip& slot = fleet.GetFleetShip(place);
            EXPECT_TRUE(ValidOrNone(slot.GetShipIndex(), edition::kShipCount, edition::kShipNone));
            EXPECT_TRUE(ValidOrNone(slot.GetMobileShipIndex(), kMobileShipCount, kNoBattleUnit));
            const int ship = slot.GetShipIndex();
            if (ship >= 0 && ship < kSavedShipCount && fleet.IsInUse()) {
                EXPECT_EQ(owner[static_cast<std::size_t>(ship)], -1) << "ship " << ship;
                owner[static_cast<std::size_t>(ship)] = n;
            }
        }
        if (!fleet.IsInUse()) continue;
        if (!fleet.IsAtSea()) {
            EXPECT_LT(fleet.GetTownByte(), edition::kTownCount) << "in port nowhere";
        } else if (hasMap_) {
            const SWorldPoint p = fleet.GetPosition();
            EXPECT_FALSE(map_.IsLandCell(p.x / 16, p.y / 16))
                << "at sea on land " << p.x << "," << p.y;
        }
    }
    for (int n = 0; n < edition::kShipCount; ++n) {
        const CShip& ship = GetShipTable().GetShip(n);
        if (!ship.IsShipPresent()) continue;
        EXPECT_LE(ship.GetDurability(), ship.GetMaxDurability()) << "ship " << n;
        EXPECT_LE(ship.GetSailors(), ship.GetMaxSailors()) << "ship " << n;
    }
    for (int i = 0; i < kOceanFleetSlots; ++i)
        EXPECT_TRUE(ValidOrNone(GetFleetTable().GetOceanSlot(i).fleet, edition::kFleetCount,
                                edition::kFleetNone));
}

TEST_F(WorldSoak, EveryHerosWorldRunsFiveYearsWithinItsRulesAndReloadsToTheSameBytes) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE("hero " + std::to_string(hero));
        Start(hero);
        for (int year = 0; year < kYears; ++year) {
            SCOPED_TRACE("year " + std::to_string(year));
            SYearDeeds deeds;
            for (int month = 0; month < kMonthsPerYear; ++month) {
                SCOPED_TRACE("month " + std::to_string(month));
                const auto fleets = Look();
                const auto pending = Pending();
                const std::uint32_t end = static_cast<std::uint32_t>(
                    year * kTicksPerYear +
                    (GetMonthFirstDay(month) + GetMonthLength(month)) * kTicksPerDay);
                ASSERT_TRUE(RunMonth(end));
                const auto after = Look();
                for (int n = 0; n < edition::kFleetCount; ++n) {
                    const SFleetLook& a = fleets[static_cast<std::size_t>(n)];
                    const SFleetLook& b = after[static_cast<std::size_t>(n)];
                    if (n == hero || !b.inUse) continue;
                    if (!(a.position == b.position)) ++deeds.moved;
                    if (a.goods != b.goods || a.count != b.count) ++deeds.traded;
                    if (a.inUse && !b.inUse) ++deeds.battles;
                }
                const auto invested = Pending();
                for (int t = 0; t < edition::kTownCount; ++t)
                    if (invested[static_cast<std::size_t>(t)] >
                        pending[static_cast<std::size_t>(t)])
                        ++deeds.investments;
                for (int i = 0; i < CForceElement::kBattleResultCount; ++i)
                    if (GetForceTable().GetBattleResult(i).IsInUse()) ++deeds.battles;
                CheckInvariants();
                if (HasFailure()) return;
            }
            std::cout << "hero " << hero << " year " << year << ": fleets moved " << deeds.moved
                      << ", traded " << deeds.traded << ", investments " << deeds.investments
                      << ", battles " << deeds.battles << "\n";
            EXPECT_GT(deeds.moved, 0);
            EXPECT_GT(deeds.traded, 0);
            EXPECT_GT(deeds.investments, 0);
            const auto bytes = Save(hero);
            ASSERT_TRUE(Load(bytes));
            ASSERT_EQ(Save(hero), bytes) << "the year's save loads byte-identically";
        }
        const std::uint32_t state = GetRandomState();
        const auto reloaded = Save(hero);

        // The same five years without the reloads. The enhanced edition's saves keep of persons
        // 87 and above only their force and familiarity (the file's format): at each year's end
        // they go back to what a new game gave them, as a load leaves them.
        Start(hero);
        std::vector<CPerson> started;
        for (int n = 0; n < edition::kPersonCount; ++n)
            started.push_back(GetPersonTable().GetPerson(n));
        for (int year = 1; year <= kYears; ++year) {
            ASSERT_TRUE(RunMonth(static_cast<std::uint32_t>(year) * kTicksPerYear));
            for (int n = edition::kPersonFullSaveLimit; n < edition::kPersonCount; ++n) {
                CPerson& person = GetPersonTable().GetPerson(n);
                const int force = person.GetForce();
                const int familiarity = person.GetFamiliarity();
                person = started[static_cast<std::size_t>(n)];
                person.SetForce(force);
                person.SetFamiliarity(familiarity, false);
            }
        }
        EXPECT_EQ(GetRandomState(), state);
        EXPECT_TRUE(Save(hero) == reloaded) << "the reloads changed the course of the world";
    }
}

}  // namespace
}  // namespace nv7
