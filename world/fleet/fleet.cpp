// Who a fleet is: its name, commander, force and standing towards the hero, where it heads and
// whether the player knows it.

#include <algorithm>
#include <array>
#include <climits>
#include <string_view>

#include "core/ring_string.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

// The mobile ship of the first ship place comes before the fleet's own position, which serves only
// when that place has none.
SWorldPoint CFleet::GetCurrentPosition() const {
    if (const CMobileShip* unit = GetFleetShip(0).GetMobileShip()) return unit->GetPosition();
    return GetPosition();
}

// The force is not stored in the fleet but read from the commander each time. A new commander, or
// one who changes force, therefore changes the fleet's name, relation and way of keeping cargo
// with him.
int CFleet::GetForceIndex() const {
    const CPerson* commander = GetPersonTable().GetPersonRecord(m_commander);
    return commander ? commander->GetForce() : edition::kForceNone;
}

CForce* CFleet::GetForce() const {
    return GetForceTable().GetForceRecord(GetForceIndex());
}

int CFleet::GetHomeTownIndex() const {
    const CForce* force = GetForce();
    return force ? force->GetHomeTownIndex() : edition::kTownNone;
}

bool CFleet::IsHeroFleet() const {
    // Fleets and heroes share their numbers: the hero's fleet is the one whose index is the
    // current hero's. GetHeroFleet relies on the same rule.
    return GetIndex() == GetGameContext().CurrentHero();
}

bool CFleet::IsHeroForceFleet() const {
    const int force = GetForceIndex();
    // Without the first test a fleet of no force would match a hero who has none either.
    return force != edition::kForceNone && force == HeroForceOf(GetGameContext().CurrentHero());
}

bool CFleet::IsForceHeadedByHero() const {
    const CForce* force = GetForce();
    return force != nullptr && force->IsHeadedByHeroForce();
}

bool CFleet::IsOfHeroHeadForce() const {
    const CForce* force = GetForce();
    return force != nullptr && force->IsHeadOfHeroForce();
}

// The order of the tests decides. The hero's own fleet would also pass the next test when he has a
// force, so it is asked first, and the ties of service come before the treaty. A fleet without a
// force gives 7; one whose force is neither allied nor at war gives 6.
int CFleet::GetRelationToHero() const {
    if (IsHeroFleet()) return 1;
    if (IsHeroForceFleet()) return 2;
    if (IsForceHeadedByHero()) return 5;
    if (IsOfHeroHeadForce()) return 4;
    const CForce* force = GetForce();
    if (force == nullptr) return 7;
    switch (force->GetRelation(HeroForceIndex())) {
        case kRelationAllied:
            return 3;
        case kRelationWar:
            return 0;
        default:
            return 6;
    }
}

// kPersonNone is excluded by name, so an empty command never counts as an outside one.
bool CFleet::HasOutsideCommander() const {
    return m_commander >= 39 && m_commander != edition::kPersonNone;
}

// Fleets of the hero's force go by their commander's first name, those of other forces by the
// force and their ordinal. A commander without a force is named as a pirate, and a fleet with
// neither gets the fixed text.
std::string CFleet::GetName() const {
    const CPerson* commander = GetCommander();
    const int force = GetForceIndex();
    if (force != edition::kForceNone && force == HeroForceIndex() && commander != nullptr)
        return commander->GetFirstName() + "艦隊";
    if (const CForce* record = GetForceTable().GetForceRecord(force))
        return record->GetName() + GetOrdinalName();
    if (commander != nullptr) return "海盜" + commander->GetFirstName();
    return "所屬不明艦隊";
}

std::string CFleet::GetOrdinalName() const {
    // Ordinals count from 0, so ordinal 2 is shown as 3.
    return RingStrings().Format("第%s艦隊", FullWidthNumber(GetOrdinalInForce() + 1));
}

std::string_view CFleet::GetOrderName() const {
    static constexpr std::array<std::string_view, 10> kNames = {
        "攻擊", "委任", "合約", "進港", "警戒", "攻擊", "敗走", "逃亡", "徘徊", "海盜"};
    // Loading accepts orders up to 11 but names exist for 0 to 9; orders 10 and 11 give an empty
    // view. The views point to literals and stay valid.
    return m_order < kNames.size() ? kNames[m_order] : std::string_view();
}

int CFleet::GetOrdinalInForce() const {
    const int force = GetForceIndex();
    if (force == edition::kForceNone) return -1;
    return GetFleetTable().GetOrdinalOfFleet(GetIndex(), force);
}

CPerson* CFleet::GetCommander() const {
    return GetPersonTable().GetPersonRecord(m_commander);
}

// Goes from force to home town to culture. A break anywhere in that chain asks GetCultureSailor
// for culture -1 instead.
int CFleet::GetSailorPerson() const {
    const CForce* force = GetForceTable().GetForceRecord(GetForceIndex());
    const CTown* home = force ? GetTownTable().GetTownRecord(force->GetHomeTownIndex()) : nullptr;
    return GetCultureSailor(home ? home->GetCultureIndex() : -1);
}

CPerson* CFleet::GetSailorRecord() const {
    return GetPersonTable().GetPersonRecord(GetSailorPerson());
}

CProxyFleetReport* CFleet::GetProxyFleetReport() const {
    return GetFleetTable().GetProxyFleetReport(GetIndex());
}

bool CFleet::IsInOceanScene() const {
    return GetFleetTable().FindOceanSlot(GetIndex()) != kNoOceanSlot;
}

// Making a fleet known also makes the leader of its force familiar. Clearing the flag stops early
// and does not take that familiarity back.
void CFleet::SetKnown(bool on) {
    SetFlag(kKnown, on);
    if (!on) return;
    const CForce* force = GetForce();
    if (force == nullptr) return;
    if (CPerson* leader = GetPersonTable().GetPersonRecord(force->GetLeaderIndex()))
        leader->SetFamiliarity(1, true);
}

bool CFleet::HasFigurehead(int code) const {
    for (const CFleetShip& place : m_ships) {
        const CShip* ship = place.GetShip();
        if (ship != nullptr && ship->IsShipPresent() && ship->GetFigurehead() == code) return true;
    }
    return false;
}

int CFleet::GetTownIndex() const {
    // m_town is not trusted at sea, so callers such as BuyShipFromProfit get kTownNone there
    // whatever the field holds.
    return IsAtSea() ? edition::kTownNone : m_town;
}

CTownNavigator& CFleet::GetNavigator() {
    // The enhanced edition's player fleet data keeps no navigator: every fleet, the hero's too,
    // travels by its own (and every fleet's step asks for it).
    if constexpr (edition::kIsBase) {
        if (IsHeroFleet()) {
            // The hero's navigator may be null; the fleet's own then serves, so a reference can be
            // returned in either case.
            if (CTownNavigator* player = GetFleetTable().GetPlayerFleetData().GetHeroNavigator())
                return *player;
        }
    }
    return m_navigator;
}

const CTownNavigator& CFleet::GetNavigator() const {
    // Keeps the choice of navigator in one place. The cast is harmless to the fleet because the
    // other overload only picks a reference, and this one hands it out as const.
    return const_cast<CFleet*>(this)->GetNavigator();
}

SDirection CFleet::GetHeading() const {
    return GetHeadingAlong(CurrentLeg());
}

}  // namespace nv7
