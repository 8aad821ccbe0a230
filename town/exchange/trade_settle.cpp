// Settling a deal: the purser confirms and may bargain, the money moves, the working cargo goes
// back into the ships and the deal's effects reach the town, the hero force, the player and the
// crew.

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "core/ring_string.h"
#include "town/exchange/trade.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kCategories = 19;
constexpr int kLetterIntroduction = 0;
constexpr int kLetterRecommendation = 1;
// Units of a single good that must be sold in one deal before the culture's price for it moves.
constexpr int kSoldForCulturePrice = 15;
// Below this share a good sale of wanted goods earns more share; from it upwards, the sale earns
// letters.
constexpr int kShareForLetters = 80;

// The purser's question before the deal is settled and his word after a bargain: the base
// edition's numbers near these hold its fleet orders' prompts and refusals.
constexpr std::array<int, 9> kPurserConfirms =
    edition::kIsBase ? std::array<int, 9>{2060, -1, 2061, 2062, 2063, 2064, 2065, 2066, -1}
                     : std::array<int, 9>{12, -1, 13, 14, 15, 16, 17, 18, -1};
constexpr std::array<int, 9> kPurserBargained =
    edition::kIsBase ? std::array<int, 9>{2136, 2137, 2138, 2139, 2140, 2141, 2142, 2143, 2144}
                     : std::array<int, 9>{20, 21, 22, 23, 24, 25, 26, 27, 28};

enum : int {
    kMessageNothingTraded = ExchangeLine(888),
    kMessageMoneyShort = ExchangeLine(896),
    kMessageThanks = ExchangeLine(910),
    kMessageClosing = 10,
    kMessageClosingBargained = 11,
    kMessageAreaPower = 298,
};

// Collects the deal's units and price sums per goods category, so the town's price levels can be
// moved once per category by a mean price. Sales are also counted per good, for the culture prices
// and the wanted goods.
struct STallies {
    std::array<std::uint32_t, kCategories> boughtUnits{};
    std::array<std::uint64_t, kCategories> boughtSum{};
    std::array<std::uint32_t, kCategories> soldUnits{};
    std::array<std::uint64_t, kCategories> soldSum{};
    std::array<std::uint32_t, edition::kTradeGoodCount> soldOfGood{};
};

// Categories above the last index are counted in the last one, which keeps the tally arrays in
// bounds. A good out of range gives -1, which the tallies skip.
int Category(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? std::min<int>(GetTradingItemTable().GetTradingItem(good).category, kCategories - 1)
               : -1;
}

const char* GoodName(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? GetTradingItemTable().GetTradingItem(good).name
               : "";
}

// The purser's yes or no to a line of his table; a fleet without a speaker for the post, or a
// table without a line, agrees.
bool AskPurser(std::span<const int, 9> table) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    const int id = PickMessageForSpeaker(data.ChooseSpeakerRecord(kPurserPost), table);
    if (id == -1) return true;
    return GetPresenter().TalkYesNoMessage(data.ChooseSpeaker(kPurserPost), id, {});
}

}  // namespace

// An accounting skill of 90 gives a chance of (90 - 60) / 2 = 15, so the roll must be below 15. On
// success both totals are changed in place; on failure they are left untouched.
bool CTrade::PurserBargain(std::int64_t& income, std::int64_t& expense, const CPerson& purser) {
    const int accounting = purser.GetSkillInCabin(kAccountingSkill, kPurserCabin);
    const int chance = std::min((accounting - 60) / 2, 100);
    if (Random(100) >= chance) return false;
    const CTown* town = GetTradeTown();
    const int share = town != nullptr ? town->GetShare(HeroForceIndex()) : 0;
    // One percent for each started seven points of share, at most 15. A share of 50 gives 56 / 7 =
    // 8, turning an income of 1000 into 1080 and an expense of 1000 into 920. A share of 0 gives
    // no gain, yet the bargain still counts as made.
    const std::int64_t pct = std::min((share + 6) / 7, 15);
    income = (100 + pct) * income / 100;
    expense = (100 - pct) * expense / 100;
    return true;
}

