#pragma once
// The battle units: everything that moves on the ocean map during a voyage and a sea battle.
// One unit per ship of the up to four fleets in the ocean scene (units 5s..5s+4 belong to ocean
// slot s), a gun reload record per unit plus one for the fort of an attacked town, the shells in
// flight, the hazard markers of sea events, the position track of each ocean fleet and the
// battle's own fields.

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "edition/edition.h"
#include "world/geometry.h"
#include "world/locator.h"
#include "world/record_table.h"
#include "world/ship/ship_object.h"
#include "world/world_element.h"

namespace nv7 {

inline constexpr int kMobileShipCount = 20;
inline constexpr int kNoMobileShip = 21;
inline constexpr int kBattleGunCount = 21;  // one per unit, then the fort
inline constexpr int kFortGun = 20;
inline constexpr int kFortShooter = 21;
inline constexpr int kShellCount = 100;
inline constexpr int kOceanSlotCount = 4;
inline constexpr int kUnitsPerSlot = 5;
inline constexpr int kTrackLength = 65;
inline constexpr int kMarkerCount = 6;

class CMobileShip;
class CMobileShipElement;

// Stand-ins for what the battle units ask of the ship, person, fleet and town tables. Every
// entry left empty is answered by the world: a ship entry from the ship record the unit stands
// for, a slot's fleet and side from the fleet table's ocean slots (an empty slot 0 stands for the
// hero's own fleet, other empty slots for enemies), the hero's flagship from the hero's fleet,
// the gunner from the unit's crew (CMobileShip::GetSkill) and a town's armament from the town
// table. The world binds none of them, so the empty context is the world's own.
struct SBattleUnitContext {
    int (*maxDurability)(const CMobileShip& unit) = nullptr;
    int (*requiredSailors)(const CMobileShip& unit) = nullptr;
    int (*shipType)(int shipNumber) = nullptr;    // 0-38, 40 = none
    int (*figurehead)(int shipNumber) = nullptr;  // 0-11, 13 = none
    int (*gunBatteryCabins)(int shipNumber) = nullptr;
    bool (*isHeroFlagship)(int shipNumber) = nullptr;
    int (*gunnerAccuracy)(const CMobileShip& unit) = nullptr;  // skill 6 of post 9
    int (*townArmament)(int town) = nullptr;
    int (*oceanSlotSide)(int slot) = nullptr;  // 0 own, 1 ally, 2 enemy, 3 enemy ally, 5 idle
    int (*oceanSlotFleet)(int slot) = nullptr;
    // The ten skills of the person who mans the unit's crew (its fleet's force leader, or the
    // commander); below 0 when there is none.
    int (*crewSkillSum)(const CMobileShip& unit) = nullptr;
};
void SetBattleUnitContext(const SBattleUnitContext& context);
const SBattleUnitContext& GetBattleUnitContext();

// One entry of a fleet's position track, in fine units.
struct STrackEntry {
    std::uint8_t heading = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const STrackEntry&, const STrackEntry&) = default;
};

class CBattleGun : public CPlainSaveRecord {
public:
    // Reload count and time in battle steps; a time of 0 means disarmed.
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return TransferFields(file); }
    bool Load(CSaveDataFile& file) override { return TransferFields(file); }
    void StartReload();
    void Advance();
    void Disarm() { reloadTime = 0; }
    void Fired(SDirection direction);
    bool IsArmed() const { return reloadTime != 0; }
    bool IsReady() const { return reloadCount == reloadTime; }
    int GetUnitIndex() const;  // 0..19, or 21 for the fort gun
    CMobileShip* GetUnit() const;
    int ComputeReloadTime() const;

    std::uint16_t reloadCount = 0;
    std::uint16_t reloadTime = 0;
    std::int32_t fired = 0;
    std::uint8_t firingDirection = 0;

private:
    friend class CMobileShipElement;
    bool TransferFields(CSaveDataFile& file);
    int index_ = 0;
};

// Sailors of a computer fleet's ship from the ten skills of its leader (300 + Random(300)
// without one): required + (maximum - required) x skills / 600 - Random(6) + 5, at most the
// maximum and never below 0.
int ComputeCrewSailors(int required, int maximum, int skillSum);

// Reload time of a ship's gun: (5 - gun batteries) plus the crew part, at least 1.
int ComputeShipGunReloadTime(int gunBatteryCabins, bool heroFlagship, int gunnerAccuracy);
// Reload time of a town's fort gun from the town's armament.
int ComputeFortReloadTime(int armament);

