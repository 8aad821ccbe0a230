// The exchange visit: a goods commission delivered, an item that opens one of the town's
// products, the greeting, and the menu of trade, investment and price information.

#include <array>
#include <string_view>
#include <vector>

#include "core/game_state.h"
#include "core/random.h"
#include "town/exchange/trade.h"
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
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kExchange = 1;
constexpr int kPalace = 6;
constexpr int kProductItemKind = 0;  // "原產物"
// One investment is capped at this many steps or at the money in hand, whichever is less: with a
// step of 500, 30000 in hand allows 10000 and 3000 in hand allows 3000.
constexpr int kMaxInvestmentSteps = 20;
constexpr std::uint32_t kInvestmentPadLayer = 401;

enum : int {
    kMessageGreeting = 9,
    kMessageDemandSpreads = edition::kIsBase ? 1930 : 253,  // base 253: the equip chooser
    kMessageOfferItem = ExchangeLine(884),
    kMessageItemTaken = ExchangeLine(885),
    kMessageItemKept = ExchangeLine(886),
    kMessageInvestmentCancelled = ExchangeLine(888),
    kMessageInvested = ExchangeLine(889),
    kMessageMoneyBelowInvestment = ExchangeLine(890),
    kMessageNoShare = ExchangeLine(905),
    kMessageInvestFirst = ExchangeLine(906),
    kMessageInvestAgain = ExchangeLine(907),
    kMessageWar = ExchangeLine(915),
    kMessageBoom = ExchangeLine(916),
    kMessageRecession = ExchangeLine(917),
    kMessageMonopoly = ExchangeLine(928),
    kMessageCommissionDelivered = 2883,
};

// Without a trade town the result is kPersonNone, so a caller must not take it for the number of a
// real person.
int Keeper() {
    const CTown* town = GetTradeTown();
    return town != nullptr ? town->GetFacilityKeeperNumber(kExchange) : edition::kPersonNone;
}

void Say(int id, MessageArgs args = {}) {
    GetPresenter().TalkMessage(Keeper(), id, args);
}

// An index outside 0 to kTradeGoodCount - 1 gives an empty text and never reaches the goods table.
const char* GoodName(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? GetTradingItemTable().GetTradingItem(good).name
               : "";
}

}  // namespace

// The nv7:: prefix is needed: inside the class the bare name finds this two-argument member and
// hides the free function that takes the layer.
int CTradeHost::RunInvestmentPad(int step, int maximum) {
    return nv7::RunInvestmentPad(step, maximum, kInvestmentPadLayer);
}

// CTrade::Run compares the result with 0 to 3 in the order of this list, so an entry moved or
// inserted here needs the same change there.
int ChooseExchangeCommand() {
    static constexpr std::array<std::string_view, 4> kCommands{"交易", "商業投資", "物價資訊",
                                                               "離開交易所"};
    return GetPresenter().RunStringMenu(kCommands);
}

#if NV7_EDITION == NV7_ENHANCED
// Every condition is tested before anything changes, so a delivery is whole or does not happen:
// with 3 units asked for and 2 aboard, the cargo and the flag stay as they are.
void DeliverTransportCommission() {
    const CTown* town = GetTradeTown();
    CFleet* fleet = GetHeroFleet();
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    const CRequest& request = GetRequestTable().GetRequest(CRequestElement::kAccepted);
    if (town == nullptr || fleet == nullptr || !request.IsInUse() ||
        request.GetTargetTown() != GetTradeTownIndex() ||
        (player.GetPlayerFlags() & kCommissionDoneFlag) != 0 ||
        request.GetKind() != RequestKind::TransportGoods || request.GetAmount() <= 0 ||
        fleet->CountCargo(request.GetGood()) < request.GetAmount())
        return;
    // The goods leave the fleet and the flag is set in the same call. The flag test above then
    // stops a later visit from taking the goods a second time.
    fleet->ChangeCargo(request.GetGood(), 3, -request.GetAmount());
    player.SetPlayerFlags(player.GetPlayerFlags() | kCommissionDoneFlag);
    const MessageArg args[] = {GoodName(request.GetGood())};
    Say(kMessageCommissionDelivered, args);
}
#else
// The base edition has no commissions.
void DeliverTransportCommission() {}
#endif

