// The sea battle as a mode of the ocean scene: opening it (allies join, the crew reacts, the
// guns load, the fleets are spread on open water), the check that ends it when fleets leave,
// strike or are beaten, and closing it (perhaps straight into a battle an event chains on).

#include "sea/battle/ocean_battle.h"

#include <algorithm>

#include "core/random.h"
#include "sea/battle/battle_rules.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/ocean_sea_events.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/fleet/player_town_navigator.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kCreatureFleet = kEventFleet;
// Fleets 0..68 may join a battle as allies.
constexpr int kAllyCandidates = 69;
constexpr int kCreatureMarker = kCreatureCommander;
constexpr int kScareFigurehead = 10;
constexpr int kDeckCrewCabin = 2;
constexpr int kConfused = 5;
constexpr int kBattleStartEffect = 23;
constexpr int kBattleTickSteps = edition::kIsBase ? 2 : 3;
constexpr int kLeaveClass = edition::kIsBase ? 2 : 3;
constexpr int kPersuasion = 7;
constexpr int kArmamentDegree = 1;
// Two hulls this near each other touch: a ship is in reach of the other's boarders.
constexpr int kBoardingReach = 16;

// The base edition keeps this line in free places of its message file, where this edition's
// numbers hold its deck's remarks.
constexpr VoyageLine kAllyJoins =
    edition::kIsBase ? VoyageLine{26, 27, 28, -1, 29, 30, 1195, 1196, -1}
                     : VoyageLine{1751, 1752, 1753, -1, 1754, 1755, 1756, 1757, -1};
constexpr VoyageLine kGrimStart = LineOf(2055, 2062);
constexpr VoyageLine kEagerStart = LineOf(2063, 2070);
constexpr VoyageLine kCaptainStrikes = LineOf(1931, 1939);
constexpr VoyageLine kAllyEscortStrikes = LineOf(1995, 2002);
constexpr VoyageLine kEnemyStrikes = LineOf(2003, 2010);

CMobileShipElement& Units() {
    return GetMobileShipTable();
}

int SlotSide(int slot) {
    return GetFleetTable().GetOceanSlot(slot).side;
}

bool IsCreatureCommander(const CFleet& fleet) {
    return fleet.GetCommanderIndex() == kCreatureMarker;
}

// What became of a fleet's flagship: in action, taken (struck), sunk, gone from the battle
// (escaped, or out of the ocean with its fleet) or lost with the whole fleet.
enum class FlagshipFate { InAction, Taken, Sunk, Gone, Lost };

FlagshipFate FateOfFlagship(const CFleet& fleet) {
    if (!fleet.IsInUse()) return FlagshipFate::Lost;
    const CMobileShip* unit = fleet.GetFleetShip(0).GetMobileShip();
    if (unit == nullptr || !unit->IsShipPresent()) return FlagshipFate::Gone;
    switch (unit->state) {
        case CMobileShip::kStateStruck:
            return FlagshipFate::Taken;
        case CMobileShip::kStateSunk:
            return FlagshipFate::Sunk;
        case CMobileShip::kStateEscaped:
            return FlagshipFate::Gone;
        default:
            return FlagshipFate::InAction;
    }
}

// A unit is in reach of the player's side while one of its ships in action could still hit it:
// its guns reach that far (the gunner's accuracy lengthening their range), or it lies alongside.
bool InPlayerReach(const CMobileShip& unit) {
    CMobileShipElement& units = Units();
    for (int i = 0; i < kMobileShipCount; ++i) {
        const CMobileShip& own = *units.GetMobileShip(i);
        if (!own.IsInAction() || !own.IsPlayerSide()) continue;
        const int reach = std::max(kBoardingReach, UnitGunReach(own));
        if (FineDistanceSq(own.finePosition, unit.finePosition) <= std::int64_t{reach} * reach)
            return true;
    }
    return false;
}

