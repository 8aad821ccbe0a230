// The market of a town: its five product slots with their stock, and the prices it asks and
// pays, which follow the category price levels, the wanted goods and the rate of the deal.

#include <algorithm>

#include "core/random.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Tracks what a town has for sale and works out its prices. A price starts from a base, taken from
// the product slot, the good's standard price or the town's culture, and ComputePrice scales it by
// the rate, the category's price level and the wanted level. Purchases then raise the category's
// level and sales lower it, so deals feed into later prices, while DriftPriceLevel pulls a level
// towards a target. Stock and the bought count belong together: restocking sets the first and
// clears the second.
constexpr int kGradeNone = 6;
constexpr int kStockMax = 255;
constexpr int kDealStepMax = 13;

bool IsSlot(int i) {
    return i >= 0 && i < kProductSlots;
}

bool IsCategory(int c) {
    return c >= 0 && c < kPriceCategories;
}

// The price factor of a wanted level: a good wanted more is paid more, up to double at 100,
// and the craving wanes again towards 200.
std::int64_t WantedFactor(int level) {
    // The effect sets in with a jump: level 20 still gives 100 percent, 21 gives 121, 100 gives
    // 200 and 150 is back at 150.
    if (level <= 20 || level >= 200) return 100;
    if (level <= 100) return level + 100;
    return 300 - level;
}

// A percentage; a smaller rate from 1 to 4 means a dearer deal, and any other rate leaves the
// price as it is.
std::int64_t RateFactor(int good, int rate) {
    switch (rate) {
        case 1:
            return good == GetTradingItemTable().GetMonopolyGood() ? 200 : 150;
        case 2:
            return 130;
        case 3:
            return 120;
        case 4:
            return 110;
        default:
            return 100;
    }
}

}  // namespace

bool CTown::IsGoodTradable(int good) const {
    return good >= 0 && good < edition::kTradeGoodCount &&
           GetTradingItemTable().GetTradingItem(good).IsTradable();
}

// Answers -1 for an unknown good or category, which callers must test before using it as an index
// or a shift.
int CTown::GoodCategory(int good) const {
    if (good < 0 || good >= edition::kTradeGoodCount) return -1;
    const int category = GetTradingItemTable().GetTradingItem(good).category;
    return IsCategory(category) ? category : -1;
}

// ---- product slots ----

bool CTown::IsProductAvailable(int i) const {
    if (!IsSlot(i)) return false;
    const STownFixedProduct& fixed = m_fixed.products[static_cast<std::size_t>(i)];
    return IsGoodTradable(fixed.good) && GetDegree(kDevelopment) >= fixed.requiredDevelopment &&
           !NeedsProductItem(i);
}

// With onlyAvailable false the good is named even if the town cannot sell it yet.
int CTown::GetProduct(int i, bool onlyAvailable) const {
    if (!IsSlot(i)) return edition::kTradeGoodNone;
    if (onlyAvailable && !IsProductAvailable(i)) return edition::kTradeGoodNone;
    return m_fixed.products[static_cast<std::size_t>(i)].good;
}

// Finds only goods on sale now, so a good whose slot is still locked is treated like one the town
// does not have.
int CTown::FindProductSlot(int good) const {
    if (good < 0 || good >= edition::kTradeGoodCount) return kNoProductSlot;
    for (int i = 0; i < kProductSlots; ++i)
        if (GetProduct(i, true) == good) return i;
    return kNoProductSlot;
}

int CTown::GetProductRequiredDevelopment(int i) const {
    return GetFixedProductSlot(i).requiredDevelopment;
}

int CTown::GetProductBaseQuantity(int i) const {
    return GetFixedProductSlot(i).baseQuantity;
}

bool CTown::NeedsProductItem(int i) const {
    return IsSlot(i) &&
           (m_products[static_cast<std::size_t>(i)].flags & SProductSlot::kNeedsItem) != 0;
}

void CTown::ClearNeedsProductItem(int i) {
    if (IsSlot(i)) m_products[static_cast<std::size_t>(i)].flags &= ~SProductSlot::kNeedsItem;
}

int CTown::GetProductPrice(int i) const {
    return IsSlot(i) ? m_products[static_cast<std::size_t>(i)].price : 0;
}

void CTown::SetProductPrice(int i, int price) {
    if (IsSlot(i))
        m_products[static_cast<std::size_t>(i)].price =
            static_cast<std::uint16_t>(std::clamp(price, 0, 0xffff));
}

int CTown::GetProductStock(int i) const {
    return IsSlot(i) ? m_products[static_cast<std::size_t>(i)].stock : 0;
}

void CTown::SetProductStock(int i, int stock) {
    if (IsSlot(i))
        m_products[static_cast<std::size_t>(i)].stock =
            static_cast<std::uint8_t>(std::clamp(stock, 0, kStockMax));
}

