// How a sea battle ends: a victory with its spoils, a captured town, a defeat or retreat, and
// the end of a fight with sea creatures. Each settles the hero's fleet and the other fleets in
// the ocean (ships lost, taken or kept, retreats, influence) and closes the battle.

#include "sea/battle/ocean_battle.h"

#include <algorithm>
#include <array>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "sea/battle/battle_rules.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "ui/display/surface.h"
#include "ui/figures/record_pictures.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kNoForce = edition::kForceNone;
constexpr int kCreatureFleet = kEventFleet;
constexpr int kStoresCabin = 9;
constexpr int kCrewViewLayer = 401;
constexpr int kPrizeHero = 1;
[[maybe_unused]] constexpr int kPirateHuntDone = 0x08;
constexpr int kCreatureItem = 4;
constexpr int kTreasureItem = 117;
constexpr int kNobody = 6;
// The outcome lines whose numbers the base edition's deck duel holds (1900-1921, 2036-2038,
// 2047-2053) stand in free places of its message file.
constexpr VoyageLine kWinTaken = edition::kIsBase
                                     ? VoyageLine{750, -1, 751, -1, -1, 752, 753, 754, -1}
                                     : VoyageLine{1909, -1, 1910, -1, -1, 1911, 1912, 1913, -1};
constexpr VoyageLine kWinSunk = edition::kIsBase
                                    ? VoyageLine{1896, 1897, -1, -1, 1898, 1899, 741, 742, 743}
                                    : VoyageLine{1896, 1897, -1, -1, 1898, 1899, 1900, 1901, 1902};
constexpr VoyageLine kWinGone{1948, 1949, -1, -1, 1950, 1951, 1952, 1953, 1954};
constexpr VoyageLine kSpoilsLine =
    edition::kIsBase ? VoyageLine{792, 793, 794, 2039, 2040, 2041, 2042, 2043, 2044}
                     : LineOf(2036, 2044);
constexpr VoyageLine kTownTaken{1890, -1, 1891, -1, 1892, 1893, 1894, 1895, -1};
constexpr VoyageLine kFlagshipTaken =
    edition::kIsBase ? VoyageLine{755, 756, 757, 758, 759, 760, 761, -1, 789}
                     : VoyageLine{1914, 1915, 1916, 1917, 1918, 1919, 1920, -1, 1921};
constexpr VoyageLine kFlagshipSunk =
    edition::kIsBase ? VoyageLine{744, -1, -1, -1, 745, 746, 747, 748, 749}
                     : VoyageLine{1903, -1, -1, -1, 1904, 1905, 1906, 1907, 1908};
constexpr VoyageLine kDefeatAfter = edition::kIsBase
                                        ? VoyageLine{2045, 2046, 795, 796, 797, 798, 799, 800, 801}
                                        : LineOf(2045, 2053);
constexpr VoyageLine kRetreat{2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, -1};
constexpr VoyageLine kAllyBeaten = LineOf(2089, 2097);
constexpr VoyageLine kCreaturesBeaten{2098, 2099, -1, -1, 2100, 2101, 2102, -1, 2103};
// The end of the sea calf's story; the base edition's crew and item lines hold 2436-2440, and
// it numbers these 1257-1261.
enum : int {
    kCalfPlea = edition::kIsBase ? 1257 : 2436,
    kCalfPromise = edition::kIsBase ? 1258 : 2437,
    kCalfVow = edition::kIsBase ? 1259 : 2438,
    kCalfKept = edition::kIsBase ? 1260 : 2439,
    kCalfLeft = edition::kIsBase ? 1261 : 2440,
};

constexpr VoyageLine kTreasureLine{2489, 2490, 2491, 2492, 2493, 2494, 2495, -1, -1};

// The force of the fleet leading the battle, or kNoForce when that fleet has no record. It can
// differ from the hero's own force, which HeroForceIndex() gives.
int LeadForce() {
    const CFleet* lead = GetFleetTable().GetFleetRecord(GetMobileShipTable().GetLeadFleet());
    return lead != nullptr ? lead->GetForceIndex() : kNoForce;
}

