// The deal of the exchange: starting it, the town's offers, the purser's negotiation and the
// operations the trade window runs on one ship's cargo.

#include <algorithm>

#include "town/exchange/trade.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Grades 0 to 5 belong to real products; a slot whose grade is 6 or more offers nothing, and
// ClearProduct writes this value into an unused entry.
constexpr int kNoGrade = 6;
constexpr int kCargoHoldCabin = 10;
constexpr int kMessageHoldsFull = ExchangeLine(891);

bool IsGood(int good) {
    return good >= 0 && good < edition::kTradeGoodCount;
}

// A cargo entry keeps its price in 16 bits, so a larger price is held at the limit: 70000 becomes
// 65535, where a bare cast would wrap it to 4464.
std::uint16_t SaturatedPrice(std::int64_t price) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(price, 0, 65535));
}

// The exchange keeper's line that the ship has no free hold.
void SayHoldsFull(const CTown& town) {
    GetPresenter().TalkMessage(town.GetFacilityKeeperNumber(kFacilityExchange), kMessageHoldsFull,
                               {});
}

// restock x share / 100: what the player's share lets him buy of a slot in one restock.
int ShareOfRestock(const CTown& town, int slot) {
    // The division drops the fraction, so a restock of 30 at a share of 3 gives 90 / 100 = 0.
    // ComputeProductOffers handles that case by offering a single sample unit.
    return town.GetProductRestock(slot) * town.GetShare(HeroForceIndex()) / 100;
}

}  // namespace

CTown* GetTradeTown() {
    const int town = GetTradeTownIndex();
    return town != edition::kTownNone ? &GetTownTable().GetTown(town) : nullptr;
}

// An index outside the town table becomes kTownNone, so callers have one value to test before they
// index anything.
int GetTradeTownIndex() {
    const int town = GetUpCalls().GetCurrentTownIndex();
    return town >= 0 && town < edition::kTownCount ? town : edition::kTownNone;
}

// With a restock of 40, a share of 50 and 5 units already bought, the limit is 20 - 5 = 15, and a
// stock of 12 cuts it to 12. A share already overspent gives 0, not a negative number. Units of
// the running deal are not counted, because the town's bought count moves only in Settle.
int GetProductAllowance(int slot) {
    const CTown* town = GetTradeTown();
    if (town == nullptr || slot < 0 || slot >= kProductSlots) return 0;
    const int limit = ShareOfRestock(*town, slot) - town->GetProductBought(slot);
    return std::max(0, std::min(town->GetProductStock(slot), limit));
}

// A town that offers the good itself pays half its buying price, rounded down; other towns pay
// their selling price. A buying price of 101 gives 50, and hero 2 of the enhanced edition then
// gets 50 * 105 / 100 = 52. The result is at least 1, also for an invalid town or good. Sales,
// take-backs and the settlement tallies all ask here again instead of storing the price, so it
// must not change while a deal is open.
std::uint32_t GetCargoSellPrice(int townIndex, int good, int grade) {
    if (!IsGood(good) || townIndex < 0 || townIndex >= edition::kTownCount) return 1;
    const CTown& town = GetTownTable().GetTown(townIndex);
    std::uint64_t price = FindTownProductSlot(townIndex, good) != kNoProductSlot
                              ? town.GetBuyingPrice(good, grade) >> 1
                              : town.GetSellingPrice(good, grade);
    if constexpr (edition::kIsEnhanced) {
        if (GetGameContext().CurrentHero() == 2) price = price * 105 / 100;
    }
    return static_cast<std::uint32_t>(std::max<std::uint64_t>(price, 1));
}

int FindTownProductSlot(int townIndex, int good) {
    if (!IsGood(good) || townIndex < 0 || townIndex >= edition::kTownCount) return kNoProductSlot;
    const CTown& town = GetTownTable().GetTown(townIndex);
    for (int j = 0; j < kProductSlots; ++j)
        if (town.GetProduct(j, true) == good && town.GetProductGrade(j) < kNoGrade) return j;
    return kNoProductSlot;
}

int GetTownProductStock(int townIndex, int slot) {
    if (townIndex < 0 || townIndex >= edition::kTownCount || slot < 0 || slot >= kProductSlots)
        return 0;
    return GetTownTable().GetTown(townIndex).GetProductStock(slot);
}

// The result is null without a fleet or for a number outside the trade's ships, and it may be null
// for a place the fleet leaves empty, so callers test it before use.
CShip* CTrade::GetDealShip(int ship) {
    CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr || ship < 0 || ship >= kTradeShips) return nullptr;
    return fleet->GetFleetShip(ship).GetShip();
}