class CShell : public CPlainSaveRecord {
public:
    enum class StepResult { Idle, Flying, Landed, Freed };

    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return TransferFields(file); }
    bool Load(CSaveDataFile& file) override { return TransferFields(file); }
    void Clear();
    void Free();
    bool IsFree() const { return flightSteps == 0; }
    // Fires from a gun at an aim point (both fine units).
    void Launch(CBattleGun& gun, int power, SWorldPoint from, SWorldPoint aim);
    StepResult Step();
    int GetShooterIndex() const { return shooter; }
    CMobileShip* GetShooter() const;
    int GetHeight() const;

    std::int32_t shooter = kFortShooter;  // not saved; a loaded shell has no shooter
    SWorldPoint landing;
    SWorldPoint position;
    SWorldPoint step;
    std::uint16_t stepsFlown = 0;
    std::uint16_t flightSteps = 0;
    std::uint16_t power = 0;

private:
    bool TransferFields(CSaveDataFile& file);
};

class CShip;
class CPerson;

// A battle unit answers the ship interface from the ship record it stands for.
class CMobileShip : public CRecordBase<ClassCode::MobileShip, 18>,
                    public CLocator,
                    public CShipBase {
public:
    static constexpr std::uint8_t kStatePlaced = 8;
    static constexpr std::uint8_t kStateGunDeckHit = 0;
    static constexpr std::uint8_t kStateStruck = 4;
    static constexpr std::uint8_t kStateSunk = 5;
    static constexpr std::uint8_t kStateEscaped = 6;
    static constexpr std::uint8_t kFlagFleeing = 0x01;
    static constexpr std::uint8_t kFlagRamReady = 0x02;
    static constexpr std::uint8_t kFlagTakenByOther = 0x04;

    CBattleGun& GetGun() const;
    int GetOceanSlot() const { return GetIndex() / kUnitsPerSlot; }
    int GetOceanSide() const;
    bool IsPlayerSide() const;
    int GetFleetIndex() const;

    // CObject and CSaveObject
    std::string GetName() const override;
    bool IsInUse() const override { return IsShipPresent(); }
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override { return TransferFields(file); }
    bool Load(CSaveDataFile& file) override { return TransferFields(file); }

    // CShipObject
    bool IsShipPresent() const override { return shipNumber != NoShip(); }
    std::string GetShipName() const override { return GetName(); }
    int GetShipNumber() const override { return shipNumber; }
    int GetTypeNumber() const override;
    std::uint32_t GetShipValue() const override;
    int GetRig(int mast) const override;
    int GetFittings() const override;
    int GetCabinKind(int position) const override;
    int GetGunType() const override;
    int GetFigurehead() const override;
    int GetDurability() const override { return durability; }
    int GetSailors() const override { return sailors; }
    int GetObjectKind() const override { return 1; }
    ShipRef GetShipRef() const override { return (1 << 24) | GetIndex(); }
    // Low durability or sailors make a ship (not a sea creature) flee; some figureheads keep a
    // ship from reaching 0.
    void SetDurability(int value) override;
    void SetSailors(int value) override;
    void Release() override { Clear(); }

    bool IsInAction() const;
    // The ship record the unit stands for; none when it holds no ship.
    CShip* GetShipRecord() const;

    // Empties the unit and disarms its gun; nothing when it is already free.
    void Clear();
    void ResetState();
    // Takes up a ship at a fine position with its battle values.
    void Place(int ship, SWorldPoint finePosition, std::uint8_t heading_, int durability_,
               int sailors_);

    // Sets the unit up for a fleet's ship place (its position and heading, the ship record's
    // durability and sailors); 0 when the place is empty or out of range.
    int InitFromFleet(int fleet, int shipPlace);
    // Writes durability and sailors back to a saved ship record (0-99); 0 without a record.
    int StoreToShip();
    // Crew and durability of a computer fleet's ship (see ComputeCrewSailors).
    void InitCrew();
    // The unit's ship is the flagship of the hero's fleet / the unit belongs to the hero's fleet.
    bool IsHeroFlagship() const;
    bool IsOfHeroFleet() const;
    // A skill or attribute of the person at a post: on the hero's flagship the post's holder
    // (skill 0 when the post is empty), on another ship of the hero's fleet its captain, on
    // another fleet's ship its commander; 0 without anybody.
    int GetSkill(int post, int skill) const;
    int GetAttribute(int post, int attribute) const;
    // The person who speaks for the unit for a post: on the hero's own flagship the post's
    // speaker, on another ship of the hero's fleet its captain, on other fleets the commander;
    // the person table's none value when there is nobody.
    int GetSpeaker(int post) const;
    // The ship's figurehead item moved into the player's store (the durability cut to the
    // lower maximum); the item table's none value without one or for the fastened item 121.
    int TakeFigurehead();

    SWorldPoint GetPosition() const override;
    LocatorHandle GetLocatorHandle() const override;

    static int NoShip() { return edition::kShipNone; }

    std::uint8_t shipNumber = static_cast<std::uint8_t>(NoShip());
    SWorldPoint finePosition;
    std::uint8_t heading = 0;
    std::uint16_t durability = 0;
    std::uint16_t sailors = 0;
    std::uint8_t state = kStatePlaced;
    std::uint8_t flags = 0;

private:
    bool TransferFields(CSaveDataFile& file);
    // The captain of a hero fleet's ship, or another fleet's commander; none without one.
    CPerson* GetCrewPerson() const;
};

