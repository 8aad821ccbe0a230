// After every world tick: ships at sea that have sunk (durability 0) or lost their whole crew
// leave their fleets, a fleet without a flagship takes its best ship as the new one, and a fleet
// left with nothing is annihilated. The hero hears of each loss; a crewless ship of his own he
// mans from the others or abandons. The fleets of the hero's force other than his own are
// settled by their battles, and a fleet fighting in the ocean scene by the battle itself.

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "world/fleet/fleet_element.h"
#include "world/fleet/lost_ship_check.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/sea_event/sea_event_crewless_ships.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kShipSunkMessage = 364;
constexpr std::array<int, 9> kShipSunkLine{2698, 2699, 2700, -1, 2701, 2702, 2703, 2704, -1};

bool Playing() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

// A captain other than the player; the none person for a ship without one.
int OtherCaptain(const CShip* ship) {
    const int captain = ship != nullptr ? ship->GetStoredCaptain() : edition::kPersonNone;
    if (captain == GetGameContext().CurrentHero()) return edition::kPersonNone;
    return GetPersonTable().GetPersonRecord(captain) != nullptr ? captain : edition::kPersonNone;
}

void AnnounceSinking(const CFleet& fleet, int place) {
    const CShip* ship = fleet.GetFleetShip(place).GetShip();
    const CShipBase* live = fleet.GetFleetShip(place).GetShipObject();
    const MessageArg args[] = {live != nullptr ? live->GetShipName() : std::string()};
    const int captain = OtherCaptain(ship);
    if (place == 0 || captain == edition::kPersonNone) {
        GetPresenter().ShowMessageId(kShipSunkMessage, args);
    } else {
        CPerson* record = GetPersonTable().GetPersonRecord(captain);
        const int id = PickMessageForSpeaker(record, kShipSunkLine);
        if (id != -1) GetPresenter().TalkMessage(captain, id, args);
    }
    const int stored = ship != nullptr ? ship->GetStoredCaptain() : edition::kPersonNone;
    if (CPerson* record = GetPersonTable().GetPersonRecord(stored))
        record->GainExperience(300, 500, true);
}

// The ships sunk leave the fleet; the hero hears of each.
void LoseSunkShips(CFleet& fleet) {
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const CShipBase* ship = fleet.GetFleetShip(place).GetShipObject();
        if (ship == nullptr || !ship->IsShipPresent() || ship->GetDurability() > 0) continue;
        if (fleet.IsHeroFleet()) AnnounceSinking(fleet, place);
        fleet.LoseShip(place);
    }
}

bool HasFlagship(CFleet& fleet) {
    if (!fleet.GetFleetShip(0).IsEmpty()) return true;
    fleet.ChooseNewFlagship();
    return !fleet.GetFleetShip(0).IsEmpty();
}

// The crewless ships: the hero's are settled with him, another fleet's are lost. False when the
// fleet has no sailors left at all.
bool SettleCrewlessShips(CFleet& fleet) {
    if (fleet.IsHeroFleet()) return SettleHeroShipsWithoutSailors(fleet);
    for (int round = 0; round < kFleetShipPlaces && Playing(); ++round) {
        const int place = fleet.FindShipWithoutSailors();
        if (place == kNoShipPlace) break;
        fleet.LoseShip(place);
    }
    return true;
}

// Whether the fleet has anything to settle: no flagship, or a ship sunk or without a crew (a
// creature's fleet needs none). Most fleets on most ticks have nothing; this reads the places'
// battle units or ship records directly.
bool HasLosses(const CFleet& fleet, CShipElement& ships, CMobileShipElement& units) {
    if (fleet.GetFleetShip(0).IsEmpty()) return true;
    const bool crewed = fleet.GetCommanderIndex() != kCreatureCommander;
    const auto lost = [&](int place) {
        const CFleetShip& slot = fleet.GetFleetShip(place);
        if (slot.IsEmpty()) return false;
        int durability = 0;
        int sailors = 0;
        // Most places have no battle unit: the range tests come before the calls.
        const int unitIndex = slot.GetMobileShipIndex();
        const int shipIndex = slot.GetShipIndex();
        if (unitIndex >= 0 && unitIndex < kMobileShipCount) {
            const CMobileShip* unit = units.GetMobileShip(unitIndex);
            if (!unit->IsShipPresent()) return false;
            durability = unit->durability;
            sailors = unit->sailors;
        } else if (shipIndex >= 0 && shipIndex < edition::kShipCount) {
            const CShip& ship = ships.GetShip(shipIndex);
            if (!ship.CShip::IsShipPresent()) return false;
            durability = ship.CShip::GetDurability();
            sailors = ship.CShip::GetSailors();
        } else {
            return false;
        }
        return durability <= 0 || (crewed && sailors <= 0);
    };
    // The places in order, written out: every fleet at sea is checked after every tick.
    return [&]<std::size_t... places>(std::index_sequence<places...>) {
        return (lost(static_cast<int>(places)) || ...);
    }(std::make_index_sequence<kFleetShipPlaces>{});
}

