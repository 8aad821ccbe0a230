// The visit to ruins, church or town gate: the discovery with its wave and rewards, and the
// visits on the town's days.

#include "town/remains_facility.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/events/event_back_effect.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/display/display_manager.h"
#include "ui/display/nv7_mouse.h"
#include "ui/figures/record_pictures.h"
#include "ui/sound/sound_manager.h"
#include "ui/views/view.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/remains_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr SSize kScreen{640, 480};
constexpr std::uint32_t kPictureLayer = 1;
constexpr int kDiscoverySound = 50;
constexpr int kRewardSound = 1;
constexpr SEventWaveDesc kDiscoveryWave{160, 60, 30, 90, 2};
// The gate stays open on the town's day and the two days after it: a town whose day is 10 gives
// its tour on 10, 11 and 12.
constexpr int kGateDays = 3;

// While this is null, Run falls back on DiscoverRuins.
RuinsDiscoveryRunner g_discoveryRunner = nullptr;

// These values go to GetAttribute as they stand, so a name slipped in between would shift the
// attributes after it.
enum : int {
    kAttrBody,
    kAttrAgility,
    kAttrCharm,
    kAttrIntellect,
    kAttrSpirit,
    kAttrLuck,
};
enum : int { kMoodHigh = 0, kMoodRelaxed = 2, kConditionTired = 1 };

// The base edition keeps the keepers' and the guide's lines in free places of its message
// file, where this edition's numbers hold its deck's remarks: 1412-1432 at 262-282, 1433-1447
// at 906-920, 1448-1462 at 54-68 and 1463-1465 at 1080-1082.
constexpr int RemainsLine(int id) {
    // In the base edition 1415 becomes 265, 1436 becomes 909, 1456 becomes 62 and 1464 becomes
    // 1081. An id outside 1412-1465 comes back unchanged, as does every id in the other edition.
    // Being constexpr, the function can fill the static line tables below.
    return !edition::kIsBase || id < 1412 || id > 1465 ? id
           : id <= 1432                                ? id - 1150
           : id <= 1447                                ? id - 527
           : id <= 1462                                ? id - 1394
                                                       : id - 383;
}

// The world's day is treated as counting from 0; the added one makes it comparable with
// RemainsTownDay, whose days start at 1.
int Today() {
    int month = 0, day = 0, tick = 0;
    GetWorld().GetMonthDayTick(&month, &day, &tick);
    return day + 1;
}

// Only the enhanced edition hides the pointer, for the wave.
[[maybe_unused]] void SetPointerVisible(bool on) {
    if (CNv7Mouse* mouse = GetDisplay().GetMouse()) mouse->visible = on ? 1 : 0;
}

#if NV7_EDITION == NV7_ENHANCED
int ItemSetHeld() {
    return CountItemSetHeld();
}
#else
// A set counts once however many of its items the player holds, so the result lies between 0 and
// kProofCount.
int ItemSetHeld() {
    int n = 0;
    for (int i = 0; i < CItemElement::kProofCount; ++i)
        n += base::PlayerHoldsItemFromSet(i) ? 1 : 0;
    return n;
}
#endif

}  // namespace

// A caller can keep the answer to put the former runner back later; passing null restores the
// built-in discovery.
RuinsDiscoveryRunner SetRuinsDiscoveryRunner(RuinsDiscoveryRunner runner) {
    return std::exchange(g_discoveryRunner, runner);
}

// Town 0 opens on day 2, town 26 on day 28, town 27 on day 1 and town 28 on day 2 again. Stopping
// at 28 gives a day that every month has.
int RemainsTownDay(int town) {
    return (town + 1) % 28 + 1;
}

// Without a scene the visit's talk and rewards still run, but the calendar stays where it is.
void CMpRemains::PassDays(int days) {
    if (scene_ != nullptr) scene_->PassDays(days);
}

