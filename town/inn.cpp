// The inn's visit, its stays and what a night does: the crew's rest, the fleet's rest and the
// hearsay of the sea area.

#include "town/inn.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/events/event.h"
#include "town/facility_talk.h"
#include "town/guild/commission_hooks.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/views/input_manager.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/battle_result.h"
#include "world/force/force_element.h"
#include "world/geometry.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kCrewFlags = 31;
// This event flag must be set before the treasure hearsay can be told.
constexpr int kHearsayFlag = 4;
constexpr int kCancelButton = 1;
constexpr int kMonthsAYear = 12;

// The base edition's keeper tells the same news in its own lines; it keeps his words on a stay
// in free places of its message file, where this edition's numbers hold its deck's remarks.
enum : int {
    kGreeting = edition::kIsBase ? 1134 : 68,
    kNoMoney = edition::kIsBase ? 1135 : 1405,
    kAskOneNight = edition::kIsBase ? 1136 : 1387,
    kGoodNight = edition::kIsBase ? 1137 : 1388,
    kHowManyNights = edition::kIsBase ? 1138 : 1389,
    kAskNights = edition::kIsBase ? 1139 : 1390,
    kRestWell = edition::kIsBase ? 1152 : 1391,
    kAskLeave = edition::kIsBase ? 1153 : 1410,
    kTreasureHeard = edition::kIsBase ? 1154 : 1411,
    kFailureDone = edition::kIsBase ? 1140 : 1392,
    kFailureDoneForce = edition::kIsBase ? 1141 : 1393,
    kFailureFailed = edition::kIsBase ? 1142 : 1394,
    kFailureFailedForce = edition::kIsBase ? 1143 : 1395,
    kBattleWon = edition::kIsBase ? 1148 : 1406,
    kBattleLost = edition::kIsBase ? 1149 : 1407,
    kRaidWon = edition::kIsBase ? 1150 : 1408,
    kRaidLost = edition::kIsBase ? 1151 : 1409,
};
// One line per speaker place, as CrewSays takes it; -1 marks a place that has no line number here.
constexpr std::array<int, 9> kLeaderLines =
    edition::kIsBase ? std::array<int, 9>{1144, 1145, 1146, -1, -1, -1, -1, -1, -1}
                     : std::array<int, 9>{1396, 1397, 1398, 1399, 1400, 1401, 1402, 1403, 1404};

// These values are compared with and written to a person's stored condition, so their numbers must
// stay as they are. RestCrew moves wounds down this scale by name, not by arithmetic.
enum Condition : int { kHealthy, kTired, kLightWound, kHeavyWound, kDying, kSick };
// Matched against the stored mood in the same way; a lower number is a better mood.
enum Mood : int { kHigh, kSpirited, kRelaxed, kPlain, kUnhappy, kConfused };

std::int64_t Money() {
    return GetForceTable().GetForce(HeroForceIndex()).GetMoney();
}

bool OneIn(int n) {
    return Random(n) == 0;
}

}  // namespace

void CInn::Keeper(int id) {
    PersonSays(FacilityKeeper(kFacility), id);
}

bool CInn::KeeperAsks(int id) {
    return PersonAsks(FacilityKeeper(kFacility), id);
}

// A refused visit ends before the commission hook and the greeting. After that the menu loops, and
// any answer other than the two stays, a closed menu included, leaves the inn.
int CInn::Run(CTownScene& scene) {
    scene_ = &scene;
    if (TownRefusesVisit()) return 0;
    InnCommissionHook();
    Keeper(kGreeting);
    // The base edition's keeper tells no treasure's whereabouts: only the nights' news.
    int& told = scene.InnVisitFlag();
    // The flag is a reference into the scene, so it outlasts this object. It is set only once
    // something was really told: a failed one-in-three roll, an unset event flag or an empty list
    // leaves it at 0, and the next visit may try again.
    if (!edition::kIsBase && told == 0 && Random(3) == 0 &&
        TheEvent().GetFlagSet().Test(kHearsayFlag) && InnTreasureHearsay())
        told = 1;
    scene.RefreshTownHeader();
    while (GetGameState() == GameState::Playing) {
        const int command = ChooseCommand();
        if (command == 0)
            StayOneDay();
        else if (command == 1)
            StayOn();
        else
            break;
    }
    scene.RefreshTownHeader();
    return 0;
}