// The person table's record of a unit's speaker for a post; none when nobody speaks for it.
int UnitSpeaker(const CMobileShip& unit, int post) {
    const int speaker = unit.GetSpeaker(post);
    return GetPersonTable().GetPersonRecord(speaker) != nullptr ? speaker : edition::kPersonNone;
}

// Heroes 1 and 4 keep captured ships in tow.
bool HeroTowsShips() {
    const int hero = GetGameContext().CurrentHero();
    return hero == 1 || hero == 4;
}

}  // namespace

bool IsCreatureBattle() {
    CFleetElement& fleets = GetFleetTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        const CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet != nullptr && SlotSide(slot) == kSideEnemy && IsCreatureCommander(*fleet))
            return true;
    }
    return false;
}

void UnitSays(CSeaViewSink* view, const CMobileShip& unit, int post, const VoyageLine& line,
              VoyageArgs args) {
    const int speaker = UnitSpeaker(unit, post);
    if (speaker != edition::kPersonNone) PersonSaysLine(view, speaker, line, args);
}

COceanBattle::COceanBattle(const COceanMapData& map, const SVoyageBinding& binding,
                           CBattlePanel& panel, COceanSeaEvents& seaEvents)
    : m_map(map), m_binding(binding), m_panel(panel), m_seaEvents(seaEvents) {}

// ---- opening ----

int COceanBattle::StartBattle(int opponent, int leadFleet, const SOpeningLine* line) {
    CMobileShipElement& units = Units();
    m_panel.ShowBattleUnit(kNoMobileShip);
    m_panel.StopAutoMove();
    m_heldByLand = 0;
    if constexpr (edition::kIsBase) units.SetLeadFleet(leadFleet);
    if (!CurrentPlace().IsBattle()) {
        if (Port() != nullptr) Port()->StartBattle(opponent, leadFleet, line);
        // A battle whose place an event script took part in is a story battle.
        if (CurrentPlace().eventFlag != 0)
            PlayerFleetData().SetFlag(CPlayerFleetData::kStoryBattle, true);
        if (!CurrentPlace().IsBattle()) {
            EndBattle(kBattleNone);
            return 0;
        }
    }
    CFleetElement& fleets = GetFleetTable();
    if (opponent != edition::kFleetNone) JoinAlly();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        if (fleets.GetOceanSlot(slot).fleet != edition::kFleetNone && SlotSide(slot) == 5)
            fleets.ClearOceanSlot(slot);
    }
    if constexpr (!edition::kIsBase) {
        if (line != nullptr) {
            CrewSays(View(), kPostLookout, line->ids, {line->direction, line->name});
        }
        ForEachCrewMember([this](CPerson& person) { ReactToBattleStart(person); });
        GiveCabinExperience(kDeckCrewCabin, 5, 5);
    }
    units.SetLeadFleet(leadFleet);

    m_panel.UpdateSailButtons();
    GetPresenter().PlayEffect(kBattleStartEffect, 0, 1);
    if (Port() != nullptr) Port()->PlayBgm();
    m_panel.ShowBattleControls(true);

    bool creatures = false;
    bool scare = false;
    for (int i = 0; i < kMobileShipCount; ++i) {
        CMobileShip& unit = *units.GetMobileShip(i);
        if (!unit.IsShipPresent()) continue;
        const bool creature = unit.IsCreature();
        if (!creature || unit.GetTypeNumber() == kSlipperyCreatureType) unit.GetGun().StartReload();
        if (creature) creatures = true;
        if (!creature && unit.IsPlayerSide() && unit.GetFigurehead() == kScareFigurehead)
            scare = true;
        unit.flags |= CMobileShip::kFlagRamReady;
    }
    if (!edition::kIsBase && scare && !creatures) ScareEnemies();

    if (PlayerFleetData().GetSeaEvent() != kNoSeaEvent) {
        PlayerFleetData().EndSeaEvent();
        m_seaEvents.CheckSeaEventChange();
    }
    PlayerFleetData().SetFlag(CPlayerFleetData::kOfficerWounded, false);
    SpreadBattleFleets(static_cast<std::uint32_t>(PlayerFleetData().GetDepartureTick()) ==
                       GetWorld().GetTickCount());
    return 1;
}

