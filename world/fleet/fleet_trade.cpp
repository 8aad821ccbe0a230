// What a computer fleet does with money: trading between the towns of its force (selling its
// cargo, choosing the next town, buying there what sells better at the destination), investing
// in towns, buying influence and buying a replacement ship after a retreat.
//
// A proxy fleet of the hero's force books its takings and spending in its report, which the
// month's end settles; a computer force's fleet pays and earns in its force's money; a fleet
// without a force neither pays nor earns. Every price is worked out in 64 bits and no purchase
// overdraws: each is made only when the price is below the share of the money the rule allows.

#include <algorithm>
#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/fleet_town_lists.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/ship/ship_type_element.h"
#include "world/town/town_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr int kAccounting = 4;
constexpr int kCommerce = 3;
// The most a proxy fleet puts into one purchase, before bargaining; it stands in for the test of
// the force's money in BuyProduct.
constexpr std::int64_t kProxyPurchaseLimit = 100000;
constexpr int kFarSightedTrader = 180;
constexpr int kMarketWiseTrader = 200;
constexpr int kSkillTestRange = 1000;
constexpr int kTwoYears = 2;
constexpr int kMostShareBought = 5;
constexpr int kLeaderShipFactor = 20;
constexpr int kOfficerShipFactor = 30;
constexpr int kModelShips = 34;
constexpr int kFirstModelShip = 100;

// The range test comes before the table lookup. SellCargo relies on the -1 to keep such a good out
// of its arrays by category.
int Category(int good) {
    if (good < 0 || good >= edition::kTradeGoodCount) return -1;
    return GetTradingItemTable().GetTradingItem(good).category;
}

// Takings of a sale: a proxy fleet's report, a computer force's money.
void TakeIn(CFleet& fleet, std::int64_t amount) {
    // The report is asked first, so takings booked there are not also added to the force's money.
    if (CProxyFleetReport* report = fleet.GetProxyFleetReport())
        report->Add(CProxyFleetReport::kIncome, amount);
    else if (CForce* force = fleet.GetForce())
        force->AddMoney(amount);
}

// Money put into a town (investment, influence): the report's investment, or the force pays.
void Invest(CFleet& fleet, std::int64_t amount) {
    if (CProxyFleetReport* report = fleet.GetProxyFleetReport())
        report->Add(CProxyFleetReport::kInvestment, amount);
    else if (CForce* force = fleet.GetForce())
        force->AddMoney(-amount);
}

// Chooses the payer as Invest does, but a proxy fleet's report books the amount as expenses, which
// keeps goods and ships apart from money put into towns.
void Spend(CFleet& fleet, std::int64_t amount) {
    if (CProxyFleetReport* report = fleet.GetProxyFleetReport())
        report->Add(CProxyFleetReport::kExpenses, amount);
    else if (CForce* force = fleet.GetForce())
        force->AddMoney(-amount);
}

// Sells the whole cargo in the town; the takings.
std::int64_t SellCargo(CFleet& fleet, CTown& town, int force) {
    std::array<SShipLoad, kFleetCargoEntries> cargo{};
    const int count = fleet.GetCargo(cargo);
    if (count <= 0) return 0;
    std::array<int, kPriceCategories> loads{};
    std::array<std::int64_t, kPriceCategories> prices{};
    std::array<int, kWantedEntries> wanted{};
    std::int64_t total = 0;
    for (int i = 0; i < count; ++i) {
        const SShipLoad& load = cargo[static_cast<std::size_t>(i)];
        const std::int64_t price = town.GetSellingPrice(load.good, load.grade);
        total += price;
        const int category = Category(load.good);
        // A load without a usable category still counts in the takings; it just moves no price
        // level.
        if (category >= 0 && category < kPriceCategories) {
            ++loads[static_cast<std::size_t>(category)];
            prices[static_cast<std::size_t>(category)] += price;
        }
        const int entry = town.FindWantedEntry(load.good);
        if (entry >= 0 && entry < kWantedEntries) ++wanted[static_cast<std::size_t>(entry)];
    }
    // The levels fall only after every load has been priced, so one load does not cheapen the
    // next. Each category passes its number of loads and their mean price: loads at 100, 110 and
    // 130 give 3 and 340 / 3 = 113.
    for (int c = 0; c < kPriceCategories; ++c) {
        const int n = loads[static_cast<std::size_t>(c)];
        if (n > 0)
            town.LowerPriceLevelAfterSale(
                c, n, static_cast<std::uint32_t>(prices[static_cast<std::size_t>(c)] / n));
    }
    // Comes before ClearCargo, so the holds are counted with the cargo still aboard.
    town.SellWantedGoods(force, wanted, fleet.CountCargoHolds());
    fleet.ClearCargo();
    TakeIn(fleet, total);
    return total;
}

