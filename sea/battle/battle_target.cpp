/*
 * Decides whether a ship or town chosen on the sea view may be fought, and prepares the world for
 * the battle if it may. PickFleet and PickTown keep one order: look up the record, turn away the
 * hero's own and his friends, let the first mate speak or ask, and only then write to the shared
 * fleet, force, town and unit tables. They return the index to fight or the edition's none value;
 * neither starts the battle itself.
 */
#include "sea/battle/battle_target.h"

#include <string>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/ocean/voyage_talk.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kSideEnemySlot = 2;
constexpr std::uint8_t kAttackedByPlayer = 0x04;
constexpr int kGoodwillLostByDeclaration = 25;
constexpr int kFriendRefusal = 320;
constexpr int kFriendTownRefusal = 319;
constexpr VoyageLine kOwnFleetLine = LineOf(2104, 2112);
// The base edition keeps the first mate's word on an enemy and on a declaration of war in free
// places of its message file, where this edition's numbers hold its deck's remarks.
constexpr VoyageLine kEnemyLine = edition::kIsBase ? LineOf(1028, 1035) : LineOf(1722, 1729);
constexpr VoyageLine kKnownDeclaration =
    edition::kIsBase ? VoyageLine{306, -1, 307, 308, 309, 310, 1094, 1307, -1}
                     : VoyageLine{1730, -1, 1731, 1732, 1733, 1734, 1735, 1736, -1};
constexpr VoyageLine kUnknownDeclaration =
    edition::kIsBase ? LineOf(1187, 1194) : LineOf(1737, 1744);
constexpr VoyageLine kDeclaredLine = LineOf(2128, 2135);
// The base edition's 2034 and 2035 are lines of its deck duel.
constexpr VoyageLine kTownQuestion =
    edition::kIsBase ? VoyageLine{2028, 2029, 2030, 2031, 2032, 2033, 790, 791, -1}
                     : LineOf(2028, 2035);
constexpr VoyageLine kDefenderLine = LineOf(1940, 1947);

// Friends of the hero's force: its head force, a force it heads, an ally.
bool IsFriendOfHero(const CForce& force, int hero) {
    const CForce* heroForce = GetForceTable().GetForceRecord(hero);
    return force.GetIndex() == (heroForce != nullptr ? heroForce->GetHeadForceIndex() : -1) ||
           force.GetHeadForceIndex() == hero || force.GetRelation(hero) == kRelationAllied;
}

}  // namespace

int PickFleet(CSeaViewSink* view, int unitIndex) {
    const int none = edition::kFleetNone;
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if (unit == nullptr || !unit->IsShipPresent()) return none;
    const int slot = unit->GetOceanSlot();
    CFleet* fleet = GetFleetTable().GetOceanSlotFleet(slot);
    if (fleet == nullptr || slot == 0 || fleet == GetHeroFleet()) return none;
    const int hero = HeroForceIndex();
    CForce* force = GetForceTable().GetForceRecord(fleet->GetForceIndex());
    if (force != nullptr && force->GetIndex() == hero) {
        PersonSaysLine(view, fleet->GetCommanderIndex(), kOwnFleetLine);
        return none;
    }
    // A fleet without a force counts as an enemy already: there is nobody to declare war on, so no
    // question is put.
    if (force == nullptr || force->IsAtWarWith(hero)) {
        CrewSays(view, kPostFirstMate, kEnemyLine);
    } else if (IsFriendOfHero(*force, hero)) {
        GetPresenter().ShowMessageId(kFriendRefusal, {});
        return none;
    } else {
        CPerson* leader = force->GetLeader();
        const bool known = leader != nullptr && leader->GetFamiliarity() != 0;
        // Nothing has been written yet, so a no here leaves relation, goodwill and familiarity as
        // they were. A force without a leader gets the wording for an unknown one.
        if (!CrewAsks(view, kPostFirstMate, known ? kKnownDeclaration : kUnknownDeclaration,
                      {force->GetName()}))
            return none;
        if (leader != nullptr) {
            // Familiarity leaves 0 once war is declared, because the picker's tip shows question
            // marks for a force whose leader still has 0.
            if (!known) leader->SetFamiliarity(1, false);
            PersonSaysLine(view, leader->GetIndex(), kDeclaredLine);
        }
        // While this relation lasts, a further attack on the force takes the branch above and
        // costs neither a question nor goodwill.
        force->SetRelation(hero, kRelationWar, edition::kForceNone);
        force->AddGoodwill(hero, -kGoodwillLostByDeclaration);
    }
    GetFleetTable().GetOceanSlot(slot).side = kSideEnemySlot;
    fleet->SetFlag(kAttackedByPlayer, true);
    if (fleet->GetTownIndex() != edition::kTownNone) fleet->LeavePort();
    return fleet->GetIndex();
}

int PickTown(CSeaViewSink* view, int townIndex) {
    const int none = edition::kTownNone;
    CTown* town = GetTownTable().GetTownRecord(townIndex);
    if (town == nullptr) return none;
    const int hero = HeroForceIndex();
    if (town->GetShare(hero) >= 1) return none;
    // The forces are gone through before the question is put, since one friend with a share of 1
    // bars the town whoever holds the rest.
    for (int f = 0; f < edition::kForceCount; ++f) {
        const CForce* force = GetForceTable().GetForceRecord(f);
        if (force == nullptr || !force->IsInUse() || f == hero || town->GetShare(f) < 1) continue;
        if (IsFriendOfHero(*force, hero)) {
            GetPresenter().ShowMessageId(kFriendTownRefusal, {});
            return none;
        }
    }
    if (!CrewAsks(view, kPostFirstMate, kTownQuestion, {town->GetName()})) return none;
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet* fleet = GetFleetTable().GetFleetRecord(n);
        if (fleet == nullptr || !fleet->IsInUse() || fleet->GetTownIndex() != townIndex) continue;
        const int force = fleet->GetForceIndex();
        // The force index is checked before it is used to read a share. A fleet lying in port
        // whose force holds no share doesn't defend.
        if (force < 0 || force >= edition::kForceCount || town->GetShare(force) < 1) continue;
        // Each fleet that qualifies draws for itself with a chance of one in three: with two of
        // them, neither comes out in about 4 of 9 attacks.
        if (Random(3) != 0) continue;
        if (!GetFleetTable().SetOnlyOceanFleet(n, kSideEnemySlot)) return none;
        PersonSaysLine(view, fleet->GetCommanderIndex(), kDefenderLine);
    }
    town->SetAttacked(true);
    // CheckDisengagement reads this mark to measure distances from the town and to test its fall,
    // and CheckBattleOver ends nothing while it stands; EndBattle clears it.
    GetMobileShipTable().SetTownUnderAttack(townIndex);
    return townIndex;
}

}  // namespace nv7