int CInn::ChooseCommand() {
    static constexpr std::array<std::string_view, 3> kCommands{"住宿一日", "連續住宿", "離開旅館"};
    return GetPresenter().RunStringMenu(kCommands);
}

// An item qualifies when it is marked as told and is still in the world. The candidates are
// gathered first, so each has the same chance, and an empty list answers 0 with nothing said.
int InnTreasureHearsay() {
    std::vector<int> told;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.IsLocationTold() && item.IsInWorld()) told.push_back(i);
    }
    const int n = PickRandom(told);
    if (n < 0) return 0;
    const CItem& item = GetItemTable().GetItem(n);
    const int teller = PlayerNumber() == 0 ? 87 : 88;
    PersonSays(teller, kTreasureHeard, {item.GetName(), FormatLatLong(item.GetPosition())});
    return 1;
}

void CInn::StayOneDay() {
    // A night costs 1, so any money above zero is enough. Declining the question that follows
    // costs nothing.
    if (Money() <= 0) return Keeper(kNoMoney);
    if (!KeeperAsks(kAskOneNight)) return;
    Keeper(kGoodNight);
    StayNight(1);
}

// Too little money or a declined question returns to the choice of length; cancelling or closing
// the menu leaves. Money must cover the full stay in advance, so 30 nights need 30, though
// StayNight takes it 1 at a time.
void CInn::StayOn() {
    static constexpr std::array<std::string_view, 4> kStays{"３日", "１０日", "３０日", "取消"};
    static constexpr std::array<int, 3> kNights{3, 10, 30};
    while (GetGameState() == GameState::Playing) {
        Keeper(kHowManyNights);
        const int chosen = GetPresenter().RunStringMenu(kStays);
        if (chosen < 0 || chosen > 2) return;
        const int nights = kNights[static_cast<std::size_t>(chosen)];
        if (Money() < nights) {
            Keeper(kNoMoney);
            continue;
        }
        if (!PersonAsks(FacilityKeeper(kFacility), kAskNights, {FullWidthNumber(nights)})) continue;
        Keeper(kRestWell);
        for (int night = 0; night < nights && GetGameState() == GameState::Playing; ++night) {
            ViewManager().StepFrame();
            // The button is tested before each night, and the question appears only when it is
            // pressed. Leaving early therefore costs just the nights already slept.
            if (InputManager().TestButton(kCancelButton, false) && KeeperAsks(kAskLeave)) return;
            StayNight(0);
        }
        return;
    }
}

// The day passes before the news is told, so the month named in the hearsay is read after the date
// has moved on. Without a scene the rest, the charge and the news still happen, but no day passes.
void CInn::StayNight(int single) {
    RestCrew(single);
    RestFleet(single);
    GetForceTable().GetForce(HeroForceIndex()).AddMoney(-1);
    if (scene_ != nullptr) scene_->PassDays(1);
    HearNews();
}