// The product slot of the town to buy from for the destination; kNoProductSlot when nothing
// pays there.
int ChooseProductSlot(const CTown& town, const CTown& destination, int good) {
    // A good picked together with the destination is taken without comparing prices, because the
    // destination was chosen for wanting it. If the town has no slot for it, the search by price
    // below decides.
    if (good != edition::kTradeGoodNone) {
        const int slot = town.FindProductSlot(good);
        if (slot != kNoProductSlot) return slot;
    }
    std::array<int, kProductSlots> paying{};
    int count = 0;
    for (int slot = 0; slot < kProductSlots; ++slot) {
        const int offered = town.GetProduct(slot, true);
        if (offered == edition::kTradeGoodNone) continue;
        const int grade = town.GetProductGrade(slot);
        // The gain must be real: bought at 80, a good that sells at 80 is left out and one that
        // sells at 81 is kept. Both prices are for the grade this town makes.
        if (town.GetBuyingPrice(offered, grade) < destination.GetSellingPrice(offered, grade))
            paying[static_cast<std::size_t>(count++)] = slot;
    }
    if (count == 0) return kNoProductSlot;
    return paying[static_cast<std::size_t>(Random(count))];
}

// Buys from the slot for the fleet's holds; the cost (0 when nothing was bought).
std::int64_t BuyProduct(CFleet& fleet, CTown& town, int slot, CForce& force) {
    const int good = town.GetProduct(slot, false);
    const int grade = town.GetProductGrade(slot);
    // At least 1, because the price divides the money below.
    const std::int64_t price = std::max<std::uint32_t>(town.GetProductSlotPrice(slot), 1);
    std::int64_t n =
        std::min(fleet.CountCargoHolds(), town.GetBuyableAmount(slot, force.GetIndex()));
    const bool proxy = fleet.GetProxyFleetReport() != nullptr;
    // The money caps the amount. A force with 10000 at a price of 300 may spend 8000 and so buys
    // at most 26; a proxy fleet at that price buys at most 333. Multiplying by 4 before dividing
    // by 5 matters, since 4 / 5 alone is 0 in whole numbers.
    n = std::min(
        n, proxy ? kProxyPurchaseLimit / price : std::int64_t{force.GetMoney()} * 4 / 5 / price);
    if (n <= 0) {
        // A fleet outside the hero's force that could buy nothing notes the failure for the sea
        // area, provided more than half of the slot's base quantity has been bought: with a base
        // of 40, 21 is enough and 20 is not.
        if (!fleet.IsHeroForceFleet() &&
            town.GetProductBought(slot) > town.GetProductBaseQuantity(slot) / 2) {
            CForceFailure& failure = GetForceTable().GetForceFailure(town.GetSeaAreaIndex());
            failure.Set(force.GetIndex(), 1, town.GetIndex(), good);
        }
        return 0;
    }
    // The level is told the listed price; the bargaining below changes only what the fleet pays.
    town.RaisePriceLevelAfterPurchase(Category(good), static_cast<int>(n),
                                      static_cast<std::uint32_t>(price));
    // For a cost of 10000 and a draw of 50, skill 200 gives a factor of 850 and a cost of 8500,
    // while skill 20 gives 1030 and 10300. With a skill of zero or more the factor stays below
    // 1100, so the four fifths allowed above still cover the raised cost. Without a commander the
    // listed price is paid in full.
    std::int64_t cost = price * n;
    if (CPerson* commander = fleet.GetCommander()) {
        // Bargaining: a good accountant pays less, never below nothing.
        cost = std::max<std::int64_t>(
            (Random(100) - commander->GetSkill(kAccounting) + 1000) * cost / 1000, 0);
        commander->GainSecondExperience(10, true);
    }
    // The cargo remembers the listed price, not the bargained one.
    fleet.LoadCargo(good, grade, static_cast<int>(price), static_cast<int>(n));
    town.ReduceProductStock(slot, static_cast<int>(n));
    if (proxy) town.AddProductBought(slot, static_cast<int>(n));
    Spend(fleet, cost);
    return cost;
}