// The hero speaks his own of a table of seven messages.
void HeroSays(const std::array<int, 7>& ids) {
    // The clamp keeps the index inside the seven messages whatever the current hero number is.
    const int hero = std::clamp(GetGameContext().CurrentHero(), 0, 6);
    GetPresenter().TalkMessage(GetPersonTable().GetPlayerPerson().GetIndex(),
                               ids[static_cast<std::size_t>(hero)], {});
}

void Talk(int person, std::initializer_list<int> ids) {
    for (const int id : ids)
        GetPresenter().TalkMessage(person, id, {});
}

// Seven consecutive message numbers, one per hero: Seven(2409) covers 2409 to 2415, so the next
// free line is 2416.
std::array<int, 7> Seven(int first) {
    return {first, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6};
}

// The beaten fleet is the one the accepted pirate hunt names (the first time only); the base
// edition has no commissions.
#if NV7_EDITION == NV7_ENHANCED
bool CompletesPirateHunt(const CFleet& beaten) {
    // The test has a side effect: on a match it sets the player's flag, so a later call for the
    // same fleet returns false. Call it only when the result is acted on.
    const CRequest& hunt = GetRequestTable().GetAcceptedRequest();
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    if (!hunt.IsInUse() || hunt.GetKind() != RequestKind::HuntPirates ||
        hunt.GetPirateLeader() != beaten.GetCommanderIndex() ||
        (player.GetPlayerFlags() & kPirateHuntDone) != 0)
        return false;
    player.SetPlayerFlags(player.GetPlayerFlags() | kPirateHuntDone);
    return true;
}
#else
bool CompletesPirateHunt(const CFleet& /*beaten*/) {
    return false;
}
#endif

}  // namespace

