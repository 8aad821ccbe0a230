// Gunnery: the guns of the units and of an attacked town's fort reload and fire at the first
// enemy in reach of one of their arcs, shells fly to a scattered landing point and may hit a
// ship or the town, and hits earn the gunners experience and wound the hero's officers.

#include "sea/battle/ocean_battle.h"

#include <algorithm>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/battle/battle_rules.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/gun_type.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kGunnerPost = 9;
constexpr int kLuck = 5;
constexpr int kArmamentDegree = 1;
constexpr int kGunBatteryCabin = 8;
constexpr int kBowGunFitting = 6;
constexpr int kSternGunFitting = 7;
// Squared distance in fine units: 576 is a radius of 24 round the town's centre.
constexpr int kTownRadiusSq = 576;
// Also squared: a target nearer than 30 fine units is refused, one at exactly 30 is accepted,
// because the tests use d2 < 900.
constexpr int kNearestShotSq = 900;
constexpr int kFortGunType = 1;
constexpr int kFortRange = 98;
constexpr int kGunFireEffect = 5;
constexpr int kHitEffect = 6;
constexpr int kSplashEffect = 24;
constexpr int kShaken = 5;
constexpr VoyageLine kGunDeckHit{1955, 1956, -1, -1, 1957, 1958, 1959, 1960, -1};
constexpr VoyageLine kShakenLine = LineOf(2071, 2079);
// The base edition's 2084 is a line of its deck duel.
constexpr VoyageLine kWoundedLine =
    edition::kIsBase ? VoyageLine{2080, 2081, 2082, 2083, 802, 2085, 2086, 2087, 2088}
                     : LineOf(2080, 2088);

// The centre of a town as the guns see it, in fine units.
SWorldPoint TownCentre(const CTown& town) {
    const SWorldPoint p = TownAnchor(town);
    return {p.x * kFineScale, p.y * kFineScale};
}

// Looks the town up afresh at each call. The callers test the result for null and then go on
// without a town.
CTown* AttackedTown() {
    return GetTownTable().GetTownRecord(GetMobileShipTable().GetTownUnderAttack());
}

}  // namespace

// Runs the guns before the shells, so a shell launched here already gets its first Step() in the
// same call.
void COceanBattle::StepGunnery() {
    CMobileShipElement& units = GetMobileShipTable();
    for (int g = 0; g < kBattleGunCount; ++g) {
        CBattleGun& gun = units.GetBattleGun(g);
        if (!gun.IsArmed()) continue;
        // A reloading gun only advances. Even if this makes it ready, it can fire in the next step
        // at the earliest.
        if (!gun.IsReady()) {
            gun.Advance();
            continue;
        }
        // Reloading starts only after a launch. A ready gun that finds no target stays ready and
        // searches again at the next step.
        if (TryFireGun(gun)) {
            gun.StartReload();
            PlayEffectOnce(kGunFireEffect);
        }
    }
    for (int s = 0; s < kShellCount; ++s) {
        CShell& shell = units.GetShell(s);
        if (shell.Step() != CShell::StepResult::Landed) continue;
        ResolveShell(shell);
        // Resolving a hit can sink a unit and end the battle, after which the remaining shells
        // must not be resolved.
        if (!units.InBattle()) return;
    }
}

// Picks one thing to hit, the town or a unit, and applies the damage. The town is tried first and
// its squared distance becomes the bar; a unit must cover the landing point and have a squared hit
// radius no larger than the bar. With a landing 20 from the centre the bar is 400, so a covering
// unit of 300 takes the hit and one of 500 does not.
void COceanBattle::ResolveShell(CShell& shell) {
    CMobileShipElement& units = GetMobileShipTable();
    std::int64_t best = kTownRadiusSq;
    CTown* town = AttackedTown();
    bool townHit = false;
    if (town != nullptr && FineDistanceSq(TownCentre(*town), shell.landing) <= kTownRadiusSq) {
        townHit = true;
        best = FineDistanceSq(TownCentre(*town), shell.landing);
    }
    CMobileShip* hit = nullptr;
    for (int i = 0; i < kMobileShipCount; ++i) {
        CMobileShip& unit = *units.GetMobileShip(i);
        if (!unit.IsInAction()) continue;
        const int r = GetHitRadiusSq(unit.GetSizeClass());
        if (FineDistanceSq(unit.finePosition, shell.landing) <= r && r <= best) {
            hit = &unit;
            townHit = false;
            // The bar drops to this unit's radius, so among overlapping units the smallest wins,
            // and of equal ones the later index.
            best = r;
        }
    }
    if (townHit) {
        const int armament = town->GetDegree(kArmamentDegree);
        // With no armament left, GetShellDamage is not called, so the shot brings neither the hit
        // effect nor experience.
        if (armament > 0) {
            const int damage = std::min(GetShellDamage(shell), armament);
            town->AddArmament(-damage);
            if (View() != nullptr) View()->ShowTownDamage(damage);
        }
    } else if (hit != nullptr && hit->durability > 0) {
        HitUnit(*hit, shell);
        if (!units.InBattle()) return;
    } else if (hit == nullptr) {
        PlayEffectOnce(kSplashEffect);
    }
    // Dividing by kFineScale turns the fine landing point into the map's cell coordinates.
    if (m_map.IsBlocked(shell.landing.x / kFineScale, shell.landing.y / kFineScale)) shell.Free();
}