// The cap at kTradeHolds keeps hold numbers inside the working cargo arrays even when the ship has
// more cargo cabins than the trade can show.
int CTrade::CountDealHolds(int ship) {
    const CShip* s = GetDealShip(ship);
    return s != nullptr ? std::min(s->CountCabins(kCargoHoldCabin), kTradeHolds) : 0;
}

const CPerson* CTrade::GetPurser() {
    return GetFleetTable().GetPlayerFleetData().GetShipPostHolderRecord(kPurserPost);
}

int CTrade::GetPurserAccounting() {
    const CPerson* purser = GetPurser();
    return purser != nullptr ? purser->GetSkillInCabin(kAccountingSkill, kPurserCabin) : 0;
}

std::int64_t CTrade::Clamped(std::int64_t n) {
    return std::clamp<std::int64_t>(n, 0, kTradeTotalMax);
}

// Takes an entry of the packed product list, not a town slot; the entry's slot field leads back to
// the town. An index out of range yields a shared blank record, so callers can read its fields
// without a test.
const STradeProduct& CTrade::Product(int i) const {
    static const STradeProduct kNone{};
    return IsSlot(i) ? products_[static_cast<std::size_t>(i)] : kNone;
}

void CTrade::AddProductRemaining(int i, int n) {
    if (IsSlot(i)) products_[static_cast<std::size_t>(i)].remaining += n;
}

void CTrade::TakeProductRemaining(int i, int n) {
    if (!IsSlot(i)) return;
    int& remaining = products_[static_cast<std::size_t>(i)].remaining;
    remaining = std::max(0, remaining - n);
}

void CTrade::SetProduct(int i, int slot, int good, int grade, int remaining) {
    if (IsSlot(i)) products_[static_cast<std::size_t>(i)] = {slot, good, grade, remaining};
}

void CTrade::ClearProduct(int i) {
    SetProduct(i, kNoProductSlot, edition::kTradeGoodNone, kNoGrade, 0);
}

// The range test runs before the search, so an invalid good cannot match an entry that happens to
// carry the same number.
int CTrade::FindProductEntry(int good) const {
    if (!IsGood(good)) return -1;
    for (int i = 0; i < kTradeProducts; ++i)
        if (products_[static_cast<std::size_t>(i)].good == good) return i;
    return -1;
}

const STradeCargo& CTrade::GetCargo(int ship, int hold) const {
    static const STradeCargo kEmpty{};
    return IsPlace(ship, hold)
               ? cargo_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)]
               : kEmpty;
}

const SShipLoad& CTrade::GetSold(int ship, int soldSlot) const {
    static const SShipLoad kEmpty{};
    return IsPlace(ship, soldSlot)
               ? sold_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(soldSlot)]
               : kEmpty;
}

const SProductOffer& CTrade::GetOffer(int slot) const {
    static const SProductOffer kNone{};
    return IsSlot(slot) ? offers_[static_cast<std::size_t>(slot)] : kNone;
}

int CTrade::GetDealBought(int slot) const {
    return IsSlot(slot) ? dealBought_[static_cast<std::size_t>(slot)] : 0;
}

bool CTrade::IsNegotiated(int slot) const {
    return IsSlot(slot) && negotiated_[static_cast<std::size_t>(slot)];
}

bool CTrade::IsSampleOnly(int slot) const {
    return IsSlot(slot) && sampleOnly_[static_cast<std::size_t>(slot)];
}

