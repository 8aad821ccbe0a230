/*
 * Keeps the ships, guns and shells of a sea battle in one fixed table and moves them between the
 * fleets' records, the fight and the save file. A unit takes up a ship with its own copy of
 * durability and sailors, which StoreToShip later writes back. A gun counts up to its reload time;
 * Launch sends a shell off and restarts that count, and Step carries the shell to its landing
 * point and then frees it. Units, guns and ocean slots are tied by index alone: unit i uses gun i
 * and belongs to slot i / 5. Hooks in one shared context can answer some questions in place of the
 * ship, fleet, person and town tables.
 */
#include "world/ship/mobile_ship_element.h"

#include <algorithm>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

SBattleUnitContext& Context() {
    static SBattleUnitContext context;
    return context;
}

constexpr int kNoShipType = edition::kShipTypeNone;
constexpr int kFigureheadUnsinkable = 7;
constexpr int kFigureheadStubborn = 11;  // holds on only for ships outside the hero's fleet
constexpr int kGunnerPost = 9;
constexpr int kAccuracySkill = 6;
constexpr int kArmamentDegree = 1;
constexpr int kEnemySide = 2;
// The figurehead item no crew gives up.
constexpr int kFastenedFigureheadItem = 121;
constexpr int kAttributeCount = 6;

// What the world answers where no hook stands in for it.
int SlotSide(int slot) {
    if (Context().oceanSlotSide != nullptr) return Context().oceanSlotSide(slot);
    const SOceanFleetSlot& s = GetFleetTable().GetOceanSlot(slot);
    if (s.fleet != edition::kFleetNone) return s.side;
    return slot == 0 ? 0 : kEnemySide;
}

int SlotFleet(int slot) {
    if (Context().oceanSlotFleet != nullptr) return Context().oceanSlotFleet(slot);
    return GetFleetTable().GetOceanSlot(slot).fleet;
}

int TownArmament(int town) {
    if (Context().townArmament != nullptr) return Context().townArmament(town);
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetDegree(kArmamentDegree) : 0;
}

// The flagship is the ship at place 0 of the hero's fleet. The none number is ruled out first, so
// that an empty unit can't match an empty place.
bool IsHeroFlagshipNumber(int ship) {
    if (Context().isHeroFlagship != nullptr) return Context().isHeroFlagship(ship);
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr && ship != edition::kShipNone && hero->GetShipIndex(0) == ship;
}

}  // namespace

// Replaces the whole context: an entry left null in the new one goes back to the world's answer,
// even if an earlier context had a hook there.
void SetBattleUnitContext(const SBattleUnitContext& context) {
    Context() = context;
}
const SBattleUnitContext& GetBattleUnitContext() {
    return Context();
}

// ---- guns ----

void CBattleGun::NewGame(const SGameSeed& seed) {
    (void)seed;
    reloadCount = 0;
    reloadTime = 0;
    fired = 0;
    firingDirection = 0;
}

// Only count and time are saved. The fired mark and the firing direction keep whatever they held
// in memory before a load.
bool CBattleGun::TransferFields(CSaveDataFile& file) {
    file.Transfer(reloadCount);
    file.Transfer(reloadTime);
    // A count past the time of an armed gun would never come round to "ready". A disarmed gun
    // keeps the count it had: a ship struck while it reloaded, every gun after a battle.
    if (file.IsReading() && IsArmed() && reloadCount > reloadTime) file.MarkDamaged();
    return true;
}

// Also arms a disarmed gun, since the computed time is at least 1. A unit that holds no ship gets
// a time too, so the caller decides which guns are started.
void CBattleGun::StartReload() {
    reloadCount = 0;
    reloadTime = static_cast<std::uint16_t>(ComputeReloadTime());
}

// The count stops at the reload time because IsReady tests for equality: with a time of 3 the gun
// is ready after three calls and stays so until it fires.
void CBattleGun::Advance() {
    if (IsArmed() && !IsReady()) ++reloadCount;
}

