// Boarding: units of opposing sides that touch fight at close quarters. A sea creature bites, a
// ram may strike first, and then the crews fight over the rails: on the hero's own flagship the
// lookout's marksman, a duel of officers or a crew melee may decide it, otherwise both crews
// lose men by formula. A unit without sailors is taken; a taken or sunk flagship ends the battle.

#include "sea/battle/ocean_battle.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "sea/battle/battle_rules.h"
#include "sea/ocean/voyage_crew.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_view_sink.h"
#include "world/battle/close_combat.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/mobile_ship_element.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_object.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// A creature type, not an item: Board compares it with the opponent's type number, and that
// creature may carry off the boarder's figurehead before it bites.
constexpr int kFigureheadBiter = 36;
// A fleet whose commander has this person index counts as sea creatures, so losing its flagship
// closes the battle through EndCreatureBattle instead of WinBattle.
constexpr int kCreatureMarker = kCreatureCommander;
// Shares the value 8 with the figurehead below, but one is a ship's fitting and the other a
// figurehead kind, so they must not be merged.
constexpr int kRamFitting = 8;
constexpr int kBoardingFigurehead = 8;
constexpr int kSwordsmanship = 5;
constexpr int kLeadership = 1;
constexpr int kAccuracy = 6;
constexpr int kDeckCabin = 2;
constexpr int kBoardingCabin = 7;
constexpr int kRammer = 6;
constexpr int kBoardingOfficer = 8;
constexpr int kGunnerPost = 9;
constexpr int kClashEffect = 3;
constexpr int kMarksmanEffect = 4;
constexpr int kSinkEffect = 26;
constexpr int kRamEffect = 27;
// A squared distance in fine units: ships touch up to 16 units apart, whatever their size.
constexpr int kBaseContactSq = 256;
constexpr VoyageLine kFigureheadTaken{2280, 2281, 2282, 2283, -1, 2284, 2285, -1, -1};
// The base edition keeps the marksman's line in free places of its message file, where this
// edition's numbers hold its deck's remarks.
constexpr VoyageLine kMarksmanLine =
    edition::kIsBase ? VoyageLine{152, -1, 153, 154, 155, 1332, 1333, 1334, -1}
                     : VoyageLine{1758, -1, 1759, 1760, 1761, 1762, 1763, 1764, -1};
constexpr VoyageLine kShipTaken{1987, 1988, 1989, 1990, 1991, 1992, 1993, 1994, -1};
constexpr VoyageLine kShipLost = LineOf(1978, 1986);
constexpr VoyageLine kRamLine = LineOf(2011, 2019);
constexpr VoyageLine kEnemySunk{1970, 1971, 1972, 1973, 1974, 1975, 1976, 1977, -1};
constexpr VoyageLine kOwnSunk = LineOf(1961, 1969);

CFleet* FleetOf(const CMobileShip& unit) {
    return GetFleetTable().GetFleetRecord(unit.GetFleetIndex());
}

// Finds the unit's place by comparing addresses, so it must be given the unit from the table and
// not a copy. The result is -1 when the unit has no fleet or is not among its ships, and that
// never passes for a flagship.
int FleetPlace(const CMobileShip& unit) {
    const CFleet* fleet = FleetOf(unit);
    if (fleet == nullptr) return -1;
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (fleet->GetFleetShip(place).GetMobileShip() == &unit) return place;
    return -1;
}

// Place 0 of a fleet is its flagship.
bool IsFlagship(const CMobileShip& unit) {
    return FleetPlace(unit) == 0;
}

bool IsHeroOwnFlagship(const CMobileShip& unit) {
    return unit.GetOceanSide() == 0 && IsFlagship(unit);
}

bool IsEnemyFlagship(const CMobileShip& unit) {
    return unit.GetOceanSide() == kSideEnemy && IsFlagship(unit);
}

// A unit without a fleet counts as fully rested, which leaves the (200 - fatigue) weights in the
// strength formulas at their full 200.
int Fatigue(const CMobileShip& unit) {
    const CFleet* fleet = FleetOf(unit);
    return fleet != nullptr ? fleet->GetFatigue() : 0;
}

void AddFatigue(const CMobileShip& unit, int amount) {
    if (CFleet* fleet = FleetOf(unit)) fleet->AddFatigue(amount);
}