void COceanBattle::HitUnit(CMobileShip& unit, const CShell& shell) {
    // Capping at the remaining durability lets a fatal hit end at exactly zero, which the sinking
    // test below relies on.
    const int damage = std::min(GetShellDamage(shell), static_cast<int>(unit.durability));
    unit.AddDurability(-damage);
    if (View() != nullptr) View()->ShowDamage(unit.GetIndex(), damage, 0);
    if (unit.durability == 0) {
        CMobileShip* shooter = shell.GetShooter();
        if constexpr (edition::kIsBase) {
            // The base edition only tells of it here; the disengagement check sinks the unit.
            CreditSinking(unit, shooter);
            return;
        }
        SinkUnit(unit, shooter);
        return;
    }
    // The rest concerns the crew, so creatures and units without sailors stop here.
    if (unit.IsCreature() || unit.sailors == 0) return;
    const int loss = HitSailorLoss(Random(6), unit.sailors);
    if (loss > 0) {
        unit.AddSailors(-loss);
        if (View() != nullptr) View()->ShowDamage(unit.GetIndex(), 0, loss);
    }
    // Each such cabin adds one point in a hundred to the chance of a gun deck hit.
    if (unit.CountCabins(kGunBatteryCabin) >= Random(100)) {
        unit.state = CMobileShip::kStateGunDeckHit;
        if (unit.IsPlayerSide()) UnitSays(View(), unit, kGunnerPost, kGunDeckHit);
    }
    if (unit.IsOfHeroFleet() && unit.IsHeroFlagship()) WoundFlagshipCrew();
}

// Returns 1 once a shell is launched. Units are tried in index order, so the first one that can be
// hit is taken, not the nearest.
int COceanBattle::TryFireGun(CBattleGun& gun) {
    CMobileShipElement& units = GetMobileShipTable();
    CFleetElement& fleets = GetFleetTable();
    CMobileShip* shooter = gun.GetUnit();
    if (shooter != nullptr) {
        CTown* town = AttackedTown();
        // Ships on the player's side prefer the attacked town. If it is out of reach or out of
        // arc, they go on to the enemy units.
        if (town != nullptr && shooter->IsPlayerSide() &&
            FireUnitGun(gun, *shooter, TownCentre(*town))) {
            AwardFiringExperience(*shooter);
            return 1;
        }
    } else if (gun.GetUnitIndex() != kFortShooter) {
        return 0;
    }
    for (int i = 0; i < kMobileShipCount; ++i) {
        CMobileShip& target = *units.GetMobileShip(i);
        // The fort has a null shooter, so for it the first test excludes nobody.
        if (&target == shooter || !target.IsInAction()) continue;
        if (shooter != nullptr) {
            if (!fleets.AreOceanEnemies(shooter->GetOceanSlot(), target.GetOceanSlot())) continue;
            if (FireUnitGun(gun, *shooter, target.finePosition)) {
                AwardFiringExperience(*shooter);
                return 1;
            }
        } else if (target.IsPlayerSide() && FireFortGun(gun, target.finePosition)) {
            return 1;
        }
    }
    return 0;
}

