// A commission done: the completion checks of the guild, the tavern and the inn, the report in
// the commission's own town, and the reward paid with, perhaps, the treasure map.

#include "town/guild/commission_hooks.h"
#include "town/guild/commissions.h"

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "town/facility_lists.h"
#include "town/guild/commission_reward.h"
#include "town/town_info.h"
#include "town/town_screens.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_area.h"
#include "world/town/culture_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kGuild = 5;
constexpr int kTavern = 4;
constexpr int kTreasureMap = 191;
constexpr int kSuccessEffect = 1;
constexpr int kMoneyEffect = 10;

enum : int {
    kMessagePowerGained = 298,
    kMessageMoneyGained = 330,
    kMessageDelivered = 2853,
    kMessageReport = 2871,
    kMessageReportGoods = 2872,
    kMessageReportPerson = 2873,
    kMessageReportDebt = 2874,
    kMessageReportCriminal = 2875,
    kMessageReportBought = 2876,
    kMessageReportFound = 2877,
    kMessageOfferMap = 2878,
    kMessagePaidWithMap = 2879,
    kMessagePaid = 2880,
    kMessageThanks = 2881,
    kMessageInnClient = 2884,
    kMessageCriminalCaught = 2885,
    kMessageDebtCollected = 2886,
    kMessageHintPerson = 2887,
    kMessageHintArea = 2888,
    kMessageHintItem = 2889,
    kMessageShareGained = 2890,
};

int Keeper(int facility) {
    const CTown* town = GetCurrentTown();
    return town != nullptr ? town->GetFacilityKeeperNumber(facility) : edition::kPersonNone;
}

void Say(int facility, int id, MessageArgs args = {}) {
    GetPresenter().TalkMessage(Keeper(facility), id, args);
}

CForce& HeroForce() {
    return GetForceTable().GetForce(HeroForceIndex());
}

std::string TownName(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetName() : std::string();
}

std::string ItemName(int item) {
    return item >= 0 && item < edition::kItemCount ? GetItemTable().GetItem(item).GetName()
                                                   : std::string();
}

std::string GoodName(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? std::string(GetTradingItemTable().GetTradingItem(good).name)
               : std::string();
}

std::string ClientName(const CRequest& request) {
    const SRequestTemplate* client = GetRequestTemplate(request.GetTemplate());
    return client != nullptr ? std::string(client->name) : std::string();
}

int AreaOf(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    return record != nullptr ? record->GetSeaAreaIndex() : kAnyArea;
}

bool ItemInStore(int item) {
    return item >= 0 && item < edition::kItemCount && GetItemTable().GetItem(item).IsInStore();
}

// These two heroes are treated differently twice: only they can gain a share of the town from a
// report, and they keep a third of the reward when they take the map.
bool PlaysHeroZeroOrFive() {
    const int hero = GetGameContext().CurrentHero();
    return hero == 0 || hero == 5;
}

// The debt, paid to the player by the debtor (the tavern) and back to the client (the report).
void GainMoney(std::int64_t sum) {
    const MessageArg args[] = {DigitsText(sum)};
    GetPresenter().ShowMessageId(kMessageMoneyGained, args);
    GetPresenter().PlayEffect(kMoneyEffect, 2, 1);
    HeroForce().AddMoney(sum);
}

// Adds the sentence that fits the kind, between the general report and the payment. Kinds without
// a case, such as letters and documents, add nothing. It reads the amount, item and target from
// the request, so it runs before the request expires.
void ReportLine(const CRequest& request) {
    switch (request.GetKind()) {
        case RequestKind::BuyGoods: {
            const MessageArg args[] = {DigitsText(request.GetAmount()),
                                       GoodName(request.GetGood())};
            Say(kGuild, kMessageReportGoods, args);
            break;
        }
        case RequestKind::FindPerson: {
            const MessageArg args[] = {ClientName(request)};
            Say(kGuild, kMessageReportPerson, args);
            break;
        }
        case RequestKind::CollectDebt: {
            const MessageArg args[] = {DigitsText(GetCommissionDebt(request))};
            Say(kGuild, kMessageReportDebt, args);
            break;
        }
        case RequestKind::CatchCriminal: {
            const MessageArg args[] = {ClientName(request), TownName(request.GetTargetTown())};
            Say(kGuild, kMessageReportCriminal, args);
            break;
        }
        case RequestKind::BuyTreasure:
        case RequestKind::FindTreasure: {
            const MessageArg args[] = {ItemName(request.GetItem())};
            Say(kGuild,
                request.GetKind() == RequestKind::BuyTreasure ? kMessageReportBought
                                                              : kMessageReportFound,
                args);
            break;
        }
        default:
            break;
    }
}