CPerson* Commander(const CMobileShip& unit) {
    const CFleet* fleet = FleetOf(unit);
    return fleet != nullptr ? fleet->GetCommander() : nullptr;
}

// Nobody in command counts as skill 0, so the strength formulas then rest on their random part
// alone.
int SkillOf(const CPerson* person, int skill) {
    return person != nullptr ? person->GetSkill(skill) : 0;
}

CPerson& Player() {
    return GetPersonTable().GetPlayerPerson();
}

// The living persons seated in a cabin kind of the hero's flagship.
template <typename F>
void ForEachLivingIn(int kind, F&& action) {
    CPlayerFleetData::PostPersons seated{};
    const int count = PlayerFleetData().GetPersonsInCabinKind(kind, seated);
    for (int i = 0; i < count; ++i) {
        CPerson* person = GetPersonTable().GetPersonRecord(seated[static_cast<std::size_t>(i)]);
        if (person != nullptr && person->GetLife() > 0) action(*person);
    }
}

// The two best swordsmen of a cabin kind (0 where nobody) and how many live there.
int FindBestInCabinKind(int kind, int& best, int& second) {
    best = 0;
    second = 0;
    int count = 0;
    ForEachLivingIn(kind, [&](CPerson& p) {
        const int s = p.GetSkill(kSwordsmanship);
        ++count;
        // With skills 40, 70 and 60 in turn, best goes 40, 70, 70 and second 0, 40, 60. A man
        // equal to the best becomes the second, so two men at 70 give 70 and 70.
        if (s > best) {
            second = best;
            best = s;
        } else if (s > second) {
            second = s;
        }
    });
    return count;
}

// Adds up every living hand, so a crowded cabin counts for more, while the pair from
// FindBestInCabinKind does not grow with numbers.
int SumSkillInCabinKind(int kind) {
    int sum = 0;
    ForEachLivingIn(kind, [&](CPerson& p) { sum += p.GetSkill(kSwordsmanship); });
    return sum;
}

}  // namespace

// The cabin order outranks skill: any living person in the boarding cabin is chosen before a
// better swordsman on deck. The player fights only when both cabins have nobody alive. Among
// equals the first one seated stays chosen, because the test is strictly greater.
int ChooseBoardingDuelist() {
    for (const int kind : {kBoardingCabin, kDeckCabin}) {
        CPerson* best = nullptr;
        ForEachLivingIn(kind, [&](CPerson& p) {
            if (best == nullptr || p.GetSkill(kSwordsmanship) > best->GetSkill(kSwordsmanship))
                best = &p;
        });
        if (best != nullptr) return best->GetIndex();
    }
    return Player().GetIndex();
}

// The strength of the hero's flagship in the plain exchange of losses; CrewFight asks for it only
// when neither marksman, duel nor melee has settled the fight.
int GetPlayerBoardingValue() {
    const CFleet* hero = GetHeroFleet();
    const int f = hero != nullptr ? hero->GetFatigue() : 0;
    int b1 = 0;
    int b2 = 0;
    const int officers = FindBestInCabinKind(kBoardingCabin, b1, b2);
    const int s = SumSkillInCabinKind(kDeckCabin);
    // The best officer weighs more (1200) than the second and the deck hands (2000). With b1 80,
    // b2 60, s 200 and no fatigue this is 80 * 200 / 1200 = 13 plus 260 * 200 / 2000 = 26, so 39
    // before the random part; fatigue 100 brings it to 6 + 13 = 19.
    if (officers > 0) return b1 * (200 - f) / 1200 + (s + b2) * (200 - f) / 2000 + Random(3) + 1;
    // Without living boarding officers the player's own skill stands in, at the lower weight of a
    // deck hand: skill 80 without fatigue gives 8, not 13.
    return Player().GetSkill(kSwordsmanship) * (200 - f) / 2000 + Random(3) + s * (200 - f) / 2000 +
           1;
}

// Where two ships board each other, halfway between them, as the sea view places its marks: an
// offset in fine units from the hero's flagship.
static SWorldPoint ClashOffset(const CMobileShip& a, const CMobileShip& b) {
    // Without a hero's flagship the first term is zero, and the result is just half the way from a
    // to b.
    const CMobileShip* flagship = GetHeroFlagshipUnit();
    const SWorldPoint toA =
        flagship != nullptr ? FineDelta(flagship->finePosition, a.finePosition) : SWorldPoint{};
    const SWorldPoint ab = FineDelta(a.finePosition, b.finePosition);
    return {toA.x + ab.x / 2, toA.y + ab.y / 2};
}