// Walks the enemy fleets once to add up what was won, then pays it out: stores to the hero's
// fleet, ransom and prize money to his force. The captured sailors and the beaten fleet's index go
// back through spoils. It must run before SettleOtherFleets, which clears the slots and removes
// the struck ships counted here.
int COceanBattle::TakeSpoils(SBattleSpoils& spoils) {
    CFleetElement& fleets = GetFleetTable();
    int stores = 0;
    std::int64_t lost = 0;
    std::int64_t value = 0;
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        const int side = fleets.GetOceanSlot(slot).side;
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || !fleet->IsInUse() || (side != kSideEnemy && side != kSideEnemyAlly))
            continue;
        // Only the main enemy counts as the beaten fleet; its allies merely add to the totals.
        if (side == kSideEnemy) spoils.beatenFleet = fleet->GetIndex();
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsShipPresent()) continue;
            // Stores, sailors and ransom come from struck ships alone, since a sunk one yields
            // nothing of these.
            if (unit->state == CMobileShip::kStateStruck) {
                stores += unit->CountCabins(kStoresCabin);
                // The ransom is based on missing durability; the lower bound stops a ship above
                // its maximum from reducing the sum.
                lost += std::max(0, unit->GetMaxDurability() - unit->durability);
                spoils.sailors += unit->sailors;
            }
            // The prize value counts sunk ships as well as struck ones, but stays zero in the base
            // edition and for other heroes, so the payment at the end is then skipped.
            if (!edition::kIsBase && GetGameContext().CurrentHero() == kPrizeHero &&
                (unit->state == CMobileShip::kStateStruck ||
                 unit->state == CMobileShip::kStateSunk))
                value += unit->GetShipValue();
        }
    }
    CFleet* beaten = fleets.GetFleetRecord(spoils.beatenFleet);
    if (beaten != nullptr) {
        int sunk = 0;
        int struck = 0;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const CMobileShip* unit = beaten->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsShipPresent()) continue;
            sunk += unit->state == CMobileShip::kStateSunk;
            struck += unit->state == CMobileShip::kStateStruck;
        }
        // Every place must hold a beaten ship, so a fleet with an empty place never earns the
        // cheer. The base edition accepts a mix of sunk and struck; otherwise all must have met
        // the same end.
        const bool cheer = edition::kIsBase
                               ? sunk + struck == kFleetShipPlaces
                               : sunk == kFleetShipPlaces || struck == kFleetShipPlaces;
        if (cheer) {
            GetPresenter().PlayEffect(7, 0, 1);
            if (Port() != nullptr) Port()->RunDeckCharaAnime();
        }
    }
    GetPresenter().PlayEffect(47, 0, 1);
    CrewSays(View(), kPostFirstMate, kSpoilsLine);
    GetPresenter().StopEffect(47);
    GetPresenter().PlayEffect(75, 0, 1);
    if constexpr (edition::kIsBase) {
        if (Port() != nullptr) Port()->RunBootyView();
    }
    CFleet* hero = GetHeroFleet();
    if (stores > 0 && hero != nullptr) {
        // Each store cabin is worth 20 of both goods, plus a separate roll of 0 to 9: three cabins
        // give 60 to 69 water and 60 to 69 food.
        const int water = 20 * stores + Random(10);
        const int food = 20 * stores + Random(10);
        const std::string w(FullWidthNumber(water));
        const std::string f(FullWidthNumber(food));
        const MessageArg args[] = {w, f};
        GetPresenter().ShowMessageId(edition::kIsBase ? 234 : 318, args);
        hero->DistributeSupplies(water, food, true);
    }
    CForce* force = beaten != nullptr ? beaten->GetForce() : nullptr;
    if (force != nullptr) {
        // Each missing point of durability is worth 100. If the hero's fleet led the battle and
        // the enemy flagship struck, a share of the enemy force's money is added: a twentieth for
        // the fleet of ordinal 0, a fiftieth for others. With 30 points missing and a treasury of
        // 10000 that makes 3500 or 3200.
        std::int64_t ransom = 100 * lost;
        const CMobileShip* flag = beaten->GetFleetShip(0).GetMobileShip();
        if (hero != nullptr && GetMobileShipTable().GetLeadFleet() == hero->GetIndex() &&
            flag != nullptr && flag->state == CMobileShip::kStateStruck)
            ransom += force->GetMoney() / (beaten->GetOrdinalInForce() == 0 ? 20 : 50);
        if (ransom > 0) {
            const MessageArg args[] = {static_cast<long long>(ransom)};
            GetPresenter().ShowMessageId(edition::kIsBase ? 231 : 316, args);
            // The ransom is a transfer: what the hero's force gains is taken from the beaten one.
            force->AddMoney(-ransom);
            if (CForce* own = GetForceTable().GetForceRecord(HeroForceIndex()))
                own->AddMoney(ransom);
        }
    }
    // A tenth of the value is paid, rounded down: 11 pays 1, while 10 or less pays nothing and
    // shows no message.
    if (value > 10) {
        const MessageArg args[] = {static_cast<long long>(value / 10)};
        GetPresenter().ShowMessageId(321, args);
        if (CForce* own = GetForceTable().GetForceRecord(HeroForceIndex()))
            own->AddMoney(value / 10);
    }
    return 1;
}

