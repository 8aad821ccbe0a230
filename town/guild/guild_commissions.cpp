// The guild's side of the commissions: its offer list, the offers made on entry, the report or
// completion of the player's commission, and the commands that accept and abandon one.

#include "edition/edition.h"
#include "town/guild/guild.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "core/ring_string.h"
#include "town/facility_lists.h"
#include "town/guild/commission_reward.h"
#include "town/guild/commissions.h"
#include "town/guild/request_information_view.h"
#include "town/town_info.h"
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
#include "world/town/village_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr std::uint32_t kCardLayer = 401;
constexpr int kWanderOrder = 8;

// kMessageFirstQuestion is a base to which the offer's kind is added: kind 7 asks message 2863.
// The questions therefore have to stay in the order of the kinds.
enum : int {
    kMessageAskAbandon = 2854,
    kMessageCannotAbandon = 2855,
    kMessageFirstQuestion = 2856,
    kMessageMapGiven = 2870,
};

// This and the two helpers below return an empty string when the record is absent, so the callers
// can build a message without testing for null.
std::string TownName(const CTown* town) {
    return town != nullptr ? town->GetName() : std::string();
}

std::string AreaName(const CTown* town) {
    const SSeaArea* area = town != nullptr ? GetSeaArea(town->GetSeaAreaIndex()) : nullptr;
    return std::string(area != nullptr ? area->name : "");
}

std::string ClientName(const CRequest& request) {
    const SRequestTemplate* client = GetRequestTemplate(request.GetTemplate());
    return client != nullptr ? std::string(client->name) : std::string();
}

// The arguments of the keeper's confirmation for the offer's kind.
std::vector<MessageArg> QuestionArguments(const CRequest& offer) {
    // The target may be null, and item and good are looked up before the kind is considered, so
    // each is checked here and becomes an empty string when out of range. The order of the
    // arguments in each case is part of the message's contract.
    const CTown* target = GetTownTable().GetTownRecord(offer.GetTargetTown());
    const int itemNumber = offer.GetItem();
    const std::string item = itemNumber >= 0 && itemNumber < edition::kItemCount
                                 ? GetItemTable().GetItem(itemNumber).GetName()
                                 : std::string();
    const int goodNumber = offer.GetGood();
    const std::string good =
        goodNumber >= 0 && goodNumber < edition::kTradeGoodCount
            ? std::string(GetTradingItemTable().GetTradingItem(goodNumber).name)
            : std::string();
    switch (offer.GetKind()) {
        case RequestKind::DeliverDocuments:
            return {TownName(target)};
        case RequestKind::BuyGoods:
            return {DigitsText(offer.GetAmount()), good};
        case RequestKind::TransportGoods:
            return {DigitsText(offer.GetAmount()), good, TownName(target)};
        // The question names the culture of the target town and not the town itself, so the player
        // learns only roughly where to search.
        case RequestKind::FindPerson: {
            const CCulture* culture = target != nullptr ? target->GetCulture() : nullptr;
            return {culture != nullptr ? culture->GetName() : std::string(), ClientName(offer)};
        }
        case RequestKind::Escort:
            return {ClientName(offer), TownName(target)};
        // Only the sea area is given away, not the town.
        case RequestKind::CollectDebt:
        case RequestKind::CatchCriminal:
            return {AreaName(target), ClientName(offer)};
        case RequestKind::TransportTreasure:
            return {item, TownName(target)};
        case RequestKind::BuyTreasure:
            return {item, AreaName(target)};
        case RequestKind::FindTreasure:
            return {item};
        case RequestKind::HuntPirates: {
            const CPerson* leader = GetPersonTable().GetPersonRecord(offer.GetPirateLeader());
            return {leader != nullptr ? leader->GetName() : std::string()};
        }
        case RequestKind::ExploreVillage: {
            const int village = offer.GetVillage();
            return {village >= 0 && village < CVillageElement::kCount
                        ? GetVillageTable().GetVillage(village).GetName()
                        : std::string()};
        }
        default:
            return {};
    }
}

// The commission in hand: the offer's fields in record 69.
void TakeOffer(const CRequest& offer) {
    CRequest& held = GetRequestTable().GetAcceptedRequest();
    const int index = held.GetIndex();
    held = offer;
    held.SetIndex(index);
}

// The pirate leader's fleet takes to the sea, wandering toward another town of the area.
void SendPiratesOut(const CRequest& request) {
    const int fleetNumber = GetFleetTable().FindFleetOfCommander(request.GetPirateLeader());
    CFleet* fleet = GetFleetTable().GetFleetRecord(fleetNumber);
    if (fleet == nullptr) return;
    fleet->SetInUse(true);
    const CTown* town = GetCurrentTown();
    const int area = town != nullptr ? town->GetSeaAreaIndex() : kAnyArea;
    const int here = GetCurrentTownIndex();
    std::array<int, edition::kTownCount> towns{};
    const int count = GetTownTable().SelectTowns(
        towns, [&](const CTown& t) { return t.GetSeaAreaIndex() == area && t.GetIndex() != here; });
    // The count is tested first because an empty list has nothing to draw from; in an area with no
    // other town the fleet is ordered to the current one.
    const int target = count > 0 ? towns[static_cast<std::size_t>(Random(count))] : here;
    fleet->SetOrder(kWanderOrder, target);
}

}  // namespace