void COceanBattle::JoinAlly() {
    CFleetElement& fleets = GetFleetTable();
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return;
    for (int n = 0; n < kAllyCandidates; ++n) {
        const CFleet* fleet = fleets.GetFleetRecord(n);
        if (fleet == nullptr || !fleet->IsInUse() || fleet == hero) continue;
        if (fleet->GetForceIndex() != hero->GetForceIndex() || fleet->GetOrder() == kOrderRetreat)
            continue;
        if (GetProximityClass(fleet->GetCurrentPosition(), hero->GetCurrentPosition()) != 0)
            continue;
        if (fleets.AddToOcean(n, kSideAlly, false) == 0) continue;
        const CPerson* commander = fleet->GetCommander();
        CrewSays(View(), kPostFirstMate, kAllyJoins,
                 {commander != nullptr ? commander->GetName() : std::string()});
        return;
    }
}

void COceanBattle::ReactToBattleStart(CPerson& person) {
    const int n = person.GetIndex();
    if (n == 27 || n == 32 || n == 34 || n == 38) return;
    if (Random(100) != 0) return;
    const int personality = person.GetPersonality();
    if (personality == 2 || personality == 3) {
        person.SetMood(0);
        PersonSaysLine(View(), n, kGrimStart);
    } else if (personality == 4 || personality == 6) {
        person.SetMood(1);
        PersonSaysLine(View(), n, kEagerStart);
    }
}

void COceanBattle::ScareEnemies() {
    const bool scatter =
        !PlayerFleetData().TestFlag(CPlayerFleetData::kStoryBattle) && Random(5) == 0;
    CFleetElement& fleets = GetFleetTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        const int side = SlotSide(slot);
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || (side != kSideEnemy && side != kSideEnemyAlly)) continue;
        if (CPerson* commander = fleet->GetCommander()) commander->SetMood(kConfused);
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsShipPresent()) continue;
            const int loss = unit->sailors / 10;
            unit->sailors = static_cast<std::uint16_t>(unit->sailors - loss);
            if (View() != nullptr) View()->ShowDamage(unit->GetIndex(), 0, loss);
            if (scatter) unit->flags |= CMobileShip::kFlagFleeing;
        }
    }
}

void COceanBattle::SpreadBattleFleets(bool justDeparted) {
    CFleetElement& fleets = GetFleetTable();
    CMobileShipElement& units = Units();
    const SWorldPoint hero = HeroFleetPosition();
    for (int slot = 0; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr) continue;
        const SWorldPoint d = AbsoluteMapDelta(hero, fleet->GetCurrentPosition());
        if (justDeparted && fleet != GetHeroFleet() && d.x <= 10 && d.y <= 10) {
            int x = 0;
            int y = 0;
            m_map.PlaceInDirection(hero.x, hero.y, x, y, Random(8), 2);
            const SWorldPoint fine{x * kFineScale, y * kFineScale};
            for (int place = 0; place < kFleetShipPlaces; ++place)
                if (CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip())
                    unit->finePosition = fine;
            units.SetTrack(slot, {units.GetTrack(slot, 0).heading, fine.x, fine.y});
            continue;
        }
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip())
                m_map.SnapToCoastCentre(unit->finePosition.x, unit->finePosition.y);
        for (int e = 0; e < kTrackLength; ++e) {
            STrackEntry entry = units.GetTrack(slot, e);
            if (m_map.SnapToCoastCentre(entry.x, entry.y)) units.SetTrackEntry(slot, e, entry);
        }
    }
}

void COceanBattle::CommandAttack(const std::function<SBattleChoice(CSeaViewSink*)>& picker) {
    GetPresenter().ShowMessageId(315, {});
    if (!picker) return;
    const SBattleChoice choice = picker(View());
    const CFleet* hero = GetHeroFleet();
    const int lead = hero != nullptr ? hero->GetIndex() : edition::kFleetNone;
    if (choice.fleet != edition::kFleetNone)
        StartBattle(choice.fleet, lead, nullptr);
    else if (choice.town != edition::kTownNone)
        StartBattle(edition::kFleetNone, lead, nullptr);
}