// The kind is 0 for an enemy taken, 1 for one sunk and 2 for one that got away. The last brings no
// spoils and its own outcome, so SettleOtherFleets takes no ships and moves no influence for it.
void COceanBattle::WinBattle(int kind) {
    if (Port() != nullptr) Port()->StopMusic();
    GetPresenter().PlayEffect(8, 0, 1);
    if (View() != nullptr) View()->UpdateFrame();
    CrewSays(View(), kPostFirstMate, kind == 0 ? kWinTaken : kind == 1 ? kWinSunk : kWinGone);
    SBattleSpoils spoils;
    if (kind != 2) TakeSpoils(spoils);
    SBattleResult result;
    result.outcome = kind == 2 ? kBattleEnemyGone : kBattleWon;
    result.force = LeadForce();
    // The captured sailors have to be known before the hero's fleet is settled, because they count
    // towards its survivors and are handed out in the crew view.
    result.extraSailors = spoils.sailors;
    // A zero means the hero has no fleet left, and then neither the other fleets are settled nor
    // EndBattle called from here.
    if (SettleHeroFleet(result)) {
        CFleet* beaten = GetFleetTable().GetFleetRecord(spoils.beatenFleet);
        if (beaten != nullptr) {
            // The captured ships are offered while the beaten fleet still holds them;
            // SettleOtherFleets removes the struck ones afterwards.
            if (Port() != nullptr) Port()->TakeCapturedShips(beaten->GetIndex());
            beaten->ClearCargo();
            // A fleet named by the accepted hunt is wiped out at once instead of being left to
            // retreat with its remaining ships.
            if (CompletesPirateHunt(*beaten)) beaten->Annihilate(false);
        }
        SettleOtherFleets(result);
        EndBattle(result.outcome);
    }
    GetPresenter().StopAllEffects();
}

// The town is credited to the hero's own force, not to the force leading the battle as in
// WinBattle. Without a town record the announcement has an empty name and the battle is still
// settled as won.
void COceanBattle::CaptureTown(int townIndex) {
    if (Port() != nullptr) Port()->StopMusic();
    GetPresenter().PlayEffect(47, 0, 1);
    CTown* town = GetTownTable().GetTownRecord(townIndex);
    CrewSays(View(), kPostFirstMate, kTownTaken,
             {town != nullptr ? town->GetName() : std::string()});
    GetPresenter().StopEffect(47);
    if (town != nullptr) town->SufferAttack(HeroForceIndex());
    SettleForHeroForce(kBattleWon);
}

// The kind is 0 for the flagship taken, 1 for it sunk, 2 for a retreat; other values mean that the
// leading ally was beaten.
void COceanBattle::LoseBattle(int kind) {
    if (Port() != nullptr) Port()->StopMusic();
    switch (kind) {
        case 0:
            CrewSays(View(), kPostFirstMate, kFlagshipTaken);
            CrewSays(View(), kPostFirstMate, kDefeatAfter);
            break;
        case 1:
            CrewSays(View(), kPostFirstMate, kFlagshipSunk);
            CrewSays(View(), kPostFirstMate, kDefeatAfter);
            break;
        case 2:
            CrewSays(View(), kPostFirstMate, kRetreat);
            break;
        default:
            // The message names the leading force, so nothing is said if that force has no record.
            if (const CForce* force = GetForceTable().GetForceRecord(LeadForce()))
                CrewSays(View(), kPostFirstMate, kAllyBeaten, {force->GetName()});
            break;
    }
    SBattleResult result;
    // Only the loss of the hero's flagship counts as a defeat. In the other cases the battle is
    // merely broken off, so his struck ships stay with him and no force gains influence.
    result.outcome = kind <= 1 ? kBattleLost : kBattleBrokeOff;
    result.force = LeadForce();
    if (SettleHeroFleet(result)) {
        SettleOtherFleets(result);
        EndBattle(result.outcome);
    }
}

