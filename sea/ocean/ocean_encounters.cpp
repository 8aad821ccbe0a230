// The fleets the ocean scene shows beside the player's (ocean slots 1-3): far ones leave, near
// ones come in, and a shown fleet that comes alongside is met once: its events run, pirates and
// forces at war attack, allies ask the player to join their wars, and a town at war within
// reach starts a battle with its harbour. The shown fleets' ships follow their fleets.

#include "sea/ocean/ocean_encounters.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "edition/edition.h"
#include "sea/battle/battle_rules.h"
#include "sea/battle/ocean_battle.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/ocean_sea_events.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Taken off in GoToWar at the moment war is declared, so a force already at war does not lose it a
// second time.
constexpr int kGoodwillLostByWar = 25;
// The proximity class of a fleet out of sight (the base edition's geometry knows three classes,
// its farthest being 2) and the farthest class at which a fleet comes into sight.
constexpr int kFarClass = edition::kIsBase ? 2 : 3;
// One class nearer than kFarClass, so a fleet let in at this limit is not dropped again while it
// stays in that class: the base edition admits class 1 and drops class 2, the other admits 1 and 2
// and drops 3.
constexpr int kFarthestSeen = edition::kIsBase ? 1 : 2;
// Map units. AttackNearbyTown squares it and compares strictly, so a town exactly 128 units away
// is out of reach.
constexpr std::int64_t kTownBattleReach = 128;

constexpr VoyageLine kWanderersLine = LineOf(2644, 2649);
constexpr VoyageLine kPiratesLine = LineOf(2657, 2660);
constexpr VoyageLine kEnemyAtWar = edition::kIsBase ? LineOf(1881, 1889) : LineOf(685, 693);
constexpr VoyageLine kEnemyHostile = LineOf(694, 700);
// The base edition keeps these three in free places of its message file, where this edition's
// numbers hold its deck's remarks.
constexpr VoyageLine kAllyJoins = edition::kIsBase ? LineOf(1287, 1292) : LineOf(1745, 1750);
constexpr VoyageLine kAskJoinAlly = edition::kIsBase ? LineOf(1086, 1093) : LineOf(1522, 1529);
constexpr VoyageLine kTownAtWar = edition::kIsBase ? LineOf(1299, 1306) : LineOf(1530, 1537);

// The hero's fleet: the one the encounters leave out and the one that attacks.
int HeroFleet() {
    const CFleet* hero = GetHeroFleet();
    return hero != nullptr ? hero->GetIndex() : edition::kFleetNone;
}

// Returns a reference and so has no way to report a missing force. Callers rule out kForceNone
// first; where a number may name no force, GetForceRecord and its null test are used instead, as
// in ForceName.
CForce& Force(int n) {
    return GetForceTable().GetForce(n);
}

std::string ForceName(int n) {
    const CForce* force = GetForceTable().GetForceRecord(n);
    return force != nullptr ? force->GetName() : std::string();
}

// The force goes to war with the other, losing goodwill towards it, unless it is at war already.
void GoToWar(int force, int other) {
    // Changes the record of the first force named. The callers pass the force being fought there,
    // and the hero's force or the ally as the other. A call during an existing war changes
    // nothing, so it may be repeated after a battle starts without checking first.
    CForce* record = GetForceTable().GetForceRecord(force);
    if (record == nullptr || record->IsAtWarWith(other)) return;
    record->SetRelation(other, kRelationWar, edition::kForceNone);
    record->AddGoodwill(other, -kGoodwillLostByWar);
}

// Slot 0 is the player's own fleet and its side is not changed here; a slot outside the table is
// ignored as well.
void SetSide(int slot, int side) {
    if (slot > 0 && slot < kOceanFleetSlots)
        GetFleetTable().GetOceanSlot(slot).side = static_cast<std::uint8_t>(side);
}

SOpeningLine Opening(const VoyageLine& line, const std::string& direction,
                     const std::string& name) {
    SOpeningLine opening;
    opening.ids = line;
    opening.direction = direction;
    opening.name = name;
    return opening;
}

// A computer fleet is where the simulation put it (its ships in the scene follow it).
int Proximity(const CFleet& fleet, SWorldPoint hero) {
    // Class 0 is alongside, and higher classes lie farther away. The meetings need class 0, while
    // the search for a helping fleet also takes class 1.
    return GetProximityClass(fleet.GetPosition(), hero);
}

}  // namespace