void CBattleGun::Fired(SDirection direction) {
    StartReload();
    fired = 1;
    firingDirection = direction.value;
}

// The fort's gun has index 20 but answers 21, which is no unit, so GetUnit gives null for the fort
// and a shell it fires has no shooter.
int CBattleGun::GetUnitIndex() const {
    return index_ == kFortGun ? kFortShooter : index_;
}

CMobileShip* CBattleGun::GetUnit() const {
    return GetMobileShipTable().GetMobileShip(GetUnitIndex());
}

// With 2 batteries and accuracy 250 the time is 3 + 30 = 33, or 3 + 85 = 88 on the hero's
// flagship. The crew part is held at 1 or more by itself, and the sum again, because more than 5
// batteries make the base negative.
int ComputeShipGunReloadTime(int gunBatteryCabins, bool heroFlagship, int gunnerAccuracy) {
    const int base = 5 - gunBatteryCabins;
    const int crew = heroFlagship ? (1100 - gunnerAccuracy) / 10 : (550 - gunnerAccuracy) / 10;
    return std::max(1, base + std::max(1, crew));
}

// Armament 0 gives 549 / 10 = 54 steps; armament 1000 gives (550 - 51) / 10 = 49.
int ComputeFortReloadTime(int armament) {
    return std::max(1, (550 - (armament / 20 + 1)) / 10);
}

int CBattleGun::ComputeReloadTime() const {
    const SBattleUnitContext& c = Context();
    // The fort has to be handled before the unit lookup: it has no unit and would otherwise get
    // the fixed time of an empty one.
    if (index_ == kFortGun) {
        const int town = GetMobileShipTable().GetTownUnderAttack();
        return ComputeFortReloadTime(TownArmament(town));
    }
    const CMobileShip* unit = GetUnit();
    if (unit == nullptr || !unit->IsShipPresent()) return 2;
    const int ship = unit->GetShipNumber();
    const int batteries = c.gunBatteryCabins != nullptr ? c.gunBatteryCabins(ship)
                                                        : unit->CountCabins(kCabinGunBattery);
    const bool flagship = IsHeroFlagshipNumber(ship);
    const int accuracy = c.gunnerAccuracy != nullptr ? c.gunnerAccuracy(*unit)
                                                     : unit->GetSkill(kGunnerPost, kAccuracySkill);
    return ComputeShipGunReloadTime(batteries, flagship, accuracy);
}

// ---- shells ----

void CShell::NewGame(const SGameSeed& seed) {
    (void)seed;
    Clear();
}

bool CShell::TransferFields(CSaveDataFile& file) {
    file.Transfer(landing.x);
    file.Transfer(landing.y);
    file.Transfer(position.x);
    file.Transfer(position.y);
    file.Transfer(step.x);
    file.Transfer(step.y);
    file.Transfer(stepsFlown);
    file.Transfer(flightSteps);
    file.Transfer(power);
    // The shooter is not saved: a shell loaded in flight has none. A shell past its splash
    // would never be freed.
    if (file.IsReading()) {
        shooter = kFortShooter;
        if (stepsFlown > flightSteps + 3) file.MarkDamaged();
    }
    return true;
}

// Resets the shooter and the step as well, which Free leaves as they were.
void CShell::Clear() {
    shooter = kFortShooter;
    landing = {};
    position = {};
    step = {};
    stepsFlown = 0;
    flightSteps = 0;
    power = 0;
}

// A flight length of 0 is what marks the shell as free. Shooter and step may stay, as Launch sets
// both again.
void CShell::Free() {
    stepsFlown = 0;
    flightSteps = 0;
    power = 0;
    position = {};
    landing = {};
}