// Kind 0 is a victory and 1 a defeat; other values are a retreat. The announce flag matters only
// in a defeat, where it chooses the line about a sunk flagship over the one about a taken
// flagship.
void COceanBattle::EndCreatureBattle(int kind, bool announce) {
    if (Port() != nullptr) Port()->StopMusic();
    if (View() != nullptr) View()->UpdateFrame();
    CFleet* creatures = GetFleetTable().GetFleetRecord(kCreatureFleet);
    const CMobileShip* creature =
        creatures != nullptr ? creatures->GetFleetShip(0).GetMobileShip() : nullptr;
    // The type is read now because the creature fleet is taken out of the ocean and out of use
    // further down, while the rewards depend on it.
    const int type = creature != nullptr ? creature->GetTypeNumber() : edition::kShipTypeNone;
    if (kind == 0) {
        CrewSays(View(), kPostFirstMate, kCreaturesBeaten,
                 {creature != nullptr ? creature->GetShipName() : std::string()});
    } else if (kind == 1) {
        CrewSays(View(), kPostFirstMate, announce ? kFlagshipSunk : kFlagshipTaken);
        CrewSays(View(), kPostFirstMate, kDefeatAfter);
    } else {
        CrewSays(View(), kPostFirstMate, kRetreat);
    }
    if (kind == 0) {
        // The reward depends on the creature: 34 gives 90, 35 gives 80, 36 gives 70 and 37 gives
        // 100. Types 36 and 37 also have a scene or a find, which runs before the experience is
        // given.
        switch (type) {
            case 34:
                GiveBattleCrewExperience(90, 0);
                break;
            case 35:
                GiveBattleCrewExperience(80, 0);
                break;
            case 36:
                RunCreature36Scene();
                GiveBattleCrewExperience(70, 0);
                break;
            case 37:
                FindCreatureTreasure();
                GiveBattleCrewExperience(100, 0);
                break;
            default:
                break;
        }
    }
    PlayerFleetData().EndSeaEvent();
    // The creature fleet leaves the ocean before the settling below, which walks the ocean's fleet
    // slots.
    GetFleetTable().RemoveFromOcean(kCreatureFleet);
    if (creatures != nullptr) creatures->SetInUse(false);
    // The kind is handed on as the outcome itself, so its numbers have to stay in line with the
    // battle outcome codes.
    SettleForHeroForce(kind);
}

// Settles a battle in the name of the hero's own force. The hero's fleet comes first because it
// fills result.lostShips, which SettleOtherFleets may give to the victor. EndBattle runs whatever
// SettleHeroFleet returns.
void COceanBattle::SettleForHeroForce(int outcome) {
    SBattleResult result;
    result.outcome = outcome;
    result.force = HeroForceIndex();
    SettleHeroFleet(result);
    SettleOtherFleets(result);
    EndBattle(outcome);
}

void COceanBattle::RunCreature36Scene() {
    CPersonElement& persons = GetPersonTable();
    const CPerson* a = persons.GetPersonRecord(20);
    const CPerson* b = persons.GetPersonRecord(25);
    CItem& item = GetItemTable().GetItem(kCreatureItem);
    // The scene needs both persons free for the player and the item not yet found. Otherwise
    // nothing happens here, and the caller still gives the experience.
    if (a == nullptr || b == nullptr || !a->IsFreeForPlayer() || !b->IsFreeForPlayer() ||
        item.IsFound())
        return;
    Presenter& p = GetPresenter();
    Talk(20, {edition::kIsBase ? 519 : 2400});
    p.ShowMessageId(332, {});
    // The position in the list is the hero's number, so the order matters: hero 2 speaks 2404 and
    // hero 3 speaks 2403.
    HeroSays({2401, 2402, 2404, 2403, 2405, 2406, 2407});
    p.ShowMessageId(332, {});
    Talk(20, {2408});
    // The still picture stays up through the talk and has to be hidden before the choice menu
    // opens.
    if (View() != nullptr) View()->ShowStillPicture(LoadLargePicture(item));
    HeroSays(Seven(2409));
    Talk(20, {2416});
    Talk(25, {2427});
    HeroSays(Seven(2428));
    Talk(25, {2435, kCalfPlea});
    Talk(20, {kCalfPromise, kCalfVow});
    if (View() != nullptr) View()->HideStill();
    static constexpr std::string_view kChoices[] = {"飼養", "殺"};
    // Choice 0 is the first entry, keeping the animal, and is the only one that yields the item.
    // Any other result plays the parting lines and leaves the item unfound.
    if (p.RunChoiceMenu(kChoices) == 0) {
        Talk(25, {kCalfKept});
        Talk(20, {2417});
        HeroSays(Seven(2418));
        Talk(20, {2425});
        p.ShowMessageId(333, {});
        p.PlayEffect(49, 0, 1);
        if (Port() != nullptr) Port()->ShowItemInformation(kCreatureItem);
        item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
        // Marking the item as discovered goes with the IsFound() test at the top, which keeps the
        // scene from running again.
        item.Discover();
    } else {
        Talk(20, {2426});
        Talk(25, {kCalfLeft});
    }
}