// ---- closing ----

void COceanBattle::EndBattle(int outcome) {
    m_panel.ShowBattleUnit(kNoMobileShip);
    m_panel.StopAutoMove();
    if ((outcome == kBattleLost || outcome == kBattleBrokeOff) && HeroTowsShips() &&
        GetShipTable().ReleaseMarkedShips())
        GetPresenter().ShowMessageId(324, {});
    CMobileShipElement& units = Units();
    units.EndTownAttack();
    units.SetLeadFleet(CMobileShipElement::NoFleet());
    if (CurrentPlace().p1 != 0 || CurrentPlace().p2 != 0) {
        if (Port() != nullptr) Port()->EndBattle(outcome);
        if (CurrentPlace().IsBattle()) {
            // An event chained the next battle.
            PlayerFleetData().SetFlag(CPlayerFleetData::kStoryBattle, true);
            const CFleet* hero = GetHeroFleet();
            StartBattle(CurrentPlace().p2, hero != nullptr ? hero->GetIndex() : edition::kFleetNone,
                        nullptr);
            return;
        }
    }
    m_panel.UpdateSailButtons();
    if (Port() != nullptr) Port()->PlayBgm();
    m_panel.ShowBattleControls(false);
    for (int i = 0; i < kMobileShipCount; ++i) {
        CMobileShip& unit = *units.GetMobileShip(i);
        if (!unit.IsShipPresent()) continue;
        unit.GetGun().Disarm();
        unit.flags &= static_cast<std::uint8_t>(~CMobileShip::kFlagRamReady);
    }
    for (int s = 0; s < kShellCount; ++s)
        units.GetShell(s).Free();
    if (View() != nullptr) View()->ResetBattleDisplays();
    SpreadBattleFleets(false);
    PlayerFleetData().SetFlag(CPlayerFleetData::kStoryBattle, false);
}

// ---- the battle's steps ----

static_assert(kMobileShipCount <= 32, "one bit a battle unit");

void COceanBattle::MarkHeldByLand(const CMobileShip& unit, bool held) {
    const std::uint32_t bit = std::uint32_t{1} << unit.GetIndex();
    m_heldByLand = held ? (m_heldByLand | bit) : (m_heldByLand & ~bit);
}

bool COceanBattle::HeldByLand(const CMobileShip& unit) const {
    return (m_heldByLand >> unit.GetIndex() & 1U) != 0;
}

bool COceanBattle::IsBattleTickDue() {
    m_battleTickCounter = (m_battleTickCounter + 1) % kBattleTickSteps;
    return m_battleTickCounter == 0;
}

void COceanBattle::CheckBattleOver() {
    if (!Units().InBattle() || Units().GetTownUnderAttack() != CMobileShipElement::NoTown()) return;
    for (int slot = 0; slot < kOceanFleetSlots; ++slot) {
        const SOceanFleetSlot& s = GetFleetTable().GetOceanSlot(slot);
        if (s.fleet != edition::kFleetNone && s.side == kSideEnemy) return;
    }
    WinBattle(2);
}

bool WantsToStrike(const CMobileShip& unit) {
    const int required = unit.GetRequiredSailors();
    if (unit.durability >= unit.GetMaxDurability() / 2 || unit.sailors >= required || required <= 0)
        return false;
    return Random(100) <= (required - unit.sailors) * 50 / required;
}

void COceanBattle::StrikeUnit(CMobileShip& unit) {
    unit.state = CMobileShip::kStateStruck;
    unit.GetGun().Disarm();
    m_panel.ClearBattleUnit(unit.GetIndex());
}