// The gun is not asked whether it is ready, and a shell still in flight would be overwritten, so
// callers need a ready gun and a free shell.
void CShell::Launch(CBattleGun& gun, int power_, SWorldPoint from, SWorldPoint aim) {
    shooter = gun.GetUnitIndex();
    power = static_cast<std::uint16_t>(std::clamp(power_, 0, 0xffff));
    position = from;
    stepsFlown = 0;
    const std::uint32_t distance =
        IntSqrt(static_cast<std::uint64_t>(FineVectorLengthSq(FineDelta(from, aim))), 1);
    // Guns fire only at points well away, but a shell must always fly at least one step: with
    // none it would never land and the step would divide by zero.
    const int steps = static_cast<int>(std::clamp<std::uint32_t>(distance / 4, 1, 0xffff));
    flightSteps = static_cast<std::uint16_t>(steps);
    // The scatter widens with the flight length: for 10 steps each axis is shifted by Random(3840)
    // - 1920 fine units.
    const int spread = 192 * steps;
    landing.x = aim.x + (Random(2 * spread) - spread);
    landing.y = aim.y + (Random(2 * spread) - spread);
    const SWorldPoint flight = FineDelta(from, landing);
    // The division drops remainders, so the steps alone may end short of the landing point; Step
    // makes up for it by setting the position on landing.
    step = {flight.x / steps, flight.y / steps};
    // Restarts the gun's reload and turns it along the real flight, scatter included, not towards
    // the aim point.
    gun.Fired(DirectionOfFineVector(flight));
}

// With 5 flight steps, calls 1 to 4 move the shell, call 5 returns Landed, calls 6 and 7 are the
// splash and call 8 frees it. Landed comes once per flight, so a hit has to be dealt with on that
// call.
CShell::StepResult CShell::Step() {
    if (flightSteps == 0) return StepResult::Idle;
    ++stepsFlown;
    if (stepsFlown < flightSteps) {
        position.MoveFine(step);
        return StepResult::Flying;
    }
    if (stepsFlown == flightSteps) {
        position = landing;
        return StepResult::Landed;
    }
    if (stepsFlown >= flightSteps + 3) {
        Free();
        return StepResult::Freed;
    }
    return StepResult::Flying;  // the splash
}

CMobileShip* CShell::GetShooter() const {
    return GetMobileShipTable().GetMobileShip(shooter);
}

// The height follows the nearer end of the flight and is cut off at a third of it. For 12 steps it
// rises by 2 a step to 8 at step 4, stays there until step 8 and is back at 0 on landing. Flights
// under 3 steps stay at 0, and so does the splash.
int CShell::GetHeight() const {
    const int t = std::max(0, std::min<int>(stepsFlown, flightSteps - stepsFlown));
    return std::min(2 * t, 2 * (flightSteps / 3));
}

// ---- units ----

CBattleGun& CMobileShip::GetGun() const {
    return GetMobileShipTable().GetBattleGun(GetIndex());
}

std::string CMobileShip::GetName() const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetShipName() : std::string();
}

void CMobileShip::NewGame(const SGameSeed& seed) {
    (void)seed;
    // This has to come before the ship number is reset, because Clear disarms the gun only while
    // the unit still holds a ship.
    Clear();
    // Every field starts afresh: a unit left over from a battle or a refused load must not
    // carry its values into the new game's saves.
    shipNumber = static_cast<std::uint8_t>(NoShip());
    finePosition = {};
    heading = 0;
    durability = 0;
    sailors = 0;
    ResetState();
}

bool CMobileShip::TransferFields(CSaveDataFile& file) {
    file.TransferIndex(shipNumber, edition::kShipCount, edition::kShipNone);
    file.Transfer(finePosition.x);
    file.Transfer(finePosition.y);
    file.Transfer(heading);
    file.Transfer(durability);
    file.Transfer(sailors);
    file.Transfer(state);
    file.Transfer(flags);
    // The state must be one of the five known values; the flags are taken as they are.
    if (file.IsReading() && state != kStatePlaced && state != kStateGunDeckHit &&
        state != kStateStruck && state != kStateSunk && state != kStateEscaped) {
        file.MarkDamaged();
    }
    return true;
}

