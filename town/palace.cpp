// The palace's visit and its commands.

#include "town/palace.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/views/pads.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr std::uint32_t kItemLayer = 401;
constexpr int kGatekeeperEntry = 11;
constexpr int kFullShare = 100;
constexpr int kPurserGiftSkill = 4;
// A treasure worth more than this draws the ruler's extra remarks; exactly 99999 does not.
constexpr std::uint32_t kPreciousValue = 99999;
// Written once a letter is used. The held values 1 and 0 each open their own menu entry, so 0
// cannot stand for an empty hand.
constexpr int kNoLetter = 2;

// The base edition numbers the palace's lines 1108-1130 where this edition uses 1346-1368.
constexpr int Line(int id) {
    // 1346 becomes 1108 and 1368 becomes 1130; numbers outside that range pass through unchanged
    // in both editions.
    return edition::kIsBase && id >= 1346 && id <= 1368 ? id - 238 : id;
}

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

std::int64_t Money() {
    return HeroForce().GetMoney();
}

void Gatekeeper(int id, TalkArgs args = {}) {
    PersonSays(TownKeeperEntry(kGatekeeperEntry), Line(id), args);
}

// Decides only whether the lending entry is shown. The lending screen filters its own list more
// strictly, so it can still turn out empty.
bool HoldsLendable() {
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        const int kind = item.GetKind();
        if (item.GetOwner().kind == SItemOwner::Store && kind != 6 && kind != 8 && kind != 9 &&
            kind != 11)
            return true;
    }
    return false;
}

bool HasLentItem() {
    for (int i = 0; i < edition::kItemCount; ++i)
        if (GetItemTable().GetItem(i).GetOwner().kind == SItemOwner::Lent) return true;
    return false;
}

bool IsHeroHomeTown(const CTown& town) {
    return HeroForce().GetHomeTownIndex() == town.GetIndex();
}

}  // namespace

// A quarter of the two degrees together, so 500 and 300 give 200. The sum is made in 64 bits to
// avoid overflow, and the floor of 1 lets MakeContract divide by the step.
int ContractStep(int armament, int development) {
    const std::int64_t step = (static_cast<std::int64_t>(armament) + development) / 4;
    return static_cast<int>(std::clamp<std::int64_t>(step, 1, 0x7fffffff));
}

void CPalace::Ruler(int id, TalkArgs args) {
    PersonSays(FacilityKeeper(facility_), Line(id), args);
}

void CPalace::PassDay() {
    if (scene_ != nullptr) scene_->PassDays(1);
}

int CPalace::RunPad(int step, int maximum) {
    return RunInvestmentPad(step, maximum, kPadLayer);
}

// The case numbers are positions in the full menu of ChooseCommand, hidden entries included, so
// the two must change together. A finished or refused command returns to the menu; leaving, a
// closed menu or the lack of a current town ends the visit.
int CPalace::Run(CTownScene& scene) {
    scene_ = &scene;
    while (GetGameState() == GameState::Playing) {
        const int command = ChooseCommand();
        switch (command) {
            case 0:
                MakeContract();
                break;
            case 1:
                MilitaryInvestment();
                break;
            case 2:
                UseLetter(1);
                break;
            case 3:
                UseLetter(0);
                break;
            case 4:
                LendTreasureAtPalace(facility_);
                break;
            case 5:
                RetrieveTreasureAtPalace(facility_);
                break;
            case 6:
                GiveGift();
                break;
            default:
                return 0;
        }
    }
    return 0;
}

int CPalace::ChooseCommand() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return -1;
    static constexpr std::array<std::string_view, 8> kPalaceMenu{
        "合約", "軍事投資", "使用推薦信", "使用介紹信", "借出寶物", "收回寶物", "送禮", "離開王宮"};
    // Copied because the last label differs in the governor's house, which this class also serves.
    std::array<std::string_view, 8> texts = kPalaceMenu;
    if (facility_ == kGovernorsHouse) texts[7] = "離開總督府";
    const int letter = GetPersonTable().GetPlayerPerson().GetLetterHeld();
    const bool home = IsHeroHomeTown(*town);
    // The base edition's palace makes no contracts and takes no gifts.
    const std::array<bool, 8> shown{!edition::kIsBase && town->GetShare(HeroForceIndex()) <= 0,
                                    true,
                                    letter == 1,
                                    letter == 0,
                                    home && HoldsLendable(),
                                    home && HasLentItem(),
                                    !edition::kIsBase && CanGiveGift(),
                                    true};
    const int chosen = RunShownMenu(texts, shown);
    return chosen < 0 ? 7 : chosen;
}

