// The base program's tavern: its visit and menu, the drink, the treat and the staff officer's
// plans.

#include "base_edition/town/facility_tavern.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "game/title/place_music.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/ocean/voyage_talk.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "town/town_pickers.h"
#include "town/town_scene.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/geometry.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"
#include "world/world.h"
#include "world/world_services.h"
#include "world/zodiac.h"

namespace nv7::base {

namespace {

constexpr int kWellOffPower = 3000;
constexpr int kWellOffDevelopment = 3000;
constexpr int kBarmaidEntry = 13;
constexpr int kPersonFee = 20;
constexpr int kFirstPlanScheme = 4;
constexpr int kEndPlanScheme = 14;
constexpr int kPlanExperience = 30;
constexpr int kGossipFleets = 37;
constexpr int kNormalCondition = 12;
constexpr int kTownListLayer = 401;
constexpr std::int32_t kFarX = 40000;
constexpr std::int32_t kFarY = 20000;
// The staff officer's cunning measured in his cabin, and the skill the plan menu reads.
constexpr int kCunning = 8;
constexpr int kStaffCabin = 19;
constexpr int kPlanMenuSkill = 7;
constexpr int kPlanMenuCabin = 6;
// Each kind is its row in the plan menu plus 6, as ConfirmPlan computes it, so these values and
// the menu's texts must keep the same order.
enum : int { kGuideFleet = 6, kForgedDocuments = 7, kSlander = 8, kBribe = 9 };

constexpr VoyageLine kPurserAsksTreat = LineOf(872, 877);
constexpr VoyageLine kNoFreeScheme = LineOf(979, 983);
constexpr VoyageLine kNoKnownForce = LineOf(931, 934);
constexpr VoyageLine kPlanOpening = LineOf(924, 930);
constexpr VoyageLine kPlanNamed = LineOf(935, 938);
constexpr VoyageLine kTownGuide = LineOf(939, 941);
constexpr VoyageLine kTownSlander = LineOf(942, 944);
constexpr VoyageLine kTownBribe = LineOf(972, 974);
constexpr VoyageLine kAskGuide = LineOf(949, 953);
constexpr VoyageLine kAskForged = LineOf(954, 959);
constexpr VoyageLine kAskSlander = LineOf(960, 963);
constexpr VoyageLine kAskBribe = LineOf(975, 978);
constexpr VoyageLine kWarning = LineOf(1016, 1020);
constexpr VoyageLine kPlanDone = LineOf(964, 970);
constexpr std::array<int, 7> kHeroTreatWellOff{878, 879, 880, 881, -1, -1, -1};
constexpr std::array<int, 7> kHeroTreatPlain{883, 884, 885, 886, -1, -1, -1};
constexpr std::array<int, 7> kHeroShowsItem{850, 851, 852, 853, -1, -1, -1};
constexpr std::array<int, 7> kHeroOffersItem{855, 856, 857, 858, -1, -1, -1};

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

std::int64_t Money() {
    return HeroForce().GetMoney();
}

int Keeper() {
    return FacilityKeeper(CBar::kFacility);
}

int Barmaid() {
    return TownKeeperEntry(kBarmaidEntry);
}

// The first of a pair of lines when well off, the second otherwise.
int Pick(bool wellOff, int id) {
    // Works only for lines stored as neighbours: Pick(true, 832) gives 832 and Pick(false, 832)
    // gives 833.
    return wellOff ? id : id + 1;
}

// How the keeper and the tavern maid address the player at the treat.
std::string_view TreatAddress() {
    return GetPersonTable().GetPlayerPerson().GetSex() != 0 ? "小姐" : "少爺";
}

int CurrentArea() {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetSeaAreaIndex() : -1;
}

// An index without a town record gives -1, so a fleet that is in no town does not match a real sea
// area.
int TownArea(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetSeaAreaIndex() : -1;
}

std::vector<int> KnownForcesInArea() {
    std::array<int, edition::kForceCount> known{};
    // The call fills the front of the array and returns how many entries it wrote; only those are
    // copied out, so the zeros behind them are not taken for force 0.
    const int count = ListKnownForcesInArea(known);
    return {known.begin(), known.begin() + count};
}

// An empty staff officer's post counts as skill 0, which hides the plans that need skill.
int StaffSkill(int skill, int cabin) {
    const CPerson* staff = PostHolder(kPostStaffOfficer);
    return staff != nullptr ? staff->GetSkillInCabin(skill, cabin) : 0;
}

// Fleets 0-36 in use that are not the hero force's and that the filter accepts.
template <class Accept>
std::vector<int> GossipFleets(Accept accept) {
    std::vector<int> out;
    const int end = std::min(kGossipFleets, edition::kFleetCount);
    for (int n = 0; n < end; ++n) {
        const CFleet& fleet = GetFleetTable().GetFleet(n);
        if (fleet.IsInUse() && fleet.GetForceIndex() != HeroForceIndex() && accept(fleet))
            out.push_back(n);
    }
    return out;
}

// A random member of the list that may be told of: in use and not yet marked; none otherwise.
CFleet* TellableFleet(const std::vector<int>& list) {
    // There is a single draw. If it falls on a fleet already marked, the result is none even when
    // unmarked fleets remain in the list, so this gossip grows rarer as more fleets become known.
    const int n = PickRandom(list);
    if (n < 0) return nullptr;
    CFleet& fleet = GetFleetTable().GetFleet(n);
    if (!fleet.IsInUse() || fleet.TestFlag(CFleet::kKnown)) return nullptr;
    return &fleet;
}

bool HasForce(const CFleet& fleet) {
    return GetForceTable().GetForceRecord(fleet.GetForceIndex()) != nullptr;
}

}  // namespace

int CountKnownForcesInArea() {
    return static_cast<int>(KnownForcesInArea().size());
}

// The staff officer's skill less half the target leader's: 120 against 90 gives 120 - 45 = 75. A
// force without a leader takes nothing off, an empty post scores 0, and a strong leader can push
// the score below 0. CarryOutPlan uses it to choose between a plain question and a warning.
int PlanScore(int target) {
    const CPerson* staff = PostHolder(kPostStaffOfficer);
    const CForce* force = GetForceTable().GetForceRecord(target);
    if (staff == nullptr) return 0;
    const CPerson* leader = force != nullptr ? force->GetLeader() : nullptr;
    return staff->GetSkillInCabin(kCunning, kStaffCabin) -
           (leader != nullptr ? leader->GetSkillInCabin(kCunning, kStaffCabin) : 0) / 2;
}

// Keeps the best village's distance on each axis and weighs every unknown village against it. With
// the best at (10, 30), one at (20, 15) wins, being 15 nearer on one axis and 10 farther on the
// other; one at (20, 22) loses, 8 against 10. When nothing is accepted the result is kNone.
int NearestUnknownVillage(std::int32_t hereX, std::int32_t hereY) {
    int best = CVillageElement::kNone;
    std::int32_t bestX = kFarX, bestY = kFarY;
    for (int v = 0; v < CVillageElement::kCount; ++v) {
        if (GetVillageTable().IsKnown(v)) continue;
        const SWorldPoint at = GetVillageTable().GetVillage(v).GetPosition();
        const std::int32_t dx = std::abs(at.x - hereX);
        const std::int32_t dy = std::abs(at.y - hereY);
        // Nearer on both axes, or nearer on one by more than it is farther on the other; a tie
        // on either axis never replaces.
        const bool nearer = (dx < bestX && dy < bestY) ||
                            (dx < bestX && dy > bestY && dy - bestY < bestX - dx) ||
                            (dy < bestY && dx > bestX && dx - bestX < bestY - dy);
        if (!nearer) continue;
        best = v;
        // Both distances are replaced together, even when one of them grew, so that the next
        // comparison is made against one real village.
        bestX = dx;
        bestY = dy;
    }
    return best;
}

// Needs both conditions: the hero's power in this sea area and the town's degree 0 must each reach
// 3000. Run asks once per visit and hands the answer on, so money spent or power gained inside
// does not change the tone or the prices midway.
bool CBar::IsWellOff() {
    const CTown* town = GetCurrentTown();
    return town != nullptr && HeroForce().GetAreaPower(town->GetSeaAreaIndex()) >= kWellOffPower &&
           town->GetDegree(0) >= kWellOffDevelopment;
}

void CBar::SetScene(CTownScene* scene) {
    scene_ = scene;
    // The topics object keeps a scene of its own, so the two are set together.
    topics_.SetScene(scene);
}

void CBar::RedrawMoney() {
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

// Money leaves the force in signed arithmetic and never takes it below 0.
void CBar::Pay(std::int64_t amount) {
    // A negative amount counts as 0, and one above the holdings takes what is there: paying 20 out
    // of 12 takes 12. Callers that must have the full price check Money first.
    HeroForce().AddMoney(-std::clamp<std::int64_t>(amount, 0, Money()));
    RedrawMoney();
}

// Clears what the last visit left, greets the player and loops over the menu until he leaves or
// the game stops being played. A result of -1 matches no command and the menu opens again.
int CBar::Run(CTownScene& scene) {
    SetScene(&scene);
    plansStarted_ = 0;
    treated_ = false;
    topics_.SetTreated(false);
    if (TownRefusesVisit()) return 0;
    if (GetCurrentTown() == nullptr) return 0;
    const bool wellOff = IsWellOff();
    topics_.SetRich(wellOff);
    PersonSays(Keeper(), wellOff ? 826 : 827);
    // With the tune stopped, HaveDrink finds it silent and starts it at the first drink paid for.
    GetPresenter().StopEffect(kTavernTune);
    while (GetGameState() == GameState::Playing) {
        const int command = ChooseCommand();
        if (command == 0)
            HaveDrink(wellOff);
        else if (command == 1)
            TreatDrinks(wellOff);
        else if (command == 2)
            topics_.RecruitSailors();
        else if (command == 3)
            ConfirmPlan();
        else if (command == 4)
            break;
    }
    // The days for the plans are passed in one go on the way out, one for each plan started: three
    // plans cost three days.
    if (plansStarted_ > 0 && scene_ != nullptr) scene_->PassDays(plansStarted_);
    // The tune still playing means that a drink replaced the town's music, so the tune is faded
    // and the town's own track comes back. Without a drink the music was left alone.
    if (GetPresenter().IsEffectPlaying(kTavernTune)) {
        GetPresenter().FadeOutLoopingEffects();
        SoundManager().PlayMusic(TownBgmTrack(GetCurrentTownIndex()), 0, 1);
    }
    return 0;
}

int CBar::ChooseCommand() {
    static constexpr std::array<std::string_view, 5> kCommands{"喝一杯", "請喝酒", "募集水手",
                                                               "確定計劃", "離開酒館"};
    // Without a staff officer or the plan money the entry is hidden, so ConfirmPlan starts with
    // both in place.
    const bool plans = PostHolder(kPostStaffOfficer) != nullptr && Money() >= kPlanMoney;
    const std::array<bool, 5> shown{true, true, true, plans, true};
    return RunShownMenu(kCommands, shown);
}

// ---- the drink ----

void CBar::HaveDrink(bool wellOff) {
    // The drink costs 10 in a well-off tavern and 5 in a plain one. The money is checked before
    // anything is served, so a refusal costs nothing and brings no news.
    const int price = wellOff ? 10 : 5;
    if (Money() < price) return PersonSays(Keeper(), wellOff ? 828 : 830);
    PersonSays(Keeper(), wellOff ? 829 : 831);
    Pay(price);
    // A second drink leaves the running tune alone. The town's music is stopped first so that the
    // two do not sound together.
    if (!GetPresenter().IsEffectPlaying(kTavernTune)) {
        SoundManager().StopMusic(0);
        GetPresenter().PlayEffect(kTavernTune, 1, 0);
    }
    // A town is told of only when there was no force leader to tell of; the person sitting in the
    // tavern is met in either case.
    if (!TellForceNews(wellOff)) TellUnusedTown(wellOff);
    MeetTownPerson(wellOff);
}

// Collects forces with power in this sea area whose leader is not the player and is still at
// familiarity 0, then tells of one at random. Returns 0 when there is none, which sends HaveDrink
// on to the town news.
int CBar::TellForceNews(bool wellOff) {
    const int area = CurrentArea();
    std::vector<int> forces;
    for (int n = 0; n < edition::kForceCount; ++n) {
        const CForce& force = GetForceTable().GetForce(n);
        const CPerson* leader = force.GetLeader();
        if (force.IsInUse() && force.GetAreaPower(area) > 0 && leader != nullptr &&
            !leader->IsPlayer() && leader->GetFamiliarity() == 0)
            forces.push_back(n);
    }
    const int n = PickRandom(forces);
    if (n < 0) return 0;
    const CForce& force = GetForceTable().GetForce(n);
    CPerson* leader = force.GetLeader();
    // Raising the familiarity takes this leader out of the list above, so later drinks bring news
    // of others.
    leader->SetFamiliarity(1, true);
    PersonSays(Keeper(), Pick(wellOff, 832),
               {leader->GetLastName(), TownName(force.GetHomeTownIndex()), force.GetTypeName()});
    return 1;
}

// Picks among towns not in use that share this town's culture. Nothing is marked, so the same town
// can come up again.
int CBar::TellUnusedTown(bool wellOff) {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (!town.IsInUse() && town.GetCultureIndex() == here->GetCultureIndex())
            towns.push_back(t);
    }
    const int t = PickRandom(towns);
    if (t < 0) return 0;
    PersonSays(Keeper(), Pick(wellOff, 834), {TownName(t)});
    return 1;
}

void CBar::MeetTownPerson(bool wellOff) {
    const int town = GetCurrentTownIndex();
    const std::optional<STownPersonItem> sitter = FindTownPersonItem(town);
    // The full 20 must be at hand even in a plain tavern, where the drink offered below costs only
    // 10.
    if (!sitter || Money() < kPersonFee) return;
    const int person = sitter->person;
    CPerson* record = GetPersonTable().GetPersonRecord(person);
    if (record == nullptr) return;
    PersonSays(Keeper(), Pick(wellOff, 838), {record->GetFirstName()});
    // Read once, before the talk, so that the greeting and the branch below agree: 0 or less leads
    // to an introduction, 1 to the wanted item, and 2 or more straight to a friend's talk.
    const int familiarity = record->GetFamiliarity();
    if (familiarity <= 0)
        PersonSays(person, 840);
    else if (familiarity == 1)
        PersonSays(person, 841);
    else
        PersonSays(person, 842, {PlayerFirstName()});
    if (!PersonAsks(person, 843)) return PersonSays(person, 846);
    PersonSays(Keeper(), Pick(wellOff, 844));
    Pay(wellOff ? kPersonFee : kPersonFee / 2);
    if (familiarity <= 0) return IntroduceTownPerson(town, person);
    if (familiarity == 1) {
        const int item = sitter->item;
        // An item number outside the table gives null, and the talk then goes on to the hint
        // instead of reading past the table.
        CItem* wanted =
            item >= 0 && item < edition::kItemCount ? &GetItemTable().GetItem(item) : nullptr;
        // Only an item in the player's store can be offered. Whether he hands it over or keeps it,
        // the talk ends here without a friend's topic.
        if (wanted != nullptr && wanted->GetOwner().kind == SItemOwner::Store) {
            PersonSays(person, 849);
            HeroSays(kHeroShowsItem, {wanted->GetName()});
            PersonSays(person, 854);
            HeroSays(kHeroOffersItem);
            if (PersonAsks(person, 859))
                HandOverWantedItem(town, person, item);
            else
                PersonSays(person, 861);
            return;
        }
        // A result of 0 ends the meeting; otherwise it goes on with the topics for an
        // acquaintance.
        if (topics_.TownPersonHint(town, person, item) == 0) return;
    }
    TalkAsFriend(person, familiarity >= 2);
}

void CBar::TalkAsFriend(int person, bool isFriend) {
    // The first draw may settle on the person's own line; otherwise a second, separate draw picks
    // the topic.
    if (Random(4) == 0) return TalkTownPersonLine(GetCurrentTownIndex(), person);
    int told = 0;
    switch (Random(4)) {
        case 1:
            told = topics_.TellWantedGood(person);
            break;
        case 2:
            told = topics_.TellWantedGoodNearby(person);
            break;
        case 3:
            // Fleet whereabouts are for friends; an acquaintance gets the nearby item hint
            // instead, the same topic as the default case.
            told = isFriend ? topics_.TellFleetWhereabouts(person) : topics_.HintNearbyItem(person);
            break;
        default:
            told = topics_.HintNearbyItem(person);
            break;
    }
    // A topic that had nothing to tell leaves 0, and this line fills the silence.
    if (told == 0) PersonSays(person, 836);
}

// ---- the treat ----

void CBar::TreatDrinks(bool wellOff) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // The price follows the town's degree 0 in whole steps of 25: 3000 gives 120 + 100 = 220, and
    // 2990 gives 119 + 100 = 219.
    const std::int64_t price = town->GetDegree(0) / 25 + 100;
    // Declining the purser's question ends the treat before anything is said or paid.
    if (!CrewAsks(kPostPurser, kPurserAsksTreat, {static_cast<int>(price)})) return;
    const std::string name = PlayerLastName();
    const std::string_view address = TreatAddress();
    if (wellOff) {
        HeroSays(kHeroTreatWellOff);
        if (Money() < price) return PersonSays(Keeper(), 828);
        PersonSays(Keeper(), 888, {name});
        GetPresenter().PlayEffect(7, 0, 0);
        PersonSays(Barmaid(), 890, {name, address});
    } else {
        HeroSays(kHeroTreatPlain);
        if (Money() < price) return PersonSays(Keeper(), 830);
        PersonSays(Keeper(), 891, {name, address});
        GetPresenter().PlayEffect(7, 0, 0);
        PersonSays(Barmaid(), 893);
    }
    treated_ = true;
    // The topics object holds its own copy of the mark, so both are set here and both are cleared
    // at the start of a visit.
    topics_.SetTreated(true);
    Pay(price);
    if (Random(30) == 0) HeroForce().AddAreaPower(town->GetSeaAreaIndex(), 1);
    // The gossips are tried in this order and the first that returns 1 stops the chain, so a treat
    // brings one piece of news at most. The order matters for more than taste, because the three
    // fleet gossips also mark the fleet they tell of.
    if (GossipOfHunters(wellOff) || GossipOfCourses(wellOff) || GossipOfFleetsInPort(wellOff) ||
        GossipOfTowns(wellOff))
        return;
    GossipOfVillages(wellOff);
}