// A treasure delivered for a kind 8 or 9 commission goes on to a city somewhere in the world;
// with no city in use it stays with the guild's town.
void PassTreasureOn(int item) {
    // The item number is not checked here; CheckCommissionDone calls this only after ItemInStore
    // has confirmed it.
    std::array<int, edition::kTownCount> cities{};
    const int count = ListCitiesInArea(cities, kAnyArea);
    const int town =
        count > 0 ? cities[static_cast<std::size_t>(Random(count))] : GetCurrentTownIndex();
    GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Town, town));
}

}  // namespace

bool HoldsCommission() {
    return GetRequestTable().GetAcceptedRequest().IsInUse();
}

// The flag sits on the player, not on the request. It is set when the task is fulfilled but not
// yet reported, and the report clears it.
bool IsCommissionDone() {
    return (GetPersonTable().GetPlayerPerson().GetPlayerFlags() & kCommissionDoneFlag) != 0;
}

void SetCommissionDone(bool done) {
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    const std::uint32_t flags = player.GetPlayerFlags();
    player.SetPlayerFlags(done ? flags | kCommissionDoneFlag : flags & ~kCommissionDoneFlag);
}

// Kinds end here in one of two ways. Documents and a transported treasure are handed over in the
// target town, which only marks the commission done. Goods, treasures bought or found, and letters
// are brought to the commission's own town and reported on the spot. The remaining kinds do
// nothing in the switch.
void CheckCommissionDone(CRequest& request) {
    if (!request.IsInUse()) return;
    const int here = GetCurrentTownIndex();
    const bool inOwnTown = here == request.GetOwnTown();
    // When there is no current town, a request without a target would compare equal to it; that
    // match must not count as arrival.
    const bool inTargetTown = here == request.GetTargetTown() && here != edition::kTownNone;
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    bool delivered = false;
    switch (request.GetKind()) {
        case RequestKind::DeliverDocuments:
            if (inTargetTown) {
                const MessageArg args[] = {TownName(request.GetOwnTown())};
                Say(kGuild, kMessageDelivered, args);
                delivered = true;
            }
            break;
        case RequestKind::BuyGoods: {
            CFleet* fleet = GetHeroFleet();
            // The amount must be above 0, or a hold without the good would meet the order.
            if (inOwnTown && fleet != nullptr && request.GetAmount() > 0 &&
                fleet->CountCargo(request.GetGood()) >= request.GetAmount()) {
                // The cargo is taken before the report, because the report ends by expiring the
                // request from which the good and the amount are read.
                fleet->ChangeCargo(request.GetGood(), 3, -request.GetAmount());
                ReportCommission(request);
            }
            break;
        }
        case RequestKind::TransportTreasure:
            if (inTargetTown && ItemInStore(request.GetItem())) {
                GetItemTable()
                    .GetItem(request.GetItem())
                    .MoveToOwner(SItemOwner(SItemOwner::Town, here));
                const MessageArg args[] = {TownName(request.GetOwnTown())};
                Say(kGuild, kMessageDelivered, args);
                delivered = true;
            }
            break;
        case RequestKind::BuyTreasure:
        case RequestKind::FindTreasure:
            if (inOwnTown && ItemInStore(request.GetItem())) {
                // Copied first, since ReportCommission expires the request. The treasure leaves
                // the store only after the report.
                const int item = request.GetItem();
                ReportCommission(request);
                PassTreasureOn(item);
            }
            break;
        case RequestKind::GetIntroductionLetter:
        case RequestKind::GetRecommendationLetter: {
            // Letter state 2 counts as no letter: it satisfies neither kind and is written back
            // once the letter is handed in. A recommendation asks for state 1; the -1 of the
            // introduction kind lets any state but 2 pass.
            const int wanted = request.GetKind() == RequestKind::GetRecommendationLetter ? 1 : -1;
            const int held = player.GetLetterHeld();
            if (inOwnTown && held != 2 && (wanted < 0 || held == wanted)) {
                ReportCommission(request);
                player.SetLetterHeld(2);
            }
            break;
        }
        default:
            break;
    }
    // Reached for each request in use, so the flag is cleared whenever this call handed nothing
    // over, also after a report and for the kinds without a case above.
    SetCommissionDone(delivered);
}