// The three references are kept, not copied, so the binding, the battle and the sea events must
// outlive this object.
COceanEncounters::COceanEncounters(const SVoyageBinding& binding, COceanBattle& battle,
                                   COceanSeaEvents& seaEvents)
    : m_binding(binding), m_battle(battle), m_seaEvents(seaEvents) {}

std::string COceanEncounters::DirectionText(int dx, int dy) {
    // Each axis is tested by itself, so the near area is a square: an offset of (10, 10) still
    // counts although it is about 14 units away, while (11, 0) does not.
    if (std::abs(dx) <= 10 && std::abs(dy) <= 10) return "最近距離";
    // A full turn is 256 steps and each compass point covers 32 of them. Adding 16 centres the
    // sectors on their points, and the cast to eight bits wraps the turn: 250 + 16 becomes 10,
    // index 0, north; 20 + 16 is 36, index 1, north-east.
    const int b = static_cast<std::uint8_t>(DirectionOfVector({dx, dy}).value + 16);
    static constexpr std::array<const char*, 8> kNames{"北", "東北", "東", "東南",
                                                       "南", "西南", "西", "西北"};
    return kNames[static_cast<std::size_t>(b / 32)];
}

// Gives the first match in table order, not the nearest one. The fleet need not be in an ocean
// slot yet, and its order is not looked at, so callers turn down a retreating fleet themselves.
int COceanEncounters::FindNearForceFleet(int force) const {
    const SWorldPoint hero = HeroFleetPosition();
    const CFleetElement& fleets = GetFleetTable();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = fleets.GetFleet(n);
        if (n == HeroFleet() || !fleet.IsInUse() || fleet.GetForceIndex() != force) continue;
        if (Proximity(fleet, hero) <= 1) return n;
    }
    return edition::kFleetNone;
}

void COceanEncounters::DropFarFleets() {
    const SWorldPoint hero = HeroFleetPosition();
    CFleetElement& fleets = GetFleetTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        // Tests for the farthest class alone, so a fleet that is merely in sight keeps its slot.
        if (fleet == nullptr || !fleet->IsInUse() || Proximity(*fleet, hero) != kFarClass) continue;
        fleets.ClearOceanSlot(slot);
        // Clearing the slot leaves the fleet's own record in place, so the pointer still serves
        // here. A fleet under the creature commander is marked free once it has left the scene.
        if (fleet->GetCommanderIndex() == kCreatureCommander) fleet->SetFlag(CFleet::kFree, true);
    }
}

void COceanEncounters::AdmitNearFleets(bool atStart) {
    const SWorldPoint hero = HeroFleetPosition();
    CFleetElement& fleets = GetFleetTable();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = fleets.GetFleet(n);
        // A fleet already shown must not take a second slot, and a retreating one is not brought
        // in.
        if (n == HeroFleet() || !fleet.IsInUse() || fleet.IsInOceanScene() ||
            fleet.GetOrder() == kOrderRetreat)
            continue;
        const int near = Proximity(fleet, hero);
        // At the start, fleets already alongside come in; during the voyage a fleet has to be in
        // class 1 up to the sight limit. A class 0 fleet that has no slot during the voyage is
        // therefore not added by this call.
        if ((near == 0 && atStart) || (near >= 1 && near <= kFarthestSeen && !atStart))
            fleets.AddToOcean(n, kSideIdle, false);
    }
}

bool COceanEncounters::BattleAgainst(int slot, int fleet, int attacker, const SOpeningLine* line) {
    // The side is set before the battle starts, so that the battle already finds the slot's fleet
    // marked as an enemy.
    SetSide(slot, kSideEnemy);
    return m_battle.StartBattle(fleet, attacker, line) != 0;
}