int CBar::GossipOfHunters(bool wellOff) {
    CFleet* fleet = TellableFleet(GossipFleets([](const CFleet& f) { return f.GetOrder() == 0; }));
    // The force is checked before the fleet is marked, because these lines have to name it. A
    // fleet without a force stays unmarked and the chain moves on.
    if (fleet == nullptr || !HasForce(*fleet)) return 0;
    fleet->SetKnown(true);
    const std::string force = ForceName(fleet->GetForceIndex());
    if (wellOff) {
        PersonSays(Barmaid(), 894, {PlayerLastName()});
        PersonSays(PlayerNumber(), 837);
        PersonSays(Barmaid(), 895, {force});
    } else {
        const std::string_view address = TreatAddress();
        PersonSays(Barmaid(), 896, {address});
        PersonSays(PlayerNumber(), 837);
        PersonSays(Barmaid(), 897, {force, address});
    }
    return 1;
}

// Tells of a fleet bound for a town in this sea area, whatever its order except 6. A fleet whose
// force has no record gets the pair of lines that names just the town.
int CBar::GossipOfCourses(bool wellOff) {
    const int area = CurrentArea();
    CFleet* fleet = TellableFleet(GossipFleets([area](const CFleet& f) {
        return f.GetOrder() != 6 && f.GetOrderTarget() != edition::kTownNone &&
               TownArea(f.GetOrderTarget()) == area;
    }));
    if (fleet == nullptr) return 0;
    fleet->SetKnown(true);
    const std::string town = TownName(fleet->GetOrderTarget());
    if (HasForce(*fleet))
        PersonSays(Barmaid(), Pick(wellOff, 898), {ForceName(fleet->GetForceIndex()), town});
    else
        PersonSays(Barmaid(), Pick(wellOff, 1024), {town});
    return 1;
}

