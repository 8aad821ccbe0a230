/*
 * Turns a figure crossing the plaza into a person and plays one encounter with him. PasserByPerson
 * picks the person, then PasserByTalk takes person and figure and rolls its way to a single talk,
 * rumour or brawl. The volunteers' talk and the two rumours read the current town and the forces
 * around it afresh and fall back to a general line when they find nothing to tell. Money, life and
 * wounds change in FightRounds, which Brawl calls between the stage's face-off and its end;
 * volunteers are taken on through the crew view.
 */
#include "town/plaza/plaza_passers_by.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "game/management_screens.h"
#include "town/facility_dialogue.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/cabin_kind.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"
#include "world/zodiac.h"

namespace nv7 {
namespace {

constexpr int kNoForce = edition::kForceNone;
constexpr int kFirstGenericSailor = 167;
constexpr int kLastGenericSailor = 175;
constexpr int kPersonalityLines = 9;
// Candidates for a fighter who is not the player; Brawl lets PickMessageForSpeaker choose among
// them, and the player himself says none.
constexpr std::array<int, kPersonalityLines> kFighterLines = {846, 847, 848, 849, 850,
                                                              851, 852, 853, 854};
constexpr std::array<std::string_view, 3> kHands = {"石頭", "剪刀", "布"};
constexpr std::uint32_t kCrewViewLayer = 401;
constexpr int kConditionLightlyWounded = 2;

bool IsGenericSailor(int person) {
    return person >= kFirstGenericSailor && person <= kLastGenericSailor;
}

CPerson* Record(int person) {
    return GetPersonTable().GetPersonRecord(person);
}

// The forces with influence in the current town's sea area.
std::vector<int> AreaForces() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return {};
    std::array<int, edition::kForceCount> out{};
    const int n = ListForcesInArea(out, town->GetSeaAreaIndex());
    return {out.begin(), out.begin() + n};
}

const CForce* Force(int force) {
    // A number outside the table gives null, so ForceRumour can pass its random pick here
    // unchecked and test just the pointer.
    return force >= 0 && force < edition::kForceCount ? &GetForceTable().GetForce(force) : nullptr;
}

}  // namespace

int PasserByPerson(int figure) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return kMissionaryPerson;
    switch (figure) {
        case 48: {
            const CFleet* fleet = GetHeroFleet();
            return fleet != nullptr ? fleet->GetSailorPerson() : kMissionaryPerson;
        }
        case 49:
            return GetCultureSailor(town->GetCultureIndex());
        case 50:
            // Four times in five this is the town's entry 13, the same one Brawl uses as the
            // rowdy; otherwise it is the partner for the hand game.
            return Random(5) < 4 ? TownKeeperEntry(13) : kJankenPartner;
        case 51:
            // A local personage is looked for one time in three. When the roll fails or nobody is
            // found, control drops to the keeper entry below.
            if (Random(3) == 0)
                if (const auto personage = FindTownPersonItem(GetCurrentTownIndex()))
                    return personage->person;
            return TownKeeperEntry(8);
        default:
            return kMissionaryPerson;
    }
}

// The result doubles as an offset into groups of three consecutive messages, so it must stay
// within 0-2. Sex is tested first: a person in the sailor range with a nonzero sex counts as 1,
// not 2.
int PasserBySpeakerClass(int person) {
    const CPerson* record = Record(person);
    if (record != nullptr && record->GetSex() != 0) return 1;
    return IsGenericSailor(person) ? 2 : 0;
}

// The branches are tried in order, and a failed roll passes the person on to the later ones. An
// ordinary passer-by gets a chat or brawl 1 time in 5 and either rumour 2 times in 5. A generic
// sailor takes his own branch 3 times in 4, which leaves 1 in 10 for either rumour.
void PasserByTalk(CPlazaStage& stage, int person, int figure) {
    if (GetPersonClass(person) == 5) {
        GreetingTalk(person);
    } else if (person == kJankenPartner) {
        JankenTalk(person);
    } else if (IsGenericSailor(person) && Random(4) < 3) {
        // Figure 48 is the fleet's own sailor, so he offers volunteers; generic sailors under
        // other figures pick a fight.
        if (figure == 48)
            VolunteerTalk(person);
        else
            Brawl(stage);
    } else if (Random(5) == 0) {
        if (PasserBySpeakerClass(person) == 1)
            WomanTalk(person);
        else
            Brawl(stage);
    } else if (Random(2) == 0) {
        ForceRumour(person);
    } else {
        MissionaryRumour(person);
    }
}

void GreetingTalk(int person) {
    const CPerson* record = Record(person);
    // A missing record is treated as familiarity 0 and greeted with an empty name.
    switch (record != nullptr ? record->GetFamiliarity() : 0) {
        case 0:
            PersonSays(person, 861, {record != nullptr ? record->GetName() : ""});
            break;
        case 1:
            PersonSays(person, 862);
            break;
        default:
            PersonSays(person, 863);
            break;
    }
}