int CMobileShip::GetOceanSide() const {
    return SlotSide(GetOceanSlot());
}

bool CMobileShip::IsPlayerSide() const {
    const int side = GetOceanSide();
    return side == 0 || side == 1;
}

int CMobileShip::GetFleetIndex() const {
    return SlotFleet(GetOceanSlot());
}

// A fleeing unit still counts as in action: fleeing is a flag, and only the states struck, sunk
// and escaped take a unit out.
bool CMobileShip::IsInAction() const {
    return IsShipPresent() && state != kStateStruck && state != kStateSunk &&
           state != kStateEscaped;
}

CShip* CMobileShip::GetShipRecord() const {
    if (!IsShipPresent()) return nullptr;
    return GetShipTable().FindShip(shipNumber);
}

// An empty unit is answered before the hook is asked, so a hook never sees the none number.
int CMobileShip::GetTypeNumber() const {
    if (!IsShipPresent()) return kNoShipType;
    if (Context().shipType != nullptr) return Context().shipType(shipNumber);
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetTypeNumber() : kNoShipType;
}

int CMobileShip::GetFigurehead() const {
    if (!IsShipPresent()) return kNoFigurehead;
    if (Context().figurehead != nullptr) return Context().figurehead(shipNumber);
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetFigurehead() : kNoFigurehead;
}

std::uint32_t CMobileShip::GetShipValue() const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetShipValue() : 0;
}

int CMobileShip::GetRig(int mast) const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetRig(mast) : 0;
}

int CMobileShip::GetFittings() const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetFittings() : 0;
}

int CMobileShip::GetCabinKind(int position) const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetCabinKind(position) : kNoCabinKind;
}

int CMobileShip::GetGunType() const {
    const CShip* ship = GetShipRecord();
    return ship != nullptr ? ship->GetGunType() : kNoGunType;
}

void CMobileShip::SetDurability(int value) {
    value = std::clamp(value, 0, 0xffff);
    if (!IsCreature()) {
        const int max = Context().maxDurability != nullptr ? Context().maxDurability(*this)
                                                           : GetMaxDurability();
        // With a maximum of 100, a value of 24 sets the flag and 25 does not. A later rise does
        // not take it back; only ResetState clears it here.
        if (value < max / 4) flags |= kFlagFleeing;
    }
    // The rescue comes after the flee test, so a ship held at 1 has been judged by the value 0.
    // Figurehead 7 works for every side, 11 only where the ocean side is not 0.
    if (value == 0) {
        const int figurehead = GetFigurehead();
        if (figurehead == kFigureheadUnsinkable ||
            (figurehead == kFigureheadStubborn && GetOceanSide() != 0)) {
            value = 1;
        }
    }
    durability = static_cast<std::uint16_t>(value);
}

void CMobileShip::SetSailors(int value) {
    value = std::clamp(value, 0, 0xffff);
    if (!IsCreature()) {
        const int required = Context().requiredSailors != nullptr ? Context().requiredSailors(*this)
                                                                  : GetRequiredSailors();
        if (value < required / 4) flags |= kFlagFleeing;
    }
    // Figurehead 7 has no say here: it keeps the hull from reaching 0 but lets the last sailor go.
    if (value == 0 && GetFigurehead() == kFigureheadStubborn && GetOceanSide() != 0) value = 1;
    sailors = static_cast<std::uint16_t>(value);
}

// Only the ship number and the gun change. Position, durability, sailors, state and flags keep
// their old values until the next Place, so test IsShipPresent before reading them.
void CMobileShip::Clear() {
    if (!IsShipPresent()) return;
    shipNumber = static_cast<std::uint8_t>(NoShip());
    GetGun().Disarm();
}

void CMobileShip::ResetState() {
    state = kStatePlaced;
    flags = 0;
}