// Copies the ships' loads into the working cargo, which the trade window then changes; the loads
// themselves are rewritten only by StoreCargo. The product list takes its quantities from
// availableNow_, so ComputeProductOffers must have run first. Negotiation flags and offer prices
// are left alone, which is why Reset handles them separately.
void CTrade::BeginDeal() {
    for (auto& ship : cargo_)
        ship.fill(STradeCargo{});
    for (auto& ship : sold_)
        ship.fill(SShipLoad{});
    dealBought_.fill(0);
    income_ = 0;
    expense_ = 0;
    for (int s = 0; s < kTradeShips; ++s) {
        CShip* ship = GetDealShip(s);
        if (ship == nullptr) continue;
        // Compaction comes before the copy, so that hold numbers in cargo_ match the load
        // positions the ship has afterwards.
        ship->CompactLoads();
        for (int k = 0; k < kTradeHolds; ++k) {
            const SShipLoad& load = ship->GetLoad(k);
            // The final false marks the unit as brought in by the ship. SellCargo relies on it to
            // tell a real sale from the return of something bought in this deal.
            if (!load.IsEmpty() && IsGood(load.good))
                cargo_[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = {
                    load.good, load.grade, load.amount, false};
        }
    }
    for (int i = 0; i < kTradeProducts; ++i)
        ClearProduct(i);
    const CTown* town = GetTradeTown();
    if (town == nullptr) return;
    int entry = 0;
    for (int j = 0; j < kProductSlots; ++j) {
        const int grade = town->GetProductGrade(j);
        const int good = town->GetProduct(j, true);
        // Entries are packed while slots may have gaps: if only slots 0 and 2 offer a product,
        // they become entries 0 and 1. Each entry keeps its slot number so that prices and counts
        // can still be found.
        if (grade < kNoGrade && good != edition::kTradeGoodNone)
            SetProduct(entry++, j, good, grade, availableNow_[static_cast<std::size_t>(j)]);
    }
}

// Rebuilds the offers from the town's current stock, share and bought counts. UpdateNegotiation
// also reads dealBought_ here, so counts from a settled deal must already be zero, or units would
// be counted twice.
void CTrade::ComputeProductOffers() {
    const int townIndex = GetTradeTownIndex();
    const CTown* town = GetTradeTown();
    for (int i = 0; i < kProductSlots; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        availableNow_[slot] = 0;
        negotiated_[slot] = false;
        sampleOnly_[slot] = false;
        if (town == nullptr) continue;
        const int grade = town->GetProductGrade(i);
        const int good = town->GetProduct(i, false);
        if (grade >= kNoGrade || !IsGood(good)) continue;
        const std::int64_t price = town->GetBuyingPrice(good, grade);
        SProductOffer& offer = offers_[slot];
        offer = {price, 2 * price, GetCargoSellPrice(townIndex, good, grade),
                 GetProductAllowance(i), GetTownProductStock(townIndex, i)};
        // A share too small for a whole unit of the restock still lets the player try one.
        if (offer.available == 0 && town->GetProductBought(i) == 0 && offer.stock > 0) {
            offer.available = 1;
            sampleOnly_[slot] = true;
        }
        UpdateNegotiation(i, true, true);
        // Copied only after UpdateNegotiation, which may have widened the offer from nothing to
        // the whole stock. BeginDeal reads this copy.
        availableNow_[slot] = offer.available;
    }
}

void CTrade::ClearNegotiations() {
    negotiated_.fill(false);
}

// Switches a slot between its normal and doubled price. With afterPurchase set, it checks whether
// the player's share is used up and a skilled purser can obtain more; reopening tells a freshly
// computed offer from a purchase in progress. Without afterPurchase, it undoes the switch when a
// unit is returned, and must run before that unit leaves dealBought_.
void CTrade::UpdateNegotiation(int slot, bool afterPurchase, bool reopening) {
    const CTown* town = GetTradeTown();
    if (town == nullptr || !IsSlot(slot)) return;
    const auto j = static_cast<std::size_t>(slot);
    const int stock = town->GetProductStock(slot);
    const int bought = town->GetProductBought(slot);
    SProductOffer& offer = offers_[j];
    if (afterPurchase) {
        if (town->GetPlayerShare() >= 100 || GetPurser() == nullptr ||
            GetPurserAccounting() < kPurserNegotiatesFrom)
            return;
        // True once the normal quantity is used up, in this deal or an earlier one. With 3 units
        // available and a stock of 10, the third purchase makes available equal dealBought_: the
        // price doubles and 10 - 3 = 7 units remain at that price. When reopening after an earlier
        // deal took the whole share, available is 0 and becomes the full stock.
        if (stock > 0 && (offer.available == 0 || offer.available == dealBought_[j]) &&
            bought + dealBought_[j] > 0) {
            offer.price = offer.doubledPrice;
            if (reopening) {
                offer.available = stock;
            } else {
                const int entry = FindProductEntry(town->GetProduct(slot, false));
                if (entry >= 0)
                    products_[static_cast<std::size_t>(entry)].remaining = stock - dealBought_[j];
            }
            negotiated_[j] = true;
            return;
        }
        // Reached, for example, when Reset has cleared the flags but the offer is still widened to
        // the stock, so the test above fails. A used-up share with earlier purchases, or an empty
        // stock, sets the flag again, and RestorePrices then keeps the doubled price.
        if (GetProductAllowance(slot) > 0) return;
        if (bought != 0)
            negotiated_[j] = true;
        else if (stock <= 0)
            negotiated_[j] = true;
        return;
    }
    if (!negotiated_[j]) return;
    const int allowance = GetProductAllowance(slot);
    // A sample slot has an allowance of 0 but sold one unit at the normal price, so its turning
    // point is 1.
    const int d = allowance == 0 && sampleOnly_[j] ? 1 : allowance;
    // Only the return of the last normally priced unit goes back to the normal price. With an
    // allowance of 3 and 4 units bought, the first return is still refunded at the doubled price;
    // the next one finds 3 and switches back.
    if (dealBought_[j] != d) return;
    const int good = town->GetProduct(slot, false);
    const int entry = FindProductEntry(good);
    // The remaining count drops to 0 because ReturnPurchase adds the returned unit straight
    // afterwards, leaving exactly that one on offer at the normal price.
    if (entry >= 0 && ShareOfRestock(*town, slot) >= bought) {
        offer.price = town->GetBuyingPrice(good, town->GetProductGrade(slot));
        products_[static_cast<std::size_t>(entry)].remaining = 0;
    }
    negotiated_[j] = allowance == 0 && bought > 0;
}

// Sets each offered slot to its doubled or normal price according to negotiated_. The counter n
// moves only for slots that pass the test, so the nth accepted slot is paired with the nth packed
// entry; the product list must therefore be filled before this runs.
void CTrade::RestorePrices() {
    const CTown* town = GetTradeTown();
    if (town == nullptr) return;
    int n = 0;
    for (int j = 0; j < kProductSlots; ++j) {
        const int grade = town->GetProductGrade(j);
        const int good = town->GetProduct(j, false);
        if (grade >= kNoGrade || !IsGood(good)) continue;
        const int paired = Product(n++).slot;
        offers_[static_cast<std::size_t>(j)].price =
            IsNegotiated(paired) ? offers_[static_cast<std::size_t>(j)].doubledPrice
                                 : static_cast<std::int64_t>(town->GetBuyingPrice(good, grade));
    }
}

// Applies the same share and purser conditions as UpdateNegotiation, and also needs at least one
// available product in stock. It changes nothing.
bool CTrade::CanPurserNegotiate() const {
    const CTown* town = GetTradeTown();
    if (town == nullptr || town->GetPlayerShare() >= 100 || GetPurser() == nullptr ||
        GetPurserAccounting() < kPurserNegotiatesFrom)
        return false;
    for (int j = 0; j < kProductSlots; ++j)
        if (town->IsProductAvailable(j) && town->GetProductStock(j) > 0) return true;
    return false;
}

int CTrade::FindFreeHold(int ship) const {
    const int holds = CountDealHolds(ship);
    for (int k = 0; k < holds; ++k)
        if (GetCargo(ship, k).IsEmpty()) return k;
    return -1;
}

// Searches all kTradeHolds places, not just the ship's holds. Taking the lowest free one still
// keeps sales within the hold count, since only cargo that came from those holds is sold, and
// Settle's tally relies on this.
int CTrade::FindFreeSoldSlot(int ship) const {
    for (int m = 0; m < kTradeHolds; ++m)
        if (GetSold(ship, m).IsEmpty()) return m;
    return -1;
}

// The checks come before any change, so a refused purchase leaves the deal as it was. A successful
// one moves a single unit from the product entry to the first free hold.
bool CTrade::BuyProduct(int ship, int entry) {
    const CTown* town = GetTradeTown();
    if (town == nullptr || GetDealShip(ship) == nullptr || GetProductRemaining(entry) < 1)
        return false;
    const int hold = FindFreeHold(ship);
    if (hold < 0) {
        // The base edition's keeper says so; the enhanced one's window simply buys nothing.
        if constexpr (edition::kIsBase) SayHoldsFull(*town);
        return false;
    }
    TakeProductRemaining(entry, 1);
    const STradeProduct& product = Product(entry);
    // Read before UpdateNegotiation, so the unit that uses up the share is still charged the
    // normal price and only the next one costs double.
    const std::int64_t price = GetOffer(product.slot).price;
    cargo_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)] = {
        static_cast<std::uint8_t>(product.good),
        static_cast<std::uint8_t>(town->GetProductGrade(product.slot)), SaturatedPrice(price),
        true};
    // The full price, whatever the cargo entry can keep of it.
    AddExpense(price);
    const int j = town->FindProductSlot(product.good);
    if (IsSlot(j)) {
        // The count must rise before the update, which compares it with the available quantity and
        // subtracts it from the stock.
        ++dealBought_[static_cast<std::size_t>(j)];
        UpdateNegotiation(j, true, false);
    }
    return true;
}