void CTown::ReduceProductStock(int i, int amount) {
    SetProductStock(i, GetProductStock(i) - amount);
}

int CTown::GetProductBought(int i) const {
    return IsSlot(i) ? m_products[static_cast<std::size_t>(i)].bought : 0;
}

void CTown::SetProductBought(int i, int bought) {
    if (IsSlot(i))
        m_products[static_cast<std::size_t>(i)].bought =
            static_cast<std::uint8_t>(std::clamp(bought, 0, kStockMax));
}

void CTown::AddProductBought(int i, int amount) {
    SetProductBought(i, GetProductBought(i) + amount);
}

// Each full 50 points of development add one percent: a base of 50 at development 500 gives 50 *
// 110 / 100 = 55.
int CTown::GetProductRestock(int i) const {
    return GetProductBaseQuantity(i) * (GetDegree(kDevelopment) / 50 + 100) / 100;
}

void CTown::RestockProduct(int i) {
    // A large base quantity in a developed town restocks past what the stock byte holds.
    SetProductStock(i, GetProductRestock(i));
    // The hero's quota in GetBuyableAmount is reduced by this count, so clearing it opens the
    // quota again.
    SetProductBought(i, 0);
}

void CTown::RestockByCategory(std::uint32_t categories) {
    for (int i = 0; i < kProductSlots; ++i) {
        if (!IsProductAvailable(i)) continue;
        const int category = GoodCategory(GetProduct(i, false));
        // Bit c of the mask selects category c, so a mask of 5 restocks categories 0 and 2. The
        // sign is tested first because a shift by -1 is undefined.
        if (category >= 0 && (categories >> category & 1u) != 0) RestockProduct(i);
    }
}

// Falls from 5 towards 1 as development outgrows the requirement: 600 points above it with a step
// of 200 give 6 - 3 = 3.
int CTown::GetProductGrade(int i) const {
    if (!IsProductAvailable(i)) return kGradeNone;
    const STownFixedProduct& fixed = m_fixed.products[static_cast<std::size_t>(i)];
    const int development = GetDegree(kDevelopment);
    if (development < fixed.requiredDevelopment) return kGradeNone;
    const int step = GetTradingItemTable().GetTradingItem(fixed.good).gradeStep;
    // Also keeps the division below from dividing by zero.
    if (step == 0) return 5;
    return std::clamp(6 - (development - fixed.requiredDevelopment) / step, 1, 5);
}

// The grade serves as the rate, so a better developed product costs more: grade 3 asks 120
// percent, grade 5 and no grade 100.
std::uint32_t CTown::GetProductSlotPrice(int i) const {
    return ComputePrice(static_cast<std::uint32_t>(GetProductPrice(i)), GetProduct(i, false),
                        GetProductGrade(i));
}

// With base 100 and a share of 30 the hero's force may buy 30 in all, so 20 more after buying 10,
// if the stock allows.
int CTown::GetBuyableAmount(int i, int force) const {
    if (!IsSlot(i)) return 0;
    const int base = GetProductBaseQuantity(i);
    const int stock = GetProductStock(i);
    const int bought = GetProductBought(i);
    const int quota = base * GetShare(force) / 100;
    int amount = 0;
    if (force == HeroForceIndex()) {
        amount = std::min(quota - bought, stock);
    } else {
        // What the hero's force could still claim stays for it.
        const int reserved = base * GetShareOpenToHero() / 100;
        // The bought count is added back because it has already used up part of the reserve. With
        // stock 60, bought 10 and 30 reserved, 40 remain for others; the last term stops the sum
        // from exceeding the stock.
        amount = std::min({quota, stock + bought - reserved, stock});
    }
    return std::max(amount, 0);
}

// ---- price levels ----

int CTown::GetPriceLevel(int category) const {
    // An unknown category reads as 100, which leaves prices unchanged.
    return IsCategory(category) ? m_priceLevels[static_cast<std::size_t>(category)] : 100;
}

// Clamps only to what the field can hold; the limits kPriceLevelMin and kPriceLevelMax are kept by
// the raise, lower and drift methods.
void CTown::SetPriceLevel(int category, int level) {
    if (IsCategory(category))
        m_priceLevels[static_cast<std::size_t>(category)] =
            static_cast<std::uint16_t>(std::clamp(level, 0, 0xffff));
}

void CTown::RaisePriceLevel(int category, int amount) {
    SetPriceLevel(category, std::min(GetPriceLevel(category) + amount, kPriceLevelMax));
}

void CTown::LowerPriceLevel(int category, int amount) {
    SetPriceLevel(category, std::max(GetPriceLevel(category) - amount, kPriceLevelMin));
}