// A chance to gain a share is always taken, and without one a fleet of the hero's force does not
// invest. For others a coin toss and two draws must succeed, and the draws get harder as the town
// grows: degrees of 5000 and 2000 pass them at 1/2 and 4/5, about one visit in five with the toss.
bool WillInvest(const CFleet& fleet, const CTown& town, bool gainShare) {
    if (gainShare) return true;
    if (fleet.IsHeroForceFleet()) return false;
    return Random(2) == 1 && Random(kSkillTestRange) >= town.GetDegree(kDevelopment) / 10 &&
           Random(kSkillTestRange) >= town.GetDegree(kArmament) / 10;
}

}  // namespace

// The steps depend on each other: selling first empties the holds and gives the takings, the
// destination must be known before ChooseProductSlot can compare prices, and investing comes last
// because its budget is what the purchase left over.
void CFleet::Trade() {
    CTown* town = GetTownTable().GetTownRecord(GetTownIndex());
    if (town == nullptr) return;
    CForce* force = GetForce();
    const std::int64_t takings =
        SellCargo(*this, *town, force != nullptr ? force->GetIndex() : edition::kForceNone);
    // The cargo is already sold and cleared at this point, even for a fleet without a force.
    if (force == nullptr) {
        OrderReturnHome();
        return;
    }
    int good = edition::kTradeGoodNone;
    const int next = ChooseTradeDestination(town->GetIndex(), good);
    const CTown* destination = GetTownTable().GetTownRecord(next);
    if (destination == nullptr) {
        OrderContractNearby(town->GetIndex());
        return;
    }
    // Keeps the kind of order and changes only its target. It is set before the purchase, so a
    // fleet that finds nothing worth buying still sails on; it then leaves without investing.
    SetOrder(m_order, next);
    const int slot = ChooseProductSlot(*town, *destination, good);
    if (slot == kNoProductSlot) return;
    const std::int64_t cost = BuyProduct(*this, *town, slot, *force);
    const bool gainShare = town->CanGainShare(force->GetIndex(), true);
    if (WillInvest(*this, *town, gainShare))
        InvestInTown(town->GetIndex(), std::max<std::int64_t>(takings - cost, 0), gainShare);
}

// Tries up to three ways, by the commander's accounting: from 180 the towns selling what this town
// wants, from 200 also the towns wanting what it sells, and then towns where the force holds a
// share. Only the second way sets `good`; otherwise it stays kTradeGoodNone and the purchase is
// decided by price.
int CFleet::ChooseTradeDestination(int town, int& good) const {
    good = edition::kTradeGoodNone;
    const CTown* here = GetTownTable().GetTownRecord(town);
    const CPerson* commander = GetCommander();
    const int force = GetForceIndex();
    if (here == nullptr || commander == nullptr || force == edition::kForceNone)
        return edition::kTownNone;
    // Keeps the first two ways of a hero force's fleet inside the town's sea area; the last list
    // of the fallback is open to any area.
    const int area = IsHeroForceFleet() ? here->GetSeaAreaIndex() : kAnyArea;
    const int skill = commander->GetSkill(kAccounting);
    const CTownElement& towns = GetTownTable();
    if (skill >= kFarSightedTrader) {
        // The towns that sell what this town wants, gathered into one list.
        TownList gathered{};
        // A town that sells two of the wanted goods is gathered twice and so is twice as likely to
        // be drawn. The limit on the count keeps such repeats from running past the array.
        int count = 0;
        for (const SWantedEntry& wanted : here->GetWantedEntries()) {
            if (wanted.IsEmpty()) continue;
            TownList sellers{};
            const int n = towns.ListTownsSellingGood(sellers, town, force, wanted.good, area);
            for (int i = 0; i < n && count < edition::kTownCount; ++i)
                gathered[static_cast<std::size_t>(count++)] = sellers[static_cast<std::size_t>(i)];
        }
        const int chosen = PickFromFirstFilled(TownsOf(gathered, count));
        if (chosen != edition::kTownNone) return chosen;
    }
    if (skill >= kMarketWiseTrader) {
        // The first slot with a buyer decides, in slot order and without comparing prices; the
        // draw is only among the buyers of that good.
        for (int slot = 0; slot < kProductSlots; ++slot) {
            const int offered = here->GetProduct(slot, true);
            if (offered == edition::kTradeGoodNone) continue;
            TownList buyers{};
            const int n = towns.ListTownsWantingGood(buyers, town, force, offered, area);
            if (n <= 0) continue;
            good = offered;
            return PickFromFirstFilled(TownsOf(buyers, n));
        }
    }
    const int own = here->GetSeaAreaIndex();
    // Three arrays are needed because all three spans exist before the pick is made; a shared
    // array would be overwritten by the later lists.
    TownList near{}, local{}, anywhere{};
    return PickFromFirstFilled(NeighboursWithShare(near, town, force, own),
                               TownsWithShare(local, town, force, own),
                               TownsWithShare(anywhere, town, force, kAnyArea));
}

