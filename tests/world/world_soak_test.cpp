// Five years of each hero's world through the world clock, with the hero in port and every other
// fleet under the simulation: checked each month against the invariants the game relies on,
// tick by tick against the rules of conflict between the forces, saved and loaded back at each
// year's end, and run a second time without the reloads, which must end in the same bytes.
// Traced by hero, year and month.
//
// The rules of conflict promise no war for its own sake: two computer forces that share towns
// go to war only once their goodwill has fallen below 20, and at peace it falls only while one
// of them expands (a leader with command above 200), takes the other's share of a town (the
// sale of goods a town wants) or works against it by slander or bribery. In these worlds that
// seldom happens, so after the start's wars end in peace (which raises goodwill by 26-35) the
// worlds stay at peace: battles come in the first years, schemes every now and then. What the
// test holds the world to is how conflict happens, not how much.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "core/random.h"
#include "sea/view/ocean_map_data.h"
#include "support/test_paths.h"
#include "world/force/force_element.h"
#include "world/game_seed.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/scheme/scheme_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kYears = 5;
constexpr int kMonthsPerYear = 12;

// What the computer fleets and forces did in a year.
struct SYearDeeds {
    int moved = 0;
    int traded = 0;
    int investments = 0;
    int battles = 0;
    int schemes = 0;  // launched
    int wars = 0;     // declared
    int peace = 0;    // wars ended
    int seaBattles = 0;
    int townAttacks = 0;
    int collapses = 0;
};

// The world's forces tick by tick, held to the rules of conflict: a force fights at sea and
// besieges only a force it is at war with, and raids only while it (or its head force) is at
// war; a war begins only through a declaration or forged documents that have come due, and ends
// only at the month's peace, through a ceasefire or threat that has come due, or by a collapse;
// a scheme leaves its record only on its due day or when one of its forces collapses.
class CConflictWatch {
public:
    // One tick of the world under watch; false when play ended.
    bool Tick(SYearDeeds& deeds);

private:
    static constexpr int kForces = edition::kForceCount;
    using Relations = std::array<std::uint8_t, kForces * kForces>;
    struct SSchemeLook {
        int kind, actor, target, extra2;
        std::uint32_t due;
        friend bool operator==(const SSchemeLook&, const SSchemeLook&) = default;
    };
    struct SResultLook {
        int first, second, town, flags, month;
        friend bool operator==(const SResultLook&, const SResultLook&) = default;
    };
    using Schemes = std::array<SSchemeLook, CSchemeElement::kCount>;
    using Results = std::array<SResultLook, CForceElement::kBattleResultCount>;

    static Relations ReadRelations();
    static Schemes ReadSchemes();
    static Results ReadResults();
    static int Pair(int a, int b) { return a * kForces + b; }
    bool AtWar(int a, int b) const {
        return a >= 0 && a < kForces && b >= 0 && b < kForces &&
               relations_[static_cast<std::size_t>(Pair(std::min(a, b), std::max(a, b)))] ==
                   kRelationWar;
    }
    bool AtWarWithAnyone(int force) const;
    void CheckNewResult(const SResultLook& result, SYearDeeds& deeds) const;
    void CheckRelations(const Relations& after, const Schemes& due, bool monthStart,
                        SYearDeeds& deeds) const;

    bool started_ = false;
    Relations relations_{};  // as they stood before the tick
    std::array<bool, kForces> inUse_{};
};

CConflictWatch::Relations CConflictWatch::ReadRelations() {
    Relations r{};
    for (int a = 0; a < kForces; ++a) {
        const CForce& force = GetForceTable().GetForce(a);
        for (int b = a + 1; b < kForces; ++b)
            r[static_cast<std::size_t>(Pair(a, b))] =
                static_cast<std::uint8_t>(force.GetRelation(b));
    }
    return r;
}

CConflictWatch::Schemes CConflictWatch::ReadSchemes() {
    Schemes s{};
    for (int n = 0; n < CSchemeElement::kCount; ++n) {
        const CScheme& scheme = GetSchemeTable().GetScheme(n);
        s[static_cast<std::size_t>(n)] = {scheme.GetKind(), scheme.GetActor(), scheme.GetTarget(),
                                          scheme.GetExtra2(), scheme.GetDueTick()};
    }
    return s;
}

CConflictWatch::Results CConflictWatch::ReadResults() {
    Results r{};
    for (int n = 0; n < CForceElement::kBattleResultCount; ++n) {
        const CBattleResult& result = GetForceTable().GetBattleResult(n);
        r[static_cast<std::size_t>(n)] = {result.GetFirstForce(), result.GetSecondForce(),
                                          result.GetTownIndex(), result.GetFlags(),
                                          result.GetMonth()};
    }
    return r;
}

bool CConflictWatch::AtWarWithAnyone(int force) const {
    for (int n = 0; n < kForces; ++n)
        if (AtWar(force, n)) return true;
    return false;
}

void CConflictWatch::CheckNewResult(const SResultLook& r, SYearDeeds& deeds) const {
    if (r.town == edition::kTownNone) {
        ++deeds.seaBattles;
        EXPECT_TRUE(AtWar(r.first, r.second))
            << "a sea battle of forces at peace: " << r.first << " and " << r.second;
        return;
    }
    ++deeds.townAttacks;
    if (r.second != edition::kForceNone) {
        EXPECT_TRUE(AtWar(r.first, r.second))
            << "force " << r.second << " besieged town " << r.town << " of " << r.first;
        return;
    }
    const CForce& raider = GetForceTable().GetForce(r.first);
    EXPECT_TRUE(AtWarWithAnyone(r.first) || AtWarWithAnyone(raider.GetHeadForceIndex()))
        << "force " << r.first << " raided town " << r.town << " at peace with all";
}