int CGuild::ShowOffer(const CRequest& offer) {
    return ShowRequestInformation(true, offer, nullptr, kCardLayer);
}

// Closes the gap in place and keeps the order. The write position never passes the read position,
// so no unread entry is overwritten: 4, 9, 12 with item 9 on offer becomes 4, 12 and the count 2.
// It relies on offers_ as ListOffers last left it.
int CGuild::ExcludeOfferedItems(std::span<int> items, int count) const {
    for (const std::int32_t n : GetOffers()) {
        const CRequest& offer = GetRequestTable().GetRequest(n);
        if (offer.GetKind() != RequestKind::TransportTreasure) continue;
        int kept = 0;
        for (int i = 0; i < count; ++i)
            if (items[static_cast<std::size_t>(i)] != offer.GetItem())
                items[static_cast<std::size_t>(kept++)] = items[static_cast<std::size_t>(i)];
        return kept;
    }
    return count;
}

// Rebuilds the list from the request table, so it must run again after an offer is made, taken or
// expired. The scan stops at kMaxOffers, which keeps the writes inside offers_.
void CGuild::ListOffers() {
    offerCount_ = 0;
    const int here = GetCurrentTownIndex();
    for (int n = 0; n < CRequestElement::kOfferCount && offerCount_ < kMaxOffers; ++n) {
        const CRequest& offer = GetRequestTable().GetRequest(n);
        if (offer.IsInUse() && offer.GetOwnTown() == here)
            offers_[static_cast<std::size_t>(offerCount_++)] = n;
    }
}

// Runs in three steps: withdraw offers that have lost their point, list what is left, and make new
// ones only if nothing remains. A town with a single offer left therefore gets no others until
// that one is gone.
void CGuild::GenerateOffers() {
    ListOffers();
    bool withdrawn = false;
    for (const std::int32_t n : GetOffers()) {
        CRequest& offer = GetRequestTable().GetRequest(n);
        const int item = offer.GetItem();
        // An offer to buy a treasure is withdrawn once that item is already in the store.
        if (offer.GetKind() == RequestKind::BuyTreasure && item >= 0 &&
            item < edition::kItemCount && GetItemTable().GetItem(item).IsInStore()) {
            offer.Expire();
            withdrawn = true;
        }
    }
    // The relisting waits until the loop is over, because ListOffers rewrites the array that the
    // loop's span looks into.
    if (withdrawn) ListOffers();
    if (offerCount_ > 0 || GetCurrentTown() == nullptr) return;
    // The generators run in order until three offers stand, so the later ones get a turn only when
    // earlier ones fail.
    for (int generator = 1; generator <= kOfferGenerators && offerCount_ < kMaxOffers;
         ++generator) {
        // A free record is looked up on every turn: a generator that fails leaves its record free
        // for the next, while one that succeeds has used it up.
        CRequest* record = GetRequestTable().FindFreeRequest();
        if (record == nullptr) break;
        if (MakeCommissionOffer(generator, *record))
            offers_[static_cast<std::size_t>(offerCount_++)] = record->GetIndex();
    }
}

// Handles the held commission first, reporting it if the done mark is set and otherwise testing
// for completion here. New offers depend on the record being free afterwards, so it is tested
// again at the end, and a commission reported in this visit makes room for offers at once.
void CGuild::CheckCommission() {
    CRequest& held = GetRequestTable().GetAcceptedRequest();
    if (held.IsInUse()) {
        if (IsCommissionDone()) {
            if (held.GetKind() == RequestKind::CollectDebt) {
                // The collected debt goes back to the client before the reward is paid.
                const std::int64_t debt = GetCommissionDebt(held);
                CForce& hero = GetForceTable().GetForce(HeroForceIndex());
                // ReportCommission does nothing outside the commission's own town, so without the
                // town test the debt would be deducted with no report to follow. When the money is
                // short, the commission stays held and done for a later visit.
                if (GetCurrentTownIndex() != held.GetOwnTown() || hero.GetMoney() < debt) return;
                hero.AddMoney(-debt);
            }
            ReportCommission(held);
        } else {
            CheckCommissionDone(held);
        }
        RedrawMoney();
        RedrawHeader();
    }
    if (!held.IsInUse()) GenerateOffers();
}