bool CTrade::ReturnPurchase(int ship, int hold) {
    const CTown* town = GetTradeTown();
    if (town == nullptr || GetDealShip(ship) == nullptr || !IsPlace(ship, hold)) return false;
    STradeCargo& unit = cargo_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)];
    if (unit.IsEmpty() || !unit.boughtHere) return false;
    const int j = town->FindProductSlot(unit.good);
    if (IsSlot(j)) {
        // Must come before the count is lowered and before the refund. It compares the count
        // including this unit, and it may restore the normal price that the refund then uses, so
        // expense falls by what this unit added.
        UpdateNegotiation(j, false, false);
        int& dealt = dealBought_[static_cast<std::size_t>(j)];
        if (dealt > 0) --dealt;
    }
    const int entry = FindProductEntry(unit.good);
    if (entry < 0) return false;
    unit = STradeCargo{};
    AddProductRemaining(entry, 1);
    SubtractExpense(GetOffer(Product(entry).slot).price);
    return true;
}

// Expects a valid, occupied hold, which its callers check. The price once paid moves along with
// the unit, so TakeBackSold can restore it, while the income comes from the town's current price.
// The income is added before the hold is cleared because unit refers to that hold.
bool CTrade::MoveToSold(int ship, int hold) {
    const int m = FindFreeSoldSlot(ship);
    if (m < 0) return false;
    STradeCargo& unit = cargo_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)];
    sold_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(m)] = {unit.good, unit.grade,
                                                                          unit.pricePaid};
    AddIncome(GetCargoSellPrice(GetTradeTownIndex(), unit.good, unit.grade));
    unit = STradeCargo{};
    return true;
}