// Returns the last amount invested, not the sum of all passes. The budget binds only a proxy
// fleet; a computer force's fleet is held back by its force's money instead.
std::int64_t CFleet::InvestInTown(int town, std::int64_t budget, bool gainShare) {
    CTown* record = GetTownTable().GetTownRecord(town);
    CForce* force = GetForce();
    if (record == nullptr || force == nullptr) return 0;
    const int own = force->GetIndex();
    // The minimum is read once, before AddInvestment, so the town receives exactly what is paid
    // and returned.
    const auto invest = [&](int kind) {
        const int amount = record->GetMinimumInvestment(kind);
        record->AddInvestment(kind, own, amount);
        Invest(*this, amount);
        if (gainShare) record->ChangeShare(own, 1, false, true);
        return amount;
    };
    if (GetProxyFleetReport() != nullptr) {
        const int development = record->GetMinimumInvestment(kDevelopment);
        const int armament = record->GetMinimumInvestment(kArmament);
        // A proxy fleet invests once at most, in development while that is not ahead of armament.
        // With equal degrees, a budget of 500 and minimums of 500 and 400, development fails
        // because 500 is not below 500, and armament gets 400.
        if (development < budget && record->GetDegree(kDevelopment) <= record->GetDegree(kArmament))
            return invest(kDevelopment);
        if (armament < budget) return invest(kArmament);
        return 0;
    }
    int passes = 1;
    bool untilHeroLeaves = false;
    const int hero = HeroForceIndex();
    // A force at war with the hero invests twice where he holds a share. Under a commander with
    // accounting of 200 or more it makes 3 passes if it has shares in more than two towns;
    // otherwise it makes up to 10 and stops once the hero's share is gone.
    if (own != hero && force->IsAtWarWith(hero) && record->GetPlayerShare() > 0) {
        passes = 2;
        if (const CPerson* commander = GetCommander();
            commander != nullptr && commander->GetSkill(kAccounting) >= kMarketWiseTrader) {
            const int held = GetTownTable().CountTownsWithShare(own, kAnyArea);
            passes = held > 2 ? 3 : 10;
            untilHeroLeaves = held <= 2;
        }
    }
    const bool armamentToo = GetWorld().GetTickCount() / kTicksPerYear >= kTwoYears;
    std::int64_t last = 0;
    for (int pass = 0; pass < passes; ++pass) {
        // Each investment must cost less than a fiftieth of the money, read afresh every time.
        // With 100000 the limit is 2000; after paying 1900 the next test allows less than 1962.
        if (record->GetMinimumInvestment(kDevelopment) < std::int64_t{force->GetMoney()} / 50)
            last = invest(kDevelopment);
        if (armamentToo &&
            record->GetMinimumInvestment(kArmament) < std::int64_t{force->GetMoney()} / 50)
            last = invest(kArmament);
        if (untilHeroLeaves && record->GetPlayerShare() <= 0) break;
    }
    return last;
}