// Life, condition and mood recover independently for each crew member, and condition and mood move
// at most one step a night. Numbers without a person record are skipped.
void CInn::RestCrew(int single) {
    std::vector<int> crew;
    GetFleetTable().GetPlayerFleetData().ListCrewNumbers(kCrewFlags, crew);
    for (const int n : crew) {
        CPerson* person = GetPersonTable().GetPersonRecord(n);
        if (person == nullptr) continue;
        const int most = person->GetMaxLife();
        // A twentieth of the greatest life comes back, truncated and capped: with a greatest life
        // of 110 the gain is 5, and 107 becomes 110.
        if (person->GetLife() < most)
            person->SetLife(std::min(most, person->GetLife() + most / 20));
        // Someone dying needs at least three nights to be healthy: two one-in-three rolls bring a
        // heavy and then a light wound, and a light wound heals without a roll. Sickness is
        // certain to pass in a night of a longer stay but has one chance in three in a single
        // night.
        switch (person->GetCondition()) {
            case kTired:
            case kLightWound:
                person->SetCondition(kHealthy);
                break;
            case kHeavyWound:
                if (OneIn(3)) person->SetCondition(kLightWound);
                break;
            case kDying:
                if (OneIn(3)) person->SetCondition(kHeavyWound);
                break;
            case kSick:
                if (single == 0 || OneIn(3)) person->SetCondition(kHealthy);
                break;
            default:
                break;
        }
        const int mood = person->GetMood();
        // A single night calms with one chance in two, a night of a longer stay with two in three.
        // The roll is made for everyone, whatever the mood, so moving it into the branches would
        // change the sequence of random numbers.
        const bool calms = single == 1 ? Random(2) == 0 : Random(3) > 0;
        if (mood == kPlain && calms)
            person->SetMood(kRelaxed);
        else if (mood == kUnhappy && calms)
            person->SetMood(kPlain);
        else if (mood == kConfused)
            person->SetMood(kUnhappy);
    }
}

void RestFleet(int single) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr || fleet->GetFatigue() <= 0) return;
    // A single night takes off 4 to 6, a night of a longer stay 5 to 9; the fatigue stops at 0.
    const int rest = single == 1 ? 4 + Random(3) : 5 + Random(5);
    fleet->SetFatigue(std::max(0, fleet->GetFatigue() - rest));
}

// ---- the hearsay ----

int TellForceFailure(CForceFailure& record) {
    // No force in the record means that there is no news for this area.
    if (record.GetForceIndex() == edition::kForceNone) return 0;
    const int keeper = FacilityKeeper(CInn::kFacility);
    const bool failed = (record.GetFlag() & 1) != 0;
    PersonSays(keeper, failed ? kFailureFailed : kFailureDone,
               {TownName(record.GetTownIndex()), GoodName(record.GetGood())});
    PersonSays(keeper, failed ? kFailureFailedForce : kFailureDoneForce,
               {ForceName(record.GetForceIndex())});
    // Cleared last, because the two lines above read the record; clearing it is also what keeps
    // the same failure from being told twice.
    record.Clear();
    return 1;
}

std::string MonthsAgoText(const CBattleResult& record, int currentMonth) {
    // The remainder keeps the sign of the dividend in C++, hence the added 12: a battle of month
    // 11 heard in month 2 gives -9, then 3 months back. The result lies between 0 and 11.
    const int back =
        ((currentMonth - record.GetMonth()) % kMonthsAYear + kMonthsAYear) % kMonthsAYear;
    if (back == 1) return "上月";
    if (back == 0) return "本月";
    return std::string(FullWidthNumber(back)) + "個月前";
}

namespace {

// A battle result of the kind that the filter accepts, at random; none when none.
template <class Accept>
CBattleResult* PickBattleResult(BattleResultKind kind, Accept accept) {
    // Indices are collected and one is drawn. The pointer returned leads into the force table
    // itself, so the callers can clear the record once it is told.
    std::vector<int> found;
    for (int i = 0; i < CForceElement::kBattleResultCount; ++i) {
        const CBattleResult& r = GetForceTable().GetBattleResult(i);
        if (r.IsInUse() && r.GetKind() == kind && accept(r)) found.push_back(i);
    }
    const int i = PickRandom(found);
    return i < 0 ? nullptr : &GetForceTable().GetBattleResult(i);
}

// A battle record may name no valid town; -1 then keeps it from matching a real sea area.
int TownArea(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetSeaAreaIndex() : -1;
}

std::string WhenText(const CBattleResult& r) {
    return MonthsAgoText(r, GetWorld().GetMonth());
}

}  // namespace