void COceanEncounters::CheckEncounters() {
    const SWorldPoint here = HeroFleetPosition();
    CFleetElement& fleets = GetFleetTable();
    const int heroForce = HeroForceIndex();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        // Free slots, fleets not alongside and fleets already met are passed over. The mark lives
        // on the fleet, so it holds across calls.
        if (fleet == nullptr || !fleet->IsInUse() || Proximity(*fleet, here) != 0 ||
            fleet->TestFlag(CFleet::kEncounterMark))
            continue;
        const int n = fleet->GetIndex();
        const SWorldPoint offset = MapDelta(here, fleet->GetPosition());
        const std::string direction = DirectionText(offset.x, offset.y);
        // Marked before anything else happens, so the meeting counts even when the events, a
        // refusal or a peaceful relation lead to no battle.
        fleet->SetFlag(CFleet::kEncounterMark, true);
        if (Port() != nullptr) {
            // The fleet's events come before the checks of force and relation. A battle they ask
            // for replaces those checks; with another result the meeting goes on below.
            const SSceneDesc place = Port()->RunEventsHere(SVoyageOccasion::ForFleet(n, 3));
            if (place.IsBattle()) {
                // Set before StartBattle so that the flag is in place while the battle is being
                // set up.
                GetFleetTable().GetPlayerFleetData().SetFlag(CPlayerFleetData::kStoryBattle, true);
                m_battle.StartBattle(place.p2, HeroFleet(), nullptr);
                return;
            }
        }
        const int force = fleet->GetForceIndex();
        const CPerson* commander = fleet->GetCommander();
        const std::string captain = commander != nullptr ? commander->GetFirstAndLastName() : "";
        if (force == edition::kForceNone) {
            const int order = fleet->GetOrder();
            // A fleet without a force attacks under these three orders only. Under another order
            // it is left alone, though it stays marked as met.
            if (order != kOrderPursue && order != kOrderWander && order != kOrderPiracy) continue;
            // Pursuing fleets share the pirates' line; only wanderers have their own. The opening
            // is a local object passed by address, and it lives until the call below returns.
            const SOpeningLine line =
                Opening(order == kOrderWander ? kWanderersLine : kPiratesLine, direction, captain);
            if (BattleAgainst(slot, n, HeroFleet(), &line)) return;
            continue;
        }
        if (force == heroForce) continue;
        CForce& record = Force(force);
        if (record.GetRelation(heroForce) == kRelationAllied) {
            // A meeting with an ally ends here either way: it leads to a joint battle or the check
            // moves on to the next slot, so the tests for an attack are not reached.
            if (AllyEncounter(slot, force)) return;
            continue;
        }
        // Asked before the plain attack, because an ally of the player may want to join against
        // this force. When it returns 0 no battle has started and the fleet may still attack
        // alone.
        if (OtherEncounter(slot, n, force, direction)) return;
        const bool atWar = record.IsAtWarWith(heroForce);
        // A force at normal relations counts as hostile when its campaign is aimed at the hero's
        // force.
        const bool hostile = record.GetRelation(heroForce) == kRelationNormal &&
                             record.GetStrategy() == kStrategyCampaign &&
                             record.GetStrategyTarget() == heroForce;
        if (!atWar && !hostile) continue;
        const SOpeningLine line =
            Opening(atWar ? kEnemyAtWar : kEnemyHostile, direction, record.GetName());
        if (BattleAgainst(slot, n, HeroFleet(), &line)) {
            // War is declared only once the battle has really started; if StartBattle refuses,
            // relations stay as they were.
            if (!atWar) GoToWar(force, heroForce);
            return;
        }
    }
    // Reached only when no shown fleet started a battle, since those paths return earlier.
    AttackNearbyTown();
    // AttackNearbyTown returns nothing, so the current place tells whether it opened a battle. If
    // not, the sea event's sound and the music are started again.
    if (!CurrentPlace().IsBattle()) {
        m_seaEvents.PlaySeaEventSound();
        if (Port() != nullptr) Port()->PlayBgm();
    }
}