void COceanBattle::FindCreatureTreasure() {
    GetPresenter().StopEffect(30);
    CItem& item = GetItemTable().GetItem(kTreasureItem);
    // The treasure can be found only while nobody owns it. Moving it to the store gives it an
    // owner, so a later victory skips the find.
    if (item.GetOwner().kind == kNobody) {
        CrewSays(View(), kPostLookout, kTreasureLine);
        GetPresenter().PlayEffect(49, 0, 1);
        if (Port() != nullptr) Port()->ShowItemInformation(kTreasureItem);
        item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
        item.Discover();
    }
    // Given with or without the treasure, and in addition to the crew's experience from the
    // caller.
    GiveForceExperience(100, 0);
}

// Decides ship by ship what the hero keeps, then puts the fleet in order. Returns 0 if he had no
// fleet or it had to be dissolved, otherwise 1. Lost ships are noted in result for
// SettleOtherFleets, so it has to run before that.
int COceanBattle::SettleHeroFleet(SBattleResult& result) {
    CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return 0;
    // The crew view opens when there are captured sailors to place, or when a kept ship had struck
    // or has no crew.
    bool crewView = result.extraSailors > 0;
    std::int64_t total = result.extraSailors;
    const bool defeat = result.outcome == kBattleLost;
    // Records a ship that falls to the enemy, clears it from the panel and removes it from the
    // fleet.
    const auto loseToEnemy = [&](CMobileShip& unit, int place) {
        // At most five ships are recorded; a further one is still lost but not passed on.
        if (result.lostCount < 5)
            result.lostShips[static_cast<std::size_t>(result.lostCount++)] =
                unit.GetTypeNumber() + 100;
        m_panel.ClearBattleUnit(unit.GetIndex());
        hero->LoseShip(place);
    };
    for (int place = 0; place < kFleetShipPlaces; ++place) {
        CMobileShip* unit = hero->GetFleetShip(place).GetMobileShip();
        if (unit == nullptr || !unit->IsShipPresent()) continue;
        // A struck ship is lost only in a defeat. After other outcomes it returns to the fleet.
        if (unit->state == CMobileShip::kStateStruck) {
            if (defeat) {
                loseToEnemy(*unit, place);
                continue;
            }
            unit->ResetState();
            crewView = true;
        } else if (unit->state == CMobileShip::kStateSunk) {
            if (View() != nullptr) View()->UpdateFrame();
            // A sunk ship is gone whatever the outcome, and it is not recorded, so no enemy
            // receives it.
            hero->LoseShip(place);
            continue;
        } else if (unit->sailors > 0) {
            unit->ResetState();
        } else if (defeat) {
            loseToEnemy(*unit, place);
            continue;
        } else {
            unit->ResetState();
            crewView = true;
        }
        // Only kept ships get this far, because the lost ones have left the loop body with
        // continue.
        total += unit->sailors;
    }
    // The fleet is dissolved when no sailor is left, captured ones included, or when the
    // flagship's place is empty and no other ship can take it. ChooseNewFlagship is called only if
    // that place is empty.
    if (total == 0 || (hero->GetFleetShip(0).IsEmpty() && hero->ChooseNewFlagship() == 0)) {
        hero->Annihilate(false);
        return 0;
    }
    // Closing the gaps waits until after the loop, which addresses ships by their place.
    hero->CompactShips();
    if (crewView) GetUpCalls().RunCrewView(static_cast<int>(result.extraSailors), kCrewViewLayer);
    // The fleet moves to where its flagship ended the battle, perhaps a newly chosen ship, and the
    // hero's track in slot 0 is set to the same point.
    if (const CMobileShip* flagship = hero->GetFleetShip(0).GetMobileShip()) {
        hero->SetPosition(flagship->GetPosition());
        GetMobileShipTable().SetTrack(
            0, {flagship->heading, flagship->finePosition.x, flagship->finePosition.y});
    }
    return 1;
}