// A contact: the unit examined this tick and the first opponent it touches.
bool FindContactWithOpponent(CMobileShip& a, CMobileShip*& b) {
    // Returns the first opponent in slot and place order, not the nearest, and leaves b untouched
    // when there is none. Sailors are not tested here: an opponent with an empty deck is still a
    // contact, so that CaptureBoarded can take it.
    CFleetElement& fleets = GetFleetTable();
    const bool playerSide = a.IsPlayerSide();
    const int ra = GetHitRadiusSq(a.GetSizeClass());
    for (int slot = 0; slot < kOceanFleetSlots; ++slot) {
        const SOceanFleetSlot& s = fleets.GetOceanSlot(slot);
        CFleet* fleet = fleets.GetOceanSlotFleet(slot);
        if (fleet == nullptr || s.IsPlayerSide() == playerSide) continue;
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            CMobileShip* unit = fleet->GetFleetShip(place).GetMobileShip();
            if (unit == nullptr || !unit->IsInAction() || unit->durability == 0) continue;
            const int rb = GetHitRadiusSq(unit->GetSizeClass());
            // The two squared radii are simply added: with 100 and 144 the ships touch up to a
            // squared distance of 244.
            if (FineDistanceSq(a.finePosition, unit->finePosition) <= ra + rb) {
                b = unit;
                return true;
            }
        }
    }
    return false;
}

// Examines one unit a tick: the slot changes every tick and the place every four, so all 20 pairs
// come round once in 20 ticks. Tick 27 looks at slot 3, place (27 / 4) % 5 = 1. The unit may be of
// either side, so an enemy can be the boarder; a and b are both valid only when the result is
// true.
bool FindBoardingContact(CMobileShip*& a, CMobileShip*& b) {
    const std::uint32_t t = GetWorld().GetTickCount();
    CFleet* fleet = GetFleetTable().GetOceanSlotFleet(static_cast<int>(t % 4));
    if (fleet == nullptr) return false;
    a = fleet->GetFleetShip(static_cast<int>((t / 4) % 5)).GetMobileShip();
    if (a == nullptr || !a->IsInAction() || a->sailors == 0 || a->durability == 0) return false;
    return FindContactWithOpponent(*a, b);
}

// The base edition tries every touching pair in each step, with the player's side as the boarder;
// the other edition handles at most one contact a step.
void COceanBattle::StepBoarding() {
    if constexpr (edition::kIsBase) {
        CMobileShipElement& units = GetMobileShipTable();
        // A crew that is gone fights no more: its ship stays in action until the step's
        // disengagement check strikes it, but it neither boards nor is boarded again (and its
        // loss is announced once, not once for every ship still alongside).
        for (int i = 0; i < kMobileShipCount; ++i) {
            CMobileShip& a = *units.GetMobileShip(i);
            if (!a.IsInAction() || !a.IsPlayerSide()) continue;
            // Starts at the first unit of the next slot, which relies on the unit table being laid
            // out slot by slot, kUnitsPerSlot to each.
            for (int j = (a.GetOceanSlot() + 1) * kUnitsPerSlot; j < kMobileShipCount; ++j) {
                // Tested inside the loop because the Board call of an earlier turn may have cost
                // the last sailors.
                if (a.sailors == 0) break;
                CMobileShip& b = *units.GetMobileShip(j);
                if (!b.IsInAction() || b.IsPlayerSide() || b.sailors == 0) continue;
                if (FineDistanceSq(a.finePosition, b.finePosition) > kBaseContactSq) continue;
                Board(a, b);
                // Board can end the battle by a capture, a sinking or the marksman's shot; the
                // remaining pairs then no longer belong to a running battle.
                if (!units.InBattle()) return;
            }
        }
        return;
    }
    CMobileShip* a = nullptr;
    CMobileShip* b = nullptr;
    if (FindBoardingContact(a, b)) Board(*a, *b);
}

