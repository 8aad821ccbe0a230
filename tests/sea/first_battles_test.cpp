// The first battles of every hero, fought headless on the demo ocean map. His new game sets out by
// auto-move for each of his two nearest ports; every fleet that comes within encounter range on
// that voyage, or opens a battle itself, is fought once more from the same start: the attack
// command opens the battle (unless the fleet did), and the hero's flagship lies at anchor, is
// steered by the rule an enemy flagship of the broadside tactic follows, aimed at the enemy
// flagship, or turns away from that flagship and runs. Each battle is run to its end (or a cut-off)
// and its figures kept: steps, shots, hits, damage and sailors lost, the reload time of every gun.
//
// The fleets met must stand as the world tables give them (commander and ships, each ship's
// design, a computer fleet's hulls whole), and every figure must keep to the gunnery rules: a
// shell's power is half its gun's (bow, stern or broadside) with the draw, a gun reloads in the
// time its batteries and gunner give, and a hull loses a landed shell's power, half as much again
// on a critical hit, or what is left of it.
//
// With NV7_BATTLE_FIGURES in the environment the figures of every battle are printed, one line a
// battle (the seconds at the ocean scene's frame pace of one step per 34 ms).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "sea/battle/battle_rules.h"
#include "sea/battle/battle_target.h"
#include "sea/ocean/headless_voyage.h"
#include "tests/sea/plan_over_every_town.h"
#include "tests/support/test_paths.h"
#include "tests/support/year_start.h"
#include "tools/nv7pack/lib/ship_tables.h"
#include "tools/nv7pack/lib/start_tables.h"
#include "world/battle/close_combat.h"
#include "world/calendar.h"
#include "world/data/fixed_start_records.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/headless_services.h"
#include "world/routes/junction.h"
#include "world/routes/town_route.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace first_battles_test {

constexpr int kPortsSailedTo = 2;
constexpr int kVoyageSteps = 30 * kTicksPerDay;
constexpr int kBattleSteps = 6000;
constexpr int kFrameMilliseconds = 34;
constexpr int kLandTurnSteps = 32;
constexpr int kGunnerPost = 9;
constexpr int kAccuracy = 6;
// Gun power by gun type (0-5), and the fittings of the bow and stern guns.
constexpr std::array<int, 6> kGunPower = {1, 2, 3, 4, 5, 5};
constexpr int kBowGun = 6;
constexpr int kSternGun = 7;

enum class Helm { Anchored, Broadside, Away };

struct SShot {
    int shooter = 0;
    int power = 0;
};

// The sea view's damage displays and clash marks, kept for the step they came in.
class CDamageView : public CRecordingSeaView {
public:
    struct SDamage {
        int unit, hull, sailors;
    };
    std::vector<SDamage> damage;
    bool clash = false;
    void ShowDamage(int unit, int hull, int sailors) override {
        damage.push_back({unit, hull, sailors});
    }
    void ShowClash(int dx, int dy) override {
        clash = true;
        CRecordingSeaView::ShowClash(dx, dy);
    }
};

struct SSide {
    std::string ships;  // type/gun type/batteries of each ship
    int shots = 0;
    int hits = 0;  // hull hits taken
    int hull = 0;
    int sailors = 0;
    std::vector<int> reload;
};

struct SFigures {
    int hero = 0;
    int fleet = 0;
    int met = 0;  // voyage step
    bool itself = false;
    Helm helm = Helm::Anchored;
    int steps = 0;
    int flagshipLost = -1;  // step, -1 when it was not
    std::string end;
    SSide own, enemy;
};

std::vector<std::uint8_t> MapBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        const auto path = std::filesystem::path(edition::kIsBase ? test::BaseDemoDataDir()
                                                                 : test::DemoDataDir()) /
                          "World.dat";
        std::ifstream in(path, std::ios::binary);
        return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
    }();
    return bytes;
}

// The ports reachable from the town over the route network, nearest first by route length.
std::vector<int> PortsByRouteLength(int from) {
    std::vector<std::pair<std::int64_t, int>> routes;
    for (int to = 0; to < edition::kTownCount; ++to) {
        if (to == from) continue;
        std::array<std::uint8_t, kTownAccessCapacity> list{};
        const int count = FindShortestRoute(std::min(from, to), std::max(from, to), list,
                                            kTownAccessCapacity, edition::kForceNone);
        std::int64_t length = 0;
        for (int i = 0; i < count; ++i)
            length += GetRouteSegment(list[static_cast<std::size_t>(i)])->length;
        if (count > 0) routes.emplace_back(length, to);
    }
    std::stable_sort(routes.begin(), routes.end());
    std::vector<int> towns;
    for (const auto& route : routes)
        towns.push_back(route.second);
    return towns;
}