class CMobileShipElement : public CWorldElement {
public:
    static constexpr int kUnitCount = kMobileShipCount;
    static constexpr int kUnitNone = kNoMobileShip;
    static constexpr int kGunCount = kBattleGunCount;

    CMobileShipElement();
    CMobileShipElement(const CMobileShipElement&) = default;
    CMobileShipElement& operator=(const CMobileShipElement&) = default;

    // Every unit free, every gun disarmed, every shell cleared, no town under attack, no
    // markers, no battle.
    void NewGame(const SGameSeed& seed) override;
    bool Save(CSaveDataFile& file) override;
    bool Load(CSaveDataFile& file) override;
    ElementCode GetElementCode() const override { return ElementCode::MobileShip; }

    // Unit 0..19, none outside.
    CMobileShip* GetMobileShip(int unit);
    CBattleGun& GetBattleGun(int gun) { return guns_[static_cast<std::size_t>(gun)]; }
    const CBattleGun& GetBattleGun(int gun) const { return guns_[static_cast<std::size_t>(gun)]; }
    CShell& GetShell(int shell) { return shells_[static_cast<std::size_t>(shell)]; }
    const CShell& GetShell(int shell) const { return shells_[static_cast<std::size_t>(shell)]; }
    STrackEntry GetTrack(int slot, int entry) const {
        return tracks_[static_cast<std::size_t>(slot)][static_cast<std::size_t>(entry)];
    }

    // The first free unit of slot s's five; 21 when all hold ships or s is not a slot.
    int FindFreeUnit(int slot) const;

    void SetTrack(int slot, const STrackEntry& entry);
    void PushTrack(int slot, const STrackEntry& entry);
    void SetTrackEntry(int slot, int entry, const STrackEntry& value);
    // Only the newest entry of the slot's track becomes the entry.
    void SetTrackHead(int slot, const STrackEntry& entry);
    // The entry escort j (0..4) of the slot follows: entry 8j.
    STrackEntry GetTrackEntry(int slot, int ship) const;

    bool InBattle() const { return leadFleet_ != NoFleet(); }
    int GetLeadFleet() const { return leadFleet_; }
    void SetLeadFleet(int fleet) { leadFleet_ = static_cast<std::uint8_t>(fleet); }
    // For the player's side, the fleet of the first ocean slot on the enemy side; for the enemy
    // side, the lead fleet.
    int GetOpposingMainFleet(bool playerSide) const;

    int GetTownUnderAttack() const { return townUnderAttack_; }
    int GetFortThreshold() const { return fortThreshold_; }
    void SetTownUnderAttack(int town);
    void SetFortThreshold(int value) {
        fortThreshold_ = static_cast<std::uint16_t>(value < 0        ? 0
                                                    : value > 0xffff ? 0xffff
                                                                     : value);
    }
    void EndTownAttack();

    int GetMarkerMask() const { return markerMask_; }
    SWorldPoint GetMarker(int i) const { return markers_[static_cast<std::size_t>(i)]; }
    void AddMarker(SWorldPoint finePosition);
    void ClearMarker(int i);
    void ClearMarkers();
    // Moves every active marker east and south by up to 2 * amount fine units; with a blocked
    // test, a move that would end on a blocked map position is dropped.
    void DriftMarkers(int amount,
                      const std::function<bool(SWorldPoint mapPosition)>& isBlocked = {});

    // The first free shell; none when all fly.
    CShell* FindFreeShell();

    static int NoFleet() { return edition::kFleetNone; }
    static int NoTown() { return edition::kTownNone; }

private:
    // The fields of the table after its units, guns and shells, in their saved order.
    void TransferOwnFields(CSaveDataFile& file);

    std::array<CMobileShip, kMobileShipCount> units_;
    std::array<std::array<STrackEntry, kTrackLength>, kOceanSlotCount> tracks_;
    std::uint8_t townUnderAttack_;
    std::uint16_t fortThreshold_ = 0;
    std::uint8_t markerMask_ = 0;
    std::array<SWorldPoint, kMarkerCount> markers_;
    std::uint8_t leadFleet_;
    std::array<CBattleGun, kBattleGunCount> guns_;
    std::array<CShell, kShellCount> shells_;
};

}  // namespace nv7