// Like the gossip of courses, but goes by the town the fleet is at, not the one it is bound for.
int CBar::GossipOfFleetsInPort(bool wellOff) {
    const int area = CurrentArea();
    CFleet* fleet = TellableFleet(
        GossipFleets([area](const CFleet& f) { return TownArea(f.GetTownIndex()) == area; }));
    if (fleet == nullptr) return 0;
    fleet->SetKnown(true);
    const std::string town = TownName(fleet->GetTownIndex());
    if (HasForce(*fleet))
        PersonSays(Barmaid(), Pick(wellOff, 900), {ForceName(fleet->GetForceIndex()), town});
    else
        PersonSays(Barmaid(), Pick(wellOff, 1026), {town});
    return 1;
}

// Tells of another town in use in this sea area whose condition is below 12. Conditions 5 to 11
// add a second line; 0 to 4 do not.
int CBar::GossipOfTowns(bool wellOff) {
    const int here = GetCurrentTownIndex();
    const int area = CurrentArea();
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (t != here && town.IsInUse() && town.GetSeaAreaIndex() == area &&
            town.GetCondition() < kNormalCondition)
            towns.push_back(t);
    }
    const int t = PickRandom(towns);
    if (t < 0) return 0;
    const CTown& town = GetTownTable().GetTown(t);
    PersonSays(Barmaid(), Pick(wellOff, 921), {town.GetName(), town.GetConditionName()});
    if (town.GetCondition() >= 5 && town.GetCondition() <= 11) PersonSays(Barmaid(), 971);
    return 1;
}