// Writes durability and sailors directly, past the setters, so a badly damaged ship starts without
// the fleeing flag and no figurehead lifts a 0 to 1. The gun is left alone: arming it is a
// separate StartReload.
void CMobileShip::Place(int ship, SWorldPoint position, std::uint8_t heading_, int durability_,
                        int sailors_) {
    shipNumber = static_cast<std::uint8_t>(ship);
    finePosition = position;
    heading = heading_;
    durability = static_cast<std::uint16_t>(std::clamp(durability_, 0, 0xffff));
    sailors = static_cast<std::uint16_t>(std::clamp(sailors_, 0, 0xffff));
    ResetState();
}

int ComputeCrewSailors(int required, int maximum, int skillSum) {
    // With required 40, maximum 100 and a skill sum of 300 this gives 40 + 60 x 300 / 600 = 70,
    // then - Random(6) + 5. The sum is done in 64 bits so that the product can't overflow, and a
    // maximum below 0 is treated as 0 to keep the clamp's bounds in order.
    const std::int64_t spare = static_cast<std::int64_t>(maximum) - required;
    const std::int64_t sailors = required + spare * skillSum / 600 - Random(6) + 5;
    return static_cast<int>(std::clamp<std::int64_t>(sailors, 0, std::max(0, maximum)));
}

// Whatever the unit held before is overwritten, so callers pick a free unit first. A place whose
// ship record can't be found is still taken up, with durability and sailors 0, and the answer is
// 1.
int CMobileShip::InitFromFleet(int fleet, int shipPlace) {
    const CFleet* record = GetFleetTable().GetFleetRecord(fleet);
    if (record == nullptr || shipPlace < 0 || shipPlace >= kFleetShipPlaces) return 0;
    const CFleetShip& place = record->GetFleetShip(shipPlace);
    if (place.IsEmpty()) return 0;
    const CShip* ship = place.GetShip();
    const SWorldPoint p = record->GetPosition();
    // The fleet's position is in map units, while units keep fine ones; GetPosition divides by the
    // same scale to get back.
    Place(place.GetShipIndex(), {p.x * kFineScale, p.y * kFineScale}, record->GetHeading().value,
          ship != nullptr ? ship->GetDurability() : 0, ship != nullptr ? ship->GetSailors() : 0);
    return 1;
}

int CMobileShip::StoreToShip() {
    // Only the fleets' own records keep what a battle did to them.
    CShip* ship = GetShipRecord();
    if (ship == nullptr) return 0;
    // A ship numbered from kSavedShipCount on has a record but gets nothing written, and the
    // answer is still 1.
    if (GetShipNumber() < kSavedShipCount) {
        ship->SetDurability(durability);
        ship->SetSailors(sailors);
    }
    return 1;
}

// Replaces the values Place or InitFromFleet took from the ship record, so it has to run after
// them. The hull starts at its full maximum.
void CMobileShip::InitCrew() {
    if (!IsShipPresent()) return;
    int skills = Context().crewSkillSum != nullptr ? Context().crewSkillSum(*this)
                                                   : FleetCrewSkillSum(GetFleetIndex());
    // A sum below 0 means that nobody leads the crew. A sum of 0 is a real answer and leaves the
    // ship with about the required sailors.
    if (skills < 0) skills = 300 + Random(300);
    const int required = Context().requiredSailors != nullptr ? Context().requiredSailors(*this)
                                                              : GetRequiredSailors();
    const int crew = ComputeCrewSailors(required, GetMaxSailors(), skills);
    sailors = static_cast<std::uint16_t>(std::clamp(crew, 0, 0xffff));
    const int max =
        Context().maxDurability != nullptr ? Context().maxDurability(*this) : GetMaxDurability();
    durability = static_cast<std::uint16_t>(std::clamp(max, 0, 0xffff));
}

bool CMobileShip::IsHeroFlagship() const {
    return IsShipPresent() && IsHeroFlagshipNumber(shipNumber);
}

bool CMobileShip::IsOfHeroFleet() const {
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr && GetFleetIndex() == hero->GetIndex();
}