// For a force without a share here: it buys the first one. Refusals return before any money moves,
// and a day passes only when the contract is made.
void CPalace::MakeContract() {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    int occupied = 0, total = 0, firstForce = edition::kForceNone;
    for (int i = 0; i < 3; ++i) {
        const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
        if (slot == nullptr || slot->IsEmpty()) continue;
        if (occupied == 0) firstForce = slot->force;
        ++occupied;
        total += slot->share;
    }
    // A town has three influence slots, so with all of them taken there is no place for another
    // force, whatever the shares add up to.
    if (occupied >= 3) return Gatekeeper(1341);
    // A single force holding the full share is named through its leader; an empty name is given
    // when the record or the leader is missing. Two forces filling the town get their own refusal
    // below.
    if (occupied == 1 && total >= kFullShare) {
        const CForce* force = GetForceTable().GetForceRecord(firstForce);
        const CPerson* leader = force != nullptr ? force->GetLeader() : nullptr;
        return Gatekeeper(1342, {leader != nullptr ? leader->GetLastName() : std::string()});
    }
    if (occupied == 2 && total >= kFullShare) return Gatekeeper(1343);
    const int step = ContractStep(town->GetDegree(kArmament), town->GetDegree(kDevelopment));
    if (Money() < step) {
        Ruler(1344, {step});
        Gatekeeper(1357);
        return;
    }
    Ruler(1351, {step});
    Ruler(1352);
    // The purse is kept in 64 bits and the pad takes an int, so the maximum is cut to the largest
    // int.
    const int amount = RunPad(step, static_cast<int>(std::min<std::int64_t>(Money(), 0x7fffffff)));
    if (amount <= 0) return Ruler(1353);
    Ruler(town->WasAttacked() ? 1358 : 1354);
    HeroForce().AddMoney(-static_cast<std::int64_t>(amount));
    // With a step of 200, an amount of 600 puts 300 into development, 300 into armament and yields
    // 3 points of share. An odd amount is paid in full but loses 1 in the halving.
    town->AddInvestment(kDevelopment, HeroForceIndex(), amount / 2);
    town->AddInvestment(kArmament, HeroForceIndex(), amount / 2);
    town->ChangeShare(HeroForceIndex(), amount / step, false, true);
    // A force without a home takes this town as its own with the contract, and the markers are
    // refreshed after the home has been set.
    if (HeroForce().GetHomeTown() == nullptr) {
        HeroForce().SetHomeTown(town->GetIndex());
        GetPresenter().PlayEffect(47, 0, 0);
        if (scene_ != nullptr) scene_->ShowHomeFleetMarkers();
    }
    PassDay();
}

// Open to any force, but the share grows only for one that already holds some. The step sets both
// the least payment and the price of one point of share.
void CPalace::MilitaryInvestment() {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const bool held = town->GetShare(HeroForceIndex()) > 0;
    Ruler(held ? 1349 : 1346, {PlayerLastName()});
    int step = std::max(1, town->GetMinimumInvestment(kArmament));
    // Hero 0 pays four fifths of the usual step: 250 becomes 200, so 1000 buys 5 points instead of
    // 4. The floor of 1 is applied again because the cut can truncate to 0.
    if (GetGameContext().CurrentHero() == 0) step = std::max(1, step * 8 / 10);
    if (Money() < step) return Ruler(1356);
    const int amount = RunPad(step, static_cast<int>(std::min<std::int64_t>(Money(), 0x7fffffff)));
    if (amount <= 0) return Ruler(1353);
    Ruler(1355);
    // Each step paid adds one percent to the chance of lifting the attacked state: 9 steps succeed
    // on rolls 0 to 9, which is 10 in 100, and 99 steps or more are certain.
    if (town->WasAttacked() && amount / step >= Random(100)) {
        town->SetAttacked(false);
        Ruler(1368);
    }
    HeroForce().AddMoney(-static_cast<std::int64_t>(amount));
    town->AddInvestment(kArmament, HeroForceIndex(), amount);
    if (held) town->ChangeShare(HeroForceIndex(), amount / step, false, true);
    PassDay();
}