int CBar::GossipOfVillages(bool wellOff) {
    const CTown* town = GetCurrentTown();
    // Village gossip needs a player's share of at least 31 in this town; with 30 the barmaid keeps
    // quiet.
    if (town == nullptr || town->GetPlayerShare() < 31) return 0;
    const SWorldPoint here = town->GetPosition();
    const int v = NearestUnknownVillage(here.x, here.y);
    // Covers the case in which no unknown village was found; its position must not be looked up.
    if (v < 0 || v >= CVillageElement::kCount) return 0;
    PersonSays(Barmaid(), Pick(wellOff, 1021),
               {FormatLatLong(GetVillageTable().GetVillage(v).GetPosition())});
    return 1;
}

// ---- the plans ----

void CBar::ConfirmPlan() {
    // The slot is checked before the forces, and the opening line is spoken only when a plan can
    // really be begun.
    if (GetSchemeTable().FindFreeScheme(kFirstPlanScheme, kEndPlanScheme) < 0)
        return CrewSays(kPostStaffOfficer, kNoFreeScheme);
    if (CountKnownForcesInArea() == 0) return CrewSays(kPostStaffOfficer, kNoKnownForce);
    CrewSays(kPostStaffOfficer, kPlanOpening);
    while (GetGameState() == GameState::Playing) {
        const int plan = ChoosePlan();
        if (plan == 4) return;
        // Asked again on every round, because a plan started in the last one has taken a slot.
        const int scheme = GetSchemeTable().FindFreeScheme(kFirstPlanScheme, kEndPlanScheme);
        // Row 1 becomes 1 + 6 = 7, the forged documents. A closed menu gives -1, which starts
        // nothing and returns to the menu while plans are still possible.
        if (plan >= 0 && plan <= 3 && scheme >= 0) CarryOutPlan(scheme, plan + kGuideFleet);
        if (GetSchemeTable().FindFreeScheme(kFirstPlanScheme, kEndPlanScheme) < 0 ||
            CountKnownForcesInArea() == 0 || Money() < kPlanMoney)
            return;
    }
}