bool HasBattleUnit(const CFleet& fleet) {
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        const int unit = fleet.GetFleetShip(place).GetMobileShipIndex();
        if (unit >= 0 && unit < kMobileShipCount) return true;
    }
    return false;
}

// What HasLosses reads besides the battle units: every fleet's ship places and commander, and
// the ship records' designs (whether a ship is present) and conditions.
struct SLossInputs {
    std::uint32_t places = 0;
    std::uint32_t designs = 0;
    std::uint32_t conditions = 0;

    static SLossInputs Now() {
        return {GetFleetPlacesGeneration(), GetShipDesignGeneration(),
                GetShipConditionGeneration()};
    }
    friend bool operator==(const SLossInputs&, const SLossInputs&) = default;
};

// The fleets the last check of a table found without losses and without battle units (whose
// places the battle writes directly), kept only after a check that settled nothing. While the
// inputs stay the same, HasLosses of those fleets stays false: the check passes them by and
// looks only at the others, in number order.
struct SSoundFleets {
    const CFleetElement* table = nullptr;  // none: nothing known
    SLossInputs inputs;
    std::array<bool, edition::kFleetCount> sound{};
    std::array<std::uint8_t, edition::kFleetCount> others{};
    int otherCount = 0;

    bool Knows(const CFleetElement& fleets) const {
        return table == &fleets && inputs == SLossInputs::Now();
    }
};

SSoundFleets& SoundFleets() {
    static SSoundFleets memo;
    return memo;
}

}  // namespace

bool IsKnownSoundFleet(const CFleetElement& fleets, int fleet) {
    const SSoundFleets& memo = SoundFleets();
    return fleet >= 0 && fleet < edition::kFleetCount && memo.Knows(fleets) &&
           memo.sound[static_cast<std::size_t>(fleet)];
}

bool CFleetElement::CheckLostShips() {
    const bool battle = GetGameContext().CurrentSceneDesc().IsBattle();
    CShipElement& ships = GetShipTable();
    CMobileShipElement& units = GetMobileShipTable();
    SSoundFleets& memo = SoundFleets();
    const bool known = memo.Knows(*this);
    SSoundFleets next;
    if (known) next.sound = memo.sound;
    bool settled = false;
    // Settles fleet n when it has losses; false when the check ends there.
    const auto look = [&](int n) {
        CFleet& fleet = m_fleets[n];
        // Whether a fleet has losses does not hang on its being in use or at sea: a fleet in
        // port found sound is passed by too when it puts to sea.
        const bool losses = HasLosses(fleet, ships, units);
        if (n != kEventFleet && !losses && !HasBattleUnit(fleet)) {
            next.sound[static_cast<std::size_t>(n)] = true;
            return true;
        }
        next.others[static_cast<std::size_t>(next.otherCount++)] = static_cast<std::uint8_t>(n);
        if (n == kEventFleet || !fleet.CFleet::IsInUse() || !fleet.IsAtSea() || !losses)
            return true;
        // Only what a fleet's losses bring about (a game over, a quit) ends the check early.
        if (!Playing()) return false;
        if (!fleet.IsHeroFleet() && fleet.IsHeroForceFleet()) return true;
        if (battle && fleet.IsInOceanScene()) return true;
        settled = true;
        LoseSunkShips(fleet);
        bool lost = !HasFlagship(fleet);
        if (!lost) {
            lost = !SettleCrewlessShips(fleet);
            if (!lost) lost = !HasFlagship(fleet);
        }
        if (lost) fleet.Annihilate(false);
        return true;
    };
    // The fleets to look at: the others of the last check while it holds, else every fleet.
    std::array<std::uint8_t, edition::kFleetCount> order{};
    int count = 0;
    if (known) {
        order = memo.others;
        count = memo.otherCount;
    } else {
        for (int n = 0; n < edition::kFleetCount; ++n)
            order[static_cast<std::size_t>(count++)] = static_cast<std::uint8_t>(n);
    }
    for (int i = 0; i < count; ++i) {
        if (look(order[static_cast<std::size_t>(i)])) continue;
        // Those not looked at stay among the others.
        for (int j = i + 1; j < count; ++j)
            next.others[static_cast<std::size_t>(next.otherCount++)] =
                order[static_cast<std::size_t>(j)];
        break;
    }
    // What a fleet's settling changed may reach the fleets already found sound.
    if (settled) {
        memo.table = nullptr;
    } else {
        next.table = this;
        next.inputs = SLossInputs::Now();
        memo = next;
    }
    return Playing();
}

}  // namespace nv7