// Meets a fleet of a force allied with the player. Returns 1 when a battle against the force the
// alliance is aimed at has started, and 0 when the check should go on with the next slot.
int COceanEncounters::AllyEncounter(int slot, int ally) {
    const int heroForce = HeroForceIndex();
    CForce& friendly = Force(ally);
    const int target = friendly.GetAllianceTarget();
    const CForce* enemy = GetForceTable().GetForceRecord(target);
    // There is nobody to fight when the target has no record, or when it is itself allied with the
    // ally or with the player.
    if (enemy == nullptr || enemy->GetRelation(ally) == kRelationAllied ||
        enemy->GetRelation(heroForce) == kRelationAllied)
        return 0;
    const int g = FindNearForceFleet(target);
    CFleet* other = GetFleetTable().GetFleetRecord(g);
    if (other == nullptr || !other->IsInUse() || other->GetOrder() == kOrderRetreat) return 0;
    // The enemy fleet may hold a slot that CheckEncounters has yet to visit. Marking it keeps it
    // from being met again on its own, even if the player now declines.
    other->SetFlag(CFleet::kEncounterMark, true);
    CFleet* allyFleet = GetFleetTable().GetOceanSlotFleet(slot);
    // Used when the player joins the ally's war: the ally's fleet then leads the attack. Where the
    // player is at war already, the hero's fleet leads.
    const int attacker = allyFleet != nullptr ? allyFleet->GetIndex() : HeroFleet();
    // With the player already at war with the target there is no question to answer: the first
    // mate reports the enemy and the ally, and the battle opens.
    if (enemy->IsAtWarWith(heroForce)) {
        const SWorldPoint offset = MapDelta(HeroFleetPosition(), other->GetPosition());
        CrewSays(View(), kPostFirstMate, kEnemyAtWar,
                 {DirectionText(offset.x, offset.y), ForceName(target)});
        CrewSays(View(), kPostFirstMate, kAllyJoins, {ForceName(ally)});
        SetSide(slot, kSideAlly);
        GetFleetTable().AddToOcean(g, kSideEnemy, true);
        if (!m_battle.StartBattle(g, HeroFleet(), nullptr)) return 0;
    } else {
        if (!CrewAsks(View(), kPostFirstMate, kAskJoinAlly, {ForceName(ally)})) {
            // Declining costs goodwill with the ally, by a random amount, and leaves the relations
            // with the target unchanged.
            friendly.AddGoodwill(heroForce, -Random(3));
            return 0;
        }
        SetSide(slot, kSideAlly);
        GetFleetTable().AddToOcean(g, kSideEnemy, true);
        if (!m_battle.StartBattle(g, attacker, nullptr)) return 0;
        // Needed in this branch alone, as the other one requires this war to exist already.
        GoToWar(target, heroForce);
    }
    // Shared by both branches. It does nothing if the target is already at war with the ally.
    GoToWar(target, ally);
    return 1;
}

// The reverse of AllyEncounter: the shown fleet is the enemy, and the helper is looked for among
// the player's allies. Returns 1 when a battle has started; 0 lets CheckEncounters decide whether
// the fleet attacks by itself.
int COceanEncounters::OtherEncounter(int slot, int fleet, int force, const std::string& direction) {
    const int heroForce = HeroForceIndex();
    const CForce& enemy = Force(force);
    for (int x = 0; x < edition::kForceCount; ++x) {
        CForce& friendly = Force(x);
        // A force qualifies if it is allied with the player, its alliance is aimed at the force
        // just met, and it is not allied with that force as well.
        if (friendly.GetRelation(heroForce) != kRelationAllied ||
            friendly.GetRelation(force) == kRelationAllied || friendly.GetAllianceTarget() != force)
            continue;
        const int g = FindNearForceFleet(x);
        CFleet* helper = GetFleetTable().GetFleetRecord(g);
        if (helper == nullptr || !helper->IsInUse() || helper->GetOrder() == kOrderRetreat)
            continue;
        // Keeps the helper from being met separately if it holds an ocean slot.
        helper->SetFlag(CFleet::kEncounterMark, true);
        if (enemy.IsAtWarWith(heroForce)) {
            CrewSays(View(), kPostFirstMate, kEnemyAtWar, {direction, ForceName(force)});
            CrewSays(View(), kPostFirstMate, kAllyJoins, {ForceName(x)});
            SetSide(slot, kSideEnemy);
            GetFleetTable().AddToOcean(g, kSideAlly, true);
            if (m_battle.StartBattle(fleet, HeroFleet(), nullptr)) return 1;
            continue;
        }
        // The question is put for one ally at a time. A refusal goes on to the next force, so the
        // player may be asked again on behalf of another.
        if (!CrewAsks(View(), kPostFirstMate, kAskJoinAlly, {ForceName(x)})) {
            friendly.AddGoodwill(heroForce, -Random(3));
            continue;
        }
        SetSide(slot, kSideEnemy);
        GetFleetTable().AddToOcean(g, kSideAlly, true);
        // The helper leads the attack, since the player is joining its war. Both wars are declared
        // only after the battle has started.
        if (m_battle.StartBattle(fleet, g, nullptr)) {
            GoToWar(force, heroForce);
            GoToWar(force, x);
            return 1;
        }
    }
    return 0;
}