int CBar::ChoosePlan() {
    static constexpr std::array<std::string_view, 5> kPlans{"引導艦隊", "製作假文書", "壞話",
                                                            "收買", "取消"};
    const int skill = StaffSkill(kPlanMenuSkill, kPlanMenuCabin);
    // Forged documents need two known forces here, the target and the one named with it. The last
    // two plans open with skill: at 160 slander is shown and the bribe is not, at 200 both are.
    const std::array<bool, 5> shown{true, CountKnownForcesInArea() > 1, skill >= 150, skill >= 200,
                                    true};
    return RunShownMenu(kPlans, shown);
}

int CBar::ChooseForceRow(std::span<const int> forces) {
    while (GetGameState() == GameState::Playing) {
        // Goes in as true and is read back after the call: still true means the list's extra
        // button was used, which opens the sea area map and then the list again. False means that
        // the row is the answer.
        bool extra = true;
        const int row = ChooseForceFromList(extra, forces, nullptr, kTownListLayer);
        if (!extra) return row;
        if (COceanScreens* screens = GetOceanScreens()) screens->RunSeaAreaMap();
    }
    return -1;
}

int CBar::ChooseTown(std::span<const int> towns) {
    return PickTownFromList(towns);
}

// Returns a force number, not a row. With all set it lists every force but the hero's that has a
// leader, otherwise the known forces of this area. An empty list returns kForceNone without
// opening a window.
int CBar::ChooseForceInArea(bool all) {
    const int hero = HeroForceIndex();
    std::vector<int> forces;
    if (all) {
        for (int n = 0; n < edition::kForceCount; ++n)
            if (n != hero && GetForceTable().GetForce(n).GetLeader() != nullptr)
                forces.push_back(n);
    } else {
        forces = KnownForcesInArea();
    }
    if (forces.empty()) return edition::kForceNone;
    const int row = ChooseForceRow(forces);
    if (row < 0 || row >= static_cast<int>(forces.size())) return edition::kForceNone;
    return forces[static_cast<std::size_t>(row)];
}