// The result is 0 on every path, so a caller cannot tell a refused visit from a finished one. The
// scene is stored before anything else because PassDays reaches it only through scene_.
int CMpRemains::Run(CTownScene& scene) {
    scene_ = &scene;
    if (TownRefusesVisit()) return 0;
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    const int ruins = town->GetRuinsNumber();
    // A town whose ruins number names no ruins has nothing to discover: the keeper's line only.
    if (ruins < 0 || ruins >= CRemainsElement::kCount) {
        PersonSays(FacilityKeeper(facility_), facility_ == kChurch ? RemainsLine(1433)
                                              : facility_ == kGate ? RemainsLine(1436)
                                                                   : 69);
        return 0;
    }
    // From here to the pop at the end there is no early return. A new exit in between would have
    // to release the picture and pop the screen itself.
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    picture_ = std::make_unique<CSurfaceSprite>();
    if (picture_->Create(kScreen)) {
        picture_->FillRect(nullptr, 0);
        DrawRemainsPicture(picture_.get(), ruins, false);
        picture_->Show({0, 0, kScreen.cx, kScreen.cy}, kPictureLayer);
    }
    // One visit either discovers or follows the calendar, never both: the day's story has to wait
    // for a later visit, even if the ruins are discovered on the town's own day.
    if (GetRemainsTable().IsDiscovered(ruins))
        VisitOnDay(facility_);
    else if (g_discoveryRunner != nullptr)
        g_discoveryRunner(scene_, facility_);
    else
        DiscoverRuins(facility_);
    // The picture is taken down while its own sprite screen is still the current one, and only
    // then is that screen popped.
    picture_->Release();
    picture_->Hide();
    picture_.reset();
    display.PopSpriteScreen();
    return 0;
}

// The town is looked up again because this method is public and can run without Run. The picture
// may then be missing, in which case the wave is skipped and the discovery still counts. The ruins
// number, however, is used unchecked, so the caller must have made sure that it names a record.
void CMpRemains::DiscoverRuins(int facility) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    CRemains& ruins = GetRemainsTable().GetRemains(town->GetRuinsNumber());
    SoundManager().StopMusic(0);
    GetPresenter().PlayEffect(kDiscoverySound, 0, 0);
    if constexpr (!edition::kIsBase) {
        if (picture_ != nullptr && picture_->IsCreated()) {
            // The guard lasts to the end of this block, so it covers the wave, the redraw of the
            // picture and the return of the pointer. The wave object is declared after it and is
            // therefore destroyed first.
            const SuspendDispatch suspended;
            SetPointerVisible(false);
            CEventBackEffect wave;
            wave.SetTarget(picture_.get());
            wave.RunWave(kDiscoveryWave);
            picture_->Invalidate();
            SetPointerVisible(true);
        }
    }
    GetPresenter().PlayEffect(kRewardSound, 0, 0);
    // The record's discovery adds the power to the hero's force itself (doubled for hero 0).
    const int power = ruins.Discover(town->GetIndex(), facility);
    // Both editions show the same pair of boxes, the ruins' name and then the power gained, under
    // their own message numbers.
    if constexpr (edition::kIsBase) {
        MessageBox(191, {ruins.GetName()});
        MessageBox(192, {FullWidthNumber(power)});
    } else {
        MessageBox(297, {ruins.GetName()});
        MessageBox(298, {FullWidthNumber(power)});
    }
    SpreadWantedGoods(facility);
}

// Works in three steps: a draw decides whether anything spreads, the candidate towns are gathered,
// and then each round tries to plant one good in one of them. It reads the current town itself, so
// it must run while the hero is still there.
void SpreadWantedGoods(int facility) {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return;
    const int n = ItemSetHeld();
    const bool gate = facility == CMpRemains::kGate;
    // The more item sets the player holds, the likelier the spread; the smaller bound at the gate
    // makes it likelier there too.
    if (n < Random(gate ? 3 : 5)) return;
    // Candidates are the other towns in use where the hero's force holds a share above 0. Without
    // one there is nothing to pick from, hence the return before PickRandom.
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (t != here->GetIndex() && town.IsInUse() && town.GetShare(HeroForceIndex()) > 0)
            towns.push_back(t);
    }
    if (towns.empty()) return;
    int last = -1;
    // With two sets held, the gate gives four rounds and the other facilities three. The same town
    // may be drawn in more than one round.
    for (int round = 0; round < n + (gate ? 2 : 1); ++round) {
        const int t = PickRandom(towns);
        CTown& town = GetTownTable().GetTown(t);
        // The scan starts at a random product slot and walks down to slot 0, taking the first good
        // that is on offer here, is a valid trade good and is not yet wanted there. A round that
        // finds none changes nothing.
        for (int s = Random(4); s >= 0; --s) {
            const int good = here->GetProduct(s, false);
            if (!here->IsProductAvailable(s) || good >= edition::kTradeGoodCount ||
                town.FindWantedEntry(good) != kNoWantedEntry)
                continue;
            town.SetWanted(good, 1 + Random(5));
            last = t;
            break;
        }
    }
    // Only the town changed last is named, even if several were; when every round came up empty,
    // no box appears.
    if (last >= 0) MessageBox(302, {TownName(last)});
}