// Empty units and slots without a fleet record come out as null, and the callers turn that into 0
// or the none value.
CPerson* CMobileShip::GetCrewPerson() const {
    if (IsOfHeroFleet()) {
        const CShip* ship = GetShipRecord();
        return ship != nullptr ? ship->GetCaptainRecord() : nullptr;
    }
    const CFleet* fleet = GetFleetTable().GetFleetRecord(GetFleetIndex());
    return fleet != nullptr ? fleet->GetCommander() : nullptr;
}

// The post matters only on the hero's flagship; for other ships one person answers for every post,
// so the gunner's accuracy is then the captain's or commander's own.
int CMobileShip::GetSkill(int post, int skill) const {
    if (skill < 0 || skill >= kSkillCount) return 0;
    if (IsOfHeroFleet() && IsHeroFlagship())
        return GetFleetTable().GetPlayerFleetData().GetShipPostSkill(post, skill, 0);
    const CPerson* person = GetCrewPerson();
    return person != nullptr ? person->GetSkill(skill) : 0;
}

int CMobileShip::GetAttribute(int post, int attribute) const {
    if (attribute < 0 || attribute >= kAttributeCount) return 0;
    if (IsOfHeroFleet() && IsHeroFlagship())
        return GetFleetTable().GetPlayerFleetData().GetShipPostAttribute(post, attribute);
    const CPerson* person = GetCrewPerson();
    return person != nullptr ? person->GetAttribute(attribute) : 0;
}

// Here the ocean side 0, not the fleet number, decides whether the flagship's posts are asked,
// unlike in GetSkill and GetAttribute.
int CMobileShip::GetSpeaker(int post) const {
    const CPerson* person = nullptr;
    if (GetOceanSide() == 0 && IsHeroFlagship())
        person = GetFleetTable().GetPlayerFleetData().ChooseSpeakerRecord(post);
    else
        person = GetCrewPerson();
    return person != nullptr ? person->GetIndex() : edition::kPersonNone;
}

int CMobileShip::TakeFigurehead() {
    const CShip* ship = GetShipRecord();
    if (ship == nullptr) return edition::kItemNone;
    const int item = ship->GetFigureheadItem();
    if (item < 0 || item >= edition::kItemCount || item == kFastenedFigureheadItem)
        return edition::kItemNone;
    // The item table takes the figurehead off the ship it finds it mounted on, which cuts the
    // ship's durability, and this unit's, to the new maximum.
    GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    return item;
}

SWorldPoint CMobileShip::GetPosition() const {
    return {finePosition.x / kFineScale, finePosition.y / kFineScale};
}

LocatorHandle CMobileShip::GetLocatorHandle() const {
    return EncodeLocatorHandle(static_cast<int>(LocatorKind::BattleUnit), GetIndex());
}

// ---- the table ----

CMobileShipElement::CMobileShipElement()
    : townUnderAttack_(static_cast<std::uint8_t>(NoTown())),
      leadFleet_(static_cast<std::uint8_t>(NoFleet())) {
    for (int i = 0; i < kMobileShipCount; ++i)
        units_[static_cast<std::size_t>(i)].SetIndex(i);
    for (int i = 0; i < kBattleGunCount; ++i)
        guns_[static_cast<std::size_t>(i)].index_ = i;
}

void CMobileShipElement::NewGame(const SGameSeed& seed) {
    for (CMobileShip& u : units_)
        u.NewGame(seed);
    for (CBattleGun& g : guns_)
        g.NewGame(seed);
    for (CShell& s : shells_)
        s.NewGame(seed);

    townUnderAttack_ = static_cast<std::uint8_t>(NoTown());
    fortThreshold_ = 0;
    // The last game's tracks and marker places are saved with the table: a new game starts
    // them as the program's first game does, so its saves and its course owe nothing to it.
    tracks_ = {};
    markerMask_ = 0;
    markers_ = {};
    leadFleet_ = static_cast<std::uint8_t>(NoFleet());
}