int JankenTalk(int person) {
    PersonSays(person, 864);
    PersonSays(person, 865);
    int hand = GetPresenter().RunStringMenu(kHands);
    // Cancelling picks the last hand; a menu left because play ended decides nothing.
    if (hand < 0 || hand >= static_cast<int>(kHands.size())) {
        if (!FacilityPlaying()) return -1;
        hand = static_cast<int>(kHands.size()) - 1;
    }
    const int his = Random(3);
    PersonSays(person, 866,
               {kHands[static_cast<std::size_t>(his)], kHands[static_cast<std::size_t>(hand)]});
    // Rock beats scissors, scissors paper, paper rock: the player wins when his hand is the
    // one just before the partner's.
    switch ((his - hand + 3) % 3) {
        // The + 3 keeps the remainder from going negative. Player 0 against partner 1 gives 1, a
        // win; player 0 against partner 2 gives 2, a loss; player 2 against partner 0 gives (0 - 2
        // + 3) % 3 = 1, a win.
        case 1:
            PersonSays(person, 867);
            return 867;
        case 2:
            PersonSays(person, 868);
            return 868;
        default:
            // A draw is spoken from literal text instead of a numbered message, hence the result
            // 0.
            GetPresenter().TalkAt(person, 0, "平手吧。", {});
            return 0;
    }
}

void WomanTalk(int person) {
    PersonSays(person, Random(2) == 0 ? 869 : 870);
}

int FindEnemyForce(std::span<const int> forces) {
    const int hero = HeroForceIndex();
    for (const int f : forces) {
        const CForce* force = Force(f);
        if (f != hero && force != nullptr && force->GetRelation(hero) == 2) return f;
    }
    return kNoForce;
}

int FindLeastFriendlyForce(std::span<const int> forces) {
    const int hero = HeroForceIndex();
    int found = kNoForce;
    int least = 0;
    for (const int f : forces) {
        const CForce* force = Force(f);
        if (f == hero || force == nullptr) continue;
        const int goodwill = force->GetGoodwill(hero);
        // The first candidate is taken whatever its goodwill, so the starting 0 in least never
        // competes. Goodwills of 40 and 25 end with 25.
        if (found == kNoForce || goodwill < least) {
            found = f;
            least = goodwill;
        }
    }
    return found;
}

// Works down a ladder and stops at the first rung that fits: nothing to go by, the hero alone in
// the area, an enemy, a force with goodwill of 30 or less, and last the offer of men. Volunteers
// therefore never turn up while one of the earlier warnings applies.
void VolunteerTalk(int person) {
    const CTown* town = GetCurrentTown();
    const CFleet* fleet = GetHeroFleet();
    const int hero = HeroForceIndex();
    const std::vector<int> forces = AreaForces();
    if (town == nullptr || fleet == nullptr || Force(hero) == nullptr || forces.empty()) {
        PersonSays(person, 876);
        return;
    }
    if (forces.size() == 1 && forces[0] == hero) {
        PersonSays(person, 871);
        return;
    }
    if (const int enemy = FindEnemyForce(forces); enemy != kNoForce) {
        PersonSays(person, 872, {ForceName(enemy)});
        return;
    }
    if (const int cold = FindLeastFriendlyForce(forces);
        cold != kNoForce && Force(cold)->GetGoodwill(hero) <= 30) {
        PersonSays(person, 873, {ForceName(cold)});
        return;
    }
    const int share = town->GetShare(hero);
    const bool home = Force(hero)->GetHomeTownIndex() == GetCurrentTownIndex();
    // One chance in odds, better with a larger share and at home. A share of 50 away from home
    // gives 30 - 10 = 20, so 1 in 20; a share of 100 at home gives 30 - 20 - 5 = 5, so 1 in 5.
    const int odds = std::clamp(30 - share / 5 - (home ? 5 : 0), 0, 30);
    if (share <= 0 || Random(odds) != 0) {
        PersonSays(person, 876);
        return;
    }
    const int base = home ? 50 : 30;
    const int sailors = fleet->GetSailorCount();
    const int required = fleet->GetRequiredSailors();
    // Short crews are topped up a little past the requirement, within a limit: 80 of 100 sailors
    // brings 20-29 men, while 20 of 100 away from home brings 30-39. A fleet that has its required
    // crew but still has room gets an offer 1 time in 4; otherwise n stays 0 and no offer is made.
    int n = 0;
    if (sailors < required)
        n = std::min(required - sailors + Random(10), base + Random(10));
    else if (Random(4) == 0 && sailors < fleet->GetSailorCapacity())
        n = base + Random(10);
    if (n <= 0) {
        PersonSays(person, 876);
    } else if (PersonAsks(person, 874)) {
        GetManagementScreens().RunCrewView(n, kCrewViewLayer);
    } else {
        PersonSays(person, 875);
    }
}