void CMpRemains::VisitOnDay(int facility) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int today = Today();
    const int townDay = RemainsTownDay(town->GetIndex());
    // The base edition's three facilities all lead through the gate.
    if (edition::kIsBase || facility == kGate)
        GateGuide(today, townDay, town->GetRuinsNumber());
    else if (facility == kRuins)
        VisitRuins(today, townDay);
    else
        VisitChurch(today, townDay);
}

void CMpRemains::VisitRuins(int today, int townDay) {
    const int keeper = FacilityKeeper(kRuins);
    // The day is tested first, so the keeper puts the question only on the town's day. A wrong day
    // and a refusal end with the same line, without a reward or a lost day.
    if (today != townDay || !PersonAsks(keeper, RemainsLine(1413))) return PersonSays(keeper, 69);
    int kind = 0;
    // Today equals the town's day here, so a town tells the same story every month: town 0 opens
    // on day 2 and takes the even branch, town 1 on day 3 and takes the odd one.
    if (today % 2 == 1) {
        static constexpr std::array<int, 7> kFirst{
            RemainsLine(1417), -1, RemainsLine(1418), -1, -1, -1, -1};
        static constexpr std::array<int, 7> kSecond{
            RemainsLine(1420), -1, RemainsLine(1421), -1, -1, -1, -1};
        PersonSays(keeper, RemainsLine(1415));
        PersonSays(keeper, RemainsLine(1416));
        HeroSays(kFirst);
        PersonSays(keeper, RemainsLine(1419));
        HeroSays(kSecond);
        MessageBox(300, {PlayerFirstName()});
    } else {
        static constexpr std::array<int, 7> kFirst{
            RemainsLine(1423), RemainsLine(1424), RemainsLine(1425), RemainsLine(1426),
            RemainsLine(1427), RemainsLine(1428), RemainsLine(1429)};
        static constexpr std::array<int, 7> kSecond{
            RemainsLine(1431), -1, RemainsLine(1432), -1, -1, -1, -1};
        PersonSays(keeper, RemainsLine(1422));
        HeroSays(kFirst);
        PersonSays(keeper, RemainsLine(1430));
        HeroSays(kSecond);
        MessageBox(301, {PlayerFirstName()});
        kind = 1;
    }
    GetPresenter().PlayEffect(kRewardSound, 0, 0);
    RewardHeroForce(kind);
    // The day that passes also carries the calendar beyond the one day on which the ruins open.
    PassDays(1);
}

// Same gate as VisitRuins, with a single story whatever the day; its reward of kind 2 touches
// moods only and gives no experience.
void CMpRemains::VisitChurch(int today, int townDay) {
    const int keeper = FacilityKeeper(kChurch);
    if (today != townDay || !PersonAsks(keeper, RemainsLine(1412)))
        return PersonSays(keeper, RemainsLine(1433));
    PersonSays(keeper, RemainsLine(1414));
    GetPresenter().PlayEffect(kRewardSound, 0, 0);
    RewardHeroForce(2);
    MessageBox(299);
    PassDays(1);
}