void CConflictWatch::CheckRelations(const Relations& after, const Schemes& due, bool monthStart,
                                    SYearDeeds& deeds) const {
    for (int a = 0; a < kForces; ++a) {
        for (int b = a + 1; b < kForces; ++b) {
            const int was = relations_[static_cast<std::size_t>(Pair(a, b))];
            const int now = after[static_cast<std::size_t>(Pair(a, b))];
            if (was == now || (was != kRelationWar && now != kRelationWar)) continue;
            // A scheme between the two that came due this tick, of one of the kinds.
            const auto schemed = [&](std::initializer_list<int> kinds) {
                for (const SSchemeLook& s : due) {
                    const bool pair =
                        (s.actor == a && s.target == b) || (s.actor == b && s.target == a) ||
                        (s.kind == kSchemeForgeDocuments &&
                         ((s.target == a && s.extra2 == b) || (s.target == b && s.extra2 == a)));
                    if (pair && std::find(kinds.begin(), kinds.end(), s.kind) != kinds.end())
                        return true;
                }
                return false;
            };
            if (now == kRelationWar) {
                ++deeds.wars;
                EXPECT_TRUE(schemed({kSchemeDeclareWar, kSchemeForgeDocuments}))
                    << "war between " << a << " and " << b << " without a declaration";
            } else if (now != kRelationCollapsed) {
                ++deeds.peace;
                EXPECT_TRUE(monthStart || schemed({kSchemeCeasefire, kSchemeIntimidate}))
                    << "the war of " << a << " and " << b << " ended without peace";
            }
        }
    }
}

bool CConflictWatch::Tick(SYearDeeds& deeds) {
    if (!started_) {
        relations_ = ReadRelations();
        for (int f = 0; f < kForces; ++f)
            inUse_[static_cast<std::size_t>(f)] = GetForceTable().GetForce(f).IsInUse();
        started_ = true;
    }
    const Schemes schemes = ReadSchemes();
    const Results results = ReadResults();
    if (!TickWorld()) return false;
    const std::uint32_t tick = GetWorld().GetTickCount();

    std::array<bool, kForces> inUse{};
    for (int f = 0; f < kForces; ++f) {
        inUse[static_cast<std::size_t>(f)] = GetForceTable().GetForce(f).IsInUse();
        if (inUse_[static_cast<std::size_t>(f)] && !inUse[static_cast<std::size_t>(f)])
            ++deeds.collapses;
    }
    const auto collapsed = [&](int f) {
        return f >= 0 && f < kForces && inUse_[static_cast<std::size_t>(f)] &&
               !inUse[static_cast<std::size_t>(f)];
    };

    const Results resultsAfter = ReadResults();
    for (std::size_t n = 0; n < results.size(); ++n) {
        const SResultLook& r = resultsAfter[n];
        if (r.first != edition::kForceNone && !(r == results[n])) CheckNewResult(r, deeds);
    }

    Schemes due{};
    const Schemes schemesAfter = ReadSchemes();
    for (std::size_t n = 0; n < schemes.size(); ++n) {
        const SSchemeLook& was = schemes[n];
        const SSchemeLook& now = schemesAfter[n];
        if (was == now) continue;
        if (now.kind != kSchemeFree) ++deeds.schemes;
        if (was.kind == kSchemeFree) continue;
        due[n] = was;
        EXPECT_TRUE(was.due <= tick || collapsed(was.actor) || collapsed(was.target) ||
                    collapsed(was.extra2))
            << "scheme " << n << " of kind " << was.kind << " ended before its day";
    }

    // Relations change on a day's first tick (schemes, the month's peace) and when a force
    // collapses; read them then only.
    if (tick % kTicksPerDay == 0 || inUse != inUse_) {
        const Relations after = ReadRelations();
        const bool monthStart = tick % kTicksPerDay == 0 && SCalendar(tick).IsFirstTickOfMonth();
        CheckRelations(after, due, monthStart, deeds);
        relations_ = after;
    }
    inUse_ = inUse;
    return true;
}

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

    // One month of ticks, each under the watch when one is given; false when play ended.
    bool RunMonth(std::uint32_t endTick, CConflictWatch* watch = nullptr,
                  SYearDeeds* deeds = nullptr) {
        while (GetWorld().GetTickCount() < endTick) {
            const bool playing = watch != nullptr ? watch->Tick(*deeds) : TickWorld();
            if (!playing) return false;
        }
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
        CConflictWatch watch;
        int schemes = 0;
        int peace = 0;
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
                ASSERT_TRUE(RunMonth(end, &watch, &deeds));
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
                      << ", battles " << deeds.battles << "; schemes " << deeds.schemes << ", wars "
                      << deeds.wars << ", peace " << deeds.peace << ", sea battles "
                      << deeds.seaBattles << ", town attacks " << deeds.townAttacks
                      << ", collapses " << deeds.collapses << "\n";
            EXPECT_GT(deeds.moved, 0);
            EXPECT_GT(deeds.traded, 0);
            EXPECT_GT(deeds.investments, 0);
            schemes += deeds.schemes;
            peace += deeds.peace;
            const auto bytes = Save(hero);
            ASSERT_TRUE(Load(bytes));
            ASSERT_EQ(Save(hero), bytes) << "the year's save loads byte-identically";
        }
        // The forces scheme against each other, and the wars the world starts with come to
        // peace, in every hero's world.
        EXPECT_GT(schemes, 0);
        EXPECT_GT(peace, 0);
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