// The town whose arrival point lies nearest (a hero who begins at sea).
int NearestTown(SWorldPoint p) {
    int best = edition::kTownNone;
    std::int64_t bestSq = 0;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown* town = GetTownTable().GetTownRecord(t);
        if (town == nullptr) continue;
        const std::int64_t d = VectorLengthSq(MapDelta(p, town->GetArrivalPoint()));
        if (best == edition::kTownNone || d < bestSq) {
            best = t;
            bestSq = d;
        }
    }
    return best;
}

// The shell powers a unit's guns may give: half of its bow or stern gun's power, or of its
// broadside's, with the draw of 0-2.
bool IsShellPowerOf(const CMobileShip& unit, int power) {
    const int gun = unit.GetGunType();
    if (gun < 0 || gun >= static_cast<int>(kGunPower.size())) return false;
    const int single =
        kGunPower[static_cast<std::size_t>(gun)] + (unit.GetFigurehead() == 4 ? 2 : 0);
    const int broadside = single * (3 * unit.CountCabins(kCabinGunBattery) + 1);
    for (const int g :
         {broadside, unit.HasFitting(kBowGun) || unit.HasFitting(kSternGun) ? single : -1})
        if (g >= 0 && power >= g / 2 && power <= (g + 2) / 2) return true;
    return false;
}

// The reload time of a unit's gun: five steps less its gun batteries, and the crew's part by the
// gunner's accuracy (the hero's own flagship's gunner post, else the captain's or commander's).
int ReloadTimeOf(const CMobileShip& unit) {
    const bool flagship = unit.IsOfHeroFleet() && unit.IsHeroFlagship();
    const int crew = flagship ? (1100 - GetFleetTable().GetPlayerFleetData().GetShipPostSkill(
                                            kGunnerPost, kAccuracy, 0)) /
                                    10
                              : (550 - unit.GetSkill(kGunnerPost, kAccuracy)) / 10;
    return std::max(1, 5 - unit.CountCabins(kCabinGunBattery) + std::max(1, crew));
}

std::string Design(const CMobileShip& unit) {
    return std::to_string(unit.GetTypeNumber()) + "/" + std::to_string(unit.GetGunType()) + "/" +
           std::to_string(unit.CountCabins(kCabinGunBattery));
}

class FirstBattles : public ::testing::Test {
protected:
    FirstBattles()
        : voyage_(upCalls_, context_),
          bound_({&presenter_, &voyage_, &context_, nullptr, &combat_}) {
        InitJunctionPositions();
        BuildRouteSegments();
        std::vector<std::string> errors;
        EXPECT_TRUE(pack::LoadStartTables(test::WorldDataDir(), start_, errors));
        EXPECT_TRUE(pack::LoadShipTables(test::WorldDataDir(), ships_, errors));
        for (const std::string& error : errors)
            ADD_FAILURE() << error;
    }

    // The hero's new game, his fleet setting out by auto-move for the k-th nearest port.
    bool SetOut(int hero, int k) {
        context_.state = GameState::Playing;
        voyage_.Port().calls.clear();
        test::StartHerosYear(context_, hero);
        GetTownRoute().Build();
        voyage_.Scene().BindVoyage(&view_, &voyage_.Port());
        if (!voyage_.LoadMap(MapBytes())) return false;
        CFleet& fleet = *GetHeroFleet();
        const int from = fleet.GetTownByte() != edition::kTownNone
                             ? fleet.GetTownByte()
                             : NearestTown(fleet.GetPosition());
        const std::vector<int> ports = PortsByRouteLength(from);
        if (k >= static_cast<int>(ports.size())) return false;
        const int to = ports[static_cast<std::size_t>(k)];
        if constexpr (edition::kIsBase) test::PlanOverEveryTown();
        CTownNavigator& navigator = fleet.GetNavigator();
        return navigator.PlanRoute(from, to, edition::kForceNone) && voyage_.SetSail(1) &&
               navigator.PlanRoute(from, to, edition::kForceNone);
    }