bool CTrade::SellCargo(int ship, int hold) {
    // A unit above the ship's holds is never written back by a settlement: it stays where it is.
    if (GetDealShip(ship) == nullptr || hold < 0 || hold >= CountDealHolds(ship)) return false;
    const STradeCargo& unit = GetCargo(ship, hold);
    if (unit.IsEmpty()) return false;
    // A unit bought in this deal is refunded at its offer price and goes back on offer, instead of
    // being sold for the town's sell price.
    if (unit.boughtHere) return ReturnPurchase(ship, hold);
    return MoveToSold(ship, hold);
}

bool CTrade::SellAllCargo(int ship) {
    if (GetDealShip(ship) == nullptr) return false;
    bool moved = false;
    const int holds = CountDealHolds(ship);
    for (int k = 0; k < holds; ++k) {
        const STradeCargo& unit = GetCargo(ship, k);
        // The call stands before the || so that it runs for each eligible unit; with moved first,
        // the loop would stop selling after one success.
        if (!unit.IsEmpty() && !unit.boughtHere) moved = MoveToSold(ship, k) || moved;
    }
    return moved;
}

// Reverses MoveToSold: the unit returns to the first free hold with its old price and counts as
// brought in, so it can be sold again. Income falls by the same price function that raised it.
bool CTrade::TakeBackSold(int ship, int soldSlot) {
    if (GetDealShip(ship) == nullptr || !IsPlace(ship, soldSlot)) return false;
    SShipLoad& unit = sold_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(soldSlot)];
    if (unit.IsEmpty()) return false;
    const int hold = FindFreeHold(ship);
    if (hold < 0) {
        const CTown* town = GetTradeTown();
        if (town != nullptr)
            SayHoldsFull(*town);
        else
            GetPresenter().TalkMessage(edition::kPersonNone, kMessageHoldsFull, {});
        return false;
    }
    cargo_[static_cast<std::size_t>(ship)][static_cast<std::size_t>(hold)] = {unit.good, unit.grade,
                                                                              unit.amount, false};
    SubtractIncome(GetCargoSellPrice(GetTradeTownIndex(), unit.good, unit.grade));
    unit = SShipLoad{};
    return true;
}

// The base edition only counts the day as pending, while the enhanced edition lets the host pass
// it at once. Without a host, no day is counted at all.
void CTrade::PassExchangeDay() {
    if (host_ == nullptr) return;
    host_->RefreshTownHeader();
    if constexpr (edition::kIsBase)
        ++pendingDays_;
    else
        host_->PassDays(1);
}

// Restarts the deal from the offers already computed. The order matters: BeginDeal zeroes the
// deal's counts and refills the entries, the updates set the flags from those, and RestorePrices
// picks prices by the flags.
void CTrade::Reset() {
    ClearNegotiations();
    BeginDeal();
    for (const STradeProduct& product : products_)
        if (product.good != edition::kTradeGoodNone) UpdateNegotiation(product.slot, true, true);
    RestorePrices();
}

}  // namespace nv7