// The letter is spent and the day passes only at the end, so a refusal on the way leaves the
// player holding it.
void CPalace::UseLetter(int letter) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int hero = HeroForceIndex();
    const int share = town->GetShare(hero);
    // The hero's own slot is left out, so three other forces mean that there is no slot for the
    // hero.
    int others = 0, otherTotal = 0, last = edition::kForceNone;
    for (int i = 0; i < 3; ++i) {
        const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
        if (slot == nullptr || slot->IsEmpty() || slot->force == hero) continue;
        ++others;
        otherTotal += slot->share;
        last = slot->force;
    }
    if (others > 0 && otherTotal == kFullShare - share) {
        const CForce* force = GetForceTable().GetForceRecord(last);
        if (force != nullptr && force->GetHomeTownIndex() == town->GetIndex() &&
            town->CountHomeFleets(last) >= town->GetShare(last))
            return Ruler(1345);
    }
    if (others >= 3) return Gatekeeper(1341);
    if (share >= kFullShare) return Gatekeeper(1347);
    if (letter == 0) {
        Ruler(1350);
        // Letter 0 is of no use in a city; letter 1 has no such limit.
        if (town->IsCity()) return Ruler(1369);
    } else {
        Ruler(1348);
    }
    // A force new to the town gets a single point from either letter. One with a share gets up to
    // 10 from letter 1 and 5 from letter 0, as far as there is room.
    int gain = 1;
    if (share == 0) {
        Ruler(1371);
    } else {
        Ruler(1370);
        gain = letter == 1 ? 10 : 5;
        int room = kFullShare - share;
        for (int i = 0; i < 3; ++i) {
            const SInfluenceSlot* slot = town->GetInfluenceEntry(i);
            if (slot == nullptr || slot->IsEmpty() || slot->force == hero) continue;
            const CForce* force = GetForceTable().GetForceRecord(slot->force);
            // A force at home here keeps as much of its share as it has home fleets. With the hero
            // at 60 and such a force at 35 with 33 fleets, the room is 40 - 33 = 7, so letter 1
            // gains 7 rather than 10.
            if (force != nullptr && force->GetHomeTownIndex() == town->GetIndex())
                room -= std::min<int>(slot->share, town->CountHomeFleets(slot->force));
        }
        // The floor of 0 keeps a negative room from turning the gain into a loss.
        gain = std::max(0, std::min(gain, room));
    }
    town->ChangeShare(hero, gain, true, true);
    GetPersonTable().GetPlayerPerson().SetLetterHeld(kNoLetter);
    PassDay();
}

// The list is built anew on each pass, because lending an item takes it out of the store. The
// visit ends when the player picks nothing or when no item is left, which brings the message box
// even after a successful loan.
void LendTreasureAtPalace(int facility) {
    const int ruler = FacilityKeeper(facility);
    PersonSays(ruler, Line(1359));
    int tab = 0;
    while (GetGameState() == GameState::Playing) {
        std::array<int, edition::kItemCount> items{};
        int count = ListItemsByOwner(items, SItemOwner::Store, edition::kTownNone);
        count = ExcludeRequestedItem(items, count);
        count = FilterSaleableItems(items, count);
        if (count <= 0) {
            MessageBox(348);
            return;
        }
        const int chosen = GetManagementScreens().ChooseItem(
            std::span<const int>(items.data(), static_cast<std::size_t>(count)), tab, 0,
            kItemLayer);
        if (chosen < 0 || chosen >= edition::kItemCount) return;
        CItem& item = GetItemTable().GetItem(chosen);
        const bool precious = item.GetValue() > kPreciousValue;
        if (precious) PersonSays(ruler, Line(1360));
        // The income quoted is a fiftieth of the value, so 5000 gives 100. No money changes hands
        // in this function.
        const std::int32_t income = static_cast<std::int32_t>(item.GetValue() / 50);
        // Declining returns to the list with the item still in the store.
        if (!PersonAsks(ruler, Line(1361), {FullWidthNumber(income)})) continue;
        PersonSays(ruler, Line(1362));
        if (precious) PersonSays(ruler, Line(1363));
        // The change of owner is what records the loan: HasLentItem and the retrieving list look
        // for this owner kind.
        item.MoveToOwner(SItemOwner(SItemOwner::Lent, 0));
    }
}

