// The tavern's visit, its menu, the drink, the treat and the recruiting of sailors.

#include "town/tavern.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/game_state.h"
#include "core/random.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "game/title/place_music.h"
#include "town/facility_lists.h"
#include "town/guild/commission_hooks.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/sound/sound_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/world.h"
#include "world/world_services.h"
#include "world/zodiac.h"

namespace nv7 {

namespace {

// Runs one visit to the tavern. Run settles whether the town counts as rich, then hands each menu
// choice to its method until the player leaves or play stops. That verdict, rich_, picks between
// paired messages and sets what a drink costs, while treated_, set by a paid treat, makes later
// recruiting in the visit bring more men. Paying is split into steps that must keep their order:
// the purse is tested, the money is taken from the hero's force, and the header is redrawn.
constexpr int kRichPower = 3000;
constexpr int kRichDevelopment = 3000;
constexpr int kPlanMoney = 1000;
constexpr int kDayTickYears = 17520;
constexpr std::uint32_t kCrewLayer = 401;
// The commissions of the enhanced edition only.
constexpr int kStaffSkill = 8;

// These lines have different message numbers in the two editions, so the number is fixed at
// compile time and the callers need no test of their own.
enum : int {
    kGreetRich = edition::kIsBase ? 826 : 55,
    kGreetPoor = edition::kIsBase ? 827 : 56,
    kNoMoneyRich = edition::kIsBase ? 828 : 970,
    kNoMoneyPoor = edition::kIsBase ? 829 : 971,
    kDrinkRich = edition::kIsBase ? 830 : 57,
    kDrinkPoor = edition::kIsBase ? 831 : 58,
};

// One place for each of nine personalities; -1 stands where a personality has no message number
// here, and it must stay in place so that the later entries keep their positions.
constexpr std::array<int, 9> kPurserTreat{1004, -1, 1005, 1006, 1007, 1008, 1009, 1010, 1011};
constexpr std::array<int, 7> kHeroTreatRich{1012, 1013, 1014, 1015, 1016, 1017, 1018};
constexpr std::array<int, 7> kHeroTreatPoor{1020, 1021, 1022, 1023, 1024, 1025, 1026};
// The first mate's lines at the recruiting, by personality. The base edition keeps the full
// crew, the empty purse, the questions to go on and the tavern maid's word in free places of its
// message file, where this edition's numbers hold its guild's and its refit's lines and its
// deck's remarks.
constexpr std::array<int, 9> MateLine(int first, std::array<int, 8> base) {
    // Eight messages are spread over nine places, with place 1 left at -1. In the base edition
    // they come from the list given.
    if (edition::kIsBase)
        return {base[0], -1, base[1], base[2], base[3], base[4], base[5], base[6], base[7]};
    // Here the eight numbers run on from first: MateLine(1249, ...) gives 1249, -1, 1250 and so on
    // up to 1256.
    return {first, -1, first + 1, first + 2, first + 3, first + 4, first + 5, first + 6, first + 7};
}
constexpr std::array<int, 9> kMateFull = MateLine(1249, {174, 193, 195, 197, 199, 230, 283, 285});
constexpr std::array<int, 9> kMateNoMoney =
    MateLine(1042, {291, 292, 295, 297, 311, 335, 353, 355});
constexpr std::array<int, 9> kMateAsk{1050, -1, 1051, 1052, 1053, 1054, 1055, 1056, -1};
constexpr std::array<int, 9> kMateFirstDay{1057, 1058, 1059, 1060, 1061, 1062, 1063, 1064, 1065};
constexpr std::array<int, 9> kMateMoreRequired =
    MateLine(1203, {359, 609, 695, 699, 704, 740, 763, 774});
constexpr std::array<int, 9> kMateMoreRoom =
    MateLine(1211, {847, 848, 860, 882, 887, 892, 905, 946});
constexpr int kBarmaidRecruits = edition::kIsBase ? 947 : 1069;

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

std::int64_t Money() {
    return HeroForce().GetMoney();
}

#if NV7_EDITION == NV7_ENHANCED
// While the accepted commission seeks this person's item, his talk waits for it.
bool CommissionSeeksItem(int item) {
    // True only while an accepted request of kind 7, 8 or 9 is in use, names this very item and
    // has not had its done flag set. Once the flag is set the answer is false, and HaveDrink lets
    // the person talk about his item again.
    const CRequest& request = GetRequestTable().GetRequest(CRequestElement::kAccepted);
    const int kind = static_cast<int>(request.GetKind());
    const std::uint32_t flags = GetPersonTable().GetPlayerPerson().GetPlayerFlags();
    return request.IsInUse() && kind >= 7 && kind <= 9 && (flags & kCommissionDoneFlag) == 0 &&
           request.GetItem() == item;
}
#else
// The base edition has no commissions.
bool CommissionSeeksItem(int /*item*/) {
    return false;
}
#endif

// n sailors go aboard the fleet's ships in turn, each ship taking an even part of what is left
// while it has room; what no ship has room for is answered.
int SpreadSailorsEvenly(CFleet& fleet, int n) {
    std::array<CShip*, kFleetShipPlaces> ships{};
    const int count = fleet.GetShipRecords(ships);
    // Works in passes, because a ship that fills up leaves part of its share for the others. With
    // 10 men and room for 2, 10 and 10, the first pass has a part of 3 and places 2, 3 and 3; the
    // second shares the last 2 among two ships, one each. An n of zero or less skips the loop and
    // comes back unchanged.
    while (n > 0) {
        int withRoom = 0;
        for (int i = 0; i < count; ++i)
            if (ships[static_cast<std::size_t>(i)]->GetSailors() <
                ships[static_cast<std::size_t>(i)]->GetMaxSailors())
                ++withRoom;
        if (withRoom == 0) break;
        // At least one man per ship: with 2 men and 3 ships the division gives 0, and without the
        // lower bound the loop would place no one and never end.
        const int part = std::max(1, n / withRoom);
        for (int i = 0; i < count && n > 0; ++i) {
            CShip& ship = *ships[static_cast<std::size_t>(i)];
            const int room = ship.GetMaxSailors() - ship.GetSailors();
            if (room <= 0) continue;
            // The part is cut to the ship's room and to the men still left, so no ship is
            // overfilled and n does not fall below zero.
            const int put = std::min({part, room, n});
            ship.AddSailors(put);
            n -= put;
        }
    }
    return n;
}

}  // namespace

void CBar::Keeper(int richId, int poorId, TalkArgs args) {
    PersonSays(FacilityKeeper(kFacility), rich_ ? richId : poorId, args);
}

void CBar::Barmaid(int richId, int poorId, TalkArgs args) {
    PersonSays(TownKeeperEntry(kBarmaidEntry), rich_ ? richId : poorId, args);
}

// scene_ stays null until Run or SetScene gives one; without it the money still changes but no
// header is drawn.
void CBar::RedrawMoney() {
    if (scene_ != nullptr) scene_->DrawTownHeader();
}

// Without a scene no day passes, though the caller goes on as if it had.
void CBar::PassDay() {
    if (scene_ != nullptr) scene_->PassDays(1);
}

int CBar::Run(CTownScene& scene) {
    // Must come before the first RedrawMoney, which does nothing while scene_ is null.
    scene_ = &scene;
    if (TownRefusesVisit()) return 0;
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    TavernCommissionHook();
    RedrawMoney();
    // Silencing the tune on entry means the first drink finds it not playing, and so stops the
    // current music and starts the tune.
    GetPresenter().StopEffect(kTavernTune);
    // Both values must reach 3000; power 5000 with development 2999 still counts as poor. The
    // result holds for the whole visit, even if a treat raises the area power meanwhile.
    rich_ = HeroForce().GetAreaPower(town->GetSeaAreaIndex()) >= kRichPower &&
            town->GetDegree(0) >= kRichDevelopment;
    Keeper(kGreetRich, kGreetPoor);
    while (GetGameState() == GameState::Playing) {
        // The numbers are positions in ChooseCommand's list. The leave entry, 4, and -1 for no
        // choice both end in the last branch and close the visit.
        const int command = ChooseCommand();
        if (command == 0)
            HaveDrink();
        else if (command == 1)
            TreatDrinks();
        else if (command == 2)
            RecruitSailors();
        else if (command == 3)
            ConfirmPlan();
        else
            break;
    }
    // The town's own track is put back only if the tune is running, so a visit without a drink
    // does not restart the music.
    if (GetPresenter().IsEffectPlaying(kTavernTune)) {
        GetPresenter().FadeOutLoopingEffects();
        SoundManager().PlayMusic(TownBgmTrack(GetCurrentTownIndex()), 0, 1);
    }
    return 0;
}

bool CBar::PlansOffered() const {
    const CPerson* staff = PostHolder(kPostStaffOfficer);
    const CTown* town = GetCurrentTown();
    // 1000 must be in the purse before plans appear, since ConfirmPlan takes that sum once a plan
    // is set up.
    if (staff == nullptr || town == nullptr || Money() < kPlanMoney) return false;
    std::array<int, edition::kForceCount> known{};
    if (ListKnownForcesInArea(known) == 0) return false;
    if constexpr (edition::kIsBase) return true;
    int month = 0, day = 0, tick = 0;
    GetWorld().GetMonthDayTick(&month, &day, &tick);
    const std::int64_t years = GetWorld().GetTickCount() / kDayTickYears;
    // Not a random draw: the sum depends on the town and the date, so reopening the menu on the
    // same day cannot change it. Degrees 3000 and 2000, town 10, month 5, day 12 and year count 3
    // give 3000 + 2000 + 70 + 940 = 6010, remainder 10, and a skill of 80 is enough. The next day
    // adds 47, and the remainder is 57.
    const std::int64_t dice = town->GetDegree(0) + town->GetDegree(1) + 7LL * town->GetIndex() +
                              47LL * (month + day + years);
    return dice % 600 < staff->GetSkill(kStaffSkill);
}

int CBar::ChooseCommand() {
    static constexpr std::array<std::string_view, 5> kCommands{"喝一杯", "請喝酒", "募集水手",
                                                               "確定計劃", "離開酒館"};
    // Only the plans entry can be hidden. The order must match kCommands and the branches in Run.
    const std::array<bool, 5> shown{true, true, true, PlansOffered(), true};
    return RunShownMenu(kCommands, shown);
}

void CBar::HaveDrink() {
    // Each drink begins with no first topic, so a topic chain from an earlier drink does not cut
    // this one short.
    firstTopic_ = kNoTopic;
    const int price = rich_ ? 10 : 5;
    if (Money() < price) {
        Keeper(kNoMoneyRich, kNoMoneyPoor);
        return;
    }
    Keeper(kDrinkRich, kDrinkPoor);
    HeroForce().AddMoney(-price);
    RedrawMoney();
    // A second drink leaves the tune running instead of starting it over.
    if (!GetPresenter().IsEffectPlaying(kTavernTune)) {
        SoundManager().StopMusic(0);
        GetPresenter().PlayEffect(kTavernTune, 1, 0);
    }
    // The first rumour that finds something to say ends the search; the treasure rumour is the
    // last resort, and its answer is not needed.
    if (!TellForceRumour() && !TellUndiscoveredTown()) TellTreasureRumour();

    const int town = GetCurrentTownIndex();
    const std::optional<STownPersonItem> sitter = FindTownPersonItem(town);
    // The test comes after the first drink is paid: in a rich town 29 falls to 19, and the special
    // person is not brought up.
    if (!sitter || Money() < 20) return;
    CPerson* person = GetPersonTable().GetPersonRecord(sitter->person);
    if (person == nullptr) return;
    Keeper(59, 60, {person->GetFirstName()});
    // Read once, so the greeting and the talk after the drink follow the same branch: 0 or less,
    // 1, or more than 1.
    const int familiarity = person->GetFamiliarity();
    if (familiarity <= 0)
        PersonSays(sitter->person, 61);
    else if (familiarity == 1)
        PersonSays(sitter->person, 62);
    else
        PersonSays(sitter->person, 63, {PlayerFirstName()});
    // A refusal ends the meeting at no cost, because the second drink is paid only after this
    // question.
    if (!PersonAsks(sitter->person, 64)) {
        PersonSays(sitter->person, 978);
        return;
    }
    Keeper(65, 66);
    HeroForce().AddMoney(rich_ ? -20 : -10);
    RedrawMoney();
    if (familiarity <= 0)
        IntroduceTownPerson(town, sitter->person);
    else if (familiarity == 1) {
        if (!CommissionSeeksItem(sitter->item))
            TalkAboutWantedItem(town, sitter->person, sitter->item);
    } else {
        TalkAsTrusted(town, sitter->person);
    }
}

void CBar::TreatDrinks() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // Development 3000 gives 3000 / 25 + 100 = 220, the sum the purser names before the player
    // agrees.
    const int price = town->GetDegree(0) / 25 + 100;
    if (!CrewAsks(kPostPurser, kPurserTreat, {price})) return;
    const std::string last = PlayerLastName();
    const std::string_view address = FormOfAddress();
    if (rich_) {
        HeroSays(kHeroTreatRich);
        // The branch has already settled rich or poor, so the same message number is passed for
        // both.
        if (Money() < price) return Keeper(kNoMoneyRich, kNoMoneyRich);
        Keeper(1028, 1028, {last});
        GetPresenter().PlayEffect(7, 0, 0);
        Barmaid(1030, 1030, {last, address});
    } else {
        HeroSays(kHeroTreatPoor);
        if (Money() < price) return Keeper(kNoMoneyPoor, kNoMoneyPoor);
        Keeper(1031, 1031, {last, address});
        GetPresenter().PlayEffect(7, 0, 0);
        Barmaid(1033, 1033);
    }
    // Set only once the purse has proved enough; RecruitSailors reads it later in the visit.
    treated_ = 1;
    HeroForce().AddMoney(-price);
    RedrawMoney();
    if (Random(30) == 0) HeroForce().AddAreaPower(town->GetSeaAreaIndex(), 1);
    const int t = town->GetIndex();
    // Evaluation stops at the first piece of gossip that is told, so the order is the priority,
    // and the village comes up only when the other five had nothing.
    if (BarmaidTellsTreasure(t) || BarmaidTellsHunters() || BarmaidTellsFleetCourses() ||
        BarmaidTellsFleetsInPort() || BarmaidTellsConditions())
        return;
    BarmaidTellsVillage();
}