    // The fleets the voyage meets: each with the step it came within encounter range, or opened
    // a battle itself (the voyage ends there).
    std::map<int, std::pair<int, bool>> Meet(int hero, int k) {
        std::map<int, std::pair<int, bool>> met;
        if (!SetOut(hero, k)) return met;
        for (int step = 0; step < kVoyageSteps; ++step) {
            const SWorldPoint here = GetHeroFleet()->GetPosition();
            for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
                const CFleet* fleet = GetFleetTable().GetOceanSlotFleet(slot);
                if (fleet != nullptr && GetProximityClass(fleet->GetPosition(), here) == 0)
                    met.emplace(fleet->GetIndex(), std::make_pair(step, false));
            }
            if (GetMobileShipTable().InBattle()) {
                const int enemy = GetMobileShipTable().GetOpposingMainFleet(true);
                met[enemy] = {step, true};
                break;
            }
            if (voyage_.Step() || context_.state != GameState::Playing) break;
        }
        return met;
    }

    // The battle against the fleet met at that step of the voyage; figures.fleet stays none when
    // the attack was refused (the hero's own force, a friend).
    SFigures Fight(int hero, int k, int fleet, std::pair<int, bool> met, Helm helm) {
        SFigures f;
        f.hero = hero;
        f.fleet = edition::kFleetNone;
        f.met = met.first;
        f.itself = met.second;
        f.helm = helm;
        if (!SetOut(hero, k)) return f;
        for (int step = 0; step < met.first && !GetMobileShipTable().InBattle(); ++step)
            voyage_.Step();
        if (!GetMobileShipTable().InBattle()) {
            const CMobileShip* unit =
                GetFleetTable().GetFleet(fleet).GetFleetShip(0).GetMobileShip();
            if (unit == nullptr) return f;
            const int target = unit->GetIndex();
            voyage_.Scene().Battle().CommandAttack([target](CSeaViewSink* view) {
                return COceanBattle::SBattleChoice{PickFleet(view, target), edition::kTownNone};
            });
            if (!GetMobileShipTable().InBattle()) return f;
        }
        f.fleet = fleet;
        CheckFleetAgainstTables(*GetHeroFleet(), true);
        CheckFleetAgainstTables(GetFleetTable().GetFleet(fleet), false);
        Run(f);
        return f;
    }

    // The fleet stands as its row of the world tables gives it: its commander and ships, each
    // ship's design that of its fixed ship, a computer fleet's hulls whole.
    void CheckFleetAgainstTables(const CFleet& fleet, bool hero) {
        SCOPED_TRACE(::testing::Message() << "fleet " << fleet.GetIndex());
        const int n = fleet.GetIndex();
        const auto row = edition::kIsBase
                             ? pack::BuildBaseFixedFleetRecord(start_, n)
                             : pack::BuildFixedFleetRecord(start_, WorldOfHero(context_.hero), n);
        EXPECT_EQ(fleet.GetCommanderIndex(), row[0]);
        std::vector<int> tableShips;
        for (std::size_t place = 1; place <= 5; ++place)
            if (row[place] != edition::kShipNone) tableShips.push_back(row[place]);
        std::vector<int> fixedShips;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CMobileShip* unit = fleet.GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsShipPresent()) continue;
            // The hero's records are copies of his fixed ships, in their places.
            const int fixed =
                hero ? tableShips.at(static_cast<std::size_t>(place)) : unit->GetShipNumber();
            fixedShips.push_back(fixed);
            const int rowIndex =
                (edition::kIsBase && fixed > 198 ? fixed + 3 : fixed) - pack::kWorldFixedShipFirst;
            const pack::FixedShipRow& ship = ships_.ships.at(static_cast<std::size_t>(rowIndex));
            SCOPED_TRACE(::testing::Message() << "ship " << fixed);
            EXPECT_EQ(unit->GetTypeNumber(), ship.type);
            EXPECT_EQ(unit->GetGunType(), ship.design.gunType);
            EXPECT_EQ(unit->GetFittings(), ship.design.fittings);
            EXPECT_EQ(
                unit->CountCabins(kCabinGunBattery),
                std::count(ship.design.cabins.begin(), ship.design.cabins.end(), kCabinGunBattery));
            const pack::ShipTypeRow& type = ships_.types.at(static_cast<std::size_t>(ship.type));
            const int armour =
                ((ship.design.fittings >> 2) & 1) + ((ship.design.fittings >> 3) & 1);
            const int whole =
                type.durability +
                armour * std::array{6, 8, 10}[static_cast<std::size_t>(type.sizeClass)];
            if (!hero) {
                EXPECT_EQ(unit->durability, whole);
            }
            EXPECT_LE(unit->durability, whole);
        }
        std::sort(tableShips.begin(), tableShips.end());
        std::sort(fixedShips.begin(), fixedShips.end());
        EXPECT_EQ(fixedShips, tableShips);
    }

    // Runs the battle to its end or the cut-off, checking every shot, reload and hull loss.
    void Run(SFigures& f) {
        CMobileShipElement& units = GetMobileShipTable();
        CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
        data.SetFlag(CPlayerFleetData::kStopped, f.helm == Helm::Anchored);
        CMobileShip& flagship = *GetHeroFleet()->GetFleetShip(0).GetMobileShip();
        for (int i = 0; i < kMobileShipCount; ++i) {
            const CMobileShip& unit = *units.GetMobileShip(i);
            if (!unit.IsShipPresent()) continue;
            SSide& side = unit.IsPlayerSide() ? f.own : f.enemy;
            side.ships += (side.ships.empty() ? "" : " ") + Design(unit);
            side.reload.push_back(unit.GetGun().reloadTime);
            EXPECT_EQ(unit.GetGun().reloadTime, ReloadTimeOf(unit)) << "unit " << i;
        }
        int heldBack = 0;
        while (units.InBattle() && f.steps < kBattleSteps && context_.state == GameState::Playing) {
            if (f.helm != Helm::Anchored) Steer(flagship, f.fleet, f.helm, heldBack);
            std::vector<SShot> landing;
            std::array<int, kMobileShipCount> hull{};
            for (int i = 0; i < kShellCount; ++i) {
                const CShell& shell = units.GetShell(i);
                if (shell.flightSteps != 0 && shell.stepsFlown + 1 == shell.flightSteps)
                    landing.push_back({shell.shooter, shell.power});
            }
            for (int i = 0; i < kMobileShipCount; ++i)
                hull[static_cast<std::size_t>(i)] = units.GetMobileShip(i)->durability;
            view_.damage.clear();
            view_.clash = false;
            const SWorldPoint before = flagship.finePosition;
            voyage_.Step();
            ++f.steps;
            // Land stopped the flagship: the course the voyage turned it to stands a while.
            if (heldBack > 0)
                --heldBack;
            else if (f.helm != Helm::Anchored && before == flagship.finePosition)
                heldBack = kLandTurnSteps;
            CheckShots(f);
            for (const CDamageView::SDamage& d : view_.damage) {
                const CMobileShip& unit = *units.GetMobileShip(d.unit);
                SSide& side = unit.IsPlayerSide() ? f.own : f.enemy;
                side.sailors += d.sailors;
                if (d.hull <= 0) continue;
                ++side.hits;
                side.hull += d.hull;
                const int left = hull[static_cast<std::size_t>(d.unit)];
                const bool shell = std::any_of(landing.begin(), landing.end(), [&](const SShot& s) {
                    return d.hull == std::min(s.power, left) ||
                           d.hull == std::min(s.power + s.power / 2, left);
                });
                EXPECT_TRUE(shell || view_.clash) << "unit " << d.unit << " lost " << d.hull
                                                  << " of " << left << " at step " << f.steps;
            }
            if (f.flagshipLost < 0 && !flagship.IsInAction()) f.flagshipLost = f.steps;
        }
        const auto ends = voyage_.Port().CallsOf("end");
        f.end =
            ends.empty() ? (context_.state == GameState::Playing ? "cut" : "over") : ends.back();
    }

    // The shells launched in this step: the power of a gun of the shooter's, the reload its
    // gun started.
    void CheckShots(SFigures& f) {
        CMobileShipElement& units = GetMobileShipTable();
        for (int i = 0; i < kShellCount; ++i) {
            const CShell& shell = units.GetShell(i);
            if (shell.flightSteps == 0 || shell.stepsFlown != 1) continue;
            const CMobileShip* shooter = shell.GetShooter();
            if (shooter == nullptr) continue;
            (shooter->IsPlayerSide() ? f.own : f.enemy).shots++;
            EXPECT_TRUE(IsShellPowerOf(*shooter, shell.power))
                << Design(*shooter) << " fired a shell of power " << shell.power;
            EXPECT_EQ(shooter->GetGun().reloadTime, ReloadTimeOf(*shooter)) << Design(*shooter);
        }
    }

    // The flagship's course as an enemy flagship of the broadside tactic would set it against
    // the enemy flagship, or straight away from it, with the sails trimmed to the wind as the
    // automatic trim sets them.
    void Steer(const CMobileShip& flagship, int fleet, Helm helm, int heldBack) {
        SDirection wind;
        GetWorld().GetWind(&wind, nullptr);
        COceanVoyage::AutoSetSails(flagship.heading, wind.value);
        const CMobileShip* target = PickFlagshipTarget(fleet);
        if (target == nullptr || heldBack > 0) return;
        const SWorldPoint d = FineDelta(flagship.finePosition, target->finePosition);
        const STacticView view{DirectionOfFineVector(d).value, FineVectorLengthSq(d),
                               GetGunRange(flagship.GetGunType()), target->heading};
        voyage_.Scene().Voyage().SetCourse(helm == Helm::Away ? view.direction + 128
                                                              : TacticBroadside(view));
    }

    // Every hero's first battles, each fought with every helm.
    std::vector<SFigures> FightAll() {
        std::vector<SFigures> all;
        for (int hero = 0; hero < edition::kHeroCount; ++hero) {
            std::map<int, std::pair<int, bool>> fought;
            for (int k = 0; k < kPortsSailedTo; ++k) {
                for (const auto& [fleet, met] : Meet(hero, k)) {
                    if (fought.count(fleet) != 0) continue;
                    fought.emplace(fleet, met);
                    for (const Helm helm : {Helm::Anchored, Helm::Broadside, Helm::Away}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "hero " << hero << " port " << k << " fleet " << fleet);
                        const SFigures f = Fight(hero, k, fleet, met, helm);
                        if (f.fleet != edition::kFleetNone) all.push_back(f);
                    }
                }
            }
        }
        return all;
    }

    HeadlessPresenter presenter_;
    HeadlessUpCalls upCalls_;
    HeadlessGameContext context_;
    HeadlessCloseCombat combat_;
    CHeadlessVoyage voyage_;
    CDamageView view_;
    ScopedWorldServices bound_;
    pack::StartTables start_;
    pack::ShipTables ships_;
};