// Clears the battle's losses from the other fleets, frees their ocean slots, and then deals with
// retreats, ships changing hands and influence. Slot 0 is left out, as SettleHeroFleet has handled
// the hero's fleet.
void COceanBattle::SettleOtherFleets(const SBattleResult& result) {
    CFleetElement& fleets = GetFleetTable();
    for (int slot = 1; slot < kOceanFleetSlots; ++slot) {
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr) continue;
        // The side must be read before ClearOceanSlot, as the decisions below still need it.
        const int side = fleets.GetOceanSlot(slot).side;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsShipPresent()) continue;
            if (unit->state == CMobileShip::kStateStruck) {
                // A struck ship is lost when its own side was beaten: an ally's after a defeat,
                // other fleets' after a victory. If the battle broke off, it stays with its fleet.
                const bool lost = side == kSideAlly ? result.outcome == kBattleLost
                                                    : result.outcome == kBattleWon;
                if (lost) {
                    if (View() != nullptr) View()->UpdateFrame();
                    fleet->LoseShip(place);
                    continue;
                }
            } else if (unit->state == CMobileShip::kStateSunk) {
                fleet->LoseShip(place);
                continue;
            }
            // A ship that stays must not remain a wreck or unmanned, so it keeps at least one
            // point of durability and one sailor.
            if (unit->durability == 0) unit->durability = 1;
            if (unit->sailors == 0) unit->sailors = 1;
            unit->ResetState();
        }
        // Read before the fleet may be annihilated, because the influence step below still uses
        // it.
        const int force = fleet->GetForceIndex();
        fleets.ClearOceanSlot(slot);
        if (fleet->GetFleetShip(0).IsEmpty() && fleet->ChooseNewFlagship() == 0) {
            fleet->Annihilate(false);
        } else {
            fleet->CompactShips();
            // Fleets of a force retreat when their side was beaten.
            if (force != kNoForce) {
                if ((side == kSideAlly && result.outcome == kBattleLost) ||
                    (side != kSideAlly && result.outcome == kBattleWon))
                    fleet->OrderRetreat();
            } else if (side == kSideEnemy && result.outcome == kBattleLost) {
                for (int i = 0; i < result.lostCount && fleet->CountShips() < kFleetShipPlaces; ++i)
                    fleet->AddShip(result.lostShips[static_cast<std::size_t>(i)]);
            }
        }
        const CForce* record = GetForceTable().GetForceRecord(force);
        // Influence shifts only between the main enemy's force and the one the battle was fought
        // for; allies on either side change nothing.
        if (side != kSideEnemy || record == nullptr || !record->IsInUse()) continue;
        // SettleHeroFleet has already moved the fleet to its flagship, so influence changes around
        // the place where the battle ended.
        const SWorldPoint at = HeroFleetPosition();
        // The loser is named first when influence is eroded, and the winner first when area power
        // is transferred. Outcomes other than won and lost leave both untouched.
        if (result.outcome == kBattleWon) {
            GetTownTable().ErodeInfluenceNear(force, at, result.force);
            GetForceTable().TransferAreaPower(result.force, force);
        } else if (result.outcome == kBattleLost) {
            // The leading fleet may belong to no force, and then there is no influence to erode.
            if (result.force != kNoForce)
                GetTownTable().ErodeInfluenceNear(result.force, at, force);
            GetForceTable().TransferAreaPower(force, result.force);
        }
    }
}

}  // namespace nv7