void COceanBattle::Board(CMobileShip& a, CMobileShip& b) {
    const int typeB = b.GetTypeNumber();
    // The base edition calls this for every touching pair in each step, so bites and crew fights
    // are held to every fourth tick. The other edition needs no such brake, as FindBoardingContact
    // already limits it to one unit a tick.
    const bool exchangeTick = !edition::kIsBase || GetWorld().GetTickCount() % 4 == 0;
    // This creature never fights: on contact it is moved 1 to 4 squares from the boarder in a
    // random direction. It does so without waiting for the exchange tick.
    if (typeB == kSlipperyCreatureType) {
        const int distance = Random(4) + 1;
        const int direction = Random(8);
        const SWorldPoint p = a.GetPosition();
        // Starting from the boarder's own square means that a placing which changes nothing puts
        // the creature there.
        int x = p.x;
        int y = p.y;
        m_map.PlaceInDirection(p.x, p.y, x, y, direction, distance);
        b.finePosition = {x * kFineScale, y * kFineScale};
        return;
    }
    if (b.IsCreature()) {
        if (!exchangeTick) return;
        // The theft comes on top of the bite, which follows either way; the first mate speaks only
        // when there was a figurehead to take.
        if (typeB == kFigureheadBiter && Random(3) == 0) {
            const int item = a.TakeFigurehead();
            if (item != edition::kItemNone)
                UnitSays(View(), a, kPostFirstMate, kFigureheadTaken,
                         {GetItemTable().GetItem(item).GetName()});
        }
        // Indexed by the creature's type counted from kFirstCreatureType, so there may be only
        // four creature types in a row; a fifth would need an entry here.
        static constexpr int kChance[4] = {50, 40, 10, 100};
        // Draws of 0, 1 and 2 give damage 1, 2 and 2.
        int damage = (Random(3) + 3) / 2;
        // The table divided by 10 makes chances of 5, 4, 1 and 10 in a hundred. Halves are
        // dropped, so a damage of 2 grows to 3 while a damage of 1 stays 1.
        if (Random(100) < kChance[typeB - kFirstCreatureType] / 10) damage += damage / 2;
        // Capped at what is left of the hull, so the damage shown is the damage really taken.
        damage = std::min<int>(damage, a.durability);
        a.AddDurability(-damage);
        if (View() != nullptr) View()->ShowDamage(a.GetIndex(), damage, 0);
        if (a.durability == 0) SinkUnit(a, &b);
        return;
    }
    if (!TryRam(a, b)) return;
    // The ram above is tried on any tick of contact; only the crew fight waits for the exchange
    // tick.
    if (!exchangeTick) return;
    PlayEffectOnce(kClashEffect);
    if (View() != nullptr) {
        const SWorldPoint at = ClashOffset(a, b);
        View()->ShowClash(at.x, at.y);
    }
    CrewFight(a, b);
}