// The town under attack holds out or falls; true when it fell (the battle is over).
bool COceanBattle::CheckTownSurrender(SWorldPoint& reference) {
    CMobileShipElement& units = Units();
    CTown* town = GetTownTable().GetTownRecord(units.GetTownUnderAttack());
    if (town == nullptr) return false;
    const int armament = town->GetDegree(kArmamentDegree);
    if (armament == 0) {
        CaptureTown(town->GetIndex());
        return true;
    }
    if (armament < units.GetFortThreshold()) {
        units.SetFortThreshold(armament - armament / 10);
        const int persuasion = PlayerFleetData().GetShipPostSkill(0, kPersuasion, 0) +
                               PlayerFleetData().GetShipPostSkill(1, kPersuasion, 0);
        if (Random(100) >= persuasion / 20) {
            CaptureTown(town->GetIndex());
            return true;
        }
    }
    reference = town->GetPosition();
    return false;
}

// Ends the battle once a flagship that carries it is out of action and the battle could not
// end otherwise; true when it ended. The lead fleet's flagship is the point the check measures
// from when no town is under attack: without it a fleeing ship never reaches the area's edge and
// nothing else leaves, so the battle ends as what became of that flagship gives (taken by an
// enemy alongside, sunk, or gone with its fleet). An enemy flagship sunk or gone while the battle
// runs ends it too (its sinking and its leaving end the battle where they happen); one whose
// crew fell while it boarded leaves its escorts fighting on.
bool COceanBattle::EndForLostFlagship(const CFleet& fleet, int side) {
    const FlagshipFate fate = FateOfFlagship(fleet);
    if (fate == FlagshipFate::InAction) return false;
    if (side == kSideEnemy) {
        // Only a flagship the battle has seen go out of action counts here: an enemy fleet is
        // beaten when no ship of it is left in action.
        const CMobileShip* unit = fleet.GetFleetShip(0).GetMobileShip();
        if (unit == nullptr || !unit->IsShipPresent()) return false;
        const bool creatures = IsCreatureCommander(fleet);
        switch (fate) {
            case FlagshipFate::Sunk:
                creatures ? EndCreatureBattle(0, true) : WinBattle(1);
                return true;
            case FlagshipFate::Gone:
                creatures ? EndCreatureBattle(2, false) : WinBattle(2);
                return true;
            default:
                return false;
        }
    }
    if (side != kSideOwn) {
        // The allied lead fleet lost its flagship (or all its ships), or left the area.
        LoseBattle(fate == FlagshipFate::Gone ? 2 : 3);
    } else if (fate == FlagshipFate::Gone) {
        LoseBattle(2);
    } else if (fate == FlagshipFate::Taken) {
        LoseBattle(0);
    } else if (IsCreatureBattle()) {
        EndCreatureBattle(1, true);
    } else {
        LoseBattle(1);
    }
    return true;
}

// A fleet with no ship left in action is beaten; its flagship's fate gives the crew's lines: a
// flagship that was taken (its crew fell to boarders, or to the last shots) was not sunk.
void COceanBattle::EndForBeatenFleet(const CFleet& fleet, int side, bool lead) {
    const bool taken = FateOfFlagship(fleet) == FlagshipFate::Taken;
    if (side == kSideOwn) {
        // The hero's own commander is never the creature marker: the hero's fleet is beaten by
        // the creatures when they are the enemy.
        if (IsCreatureBattle())
            EndCreatureBattle(1, true);
        else
            LoseBattle(taken ? 0 : 1);
    } else if (side == kSideAlly && lead) {
        LoseBattle(3);
    } else if (side == kSideEnemy) {
        if (IsCreatureCommander(fleet))
            EndCreatureBattle(0, true);
        else
            WinBattle(taken ? 0 : 1);
    }
}