// The reverse of lending, with no question asked: picking an item returns it to the store at once.
// When nothing is lent any more the loop ends without a message.
void RetrieveTreasureAtPalace(int facility) {
    const int ruler = FacilityKeeper(facility);
    PersonSays(ruler, Line(1364));
    int tab = 0;
    while (GetGameState() == GameState::Playing) {
        std::array<int, edition::kItemCount> items{};
        const int count = ListItemsByOwner(items, SItemOwner::Lent, edition::kTownNone);
        if (count <= 0) return;
        const int chosen = GetManagementScreens().ChooseItem(
            std::span<const int>(items.data(), static_cast<std::size_t>(count)), tab, 0,
            kItemLayer);
        if (chosen < 0 || chosen >= edition::kItemCount) return;
        CItem& item = GetItemTable().GetItem(chosen);
        const bool precious = item.GetValue() > kPreciousValue;
        if (precious) PersonSays(ruler, Line(1365));
        PersonSays(ruler, Line(1366));
        if (precious && Random(3) == 0) PersonSays(ruler, Line(1367));
        item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    }
}

// The gift needs a monopoly good in the hero fleet's load, a purser with at least 150 in the
// skill, and a town that does not produce the good. The price level of its category must be at
// least 100 and the hero's share below the full one.
bool CanGiveGift() {
    const int good = GetTradingItemTable().GetMonopolyGood();
    const CPerson* purser = PostHolder(kPostPurser);
    const CTown* town = GetCurrentTown();
    if (good == edition::kTradeGoodNone || good >= edition::kTradeGoodCount || purser == nullptr ||
        town == nullptr || purser->GetSkill(kPurserGiftSkill) < 150 ||
        !HeroFleetCarriesMonopolyGood() || town->FindProductSlot(good) != kNoProductSlot)
        return false;
    // Looked up only after the good's number has passed the range check above.
    const int category = GetTradingItemTable().GetTradingItem(good).category;
    return town->GetPriceLevel(category) > 99 && town->GetShare(HeroForceIndex()) < kFullShare;
}

// Declining the purser's question costs nothing. Once agreed, the load is taken, the price level
// falls and a day passes, whether or not the ruler is won over.
void CPalace::GiveGift() {
    CTown* town = GetCurrentTown();
    CFleet* fleet = GetHeroFleet();
    const CPerson* purser = PostHolder(kPostPurser);
    const int good = GetTradingItemTable().GetMonopolyGood();
    if (town == nullptr || fleet == nullptr || purser == nullptr ||
        good >= edition::kTradeGoodCount)
        return;
    static constexpr std::array<int, 9> kAsk{1372, -1, 1373, 1374, 1375, 1376, 1377, 1378, -1};
    static constexpr std::array<int, 9> kGiven{1379, 1380, -1, -1, -1, 1381, -1, 1382, 1383};
    if (!CrewAsks(kPostPurser, kAsk, {GoodName(good)})) return;
    const std::string heroName = ForceName(HeroForceIndex());
    CrewSays(kPostPurser, kGiven, {heroName, GoodName(good)});
    TakeHeroMonopolyLoad();
    const int category = GetTradingItemTable().GetTradingItem(good).category;
    town->LowerPriceLevel(category, 1);
    const int level = town->GetPriceLevel(category);
    // The level is the one after the lowering. With development 2000, skill 200 and level 100, the
    // test is 100 + roll < 400, so 300 of 1000 rolls succeed; a more developed town is harder to
    // win.
    if (town->GetDegree(kDevelopment) / 20 + Random(1000) <
        purser->GetSkill(kPurserGiftSkill) + 2 * level) {
        town->ChangeShare(HeroForceIndex(), 2, true, false);
        Ruler(1384, {GoodName(good)});
        GetPresenter().PlayEffect(1, 0, 0);
        MessageBox(143, {heroName});
    } else {
        Ruler(1385);
        std::array<int, 3> holders{};
        const int n = town->ListShareForces(holders);
        // The hero's own force is left out, so that the goodwill of a failed gift goes to another
        // force with a share in the town.
        std::vector<int> others;
        for (int i = 0; i < n; ++i)
            if (holders[static_cast<std::size_t>(i)] != HeroForceIndex())
                others.push_back(holders[static_cast<std::size_t>(i)]);
        // No other force holds a share: the gift wins no one over.
        if (const int other = PickRandom(others); other >= 0) {
            Ruler(1386, {ForceName(other)});
            GetPresenter().PlayEffect(1, 0, 0);
            MessageBox(146, {ForceName(other)});
            // The force drawn gains 5 goodwill towards the hero's, while the hero's share stays as
            // it was.
            GetForceTable().GetForce(other).AddGoodwill(HeroForceIndex(), 5);
        }
    }
    PassDay();
}

// The facility number is kept by the object: it selects whose keeper speaks as the ruler and which
// label the leaving entry bears.
std::unique_ptr<CTownFacility> MakePalaceFacility(int facility) {
    return std::make_unique<CPalace>(facility);
}

}  // namespace nv7