// Weighs the boarder's strength d against the defender's g, and each side then loses half the
// other's strength in sailors. When a is the hero's own flagship, the marksman, a duel or a melee
// may settle it first and return early. When the hero's flagship is b, none of these is tried.
void COceanBattle::CrewFight(CMobileShip& a, CMobileShip& b) {
    CPerson* bcmd = Commander(b);
    const int bcmdIndex = bcmd != nullptr ? bcmd->GetIndex() : edition::kPersonNone;
    int d = 0;
    if (!IsHeroOwnFlagship(a)) {
        // A ship of the hero's fleet other than the flagship fights with its own captain's skill,
        // a ship of another fleet with its fleet commander's. Skill 80 at fatigue 40 gives 80 *
        // 160 / 2000 = 6 before the random part.
        const CPerson* person = a.GetOceanSide() == 0 ? nullptr : Commander(a);
        if (a.GetOceanSide() == 0) {
            const CShip* ship = a.GetShipRecord();
            person = ship != nullptr ? ship->GetCaptainRecord() : nullptr;
        }
        d = Random(3) + SkillOf(person, kSwordsmanship) * (200 - Fatigue(a)) / 2000 + 1;
    } else {
        CloseCombat& combat = GetCloseCombat();
        const bool enemyFlagship = IsEnemyFlagship(b);
        // The lookout's marksman.
        if (enemyFlagship) {
            const int kind = ShipPostToCabinKind(kPostLookout);
            const CPerson* marksman =
                GetPersonTable().GetPersonRecord(PlayerFleetData().GetPersonInCabinKind(kind));
            // Only an ordinary crew member at the lookout can be the marksman; anyone else counts
            // as 0 and never shoots.
            const int k = marksman != nullptr && marksman->IsOrdinaryCrew()
                              ? marksman->GetSkillInCabin(kAccuracy, kind)
                              : 0;
            // A skill of 150 or less never draws. At 200 the shot succeeds on a draw of 20 or less
            // out of 2000, so about one time in a hundred.
            if (k > 150 && Random(2000) <= k / 10) {
                PlayEffectOnce(kMarksmanEffect);
                CrewSays(View(), kPostLookout, kMarksmanLine);
                // The shot takes the flagship whatever crew it has left. The battle is closed
                // right here, so CaptureBoarded is passed over: it would take the ship and end the
                // battle a second time.
                b.state = CMobileShip::kStateStruck;
                b.GetGun().Disarm();
                GiveCabinExperience(kDeckCabin, 250, 0);
                if (bcmdIndex == kCreatureMarker)
                    EndCreatureBattle(0, false);
                else
                    WinBattle(0);
                return;
            }
        }
        const int e = ChooseBoardingDuelist();
        const CPerson* duelist = GetPersonTable().GetPersonRecord(e);
        const int lifeFloor = edition::kIsBase ? 0 : 30;
        // Both fighters must be above the life floor, and the draw must come out 0 within a bound
        // set by their two skills.
        if (duelist != nullptr && bcmd != nullptr && duelist->GetLife() > lifeFloor &&
            bcmd->GetLife() > lifeFloor &&
            Random(DuelDrawBound(duelist->GetSkill(kSwordsmanship),
                                 bcmd->GetSkill(kSwordsmanship))) == 0) {
            if (View() != nullptr) View()->SetLayersVisible(false);
            const bool won = combat.RunDuel(e, bcmdIndex) != 0;
            // The layers come back before the losses are handled, so the damage marks appear on a
            // visible view.
            if (View() != nullptr) View()->SetLayersVisible(true);
            if (won) {
                const int loss = DuelSailorLoss(bcmd->GetSkill(kLeadership), b.sailors);
                b.AddSailors(-loss);
                AddFatigue(b, 10);
                if (View() != nullptr) View()->ShowDamage(b.GetIndex(), 0, loss);
            } else {
                // A lost duel is measured by the player's leadership, even when another person
                // fought it.
                const int loss = DuelSailorLoss(Player().GetSkill(kLeadership), a.sailors);
                a.AddSailors(-loss);
                AddFatigue(a, 10);
                if (View() != nullptr) View()->ShowDamage(a.GetIndex(), 0, loss);
            }
            // The duel's losses may have emptied a deck, so the capture check still has to run
            // before leaving; the exchange by formula and its experience are skipped.
            CaptureBoarded(a, b);
            return;
        }
        // Reached only when no duel took place: one chance in 20 in the base edition, one in 10 in
        // the other.
        if (Random(edition::kIsBase ? 20 : 10) == 0) {
            if (View() != nullptr) View()->SetLayersVisible(false);
            // Against the enemy's flagship the melee is the line-up (the base edition's deck
            // melee with the commander among the boarders).
            const SCrewMeleeResult r = enemyFlagship ? combat.RunCrewMeleeBox(bcmdIndex)
                                                     : combat.RunCrewMeleeDeck(bcmdIndex);
            // Each bout won costs the other side 5 sailors, so 7 wins cost 35. A negative count is
            // taken as none, and the 64-bit sum leaves room for the duel losses added below.
            std::int64_t eLoss = 5 * std::int64_t{std::max(0, r.ownWins)};
            std::int64_t oLoss = 5 * std::int64_t{std::max(0, r.enemyWins)};
            // In this edition a melee can lead on to a duel between its challenger and the enemy
            // commander; the loser's side adds the duel's loss to the melee's and tires by 10.
            if (!edition::kIsBase && r.challenger != edition::kPersonNone && bcmd != nullptr) {
                if (combat.RunDuel(r.challenger, bcmdIndex) != 0) {
                    eLoss += DuelSailorLoss(bcmd->GetSkill(kLeadership), b.sailors);
                    AddFatigue(b, 10);
                } else {
                    oLoss += DuelSailorLoss(Player().GetSkill(kLeadership), a.sailors);
                    AddFatigue(a, 10);
                }
            }
            // Capped at the sailors aboard, which also makes the cast back to int harmless.
            a.AddSailors(-static_cast<int>(std::min<std::int64_t>(oLoss, a.sailors)));
            b.AddSailors(-static_cast<int>(std::min<std::int64_t>(eLoss, b.sailors)));
            if (View() != nullptr) View()->SetLayersVisible(true);
            CaptureBoarded(a, b);
            return;
        }
        d = GetPlayerBoardingValue();
    }
    // A fifth more, rounded down: 27 becomes 32, while a strength below 5 gains nothing. Only the
    // boarder a profits from this figurehead.
    if (a.GetFigurehead() == kBoardingFigurehead) d += d / 5;
    // The defender fights with its fleet commander's skill on any of the fleet's ships, not just
    // the flagship.
    const int g = SkillOf(bcmd, kSwordsmanship) * (200 - Fatigue(b)) / 2000 + Random(3) + 1;
    // With one deck already empty nobody is lost, but the experience and the capture check below
    // still follow.
    if (a.sailors > 0 && b.sailors > 0) {
        // Half the opposing strength, rounded down: 13 costs 6 sailors and 1 costs none, never
        // more than are aboard.
        const int lossA = std::min<int>(g / 2, a.sailors);
        const int lossB = std::min<int>(d / 2, b.sailors);
        a.AddSailors(-lossA);
        b.AddSailors(-lossB);
        if (View() != nullptr) {
            View()->ShowDamage(a.GetIndex(), 0, lossA);
            View()->ShowDamage(b.GetIndex(), 0, lossB);
        }
    }
    AwardBoardingExperience(a);
    if (bcmd != nullptr) bcmd->GainFirstExperience(15, false);
    CaptureBoarded(a, b);
}