int COceanBattle::FireUnitGun(CBattleGun& gun, CMobileShip& unit, SWorldPoint point) {
    CShell* shell = GetMobileShipTable().FindFreeShell();
    if (shell == nullptr) return 0;
    const std::int64_t d2 = FineDistanceSq(unit.finePosition, point);
    const int reach = UnitGunReach(unit);
    // The reach is widened to 64 bits before squaring, to match the type of d2.
    if (d2 < kNearestShotSq || d2 > std::int64_t{reach} * reach) return 0;
    // Directions are bytes, 256 to the full circle, and the cast wraps the difference: a bearing
    // of 10 seen from a heading of 250 gives -240, which becomes 16.
    const int relative = static_cast<std::uint8_t>(
        DirectionOfFineVector(FineDelta(unit.finePosition, point)).value - unit.heading);
    const int power =
        ArcPower(relative, unit.GetGunPowerWithFigurehead(), unit.GetBroadsideFactor(),
                 unit.HasFitting(kBowGunFitting), unit.HasFitting(kSternGunFitting));
    if (power == 0) return 0;
    // Half the power with a small spread: a power of 10 gives 5, 5 or 6 for rolls of 0, 1 and 2.
    shell->Launch(gun, (power + Random(3)) / 2, unit.finePosition, point);
    return 1;
}

// Unlike a ship's guns, the fort has no arcs: only distance and a free shell decide.
int COceanBattle::FireFortGun(CBattleGun& gun, SWorldPoint point) {
    const CTown* town = AttackedTown();
    CShell* shell = GetMobileShipTable().FindFreeShell();
    if (town == nullptr || shell == nullptr) return 0;
    const int armament = town->GetDegree(kArmamentDegree);
    // Integer division raises the second argument by one for each 20 armament: 100 gives 6, and
    // the added 1 keeps it from being zero.
    const int reach = GunReach(kFortRange, armament / 20 + 1);
    const SWorldPoint centre = TownCentre(*town);
    const std::int64_t d2 = FineDistanceSq(centre, point);
    if (d2 < kNearestShotSq || d2 > std::int64_t{reach} * reach) return 0;
    // The division comes first, so the factor moves in jumps: 1 below 3000 armament, 4 from 3000,
    // 7 from 6000.
    const int power = (GetGunPower(kFortGunType) * (armament / 3000 * 3 + 1) + Random(3)) / 2;
    shell->Launch(gun, power, centre, point);
    return 1;
}

// Not a plain getter: it plays the hit effect, awards experience and rolls for a critical hit, so
// it must be called once per hit.
int COceanBattle::GetShellDamage(const CShell& shell) {
    PlayEffectOnce(kHitEffect);
    int damage = shell.power;
    CMobileShip* shooter = shell.GetShooter();
    // Shells of the fort, or of a ship since put out of action, keep their plain power and earn
    // nothing.
    if (shooter == nullptr || !shooter->IsInAction()) return damage;
    AwardHitExperience(*shooter);
    // Luck divided by 10 is the percentage: 85 gives 8, so rolls 0 to 7 succeed. Damage then grows
    // by half, rounded down, so 7 becomes 10.
    if (Random(100) < shooter->GetAttribute(kGunnerPost, kLuck) / 10) {
        damage += damage / 2;
        if (shooter->IsOfHeroFleet() && shooter->IsHeroFlagship())
            AwardCriticalExperience(*shooter);
    }
    return damage;
}

// Rolls a cabin kind, then one of the persons seated there. An empty cabin kind means nobody is
// hurt.
void COceanBattle::WoundFlagshipCrew() {
    const int kind = WoundedCabinKind(Random(100));
    CPlayerFleetData::PostPersons seated{};
    const int count = PlayerFleetData().GetPersonsInCabinKind(kind, seated);
    if (count <= 0) return;
    CPerson* person =
        GetPersonTable().GetPersonRecord(seated[static_cast<std::size_t>(Random(count))]);
    if (person == nullptr) return;
    if (!PlayerFleetData().TestFlag(CPlayerFleetData::kOfficerWounded)) {
        // The flag is set before the resistance roll, so even a person who resists uses up the
        // milder first hit, and later hits go to the wounding below.
        PlayerFleetData().SetFlag(CPlayerFleetData::kOfficerWounded, true);
        // A higher second level resists better: at 40, rolls of 40 and above shake the person.
        if (Random(101) >= person->GetSecondLevel()) {
            person->SetMood(kShaken);
            // Costs 10 to 14 points of life.
            person->AddLife(-(Random(5) + 10));
            PersonSaysLine(View(), person->GetIndex(), kShakenLine);
        }
        return;
    }
    // Luck can avert the wound: at 70, rolls 0 to 6 out of 0 to 10 escape it.
    if (Random(11) < person->GetAttribute(kLuck) / 10) return;
    person->AddLife(-(Random(5) + 10));
    PersonSaysLine(View(), person->GetIndex(), kWoundedLine);
    const int condition = person->GetCondition();
    // The condition worsens in steps, from 0 to 2 and from 2 to 3; other values stay as they are.
    if (condition == 0)
        person->SetCondition(2);
    else if (condition == 2)
        person->SetCondition(3);
}

}  // namespace nv7