// Takes the player through target, second force or town, and consent before Setup fills the
// scheme. Each return of 0 comes before the payment, so backing out at any question costs neither
// money nor a day.
int CBar::CarryOutPlan(int scheme, int kind) {
    CScheme* record = GetSchemeTable().GetSchemeRecord(scheme);
    CPerson* staff = PostHolder(kPostStaffOfficer);
    if (record == nullptr || staff == nullptr || kind < kGuideFleet || kind > kBribe) return 0;
    CrewSays(kPostStaffOfficer, kPlanNamed, {GetSchemeKindName(kind)});
    const int target = ChooseForceInArea(false);
    const CForce* force = GetForceTable().GetForceRecord(target);
    // Also catches a closed force list, since ChooseForceInArea then answers kForceNone, which has
    // no record.
    if (force == nullptr) return 0;
    const int duration = 8 + Random(5);
    const int score = PlanScore(target);
    const int officer = GetFleetTable().GetPlayerFleetData().GetShipPostHolder(kPostStaffOfficer);
    bool started = false;
    if (kind == kForgedDocuments) {
        const int second = ChooseOtherForce(target, kChooseForTavern, false);
        if (GetForceTable().GetForceRecord(second) == nullptr) return 0;
        // A score below 81 swaps the question for a warning. The player may still agree, and the
        // plan is then set up in the same way.
        if (!CrewAsks(kPostStaffOfficer, score < 81 ? kWarning : kAskForged,
                      {ForceName(target), ForceName(second)}))
            return 0;
        started = record->Setup(kind, HeroForceIndex(), officer, target, duration,
                                edition::kTownNone, second);
    } else {
        const int area = CurrentArea();
        std::vector<int> towns;
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = GetTownTable().GetTown(t);
            // Only towns in this sea area where the target holds a share are offered, since the
            // plan is aimed at its standing there.
            if (town.IsInUse() && town.GetSeaAreaIndex() == area && town.GetShare(target) > 0)
                towns.push_back(t);
        }
        if (towns.empty()) {
            CrewSaysId(kPostStaffOfficer, 1015);
            return 0;
        }
        CrewSays(kPostStaffOfficer, kind == kGuideFleet ? kTownGuide
                                    : kind == kSlander  ? kTownSlander
                                                        : kTownBribe);
        const int town = ChooseTown(towns);
        // The answer must be one of the towns offered, so a cancelled list ends the plan here.
        if (std::find(towns.begin(), towns.end(), town) == towns.end()) return 0;
        const std::string forceName = ForceName(target), townName = TownName(town);
        // Guiding a fleet warns below 51, slander and the bribe below 81: a score of 60 gets the
        // plain question for the first and the warning for the other two.
        bool agreed = false;
        if (kind == kGuideFleet && score < 51)
            agreed = CrewAsks(kPostStaffOfficer, kWarning, {forceName, townName});
        else if (kind == kGuideFleet)
            agreed = CrewAsks(kPostStaffOfficer, kAskGuide, {forceName, townName});
        else if (score < 81)
            agreed = CrewAsks(kPostStaffOfficer, kWarning, {townName, forceName});
        else
            agreed = CrewAsks(kPostStaffOfficer, kind == kSlander ? kAskSlander : kAskBribe,
                              {townName, forceName});
        if (!agreed) return 0;
        started = record->Setup(kind, HeroForceIndex(), officer, target, duration, town,
                                edition::kForceNone);
    }
    // Experience, payment and the plan count follow only a successful Setup. The count matters
    // after this method, because Run turns it into days passed on leaving.
    if (!started) return 0;
    staff->GainSecondExperience(kPlanExperience, true);
    CrewSays(kPostStaffOfficer, kPlanDone);
    Pay(kPlanMoney);
    ++plansStarted_;
    return 1;
}

// The facility number is not needed, because this maker is bound to the tavern alone.
std::unique_ptr<CTownFacility> MakeTavernFacility(int /*facility*/) {
    return std::make_unique<CBar>();
}

}  // namespace nv7::base