// Looks at the defender first. If both decks are empty, b is taken, and unless that ended the
// battle a is dealt with as well.
void COceanBattle::CaptureBoarded(CMobileShip& a, CMobileShip& b) {
    if (b.sailors == 0) {
        if constexpr (edition::kIsBase) {
            // The base edition only announces the loss here; the unit's state is left as it is.
            UnitSays(View(), a, kBoardingOfficer, kShipTaken, {b.GetShipName()});
        } else if (TakeBoarded(b, a)) {
            return;
        }
    }
    if (a.sailors == 0) {
        if constexpr (edition::kIsBase) {
            CrewSays(View(), kPostFirstMate, kShipLost, {a.GetShipName()});
            return;
        }
        // An enemy ship whose boarders fell to the last man is taken by the ship it boarded.
        const int side = a.GetOceanSide();
        if (side == kSideEnemy || side == kSideEnemyAlly) {
            TakeBoarded(a, b);
            return;
        }
        // A ship of the player's side is struck and reported by the first mate, and no officer of
        // the taker speaks.
        a.state = CMobileShip::kStateStruck;
        a.GetGun().Disarm();
        m_panel.ClearBattleUnit(a.GetIndex());
        CrewSays(View(), kPostFirstMate, kShipLost, {a.GetShipName()});
        // Losing an ordinary ship leaves the battle running. Among flagships, the hero's own and
        // that of an allied lead fleet end it; another ally's does not.
        if (!IsFlagship(a)) return;
        if (a.GetOceanSide() == 0)
            LoseBattle(0);
        else if (a.GetFleetIndex() == GetMobileShipTable().GetLeadFleet())
            LoseBattle(3);
    }
}

bool COceanBattle::TakeBoarded(CMobileShip& taken, const CMobileShip& taker) {
    // The ship is struck and disarmed before the battle may be closed below, so the outcome finds
    // it already out of action.
    taken.state = CMobileShip::kStateStruck;
    taken.GetGun().Disarm();
    m_panel.ClearBattleUnit(taken.GetIndex());
    UnitSays(View(), taker, kBoardingOfficer, kShipTaken, {taken.GetShipName()});
    const CFleet* fleet = FleetOf(taker);
    if (fleet != nullptr && fleet->GetForceIndex() != HeroForceIndex())
        taken.flags |= CMobileShip::kFlagTakenByOther;
    // Only the enemy's main fleet counts here; the flagship of an enemy ally is taken like any
    // other ship and the fight goes on.
    if (!IsEnemyFlagship(taken)) return false;
    const CPerson* commander = Commander(taken);
    if (commander != nullptr && commander->GetIndex() == kCreatureMarker)
        EndCreatureBattle(0, false);
    else
        WinBattle(0);
    return true;
}