// Empty working holds are written too, otherwise cargo that was sold would stay aboard. Loads
// above the counted holds are not touched. The working cargo itself is kept, and Settle reads it
// afterwards for its tallies.
void CTrade::StoreCargo() {
    for (int s = 0; s < kTradeShips; ++s) {
        CShip* ship = GetDealShip(s);
        if (ship == nullptr) continue;
        const int holds = CountDealHolds(s);
        for (int k = 0; k < holds; ++k) {
            const STradeCargo& unit = GetCargo(s, k);
            ship->SetLoadEntry(
                k, unit.IsEmpty() ? SShipLoad{} : SShipLoad{unit.good, unit.grade, unit.pricePaid});
        }
        ship->CompactLoads();
    }
}

// Returns 0 when the deal is finished, including when nothing was traded, and 1 when it stays open
// because money is short or the purser's question is answered with no. Those early exits come
// before any change to money, cargo or town.
int CTrade::Settle() {
    CTown* town = GetTradeTown();
    const int townIndex = GetTradeTownIndex();
    const int keeper = town != nullptr ? town->GetFacilityKeeperNumber(1) : edition::kPersonNone;
    Presenter& presenter = GetPresenter();
    auto say = [&](int id, MessageArgs args = {}) { presenter.TalkMessage(keeper, id, args); };

    std::int64_t inc = income_;
    std::int64_t exp = expense_;
    if (inc == 0 && exp == 0) {
        say(kMessageNothingTraded);
        return 0;
    }
    CForce& force = GetForceTable().GetForce(HeroForceIndex());
    // Only the net cost must be covered: an income of 200 and an expense of 500 need 300. The test
    // uses the totals before bargaining, which is enough because a bargain never raises the
    // expense or lowers the income.
    if (static_cast<std::int64_t>(force.GetMoney()) < std::max<std::int64_t>(exp - inc, 0)) {
        say(kMessageMoneyShort);
        return 1;
    }
    if (!AskPurser(kPurserConfirms)) return 1;
    bool bargained = false;
    const CPerson* purser = GetPurser();
    // Once a bargain has succeeded, purserBargained_ prevents another roll. A failed roll does not
    // set it, so a later settlement may try again.
    if (purser != nullptr && !purserBargained_) bargained = PurserBargain(inc, exp, *purser);
    force.AddMoney(inc - exp);
    StoreCargo();
    // Money and cargo are already settled here; what follows concerns the town and the rewards,
    // and needs a town to act on.
    if (town == nullptr) return 0;

    STallies t;
    for (int s = 0; s < kTradeShips; ++s) {
        const int holds = CountDealHolds(s);
        for (int k = 0; k < holds; ++k) {
            const STradeCargo& unit = GetCargo(s, k);
            const int bc = unit.boughtHere ? Category(unit.good) : -1;
            if (bc >= 0) {
                ++t.boughtUnits[static_cast<std::size_t>(bc)];
                // The tally takes the town's buying price, not the doubled or bargained one, so
                // negotiation does not distort the mean used for the price level.
                t.boughtSum[static_cast<std::size_t>(bc)] +=
                    town->GetBuyingPrice(unit.good, unit.grade);
            }
            const SShipLoad& sold = GetSold(s, k);
            const int sc = Category(sold.good);
            if (sc < 0) continue;
            ++t.soldUnits[static_cast<std::size_t>(sc)];
            t.soldSum[static_cast<std::size_t>(sc)] +=
                GetCargoSellPrice(townIndex, sold.good, sold.grade);
            ++t.soldOfGood[sold.good];
        }
    }
    // The town gets the number of units and their mean price: 3 units with a sum of 900 are passed
    // as 3 and 300. The test for units also prevents a division by zero.
    for (int c = 0; c < kCategories; ++c) {
        const auto i = static_cast<std::size_t>(c);
        if (t.boughtUnits[i] > 0)
            town->RaisePriceLevelAfterPurchase(
                c, static_cast<int>(t.boughtUnits[i]),
                static_cast<std::uint32_t>(t.boughtSum[i] / t.boughtUnits[i]));
        if (t.soldUnits[i] > 0)
            town->LowerPriceLevelAfterSale(
                c, static_cast<int>(t.soldUnits[i]),
                static_cast<std::uint32_t>(t.soldSum[i] / t.soldUnits[i]));
    }
    int allHolds = 0;
    for (int s = 0; s < kTradeShips; ++s)
        if (const CShip* ship = GetDealShip(s)) allHolds += ship->CountCabins(10);
    // Rounded up, so 25 holds across the fleet give 13. This is the quantity of a wanted good that
    // earns a share.
    const int half = (allHolds + 1) / 2;

    const int wanted0 = town->GetWantedEntry(0)->good;
    const int wanted1 = town->GetWantedEntry(1)->good;
    int sold0 = 0, sold1 = 0;
    int want0 = edition::kTradeGoodNone, want1 = edition::kTradeGoodNone;
    CCulture* culture =
        town->GetCultureIndex() >= 0 && town->GetCultureIndex() < CCultureElement::kCount
            ? &GetCultureTable().GetCulture(town->GetCultureIndex())
            : nullptr;
    for (int g = 0; g < edition::kTradeGoodCount; ++g) {
        const int units = static_cast<int>(t.soldOfGood[static_cast<std::size_t>(g)]);
        const int standard = GetTradingItemTable().GetTradingItem(g).standardPrice;
        if (culture != nullptr && units >= kSoldForCulturePrice && standard > 0) {
            const int p = culture->GetPrice(g);
            // Moves the culture's price a fifth of the way up to the standard price: from 300
            // towards 500 it becomes 300 + 400 / 10 = 340. A gap below 5 rounds to no change, and
            // a price at or above the standard stays as it is.
            if (standard > p) culture->SetPrice(g, std::min(p + 2 * (standard - p) / 10, standard));
        }
        // The second wanted entry is tested first, so if both entries named the same good, its
        // units would count once, for that entry.
        if (g == wanted1) {
            sold1 = units;
            if (sold1 > 0) want1 = g;
        } else if (g == wanted0) {
            sold0 = units;
            if (sold0 > 0) want0 = g;
        }
    }

    for (int j = 0, n = 0; j < kProductSlots; ++j) {
        if (!town->IsProductAvailable(j) || town->GetProduct(j, true) == edition::kTradeGoodNone)
            continue;
        // The counter n moves only for offered slots, following the packed order in which
        // BeginDeal filled the entries.
        const STradeProduct& product = Product(n++);
        const auto slot = static_cast<std::size_t>(j);
        const int stock = town->GetProductStock(j);
        int taken = dealBought_[slot];
        // The allowance must be read before AddProductBought below, while the town's count still
        // excludes this deal.
        if (GetProductAllowance(j) == 0 && !negotiated_[slot] &&
            (product.remaining > 0 || stock == 0))
            taken = 0;
        offers_[slot].available = product.remaining;
        // A stock of 10 with 2 units taken becomes 8, and the bought count rises by the same 2,
        // which reduces the next allowance.
        if (stock != product.remaining) town->SetProductStock(j, stock - taken);
        town->AddProductBought(j, taken);
    }
    // The units are the town's bought counts now; left in the deal they would count twice in
    // the offers computed before the next deal begins (a sample unit offered at the doubled
    // price).
    dealBought_.fill(0);

    if (bargained) CrewTalkMessageForSpeaker(kPurserPost, kPurserBargained, {});

    // The wanted goods sold: a share for a town the hero holds little of, letters for one he
    // holds much of; a sale too small for either is told so.
    const int total = sold0 + sold1;
    // At most one of these two flags gets set. With neither, the keeper speaks an ordinary closing
    // line; with either, the sale of wanted goods also raises area power.
    bool announced = false;
    bool shortfall = false;
    const bool both = want0 != edition::kTradeGoodNone && want1 != edition::kTradeGoodNone;
    const bool any = want0 != edition::kTradeGoodNone || want1 != edition::kTradeGoodNone;
    auto announce = [&] {
        if (both) {
            const MessageArg names[] = {GoodName(want1), GoodName(want0)};
            say(ExchangeLine(bargained ? 913 : 911), names);
        } else if (any) {
            const MessageArg names[] = {GoodName(want1 != edition::kTradeGoodNone ? want1 : want0)};
            say(ExchangeLine(bargained ? 914 : 912), names);
        }
        announced = true;
    };
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    if (town->GetShare(HeroForceIndex()) < kShareForLetters) {
        // When both wanted goods were sold, each must reach half the holds; when only one was,
        // that one must. With a half of 13, selling 13 of one good alone is enough, but 13 of one
        // and 5 of the other is not.
        const bool earned =
            both ? sold1 >= half && sold0 >= half : any && (sold1 >= half || sold0 >= half);
        if (earned) {
            announce();
            say(ExchangeLine(909));
            say(kMessageThanks);
            // The share grows by one point plus one for each full six units: 13 units give 13 / 6
            // + 1 = 3.
            town->ChangeShare(HeroForceIndex(), total / 6 + 1, true, true);
        } else if (sold1 > 0 || sold0 > 0) {
            shortfall = true;
        }
    } else {
        // The letter already held decides what a sale can earn. An introduction is replaced by a
        // recommendation from 16 units; a recommendation cannot be improved, so any sale of wanted
        // goods counts as a shortfall. With neither held, 16 units earn the recommendation and 10
        // to 15 the introduction.
        const int letter = player.GetLetterHeld();
        if (letter == kLetterIntroduction) {
            if (total >= 16) {
                announce();
                for (const int id : {920, 921, 925})
                    say(ExchangeLine(id));
                say(kMessageThanks);
                player.SetLetterHeld(kLetterRecommendation);
            } else if (total > 0) {
                shortfall = true;
            }
        } else if (letter == kLetterRecommendation) {
            shortfall = total > 0;
        } else if (total >= 16) {
            announce();
            for (const int id : {bargained ? 919 : 922, 924})
                say(ExchangeLine(id));
            say(kMessageThanks);
            player.SetLetterHeld(kLetterRecommendation);
        } else if (total >= 10) {
            announce();
            for (const int id : {918, 923})
                say(ExchangeLine(id));
            say(kMessageThanks);
            player.SetLetterHeld(kLetterIntroduction);
        } else if (total > 0) {
            shortfall = true;
        }
    }
    if (shortfall) {
        say(ExchangeLine(bargained ? 926 : 927));
        say(kMessageThanks);
    } else if (!announced) {
        say(bargained ? kMessageClosingBargained : kMessageClosing);
    }
    if ((announced || shortfall) && any && total > 0) {
        // Each wanted unit sold gives one point of power in the town's sea area, or two for hero
        // 2, so 12 units give 12 or 24.
        const int gain = GetGameContext().CurrentHero() == 2 ? 2 * total : total;
        force.AddAreaPower(town->GetSeaAreaIndex(), gain);
        const MessageArg digits[] = {FullWidthNumber(gain)};
        presenter.ShowMessageId(kMessageAreaPower, digits);
    }
    player.GainSecondExperience(10, true);
    if (CPerson* crewPurser =
            GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPurserPost))
        crewPurser->GainSecondExperience(bargained ? 10 : 5, true);
    // Set only now, after the money has moved, so that the flag records a bargain that was really
    // settled.
    if (bargained) purserBargained_ = true;
    if (sold1 > 0) town->RaiseWantedLevelByDeal(1, sold1);
    if (sold0 > 0) town->RaiseWantedLevelByDeal(0, sold0);
    // Only a deal settled in a town costs a day; the earlier returns skip it.
    PassExchangeDay();
    return 0;
}

}  // namespace nv7