// One routine serves saving and loading, so the order of the calls is the save format: moving,
// adding or dropping one makes existing saves unreadable.
void CMobileShipElement::TransferOwnFields(CSaveDataFile& file) {
    file.TransferIndex(townUnderAttack_, edition::kTownCount, edition::kTownNone);
    file.Transfer(fortThreshold_);
    for (auto& track : tracks_) {
        for (STrackEntry& e : track) {
            file.Transfer(e.heading);
            file.Transfer(e.x);
            file.Transfer(e.y);
        }
    }
    file.Transfer(markerMask_);
    // Six markers use bits 0 to 5, so a mask of 64 or more names a marker that has no place.
    if (file.IsReading() && markerMask_ >= (1u << kMarkerCount)) file.MarkDamaged();
    for (SWorldPoint& m : markers_) {
        file.Transfer(m.x);
        file.Transfer(m.y);
    }
    file.TransferIndex(leadFleet_, edition::kFleetCount, edition::kFleetNone);
}

bool CMobileShipElement::Save(CSaveDataFile& file) {
    for (CMobileShip& u : units_)
        u.Save(file);
    for (CBattleGun& g : guns_)
        g.Save(file);
    for (CShell& s : shells_)
        s.Save(file);
    TransferOwnFields(file);
    return true;
}

// Has to read in the order Save writes. The records' own answers are not passed on; damaged values
// are reported through MarkDamaged, and the result is true either way.
bool CMobileShipElement::Load(CSaveDataFile& file) {
    for (CMobileShip& u : units_)
        u.Load(file);
    for (CBattleGun& g : guns_)
        g.Load(file);
    for (CShell& s : shells_)
        s.Load(file);
    TransferOwnFields(file);
    return true;
}

CMobileShip* CMobileShipElement::GetMobileShip(int unit) {
    if (unit < 0 || unit >= kMobileShipCount) return nullptr;
    return &units_[static_cast<std::size_t>(unit)];
}

// Slot 2, for example, searches units 10 to 14.
int CMobileShipElement::FindFreeUnit(int slot) const {
    if (slot < 0 || slot >= kOceanSlotCount) return kNoMobileShip;
    for (int i = slot * kUnitsPerSlot; i < (slot + 1) * kUnitsPerSlot; ++i) {
        if (!units_[static_cast<std::size_t>(i)].IsShipPresent()) return i;
    }
    return kNoMobileShip;
}

// Fills all 65 entries, so that each escort reads the same place until PushTrack brings in newer
// ones.
void CMobileShipElement::SetTrack(int slot, const STrackEntry& entry) {
    if (slot < 0 || slot >= kOceanSlotCount) return;
    tracks_[static_cast<std::size_t>(slot)].fill(entry);
}

void CMobileShipElement::PushTrack(int slot, const STrackEntry& entry) {
    if (slot < 0 || slot >= kOceanSlotCount) return;
    auto& track = tracks_[static_cast<std::size_t>(slot)];
    // The entries move one place back and the oldest drops out. Source and target overlap, so the
    // copy has to run from the end; from the front, entry 0 would spread over the whole track.
    std::move_backward(track.begin(), track.end() - 1, track.end());
    track[0] = entry;
}

void CMobileShipElement::SetTrackEntry(int slot, int entry, const STrackEntry& value) {
    if (slot < 0 || slot >= kOceanSlotCount || entry < 0 || entry >= kTrackLength) return;
    tracks_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(entry)] = value;
}

void CMobileShipElement::SetTrackHead(int slot, const STrackEntry& entry) {
    if (slot < 0 || slot >= kOceanSlotCount) return;
    tracks_[static_cast<std::size_t>(slot)][0] = entry;
}