// Only a can strike, and only with b ahead of it, the ram fitted and the ready flag set.
int COceanBattle::TryRam(CMobileShip& a, CMobileShip& b) {
    // Headings run 256 to the turn, and the cast to a byte wraps the difference: direction 10
    // against heading 250 gives 16, not -240. Values up to 32 or from 224 put b within an eighth
    // of a turn of the bow.
    const int towards = static_cast<std::uint8_t>(
        DirectionOfFineVector(FineDelta(a.finePosition, b.finePosition)).value - a.heading);
    if ((towards <= 32 || towards >= 224) && a.HasFitting(kRamFitting) &&
        (a.flags & CMobileShip::kFlagRamReady)) {
        // The flag is spent before the crossing and the chance are tested, so an approach that
        // comes to nothing uses it up too.
        a.flags &= static_cast<std::uint8_t>(~CMobileShip::kFlagRamReady);
        const int crossing = static_cast<std::uint8_t>(b.heading - a.heading);
        // Differences from 97 to 159 mean the ships meet nearly head on, and no ram happens then.
        // Otherwise one try in ten strikes.
        if ((crossing <= 96 || crossing >= 160) && Random(10) == 0) {
            PlayEffectOnce(kRamEffect);
            UnitSays(View(), a, kRammer, kRamLine);
            // Kept from before the blow, since both losses come from the rammer's hull: at 52 the
            // other ship loses 52 - 10 = 42 and the rammer 10.
            const int e = a.durability;
            const int lossB = std::min<int>(e - e / 5, b.durability);
            const int lossA = std::min<int>(e / 5, a.durability);
            b.AddDurability(-lossB);
            a.AddDurability(-lossA);
            if (View() != nullptr) {
                View()->ShowDamage(b.GetIndex(), lossB, 0);
                View()->ShowDamage(a.GetIndex(), lossA, 0);
            }
        }
    }
    return a.durability > 0 || b.durability > 0 ? 1 : 0;
}

void COceanBattle::CreditSinking(const CMobileShip& unit, CMobileShip* killer) {
    if (killer == nullptr || !killer->IsPlayerSide()) return;
    // A sunk creature brings no report, but the killer still gains the experience below.
    if (!unit.IsPlayerSide() && !unit.IsCreature())
        UnitSays(View(), *killer, kGunnerPost, kEnemySunk, {unit.GetShipName()});
    AwardSinkingExperience(*killer);
}

// Marks the unit sunk, credits the killer and then decides whether the loss ends the battle. A
// result of 1 means the battle has been closed, so the caller must not go on with it.
int COceanBattle::SinkUnit(CMobileShip& unit, CMobileShip* killer) {
    PlayEffectOnce(kSinkEffect);
    unit.state = CMobileShip::kStateSunk;
    if (!unit.IsCreature()) {
        unit.GetGun().Disarm();
        if (View() != nullptr) View()->ShowSinking(unit.GetIndex());
    }
    m_panel.ClearBattleUnit(unit.GetIndex());
    // Credited before the outcome calls below, while the battle is still open.
    CreditSinking(unit, killer);
    if (IsFlagship(unit)) {
        const CPerson* commander = Commander(unit);
        const bool creatures = commander != nullptr && commander->GetIndex() == kCreatureMarker;
        const int side = unit.GetOceanSide();
        // Sinking uses outcome kind 1 for the hero's defeat and the enemy's, where a capture uses
        // 0.
        if (side == 0) {
            // The hero's fleet is beaten by the creatures when they are the enemy.
            if (IsCreatureBattle())
                EndCreatureBattle(1, true);
            else
                LoseBattle(1);
            return 1;
        }
        // An allied flagship matters only when its fleet leads the battle; otherwise its loss is
        // just reported below.
        if (side == 1 && unit.GetFleetIndex() == GetMobileShipTable().GetLeadFleet()) {
            LoseBattle(3);
            return 1;
        }
        if (side == kSideEnemy) {
            if (creatures)
                EndCreatureBattle(0, true);
            else
                WinBattle(1);
            return 1;
        }
    }
    // Reached only when the battle goes on, so the first mate reports no ship whose loss has ended
    // it.
    if (unit.IsPlayerSide()) CrewSays(View(), kPostFirstMate, kOwnSunk, {unit.GetShipName()});
    return 0;
}

}  // namespace nv7