void COceanEncounters::AttackNearbyTown() {
    const SWorldPoint here = HeroFleetPosition();
    const int heroForce = HeroForceIndex();
    int nearest = edition::kTownNone;
    // Starts at 128 squared, 16384, so reach and nearest town are settled by one comparison
    // without a square root. Offsets of 90 and 90 give 16200 and are in reach; 91 and 91 give
    // 16562 and are not. Of two equally distant towns the first in the table is kept.
    std::int64_t best = kTownBattleReach * kTownBattleReach;
    CTownElement& towns = GetTownTable();
    for (int n = 0; n < edition::kTownCount; ++n) {
        const CTown& town = towns.GetTown(n);
        if (!town.IsInUse() || !town.IsDiscovered()) continue;
        const int ruler = town.GetRulingForce();
        // The test for no ruler has to come first, because Force must not be called with
        // kForceNone.
        if (ruler == edition::kForceNone || ruler == heroForce ||
            !Force(ruler).IsAtWarWith(heroForce))
            continue;
        const std::int64_t d = VectorLengthSq(MapDelta(TownAnchor(town), here));
        if (d < best) {
            best = d;
            nearest = n;
        }
    }
    if (nearest == edition::kTownNone) return;
    CrewSays(View(), kPostFirstMate, kTownAtWar, {towns.GetTown(nearest).GetName()});
    // Must precede StartBattle, which gets no enemy fleet here: the recorded town is what names
    // the opponent.
    GetMobileShipTable().SetTownUnderAttack(nearest);
    m_battle.StartBattle(edition::kFleetNone, HeroFleet(), nullptr);
}

// Run before FollowTracks, so that the escorts follow a track that already holds this step's
// flagship position.
void COceanEncounters::MoveComputerFleets() {
    CFleetElement& fleets = GetFleetTable();
    CMobileShipElement& units = GetMobileShipTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        const CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        CMobileShip* flagship = fleet != nullptr ? fleet->GetFleetShip(0).GetMobileShip() : nullptr;
        if (fleet == nullptr || !fleet->IsInUse() || flagship == nullptr) continue;
        const SWorldPoint p = fleet->GetPosition();
        // Fleets keep map units while ships and tracks use fine units, hence the scaling of both
        // coordinates.
        const STrackEntry head{fleet->GetHeading().value, p.x * kFineScale, p.y * kFineScale};
        // Read before the push, which adds the new head to the track. Read afterwards, the newest
        // entry would be the new position itself and the motion would come out as nothing.
        const STrackEntry previous = units.GetTrack(slot, 0);
        units.PushTrack(slot, head);
        flagship->heading = head.heading;
        flagship->finePosition = {head.x, head.y};
        const SWorldPoint motion = FineDelta({previous.x, previous.y}, {head.x, head.y});
        if (View() != nullptr) View()->SetUnitMotion(flagship->GetIndex(), motion.x, motion.y);
    }
}

// Starts at slot 0, so the player's escorts are moved here too. Places start at 1 because the
// flagship makes the track and does not follow it.
void COceanEncounters::FollowTracks() {
    CFleetElement& fleets = GetFleetTable();
    CMobileShipElement& units = GetMobileShipTable();
    const bool battle = CurrentPlace().IsBattle();
    for (int slot = 0; slot < kOceanFleetSlots; ++slot) {
        const CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || !fleet->IsInUse()) continue;
        for (int place = 1; place < kFleetShipPlaces; ++place) {
            CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr) continue;
            // A fleeing ship in battle runs on its own, straight away from the hero's fleet.
            if (battle && (unit->flags & CMobileShip::kFlagFleeing)) {
                // The battle moves this ship, and the loop goes on at once so that the track entry
                // does not pull it back into line.
                m_battle.MoveBattleUnit(*unit, FleeHeading(*unit).value);
                continue;
            }
            const STrackEntry entry = units.GetTrackEntry(slot, place);
            // Worked out before the position is overwritten, since it is the difference between
            // the old place and the new one.
            const SWorldPoint motion = FineDelta(unit->finePosition, {entry.x, entry.y});
            unit->heading = entry.heading;
            unit->finePosition = {entry.x, entry.y};
            if (View() != nullptr) View()->SetUnitMotion(unit->GetIndex(), motion.x, motion.y);
        }
    }
}

}  // namespace nv7