// Moves by a tenth of the gap, rounded up, plus a random draw: from 80 towards 105 the fixed part
// is (25 + 9) / 10 = 3. The rounding makes even a gap of 1 close.
void CTown::DriftPriceLevel(int category, int target) {
    if (!IsCategory(category)) return;
    const int level = GetPriceLevel(category);
    int change = 0;
    if (level < target) {
        change = (target - level + 9) / 10 + Random(2);
    } else if (level > target) {
        change = (target - level - 9) / 10 - Random(2);
    } else {
        // Drawn in its own statement because C++ does not fix the order of two calls within one
        // subtraction.
        const int up = Random(2);
        change = up - Random(2);
    }
    SetPriceLevel(category, std::clamp(level + change, kPriceLevelMin, kPriceLevelMax));
}

void CTown::DriftPriceLevels(std::span<const int, kPriceCategories> targets) {
    for (int c = 0; c < kPriceCategories; ++c)
        DriftPriceLevel(c, targets[static_cast<std::size_t>(c)]);
}

// ---- prices ----

std::uint32_t CTown::ComputePrice(std::uint32_t base, int good, int rate) const {
    const int category = GoodCategory(good);
    const std::int64_t level = category < 0 ? 100 : GetPriceLevel(category);
    const std::int64_t scaled = RateFactor(good, rate) * level * base / 100;
    const std::int64_t price = WantedFactor(GetWantedLevel(good)) * scaled / 10000;
    // No price falls below 1, so even a base of 0 yields a price.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(price, 1, kPriceMax));
}

std::uint32_t CTown::GetSellingPrice(int good, int rate) const {
    const CCulture* culture = GetCulture();
    // Without a culture the base is 0 and the price ends at 1.
    const int base = culture != nullptr ? culture->GetPrice(good) : 0;
    return ComputePrice(static_cast<std::uint32_t>(base), good, rate);
}

// A good on sale here starts from its slot's own price, any other known good from its standard
// price.
std::uint32_t CTown::GetBuyingPrice(int good, int rate) const {
    const int slot = FindProductSlot(good);
    std::uint32_t base = 0;
    if (slot != kNoProductSlot) {
        base = static_cast<std::uint32_t>(GetProductPrice(slot));
    } else if (good >= 0 && good < edition::kTradeGoodCount) {
        base = GetTradingItemTable().GetTradingItem(good).standardPrice;
    }
    return ComputePrice(base, good, rate);
}

// Changes the caller's price in place. ComputePrice knows nothing of the condition, so this is a
// separate step: 100 becomes 200 in war, 120 in a boom and 80 in a recession.
void CTown::ApplyConditionToPrice(std::uint32_t& price) const {
    std::uint64_t p = price;
    switch (m_condition) {
        case kConditionWar:
            p *= 2;
            break;
        case kConditionBoom:
            p = p * 12 / 10;
            break;
        case kConditionRecession:
            p = p * 8 / 10;
            break;
        default:
            break;
    }
    price = static_cast<std::uint32_t>(std::min<std::uint64_t>(p, 0xffffffffu));
}

namespace {

// How far a deal of `amount` units at `price` moves a category's level against the average
// price of its tradable goods; 0 when there is nothing to compare with.
template <class PriceOf>
int DealStep(int category, int amount, std::uint32_t price, PriceOf priceOf) {
    std::int64_t sum = 0;
    std::int64_t count = 0;
    const CTradingItemElement& goods = GetTradingItemTable();
    for (int g = 0; g < edition::kTradeGoodCount; ++g) {
        const CTradingItem& good = goods.GetTradingItem(g);
        if (good.category != category || !good.IsTradable()) continue;
        sum += priceOf(g);
        ++count;
    }
    if (count == 0 || sum / count == 0) return 0;
    // The deal's value measured in average goods: 20 units at 300 against an average of 1000 give
    // 6, and 50 units give 15, which is cut to 13. A small deal still moves the level by 1.
    const std::int64_t step = static_cast<std::int64_t>(amount) * price / (sum / count);
    return static_cast<int>(std::clamp<std::int64_t>(step, 1, kDealStepMax));
}

}  // namespace

// The average is taken at rate 4 and at the level before this purchase, since the level is raised
// only afterwards.
void CTown::RaisePriceLevelAfterPurchase(int category, int amount, std::uint32_t price) {
    const int step =
        DealStep(category, amount, price, [this](int g) { return GetBuyingPrice(g, 4); });
    if (step > 0) RaisePriceLevel(category, step);
}

// Measures against selling prices, which start from the culture's prices, where a purchase is
// measured against buying prices.
void CTown::LowerPriceLevelAfterSale(int category, int amount, std::uint32_t price) {
    const int step =
        DealStep(category, amount, price, [this](int g) { return GetSellingPrice(g, 4); });
    if (step > 0) LowerPriceLevel(category, step);
}

}  // namespace nv7