void CMpRemains::GateGuide(int today, int townDay, int ruins) {
    // The keeper is the one of the facility entered, which in the base edition may be the ruins or
    // the church. The story itself is told by the ruins' keeper, fetched below as the guide.
    const int keeper = FacilityKeeper(facility_);
    const CRemains* record = ruins >= 0 && ruins < CRemainsElement::kCount
                                 ? &GetRemainsTable().GetRemains(ruins)
                                 : nullptr;
    // The record is tested before the question uses its name, so a ruins number out of range ends
    // in the refusal line.
    if (record == nullptr || today < townDay || today >= townDay + kGateDays ||
        !PersonAsks(keeper, RemainsLine(1434), {record->GetName()}))
        return PersonSays(keeper, RemainsLine(1436));
    PersonSays(keeper, RemainsLine(1435));
    const int guide = FacilityKeeper(kRuins);
    static constexpr std::array<int, 7> kHero1420{
        RemainsLine(1420), -1, RemainsLine(1421), -1, -1, -1, -1};
    static constexpr std::array<int, 7> kHero1438{
        RemainsLine(1438), -1, RemainsLine(1439), -1, -1, -1, -1};
    static constexpr std::array<int, 7> kHero1443{
        RemainsLine(1443), -1, RemainsLine(1444), -1, -1, -1, -1};
    static constexpr std::array<int, 7> kHero1448{
        RemainsLine(1448), RemainsLine(1449), RemainsLine(1450), RemainsLine(1451),
        RemainsLine(1452), RemainsLine(1453), RemainsLine(1454)};
    static constexpr std::array<int, 7> kHero1456{
        RemainsLine(1456), RemainsLine(1457), RemainsLine(1458), RemainsLine(1459),
        RemainsLine(1460), RemainsLine(1461), RemainsLine(1462)};
    static constexpr std::array<int, 7> kHero1431{
        RemainsLine(1431), -1, RemainsLine(1432), -1, -1, -1, -1};
    static constexpr std::array<int, 5> kBoxes{300, 303, 300, 304, 305};
    static constexpr std::array<int, 5> kKinds{3, 4, 5, 6, 7};
    // The day alone picks the story: day 2 gives 3, day 3 gives 4 and day 4 gives 0, so the three
    // open days of a town tell three different ones. The same number indexes kBoxes and kKinds, so
    // story 0 shows box 300 and gives reward kind 3; the tables and the cases must stay in step.
    const int story = (today + 1) % 5;
    switch (story) {
        case 0:
            PersonSays(guide, RemainsLine(1415));
            PersonSays(guide, RemainsLine(1437));
            HeroSays(kHero1438);
            PersonSays(guide, RemainsLine(1440));
            HeroSays(kHero1420);
            break;
        case 1:
            PersonSays(guide, RemainsLine(1441));
            break;
        case 2:
            PersonSays(guide, RemainsLine(1442));
            HeroSays(kHero1443);
            PersonSays(guide, RemainsLine(1445));
            PersonSays(guide, RemainsLine(1446));
            break;
        case 3:
            PersonSays(guide, RemainsLine(1447));
            HeroSays(kHero1448);
            PersonSays(guide, RemainsLine(1455));
            PersonSays(guide, RemainsLine(1445));
            HeroSays(kHero1456);
            break;
        default:
            PersonSays(guide, RemainsLine(1463));
            HeroSays(kHero1448);
            PersonSays(guide, RemainsLine(1464));
            HeroSays(kHero1431);
            PersonSays(guide, RemainsLine(1465));
            break;
    }
    MessageBox(kBoxes[static_cast<std::size_t>(story)], {PlayerFirstName()});
    GetPresenter().PlayEffect(kRewardSound, 0, 0);
    RewardHeroForce(kKinds[static_cast<std::size_t>(story)]);
    // Four days outlast the three open ones, so even a tour on the first day leaves no second tour
    // in the same stretch.
    PassDays(4);
}

// Goes through all person records and rewards those in the hero's force, wherever they are. In
// most kinds the current town decides who gains more, through the matching test below.
void RewardHeroForce(int kind) {
    const int t = GetCurrentTownIndex();
    for (int n = 0; n < edition::kPersonCount; ++n) {
        CPerson* p = GetPersonTable().GetPersonRecord(n);
        if (p == nullptr || p->GetForce() != HeroForceIndex()) continue;
        // A person matches when attribute and town number leave the same remainder. In town 7 with
        // m = 5, an intellect of 82 matches, as both leave 2, and kind 0 then gives 400 instead of
        // 50. A smaller m makes a match likelier.
        const auto matches = [&](int attribute, int m) {
            return p->GetAttribute(attribute) % m == t % m;
        };
        // Takes a tenth of the life but leaves at least 1: 55 becomes 49, and 1 would become 0
        // without the lower bound.
        const auto weaken = [p] { p->SetLife(std::max(p->GetLife() * 9 / 10, 1)); };
        switch (kind) {
            case 0:
                p->GainSecondExperience(matches(kAttrIntellect, 5) ? 400 : 50, true);
                break;
            case 1:
                p->GainFirstExperience(matches(kAttrAgility, 5) ? 200 : 100, true);
                break;
            case 2:
                if (matches(kAttrSpirit, 3)) p->SetMood(kMoodRelaxed);
                break;
            case 3:
                p->GainSecondExperience(matches(kAttrLuck, 4) ? 300 : 100, true);
                break;
            case 4:
                p->SetMood(kMoodRelaxed);
                p->GainSecondExperience(20, true);
                break;
            case 5:
                if (matches(kAttrCharm, 3)) p->SetMood(kMoodHigh);
                p->GainExperience(50, 100, true);
                break;
            case 6:
                // The match adds to the common reward here: a matching person gets 500 and 100,
                // the others 100, and both lose life.
                if (matches(kAttrBody, 4)) p->GainSecondExperience(500, true);
                p->GainFirstExperience(100, true);
                weaken();
                break;
            case 7:
                if (matches(kAttrBody, 5)) p->SetCondition(kConditionTired);
                p->GainFirstExperience(300, true);
                weaken();
                break;
            // An unknown kind stops at the first person of the force, with nobody changed.
            default:
                return;
        }
    }
}

std::unique_ptr<CTownFacility> MakeRemainsFacility(int facility) {
    return std::make_unique<CMpRemains>(facility);
}

}  // namespace nv7