void CBar::RecruitSailors() {
    CFleet* fleet = GetHeroFleet();
    const CTown* town = GetCurrentTown();
    if (fleet == nullptr || town == nullptr) return;
    // The head count is taken once. Recruits board only after the loop, so f + total stands for
    // the crew while the days go by.
    const int f = fleet->GetSailorCount();
    const int h = fleet->GetSailorCapacity();
    if (f >= h) return CrewSays(kPostFirstMateSpeaker, kMateFull);
    // The price of one day: development 3000 gives 600 + 500 = 1100.
    const int price = town->GetDegree(0) / 5 + 500;
    if (Money() < price) return CrewSays(kPostFirstMateSpeaker, kMateNoMoney);
    if (!CrewAsks(kPostFirstMateSpeaker, kMateAsk, {price})) return;
    const int g = fleet->GetRequiredSailors();
    int total = 0;
    for (bool first = true; GetGameState() == GameState::Playing; first = false) {
        HeroForce().AddMoney(-price);
        RedrawMoney();
        const int m = Random(5);
        // A smaller divisor brings more men. At a price of 1100 and m = 0, an untreated house
        // gives 1100 / 50 = 22 and a treated one 1100 / 20 = 55, each plus the other draw.
        const int t = Random(5) + price / ((treated_ ? 20 : 50) - m);
        if (first) {
            CrewSays(kPostFirstMateSpeaker, kMateFirstDay);
            PersonSays(TownKeeperEntry(kBarmaidEntry), kBarmaidRecruits);
        }
        CrewSaysId(kPostFirstMateSpeaker, 1066, {t});
        PassDay();
        total += t;
        // Tested before asking again, so each further day is covered by the purse when the loop
        // takes its price at the top.
        if (Money() < price || f + total >= h) break;
        // Until the required crew is reached the mate names the men still lacking, afterwards the
        // free room. With f = 20, total = 15, g = 50 and h = 80 he says 15; at total = 40 he says
        // 20.
        const bool short_ = f + total < g;
        if (!CrewAsks(kPostFirstMateSpeaker, short_ ? kMateMoreRequired : kMateMoreRoom,
                      {short_ ? g - f - total : h - f - total}))
            break;
    }
    if (total <= 0) return;
    // Needed to tell how many the screen placed: with 40 before, 30 hired and 60 afterwards, 40 +
    // 30 - 60 = 10 men are left to spread.
    const int before = fleet->GetSailorCount();
    GetManagementScreens().RunCrewView(total, kCrewLayer);
    // Men paid for stay with the fleet: those the screen did not place go aboard evenly.
    SpreadSailorsEvenly(*fleet, before + total - fleet->GetSailorCount());
}

std::unique_ptr<CTownFacility> MakeTavernFacility(int /*facility*/) {
    return std::make_unique<CBar>();
}

}  // namespace nv7
