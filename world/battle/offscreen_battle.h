#pragma once
// Battles the player does not watch, settled by automatic resolution: a fleet against a fleet
// when two hostile fleets meet at sea, and a fleet against a town when a fleet arrives at a town
// of a force it is at war with, raids it as a pirate or carries out an attack order.
//
// Each ship of a fleet is stood for by a battle entry (CBattleShip) holding a copy of its sail
// power, durability and sailors; the entries fight in bouts of gunnery and boarding until one
// side is beaten or withdraws. Nothing of an entry is written back to the ship records: only
// the ships sunk or taken leave their fleets.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/presenter.h"
#include "world/ship/ship_object.h"

namespace nv7 {

class CFleet;
class CPerson;

// A PickTarget answer that found no target.
inline constexpr int kNoBattleTarget = 6;
// Bouts after which a battle that neither side can decide is ended (see the two resolvers).
inline constexpr int kMaxBattleBouts = 100000;

// One ship of a side in an automatic battle.
class CBattleShip : public CShipBase {
public:
    // The entry takes ship n with the ship record's automatic-battle sail power, durability and
    // sailors; a number that is no ship in use leaves the entry empty.
    void SetFromShip(int n);
    // Empty and not taken.
    void Clear();

    bool IsTaken() const { return m_taken; }
    void SetTaken(bool on) { m_taken = on; }
    int GetSailPower() const { return m_sailPower; }
    // Whether the entry can still act: it holds a ship that has not been taken.
    bool IsActive() const { return IsShipPresent() && !m_taken; }

    // CShipObject: the design is answered from the ship record, durability and sailors are the
    // entry's own.
    bool IsShipPresent() const override { return m_ship != edition::kShipNone; }
    std::string GetShipName() const override;
    int GetTypeNumber() const override;
    std::uint32_t GetShipValue() const override;
    int GetRig(int mast) const override;
    int GetFittings() const override;
    int GetCabinKind(int position) const override;
    int GetGunType() const override;
    int GetFigurehead() const override;
    int GetDurability() const override { return m_durability; }
    int GetSailors() const override { return m_sailors; }
    int GetObjectKind() const override { return 3; }
    ShipRef GetShipRef() const override { return kNoShipRef; }
    // A value of 0 or less becomes 1 with figurehead 7 or 11.
    void SetDurability(int value) override;
    // Below 1 becomes 1 with figurehead 11.
    void SetSailors(int value) override;
    // An entry is a copy: there is nothing to release.
    void Release() override {}
    int GetShipNumber() const override { return m_ship; }

private:
    // The ship record the entry stands for; none when empty.
    const CShipBase* Record() const;

    std::int32_t m_ship = edition::kShipNone;
    std::int32_t m_sailPower = 0;
    std::int32_t m_durability = 0;
    std::int32_t m_sailors = 0;
    bool m_taken = false;
};

// One side of an automatic battle: an entry for each of the fleet's five places and the values
// of its commander (0 without one).
struct SAutoBattleSide {
    std::array<CBattleShip, kFleetShipPlaces> entries{};
    CFleet* fleet = nullptr;
    int accuracy = 0;       // skill 6
    int seamanship = 0;     // skill 2
    int swordsmanship = 0;  // skill 5
    int luck = 0;           // raw attribute 5

    // Every entry is filled from the fleet's place of the same number; the commander's values
    // are read.
    void Setup(CFleet& fleet);
    // A random entry that holds a ship not taken; kNoBattleTarget when there is none.
    int PickTarget() const;
    // The fleet loses place i, and the entry is emptied.
    void RemoveShip(int i);
    // The spoils of the loser's side: every taken ship leaves the fleet; money from the force
    // for its flagship, goods from the cargo, and the ships' remains. Answers the loot.
    std::int64_t TakeLoot();

    CPerson* GetCommander() const;
    // The fighting value of a boarding party: (swordsmanship / 8 - fatigue / 10) x (luck + 500).
    std::int64_t GetFightingValue() const;
    bool IsHeroForce() const;
    // The commander gains first experience, announced; nothing without a commander.
    void GainFirstExperience(int amount) const;
    void GainExperience(int first, int second) const;
    // The commander speaks the line picked for his personality; nothing without a commander.
    void Speak(std::span<const int, 9> line, std::initializer_list<MessageArg> args) const;
};

// Template copies of the loser's taken ships go into the winner fleet's places whose entries are
// empty; the loser keeps its ships. For a winner without a force. Answers the number of prizes.
int TakePrizeShips(SAutoBattleSide& winner, SAutoBattleSide& loser);

// What a fleet battle came to.
struct SFleetBattleOutcome {
    int winner = edition::kFleetNone;
    int loser = edition::kFleetNone;
    // The loser withdrew (its flagship fell to 30 or below) rather than being beaten.
    bool withdrawal = false;
};

// A battle between two fleets that met at sea: the attacker and the other fleet fight until one
// is beaten or withdraws; spoils, influence, power and both fleets' next orders follow.
SFleetBattleOutcome ResolveFleetBattle(CFleet& attacker, CFleet& other);

enum class TownAttackOutcome {
    NotFought,    // the ocean scene is fighting the town's harbour itself
    Failed,       // the flagship was sunk or lost its crew
    BrokenOff,    // the flagship was too damaged to go on
    Fallen,       // the town's armament was shot away
    Surrendered,  // the town gave up
};

// A fleet attacks a town; `defender` is the force whose town it is, or the force none for an
// attack without a named defender (a pirate raid, an attack order).
TownAttackOutcome ResolveTownAttack(CFleet& fleet, int town, int defender);

// The rules of a bout, as the resolvers apply them.
namespace battle_rules {

// Gunnery between fleets hits when this is at least Random(500).
int FleetGunneryValue(int accuracy, int targetSailPower, int targetSeamanship);
// Boarding succeeds when this is at least Random(200).
int BoardingValue(int sailPower, int seamanship, int targetSailPower, int targetSeamanship);
// Damage of a broadside: power x (luck + 500) / 500.
int BroadsideDamage(int broadsidePower, int luck);

// What a town fights with, from its armament at the start of the attack.
struct STownDefence {
    int accuracy = 1;   // armament / 20 + 1, within 1..500
    int batteries = 0;  // armament / 3000, at most 3
    int damage = 2;     // the battery power of gun type 1 with those batteries
};
STownDefence GetTownDefence(int armament);
// The step value of a bout: (armament + start / 10 - 1) x 10 / start, 0 without armament at the
// start. A town whose step value falls may surrender.
int TownStepValue(int armament, int startArmament);
// The town's shot hits when this is at least Random(300).
int TownGunneryValue(int townAccuracy, int seamanship, int targetSailPower);

}  // namespace battle_rules

}  // namespace nv7