// The steps run in a fixed order: report lines, reward, area power, perhaps a share of the town,
// thanks. The request is expired last because the earlier steps read it. Anywhere but in the
// commission's own town nothing happens, and the done flag stays as it was.
void ReportCommission(CRequest& request) {
    CTown* town = GetCurrentTown();
    if (town == nullptr || !request.IsInUse() || town->GetIndex() != request.GetOwnTown()) return;
    Say(kGuild, kMessageReport);
    ReportLine(request);
    const std::int64_t reward = GetRequestReward(request);
    // The reward is passed by value, so taking the map lowers the payment but not the power or the
    // share worked out below.
    PayCommissionReward(reward);

    // One point for each full 2500 of the reward and at least 1: a reward of 100000 gives 40, one
    // of 2000 gives 1.
    const int power = static_cast<int>(std::max<std::int64_t>(1, reward / 2500));
    const MessageArg powerArgs[] = {DigitsText(power)};
    GetPresenter().ShowMessageId(kMessagePowerGained, powerArgs);
    CForce& hero = HeroForce();
    hero.AddAreaPower(town->GetSeaAreaIndex(), power);

    const int share = town->GetShare(HeroForceIndex());
    if (PlaysHeroZeroOrFive() && share < 100) {
        const std::int64_t t = hero.GetTotalPower();
        int gain = 0;
        // The gain depends on how the reward compares with the hero's total power t. For a reward
        // of 100000, t from 501 to 4999 gives 2 if he already has a share here; otherwise t below
        // 10000 gives 1, and from 10000 on there is no gain.
        if (500 < t && t < reward / 20 && share > 0)
            gain = 2;
        else if (t < reward / 10)
            gain = 1;
        if (gain > 0) {
            town->ChangeShare(HeroForceIndex(), gain, true, false);
            Say(kGuild, kMessageShareGained);
            GetPresenter().PlayEffect(kSuccessEffect, 2, 1);
        }
    }
    Say(kGuild, kMessageThanks);
    SetCommissionDone(false);
    request.Expire();
}

void ReduceRewardForMap(std::int64_t& reward) {
    // Heroes other than 0 and 5 give up the whole reward for the map; those two keep a third, so
    // 9000 becomes 3000.
    reward = PlaysHeroZeroOrFive() ? reward / 3 : 0;
}

// Sends the player after the item of lowest value in the list; among equals the first wins.
// Numbers outside the item table are skipped, and if none is left nothing moves.
void GiveTreasureMap(std::span<const int> items) {
    int target = -1;
    std::uint32_t lowest = 0;
    for (const int item : items) {
        if (item < 0 || item >= edition::kItemCount) continue;
        const std::uint32_t value = GetItemTable().GetItem(item).GetValue();
        if (target < 0 || value < lowest) {
            target = item;
            lowest = value;
        }
    }
    if (target < 0) return;
    // These three steps belong together: the item is placed in the world, the map goes into the
    // store, and the player's record remembers which item the map leads to.
    GetItemTable().GetItem(target).MoveToOwner(SItemOwner(SItemOwner::World, 0));
    GetItemTable().GetItem(kTreasureMap).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    GetPersonTable().GetPlayerPerson().SetTreasureMapTarget(target);
}