std::string Join(const std::vector<int>& values) {
    std::string s;
    for (const int v : values)
        s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

void Print(const SFigures& f) {
    const auto perHit = [](const SSide& s) {
        return s.hits != 0 ? static_cast<double>(s.hull) / s.hits : 0.0;
    };
    std::printf(
        "hero %d fleet %d (%s at step %d) %s | own %s reload %s | enemy %s reload %s | %d steps "
        "%.1f s, flagship lost at %.1f s, %s | shots own %d enemy %d | hits on own %d, %.1f hull "
        "a hit, %d sailors | hits on enemy %d, %.1f hull a hit, %d sailors\n",
        f.hero, f.fleet, f.itself ? "attacked the hero" : "attacked", f.met,
        f.helm == Helm::Anchored    ? "anchored"
        : f.helm == Helm::Broadside ? "broadside"
                                    : "away",
        f.own.ships.c_str(), Join(f.own.reload).c_str(), f.enemy.ships.c_str(),
        Join(f.enemy.reload).c_str(), f.steps, f.steps * kFrameMilliseconds / 1000.0,
        f.flagshipLost < 0 ? -1.0 : f.flagshipLost * kFrameMilliseconds / 1000.0, f.end.c_str(),
        f.own.shots, f.enemy.shots, f.own.hits, perHit(f.own), f.own.sailors, f.enemy.hits,
        perHit(f.enemy), f.enemy.sailors);
}

TEST_F(FirstBattles, EveryHerosFirstBattlesKeepToTheGunneryRules) {
    if (MapBytes().empty()) GTEST_SKIP() << "no demo folder";
    const std::vector<SFigures> all = FightAll();
    EXPECT_FALSE(all.empty());
    int shots = 0;
    for (const SFigures& f : all) {
        shots += f.own.shots + f.enemy.shots;
        if (std::getenv("NV7_BATTLE_FIGURES") != nullptr) Print(f);
    }
    // The battles were fought: guns fired.
    EXPECT_GT(shots, 0);
}

}  // namespace first_battles_test
}  // namespace nv7