// Strategies 0, 1 and 2 have their own lines, 2 just when it has a target. Other strategies with a
// target name the first force in relation 1 as the partner. Whatever finds no line, including an
// empty list, ends at the general line for the speaker's class.
void ForceRumour(int person) {
    std::vector<int> forces = AreaForces();
    std::erase(forces, HeroForceIndex());
    const int f = PickRandom(forces);
    if (const CForce* force = Force(f)) {
        const int target = force->GetStrategyTarget();
        switch (force->GetStrategy()) {
            case 0:
                PersonSays(person, 877, {ForceName(f)});
                return;
            case 1:
                PersonSays(person, 880, {ForceName(f)});
                return;
            case 2:
                if (target != kNoForce) {
                    PersonSays(person, 878, {ForceName(f), ForceName(target)});
                    return;
                }
                break;
            default:
                break;
        }
        if (target != kNoForce) {
            for (int ally = 0; ally < edition::kForceCount; ++ally)
                if (force->GetRelation(ally) == 1) {
                    PersonSays(person, 879, {ForceName(f), ForceName(ally), ForceName(target)});
                    return;
                }
        }
    }
    PersonSays(person, 841 + PasserBySpeakerClass(person));
}

void MissionaryRumour(int person) {
    const int c = PasserBySpeakerClass(person);
    // A town number outside the table means there is no place to tell of, and the line names none.
    const int town = GetTownTable().GetAdman().GetTownIndex();
    if (town < 0 || town >= edition::kTownCount)
        PersonSays(person, 838 + c);
    else if (town == GetCurrentTownIndex())
        PersonSays(person, 881 + c);
    else
        PersonSays(person, 835 + c, {TownName(town)});
}

// ---- the brawl ----

CPerson& ChooseFighter() {
    CPerson& player = GetPersonTable().GetPlayerPerson();
    // The captain fights without a comparison of skills. The first mate must beat the player's
    // skill 5 outright, so a tie leaves the fight to the player.
    if (CPerson* captain = PostHolder(kPostAssaultCaptain)) return *captain;
    CPerson* mate = PostHolder(kPostFirstMate);
    if (mate != nullptr && mate != &player && mate->IsOrdinaryCrew() &&
        mate->GetSkill(5) > player.GetSkill(5))
        return *mate;
    return player;
}

std::int64_t Brawl(CPlazaStage& stage) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    stage.BrawlBegins();
    const int rowdy = TownKeeperEntry(13);
    PersonSays(rowdy, 844);
    PersonSays(rowdy, 845);
    CPerson& fighter = ChooseFighter();
    // Compared by address, as ChooseFighter hands back the player's own record when nobody stands
    // in. The stage gets the same flag at the face-off and at the end, so both must agree on who
    // is present.
    const bool separate = &fighter != &GetPersonTable().GetPlayerPerson();
    const int fighterNumber = separate ? fighter.GetIndex() : PlayerNumber();
    if (separate) {
        stage.FighterArrives(fighterNumber);
        const int line = PickMessageForSpeaker(&fighter, kFighterLines);
        if (line != -1) PersonSays(fighterNumber, line);
    }
    stage.FightersFaceOff(separate);
    const std::int64_t money = FightRounds(stage, fighter, fighterNumber, rowdy);
    stage.BrawlEnds(separate);
    return money;
}

std::int64_t FightRounds(CPlazaStage& stage, CPerson& fighter, int /*fighterNumber*/, int rowdy) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    // A win pays 50 times the stake and a loss costs up to 200 times. With a degree of 5000 and a
    // roll of 0 the stake is 100: 5000 won or 20000 lost.
    const std::int64_t stake = town->GetDegree(0) / 50 + Random(25);
    int wins = 0;
    int rounds = 0;
    // Best of three: two won or two lost rounds end it.
    while (wins < 2 && rounds - wins < 2) {
        ++rounds;
        // Skill 150 strikes with 150-349 against 200-299 in a town whose degree 1 is 5000. Equal
        // values count as a hit.
        const int blow = fighter.GetSkill(5) + Random(200);
        const int counter = town->GetDegree(1) / 50 + Random(100) + 100;
        const bool hits = blow >= counter;
        stage.PlayRound(hits);
        if (hits) {
            if (++wins < 2) PersonSays(rowdy, rounds == 1 ? 855 : 856);
        } else {
            // A lost round takes 30-39 life even if the brawl is won later. The rowdy's remark is
            // left out once the second loss has settled it.
            fighter.AddLife(-(30 + Random(10)));
            if (rounds - wins < 2) PersonSays(rowdy, rounds == 1 ? 857 : 858);
        }
    }
    if (wins == 2) {
        PersonSays(rowdy, 859);
        const std::int64_t reward = stake * 50;
        MessageBox(330, {DigitsText(reward)});
        ChangeHeroMoney(reward);
        return reward;
    }
    PersonSays(rowdy, 860);
    // Capped by what the hero owns, so a stake of 100 costs him 3000 when that is all he has.
    const std::int64_t loss = std::min(stake * 200, HeroMoney());
    MessageBox(147, {DigitsText(loss)});
    ChangeHeroMoney(-loss);
    // Only condition 0 is replaced, which leaves a fighter who is already in another condition as
    // he was.
    if (fighter.GetCondition() == 0) fighter.SetCondition(kConditionLightlyWounded);
    return -loss;
}

}  // namespace nv7

#endif