// Picks one town where the hero's force has a share, preferring those whose first wanted entry is
// empty. With shares in towns 2, 5 and 9 and only 5 free, 5 is certain; with none free, any of the
// three may be drawn.
void SpreadDemandForGood(int good) {
    std::vector<int> held, free;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (town.GetShare(HeroForceIndex()) <= 0) continue;
        held.push_back(t);
        if (town.GetWantedEntry(0)->IsEmpty()) free.push_back(t);
    }
    // The free towns are a subset of the held ones, so the pool is empty only when the force has
    // no share anywhere. Random is then not called with a size of 0.
    const std::vector<int>& pool = free.empty() ? held : free;
    if (pool.empty()) return;
    CTown& town = GetTownTable().GetTown(
        pool[static_cast<std::size_t>(Random(static_cast<int>(pool.size())))]);
    // A drawn town that already wants the good ends the matter: no other town is drawn and no
    // message appears.
    if (town.FindWantedEntry(good) != kNoWantedEntry) return;
    town.SetWanted(good, 1);
    const MessageArg args[] = {town.GetName()};
    GetPresenter().ShowMessageId(kMessageDemandSpreads, args);
}

// Pairs the product items in the store with the town's product slots they open, then offers one
// pair drawn at random. Nothing changes until the player says yes.
void CTrade::OfferProductItem() {
    CTown* town = GetTradeTown();
    if (town == nullptr) return;
    struct SCandidate {
        int item, slot, good;
    };
    // The store's product items, less the one the player's commission is to deliver.
    std::array<int, edition::kItemCount> items{};
    int count = 0;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const CItem& item = GetItemTable().GetItem(i);
        if (item.IsInStore() && item.GetKind() == kProductItemKind)
            items[static_cast<std::size_t>(count++)] = i;
    }
    // The call returns a new count, and only that many leading entries of the array are read from
    // here on.
    count = ExcludeRequestedItem(items, count);
    std::vector<SCandidate> candidates;
    for (int n = 0; n < count; ++n) {
        const int i = items[static_cast<std::size_t>(n)];
        for (int j = 0; j < kProductSlots; ++j) {
            const int good = town->GetProduct(j, false);
            if (good < 0 || good >= edition::kTradeGoodCount) continue;
            if (GetTradingItemTable().GetTradingItem(good).openingItem != i) continue;
            // A slot qualifies only while it still waits for its item and the town has developed
            // far enough: with 300 required, a degree of 299 is passed over and 300 is accepted.
            if (!town->NeedsProductItem(j) ||
                town->GetDegree(kDevelopment) < town->GetProductRequiredDevelopment(j))
                continue;
            candidates.push_back({i, j, good});
        }
    }
    if (candidates.empty()) return;
    const SCandidate pick =
        candidates[static_cast<std::size_t>(Random(static_cast<int>(candidates.size())))];
    CItem& item = GetItemTable().GetItem(pick.item);
    const MessageArg args[] = {item.GetName(), GoodName(pick.good)};
    if (!GetPresenter().TalkYesNoMessage(Keeper(), kMessageOfferItem, args)) {
        Say(kMessageItemKept);
        return;
    }
    // A yes changes three records together: the good becomes tradable, the slot stops waiting for
    // its item, and the item leaves the store. A refusal has returned above, so the same pair can
    // come up again on another visit.
    GetTradingItemTable().GetTradingItem(pick.good).SetTradable();
    town->ClearNeedsProductItem(pick.slot);
    item.MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    Say(kMessageItemTaken);
    SpreadDemandForGood(pick.good);
}