// Candidates are forces in use with power in this area whose leader is not a player and has
// familiarity exactly 1. Raising it to 2 takes the leader off the list, so the same one is not
// picked again at that level. The staff officer speaks, which is why HearNews checks for one
// first.
int CInn::HearOfForceLeader(int area) {
    std::vector<int> forces;
    for (int n = 0; n < edition::kForceCount; ++n) {
        const CForce& force = GetForceTable().GetForce(n);
        const CPerson* leader = force.GetLeader();
        if (force.IsInUse() && force.GetAreaPower(area) > 0 && leader != nullptr &&
            leader->GetFamiliarity() == 1 && !leader->IsPlayer())
            forces.push_back(n);
    }
    const int n = PickRandom(forces);
    if (n < 0) return 0;
    GetForceTable().GetForce(n).GetLeader()->SetFamiliarity(2, true);
    CrewSays(kPostStaffOfficer, kLeaderLines, {ForceName(n)});
    return 1;
}

// The battle belongs to the area where the second force has its home, not to a recorded place. The
// won or lost line is chosen from the first force's side, and the record is cleared after its
// names have been used.
int CInn::HearOfSeaBattle(int area) {
    CBattleResult* r =
        PickBattleResult(BattleResultKind::SeaBattle, [area](const CBattleResult& b) {
            const CForce* second = GetForceTable().GetForceRecord(b.GetSecondForce());
            return second != nullptr && second->GetHomeArea() == area;
        });
    if (r == nullptr) return 0;
    PersonSays(FacilityKeeper(kFacility), r->FirstCameOutOnTop() ? kBattleWon : kBattleLost,
               {WhenText(*r), ForceName(r->GetFirstForce()), ForceName(r->GetSecondForce())});
    r->Clear();
    return 1;
}

int CInn::HearOfTownAttack(int area) {
    CBattleResult* r = PickBattleResult(BattleResultKind::Raid, [area](const CBattleResult& b) {
        return TownArea(b.GetTownIndex()) == area;
    });
    if (r == nullptr) return 0;
    PersonSays(FacilityKeeper(kFacility), r->FirstCameOutOnTop() ? kRaidWon : kRaidLost,
               {WhenText(*r), ForceName(r->GetFirstForce()), TownName(r->GetTownIndex())});
    r->Clear();
    return 1;
}

// The sea battle's two lines serve here too, with the town's name standing where the first force's
// would be.
int CInn::HearOfForceTownAttack(int area) {
    // The base edition's keeper tells of sieges anywhere.
    CBattleResult* r = PickBattleResult(BattleResultKind::Siege, [area](const CBattleResult& b) {
        return edition::kIsBase || TownArea(b.GetTownIndex()) == area;
    });
    if (r == nullptr) return 0;
    PersonSays(FacilityKeeper(kFacility), r->FirstCameOutOnTop() ? kBattleWon : kBattleLost,
               {WhenText(*r), TownName(r->GetTownIndex()), ForceName(r->GetSecondForce())});
    r->Clear();
    return 1;
}

// At most one piece of news is told a night, in this order: the area's force failure, a force
// leader, then a sea battle, a raid or a siege. The chain stops at the first success, so records
// not told stay for later nights.
int CInn::HearNews() {
    CPerson* staff = PostHolder(kPostStaffOfficer);
    const CTown* town = GetCurrentTown();
    // The staff officer picks the news up; in the base edition the keeper tells it to anyone,
    // and only the talk of a force leader needs the staff officer.
    if (town == nullptr || (staff == nullptr && !edition::kIsBase)) return 0;
    const int area = town->GetSeaAreaIndex();
    int experience = 0;
    // The failure records are indexed by area, so the range is checked before the lookup; a town
    // outside it goes on to the other news.
    if (area >= 0 && area < CForceElement::kFailureCount &&
        TellForceFailure(GetForceTable().GetForceFailure(area)))
        experience = 30;
    else if (staff != nullptr && HearOfForceLeader(area))
        experience = 100;
    else if (HearOfSeaBattle(area) || HearOfTownAttack(area) || HearOfForceTownAttack(area))
        experience = 20;
    if (experience == 0) return 0;
    // The reward follows the kind of news: 30 for a failure, 100 for a leader, 20 for a battle.
    if (staff != nullptr && !edition::kIsBase) staff->GainSecondExperience(experience, true);
    return 1;
}

std::unique_ptr<CTownFacility> MakeInnFacility(int /*facility*/) {
    return std::make_unique<CInn>();
}

}  // namespace nv7