void CFleet::BuyTownShare() {
    CTown* town = GetTownTable().GetTownRecord(GetTownIndex());
    CForce* force = GetForce();
    if (town == nullptr || force == nullptr || !town->HasRoomForForce(force->GetIndex())) {
        OrderReturnHome();
        return;
    }
    std::int64_t price = std::int64_t{town->GetMinimumInvestment(kDevelopment)} +
                         town->GetMinimumInvestment(kArmament);
    // Guards the division below.
    if (price == 0) price = 1;
    // A tenth of the money buys whole shares: 60000 at a price of 1500 gives 4 shares for 6000,
    // while 200000 would give 13 and is cut to 5.
    const std::int64_t share =
        std::min<std::int64_t>(std::int64_t{force->GetMoney()} / 10 / price, kMostShareBought);
    if (share > 0) {
        town->ChangeShare(force->GetIndex(), static_cast<int>(share), false, true);
        Invest(*this, price * share);
    }
    // The fleet turns to trading with the same target even when it could not afford a share.
    SetOrder(kOrderTrade, m_target);
}

// Trade comes here when it finds no destination: the fleet seeks a neighbouring town with room for
// its force, in any sea area, and goes home if there is none.
void CFleet::OrderContractNearby(int town) {
    TownList room{};
    const int target =
        PickFromFirstFilled(NeighboursWithRoom(room, town, GetForceIndex(), kAnyArea));
    if (target != edition::kTownNone)
        SetOrder(kOrderContract, target);
    else
        OrderReturnHome();
}

void CFleet::BuyReplacementShip() {
    CForce* force = GetForce();
    const CTown* port = GetTownTable().GetTownRecord(GetTownIndex());
    const CPerson* commander = GetCommander();
    // The order of the tests matters: CompactShips is called only for a retreating fleet that has
    // a force and a port.
    if (force == nullptr || port == nullptr || m_order != kOrderRetreat ||
        CompactShips() >= kFleetShipPlaces || commander == nullptr)
        return;
    // With the two skills adding up to 450 the draw must be below 200, one chance in five; a sum
    // of 250 or less never buys.
    if (Random(1000) + 250 >= commander->GetSkill(kAccounting) + commander->GetSkill(kCommerce))
        return;
    int type = edition::kShipTypeNone;
    // Half the time the type of one of the fleet's own ships is repeated, otherwise one of the
    // port's sea area is drawn. If the chosen list is empty, the other is not tried.
    if (Random(2) == 1) {
        std::array<int, kFleetShipPlaces> ships{};
        const int count = ListShipIndices(ships, false, true);
        if (count > 0)
            type = GetShipTable()
                       .GetShip(ships[static_cast<std::size_t>(Random(count))])
                       .GetTypeNumber();
    } else {
        std::array<std::uint8_t, edition::kShipTypeCount> types{};
        const int count = GetShipTypeTable().ListTypesOfArea(port->GetSeaAreaIndex(), &types);
        if (count > 0) type = types[static_cast<std::size_t>(Random(count))];
    }
    if (type < 0 || type >= edition::kShipTypeCount) return;
    const bool proxy = GetProxyFleetReport() != nullptr;
    int model = edition::kShipNone;
    // A fleet of the hero's force copies a fixed model, so type 5 is built from ship 105; types
    // from 34 on have none and end the purchase.
    if (IsHeroForceFleet())
        model = type < kModelShips ? kFirstModelShip + type : edition::kShipNone;
    else
        model = PickTemplateShipOfType(type);
    const int free = proxy ? GetShipTable().FindFreeShip() : edition::kShipNone;
    const CShip* design = GetShipTable().FindShip(model);
    if (design == nullptr || (proxy && free == edition::kShipNone)) return;
    const std::int64_t price = design->GetShipValue();
    const int factor =
        force->GetLeaderIndex() == m_commander ? kLeaderShipFactor : kOfficerShipFactor;
    // The force must own well over the price: for a ship worth 5000, more than 100000 if its
    // leader commands the fleet and more than 150000 otherwise. This holds for a proxy fleet too,
    // although its report books the cost.
    if (std::int64_t{force->GetMoney()} <= factor * price) return;
    // The place is found before anything is built or paid, so giving up here leaves no trace.
    const int place = FindEmptySlot();
    if (place == kNoShipPlace) return;
    if (proxy) {
        // A proxy fleet gets a ship record of its own, built from the model. In the other branch
        // the place simply takes the model's number, which is why only a proxy fleet needed a free
        // record.
        GetShipTable().GetShip(free).BuildFromShip(model, edition::kTownNone);
        Spend(*this, price);
        AddShip(free, place);
    } else {
        force->AddMoney(-price);
        GetFleetShip(place).SetShip(model);
    }
}

}  // namespace nv7