STrackEntry CMobileShipElement::GetTrackEntry(int slot, int ship) const {
    if (slot < 0 || slot >= kOceanSlotCount) return {};
    // Ship 3 reads entry 24, the place the fleet had 24 pushes ago. The clamp keeps ship 8 and
    // above on the last entry, 64, and negative numbers on entry 0.
    const int entry = std::clamp(8 * ship, 0, kTrackLength - 1);
    return tracks_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(entry)];
}

int CMobileShipElement::GetOpposingMainFleet(bool playerSide) const {
    if (!playerSide) return leadFleet_;
    for (int slot = 0; slot < kOceanSlotCount; ++slot) {
        const int fleet = SlotFleet(slot);
        // The fleet test is needed because SlotSide calls an empty slot 1-3 an enemy. Allies of
        // the enemy, side 3, are passed over.
        if (fleet != NoFleet() && SlotSide(slot) == kEnemySide) return fleet;
    }
    return NoFleet();
}

void CMobileShipElement::SetTownUnderAttack(int town) {
    // The town has to be set before the fort starts to reload, because the reload time is worked
    // out from the armament of the town stored here.
    townUnderAttack_ = static_cast<std::uint8_t>(town);
    const int armament = TownArmament(town);
    // The threshold is the armament less a tenth, rounded down: 1000 gives 900, and 95 gives 95 -
    // 9 = 86.
    fortThreshold_ = static_cast<std::uint16_t>(std::clamp(armament - armament / 10, 0, 0xffff));
    CBattleGun& fort = guns_[kFortGun];
    // A fort gun that is already armed keeps its count, so naming the town again does not delay
    // its next shot.
    if (!fort.IsArmed()) fort.StartReload();
}

// The threshold stays as it was; the next SetTownUnderAttack writes a new one.
void CMobileShipElement::EndTownAttack() {
    if (townUnderAttack_ == NoTown()) return;
    townUnderAttack_ = static_cast<std::uint8_t>(NoTown());
    guns_[kFortGun].Disarm();
}

// Takes the lowest free place: with places 0 and 2 in use the marker goes to 1 and the mask
// becomes 7. When all six are in use the new marker is dropped without notice.
void CMobileShipElement::AddMarker(SWorldPoint finePosition) {
    for (int i = 0; i < kMarkerCount; ++i) {
        if ((markerMask_ & (1u << i)) == 0) {
            markerMask_ = static_cast<std::uint8_t>(markerMask_ | (1u << i));
            markers_[static_cast<std::size_t>(i)] = finePosition;
            return;
        }
    }
}

// Only the bit goes; the position stays in the array, so check the mask before using GetMarker.
void CMobileShipElement::ClearMarker(int i) {
    if (i < 0 || i >= kMarkerCount) return;
    markerMask_ = static_cast<std::uint8_t>(markerMask_ & ~(1u << i));
}

void CMobileShipElement::ClearMarkers() {
    markerMask_ = 0;
}

void CMobileShipElement::DriftMarkers(int amount,
                                      const std::function<bool(SWorldPoint)>& isBlocked) {
    for (int i = 0; i < kMarkerCount; ++i) {
        if ((markerMask_ & (1u << i)) == 0) continue;
        SWorldPoint moved = markers_[static_cast<std::size_t>(i)];
        // Both numbers are drawn before the blocked test, so each active marker uses up two random
        // numbers whether it moves or not.
        const int dx = Random(2 * amount + 1);
        const int dy = Random(2 * amount + 1);
        moved.MoveFine({dx, dy});
        // The test gets map units, not fine ones. An empty function counts as no test, and a
        // blocked marker keeps its old place on both axes.
        if (isBlocked && isBlocked({moved.x / kFineScale, moved.y / kFineScale})) {
            continue;
        }
        markers_[static_cast<std::size_t>(i)] = moved;
    }
}

// The shell is not reserved: until Launch gives it a flight length, the next call returns the same
// one.
CShell* CMobileShipElement::FindFreeShell() {
    for (CShell& s : shells_) {
        if (s.IsFree()) return &s;
    }
    return nullptr;
}

}  // namespace nv7