void COceanBattle::CheckDisengagement(int battleFleet) {
    CFleetElement& fleets = GetFleetTable();
    CMobileShipElement& units = Units();
    SWorldPoint reference;
    const bool townAttack = units.GetTownUnderAttack() != CMobileShipElement::NoTown();
    if (townAttack && CheckTownSurrender(reference)) return;
    // Without a town under attack the check measures from the lead fleet's flagship; a town
    // attack measures from the town, and the lead fleet's escorts fight on without its flagship.
    const CFleet* leadFleet = fleets.GetFleetRecord(units.GetLeadFleet());
    if (!townAttack) {
        if (leadFleet == nullptr) return;
        if (EndForLostFlagship(*leadFleet, leadFleet == GetHeroFleet() ? kSideOwn : kSideAlly))
            return;
        reference = leadFleet->GetFleetShip(0).GetMobileShip()->GetPosition();
    }
    for (int slot = 0; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || !fleet->IsInUse()) continue;
        const int side = SlotSide(slot);
        const bool lead = fleet->GetIndex() == units.GetLeadFleet();
        const bool enemySide = side == kSideEnemy || side == kSideEnemyAlly;
        int inAction = 0;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsInAction()) continue;
            if constexpr (edition::kIsBase) {
                // The base edition finishes the units here.
                if (unit->durability == 0) {
                    if (SinkUnit(*unit, nullptr)) return;
                    continue;
                }
                if (unit->sailors == 0) {
                    StrikeUnit(*unit);
                    // The enemy flagship taken by the boarders: the battle is won as when a
                    // boarding takes it.
                    if (side == kSideEnemy && place == 0) {
                        if (IsCreatureCommander(*fleet))
                            EndCreatureBattle(0, false);
                        else
                            WinBattle(0);
                        return;
                    }
                    continue;
                }
            }
            ++inAction;
            if (unit->durability == 0) unit->durability = 1;
            const bool fleeing = (unit->flags & CMobileShip::kFlagFleeing) != 0;
            // An enemy ship in flight leaves at the area's edge, or, when land held it back in
            // this step, as soon as none of the player's ships can reach it: one pinned against
            // a coast, or crawling along it, never gets to the edge and would keep the battle
            // going for weeks of the world's time.
            const bool gotAway = fleeing && enemySide && HeldByLand(*unit) && !InPlayerReach(*unit);
            if (gotAway || GetProximityClass(unit->GetPosition(), reference) >= kLeaveClass) {
                if (fleeing) {
                    unit->state = CMobileShip::kStateEscaped;
                    unit->GetGun().Disarm();
                }
                if (place != 0) continue;
                if (side == kSideOwn || (side == kSideAlly && lead)) {
                    LoseBattle(2);
                    return;
                }
                if (side == kSideEnemy) {
                    if (IsCreatureCommander(*fleet))
                        EndCreatureBattle(2, false);
                    else if (fleeing)
                        WinBattle(2);
                    else
                        LoseBattle(2);
                    return;
                }
                continue;
            }
            if (battleFleet == kCreatureFleet) continue;
            if (side == kSideEnemy && place == 0) continue;
            if (side == kSideOwn && place == 0) continue;
            if (!WantsToStrike(*unit)) continue;
            if (side == kSideOwn) {
                const CShip* ship = unit->GetShipRecord();
                if (ship != nullptr) PersonSaysLine(View(), ship->GetCaptain(), kCaptainStrikes);
            } else if (side == kSideAlly) {
                if (place != 0)
                    CrewSays(View(), kPostFirstMate, kAllyEscortStrikes, {unit->GetShipName()});
                else
                    PersonSaysLine(View(), fleet->GetCommanderIndex(), kCaptainStrikes);
            } else {
                CrewSays(View(), kPostFirstMate, kEnemyStrikes, {unit->GetShipName()});
            }
            StrikeUnit(*unit);
        }
        if (inAction != 0) {
            // A lead flagship struck here (or taken in the step's boarding) leaves nothing to
            // measure from; an enemy flagship's fate is looked at as above.
            const bool carries = side == kSideEnemy ||
                                 (!townAttack && (side == kSideOwn || (side == kSideAlly && lead)));
            if (carries && EndForLostFlagship(*fleet, side)) return;
            continue;
        }
        if (side == kSideOwn || (side == kSideAlly && lead) || side == kSideEnemy) {
            EndForBeatenFleet(*fleet, side, lead);
            return;
        }
    }
}

}  // namespace nv7