// Money and shares change only after the pad returns a positive amount; each earlier exit leaves
// the force and the town untouched.
void CTrade::Invest() {
    CTown* town = GetTradeTown();
    if (town == nullptr || host_ == nullptr) return;
    const int step = town->GetMinimumInvestment(kDevelopment);
    // Read before the investment is booked, because it picks the keeper's line here and decides
    // below whether the share is raised by ChangeShare.
    const int had = town->GetShare(HeroForceIndex());
    Say(had > 0 ? kMessageInvestAgain : kMessageInvestFirst);
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    const std::int64_t money = force.GetMoney();
    // The test for a step of 0 or less also protects the division by step further down.
    if (step <= 0 || money < step) {
        Say(kMessageMoneyBelowInvestment);
        return;
    }
    // The product is formed in 64 bits, so it cannot overflow before it is compared with the
    // money.
    const int maximum =
        static_cast<int>(std::min<std::int64_t>(money, std::int64_t{kMaxInvestmentSteps} * step));
    const int amount = host_->RunInvestmentPad(step, maximum);
    if (amount <= 0) {
        Say(kMessageInvestmentCancelled);
        return;
    }
    Say(kMessageInvested);
    // The amount is held to the maximum again here, whatever the pad returned. As the maximum
    // never exceeds the money, the force cannot be charged more than it has.
    force.AddMoney(-std::int64_t{std::min(amount, maximum)});
    town->AddInvestment(kDevelopment, HeroForceIndex(), std::min(amount, maximum));
    // Whole steps count and the remainder adds nothing: 1700 at a step of 500 passes 3. A force
    // that had no share before skips this call.
    if (had > 0) town->ChangeShare(HeroForceIndex(), std::min(amount, maximum) / step, false, true);
    PassExchangeDay();
}

// Speaks one line per visit. War, boom and recession come first, so news of a monopoly can replace
// only the ordinary greeting.
void CTrade::Greet() {
    const CTown* town = GetTradeTown();
    if (town == nullptr) return;
    switch (town->GetCondition()) {
        case kConditionWar:
            Say(kMessageWar);
            return;
        case kConditionBoom:
            Say(kMessageBoom);
            return;
        case kConditionRecession:
            Say(kMessageRecession);
            return;
        default:
            break;
    }
    if constexpr (edition::kIsEnhanced) {
        const int monopoly = GetTradingItemTable().GetMonopolyGood();
        // The random number is drawn only when there is a monopoly good, so without one this
        // greeting uses up no draw.
        if (monopoly != edition::kTradeGoodNone && Random(2) == 0) {
            const MessageArg args[] = {GoodName(monopoly)};
            Say(kMessageMonopoly, args);
            return;
        }
    }
    Say(kMessageGreeting);
}

void CTrade::Run(CTradeHost* host) {
    host_ = host;
    pendingDays_ = 0;
    // The base program runs every visit on one object: nothing of the last visit, in whatever
    // town, may reach this one's product list or offers.
    availableNow_.fill(0);
    offers_.fill(SProductOffer{});
    sampleOnly_.fill(false);
    ClearNegotiations();
    // A refused visit ends here, before the commission, the deal or the item offer can change
    // anything.
    if (host_ == nullptr || host_->TownRefusesVisit()) return;
    DeliverTransportCommission();
    purserBargained_ = false;
    BeginDeal();
    ClearNegotiations();
    // The item offer comes before the product offers are computed, so they are worked out from the
    // town as the player's answer leaves it.
    OfferProductItem();
    ComputeProductOffers();
    Greet();
    const CTown* town = GetTradeTown();
    // Whether trading is allowed is decided once, as the player comes in.
    const bool hasShare = town != nullptr && town->GetShare(HeroForceIndex()) > 0;
    // The loop ends on the leave command or when play stops; both ways go on to the pending days
    // below.
    while (GetGameContext().GetGameState() == GameState::Playing) {
        const int command = ChooseExchangeCommand();
        if (command == 0) {
            // This keeps its value from the moment of entry, so a first investment made from this
            // menu does not open trading until a later visit.
            if (hasShare) {
                host_->RunTradingWindow(*this);
                ComputeProductOffers();
            } else {
                const MessageArg args[] = {
                    town != nullptr && town->HasFacility(kPalace) ? "王宮" : "總督府"};
                Say(kMessageNoShare, args);
            }
        } else if (command == 1) {
            Invest();
            ComputeProductOffers();
        } else if (command == 2) {
            host_->ShowPriceMap(*this);
        } else if (command == 3) {
            break;
        }
        host_->RefreshTownHeader();
    }
    // The base edition lets the days of the visit's settlements and investments pass as the
    // player leaves.
    if (pendingDays_ > 0) host_->PassDays(pendingDays_);
    pendingDays_ = 0;
}

}  // namespace nv7