void PayCommissionReward(std::int64_t reward) {
    const CTown* town = GetCurrentTown();
    bool mapGiven = false;
    // Only a map whose owner is Nowhere can be given, so no second one is offered while it is out.
    if (town != nullptr &&
        GetItemTable().GetItem(kTreasureMap).GetOwner().kind == SItemOwner::Nowhere) {
        const int area = town->GetSeaAreaIndex();
        std::array<int, edition::kItemCount> items{};
        int count = ListLostItemsOfArea(items, area);
        bool offered = count > 0;
        if (count == 0) {
            for (int i = 0; i < edition::kItemCount; ++i) {
                const CItem& item = GetItemTable().GetItem(i);
                if (item.GetSeaArea() == area && !item.IsReserved() && !item.IsInWorld() &&
                    !item.IsFound())
                    items[static_cast<std::size_t>(count++)] = i;
            }
            // Lost items bring the offer every time, these substitutes only when the town's number
            // plus the day divides by 3, so the same town gives the same answer all day. Town 4 on
            // day 11 makes 15 and offers; on day 12 it does not.
            offered = count > 0 && (town->GetIndex() + GetWorldCalendar().day) % 3 == 0;
        }
        if (offered && GetPresenter().TalkYesNoMessage(Keeper(kGuild), kMessageOfferMap, {})) {
            GiveTreasureMap(std::span<const int>(items.data(), static_cast<std::size_t>(count)));
            ReduceRewardForMap(reward);
            mapGiven = true;
        }
    }
    // A hero who gave up the whole reward hears no payment line and gets no money message.
    if (reward <= 0) return;
    Say(kGuild, mapGiven ? kMessagePaidWithMap : kMessagePaid);
    GainMoney(reward);
}

void TavernCommissionHook() {
    CRequest& request = GetRequestTable().GetAcceptedRequest();
    // A commission already done is left alone, so a second visit does not collect the debt again.
    if (!request.IsInUse() || IsCommissionDone()) return;
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int target = request.GetTargetTown();
    const RequestKind kind = request.GetKind();
    if (town->GetIndex() == target) {
        if (kind == RequestKind::CatchCriminal) {
            SetCommissionDone(true);
            TalkAsClient(request.GetTemplate(), kMessageCriminalCaught);
        } else if (kind == RequestKind::CollectDebt) {
            SetCommissionDone(true);
            TalkAsClient(request.GetTemplate(), kMessageDebtCollected);
            GainMoney(GetCommissionDebt(request));
        }
        return;
    }
    // Away from the target town the keeper gives a hint only when the player is near it: the same
    // culture for a sought person, the same sea area for a debtor, a criminal or a treasure to
    // buy. A target without a town record brings no hint.
    const CTown* targetTown = GetTownTable().GetTownRecord(target);
    if (kind == RequestKind::FindPerson && targetTown != nullptr &&
        town->GetCultureIndex() == targetTown->GetCultureIndex()) {
        const MessageArg args[] = {ClientName(request), TownName(target)};
        Say(kTavern, kMessageHintPerson, args);
    } else if ((kind == RequestKind::CollectDebt || kind == RequestKind::CatchCriminal) &&
               targetTown != nullptr && town->GetSeaAreaIndex() == targetTown->GetSeaAreaIndex()) {
        const MessageArg args[] = {ClientName(request), TownName(target)};
        Say(kTavern, kMessageHintArea, args);
    } else if (kind == RequestKind::BuyTreasure && targetTown != nullptr &&
               town->GetSeaAreaIndex() == AreaOf(target)) {
        const MessageArg args[] = {ItemName(request.GetItem()), TownName(target)};
        Say(kTavern, kMessageHintItem, args);
    }
}

void InnCommissionHook() {
    // The draw comes before the request is looked at, so each entry spends one random number,
    // commission or not. When it fails, a later visit can still succeed.
    if (Random(2) != 0) return;
    CRequest& request = GetRequestTable().GetAcceptedRequest();
    if (!request.IsInUse() || IsCommissionDone() || request.GetKind() != RequestKind::FindPerson ||
        GetCurrentTownIndex() != request.GetTargetTown())
        return;
    // Only the flag is set here; the reward waits for the report in the commission's own town.
    SetCommissionDone(true);
    const MessageArg args[] = {TownName(request.GetOwnTown())};
    TalkAsClient(request.GetTemplate(), kMessageInnClient, args);
}

}  // namespace nv7

#else

namespace nv7 {

// The base edition has no commissions.
bool HoldsCommission() {
    return false;
}
void TavernCommissionHook() {}
void InnCommissionHook() {}

}  // namespace nv7

#endif