// Declining the card or the keeper's question leads back to the offer menu; cancelling or
// accepting leaves. Nothing is changed until both have been agreed to.
void CGuild::AcceptCommission() {
    while (GetGameContext().GetGameState() == GameState::Playing) {
        ListOffers();
        std::vector<std::string> entries;
        for (const std::int32_t n : GetOffers()) {
            const CRequest& offer = GetRequestTable().GetRequest(n);
            // The cap holds the menu text to eight digits and keeps the unsigned reward within the
            // signed type it is cast to.
            const auto reward = static_cast<std::int32_t>(
                std::min<std::uint32_t>(GetRequestReward(offer), 99999999));
            entries.push_back(std::string(offer.GetKindName()) + "  " + FullWidthNumber(reward));
        }
        entries.emplace_back("取消");
        const std::vector<std::string_view> texts(entries.begin(), entries.end());
        const int chosen = GetPresenter().RunStringMenu(texts);
        // The cancel entry comes after the offers, so its row equals offerCount_: with two offers
        // it is row 2. One test thus covers it along with a negative answer.
        if (chosen < 0 || chosen >= offerCount_) return;
        CRequest& offer = GetRequestTable().GetRequest(offers_[static_cast<std::size_t>(chosen)]);
        if (ShowOffer(offer) == 0) continue;
        const std::vector<MessageArg> args = QuestionArguments(offer);
        if (!Ask(kMessageFirstQuestion + static_cast<int>(offer.GetKind()), args)) continue;
        // The cargo passes to the player only after the question is answered yes.
        // AbandonCommission gives it back to a town if it is still in the store.
        if (offer.GetKind() == RequestKind::TransportTreasure && offer.GetItem() >= 0 &&
            offer.GetItem() < edition::kItemCount)
            GetItemTable().GetItem(offer.GetItem()).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
        // The copy has to be made before the offer expires below, as that frees the record it is
        // taken from.
        TakeOffer(offer);
        const CRequest& held = GetRequestTable().GetAcceptedRequest();
        if (held.GetKind() == RequestKind::FindTreasure) {
            const int item = held.GetItem();
            // With a list of one item, the map can point only at the treasure that was asked for.
            GiveTreasureMap(std::span<const int>(&item, 1));
            Say(kMessageMapGiven);
        } else if (held.GetKind() == RequestKind::HuntPirates) {
            SendPiratesOut(held);
        }
        offer.Expire();
        // Drops the accepted offer from offers_, so the item filter for buying no longer counts
        // it.
        ListOffers();
        return;
    }
}

void CGuild::AbandonCommission() {
    CRequest& held = GetRequestTable().GetAcceptedRequest();
    if (!held.IsInUse()) return;
    // Grows with the player's level: level 10 costs 2200.
    std::int64_t fee = std::int64_t{GetPersonTable().GetPlayerPerson().GetLevel()} * 200 + 200;
    // Once the debt has been collected, its sum is added to the fee, so giving up does not let the
    // player keep the client's money. At level 10 with a debt of 5000 the fee is 7200.
    if (held.GetKind() == RequestKind::CollectDebt && IsCommissionDone())
        fee += GetCommissionDebt(held);
    const MessageArg asked[] = {DigitsText(fee)};
    if (!Ask(kMessageAskAbandon, asked)) return;
    CForce& hero = GetForceTable().GetForce(HeroForceIndex());
    // Tested after the player agrees; when the money is short, the commission stays in hand
    // unchanged.
    if (hero.GetMoney() < fee) {
        Say(kMessageCannotAbandon);
        return;
    }
    hero.AddMoney(-fee);
    const int item = held.GetItem();
    // The cargo goes to the town where the commission is given up, and only while it is
    // undelivered and still in the store.
    if (held.GetKind() == RequestKind::TransportTreasure && !IsCommissionDone() && item >= 0 &&
        item < edition::kItemCount && GetItemTable().GetItem(item).IsInStore())
        GetItemTable().GetItem(item).MoveToOwner(
            SItemOwner(SItemOwner::Town, GetCurrentTownIndex()));
    // The mark lies in the player's flags and not in the record. Left set, it would make the next
    // accepted commission count as done at the following entry check.
    SetCommissionDone(false);
    held.Expire();
    RedrawMoney();
}

}  // namespace nv7

#else

namespace nv7 {

// The base edition's guild offers no commissions.
int CGuild::ExcludeOfferedItems(std::span<int>, int count) const {
    // Returning the count unchanged leaves the town's whole list for sale.
    return count;
}
int CGuild::ShowOffer(const CRequest&) {
    return 0;
}
void CGuild::ListOffers() {
    offerCount_ = 0;
}
// These empty bodies let Run and its menu call the commission steps in either edition without
// testing which one is built.
void CGuild::GenerateOffers() {}
void CGuild::CheckCommission() {}
void CGuild::AcceptCommission() {}
void CGuild::AbandonCommission() {}

}  // namespace nv7

#endif
