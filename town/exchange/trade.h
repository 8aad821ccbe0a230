#pragma once
// The exchange's deal: a working copy of the cargo of the hero's five ships, the goods put on
// sale from each, the town's special products that can be bought, the running totals and the
// purser's negotiation. Nothing touches the world until the deal is settled; the trade window
// only calls the operations below for the ship it has selected, so every rule runs without a
// window too.

#include <array>
#include <cstdint>
#include <span>

#include "edition/edition.h"
#include "world/ship/ship_element.h"

namespace nv7 {

// The exchange's lines (884-928 in this numbering): the base edition numbers them 188 lower
// (its line for a town where the hero holds no share stands at 717, this edition's at 905).
constexpr int ExchangeLine(int id) {
    return edition::kIsBase ? id - 188 : id;
}

class CPerson;
class CShip;
class CTown;
class CTrade;

inline constexpr int kTradeShips = 5;
inline constexpr int kTradeHolds = kShipLoadCount;
inline constexpr int kTradeProducts = 5;
// Totals and prices of a deal stay within 0..99,999,999.
inline constexpr std::int64_t kTradeTotalMax = 99999999;
// The ship post of the purser ("主計長"), his skill ("會計術") and the cabin he works in.
inline constexpr int kPurserPost = 3;
inline constexpr int kAccountingSkill = 4;
inline constexpr int kPurserCabin = 20;
// The purser negotiates from this accounting on.
inline constexpr int kPurserNegotiatesFrom = 160;

struct SProductOffer {
    std::int64_t price = 0;         // one unit now: the asking price or the doubled one
    std::int64_t doubledPrice = 0;  // twice the asking price
    std::uint32_t salePrice = 0;    // what the town pays for the good and grade
    int available = 0;              // units purchasable
    int stock = 0;                  // the slot's stock
};

struct STradeCargo {
    std::uint8_t good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t grade = 1;
    // The price paid as a ship's cargo entry keeps it: 16 bits, saturated.
    std::uint16_t pricePaid = 0;
    bool boughtHere = false;

    bool IsEmpty() const { return good == edition::kTradeGoodNone; }
};

struct STradeProduct {
    int slot = 6;  // product slot 0..4, 6 none
    int good = edition::kTradeGoodNone;
    int grade = 6;
    int remaining = 0;  // units still purchasable in this deal
};

// The town whose exchange is visited: the current town; none (and the none index) outside a
// town.
CTown* GetTradeTown();
int GetTradeTownIndex();

// Units of the current town's product slot the player may buy: min(stock, restock x share /
// 100 - bought), never below 0.
int GetProductAllowance(int slot);
// What the town pays for one unit: half its asking price for one of its own products, else the
// culture's price; 5 % more for hero 2 (enhanced edition); at least 1, and 1 for no good or town.
std::uint32_t GetCargoSellPrice(int town, int good, int grade);
// The first available product slot of the good with a grade, 6 none.
int FindTownProductSlot(int town, int good);
// The slot's stock; 0 for no town or slot.
int GetTownProductStock(int town, int slot);

// What the exchange asks of the running town scene.
class CTradeHost {
public:
    virtual ~CTradeHost() = default;
    // The town turns the player away (and says why); the exchange is not entered.
    virtual bool TownRefusesVisit() = 0;
    virtual void PassDays(int days) = 0;
    // The date and money header shows the world again.
    virtual void RefreshTownHeader() = 0;
    // The trade window over a fresh deal of `trade`.
    virtual void RunTradingWindow(CTrade& trade) = 0;
    // The price information of the exchange's "物價資訊".
    virtual void ShowPriceMap(CTrade& trade) = 0;
    // The amount pad for an investment: a multiple of step up to maximum, 0 when cancelled.
    virtual int RunInvestmentPad(int step, int maximum);
};

// The exchange's menu: 0 trade, 1 invest, 2 price information, 3 leave; -1 none.
int ChooseExchangeCommand();
// Delivers the accepted goods commission that ends at this town when the fleet carries its
// goods (enhanced edition).
void DeliverTransportCommission();
// A town where the hero force holds a share (one without a wanted good first) comes to want
// the good.
void SpreadDemandForGood(int good);

class CTrade {
public:
    CTrade() = default;
    virtual ~CTrade() = default;
    CTrade(const CTrade&) = delete;
    CTrade& operator=(const CTrade&) = delete;

    // ---- the visit ----
    // The exchange visit on the running town scene; returns when the player leaves or play
    // stops.
    void Run(CTradeHost* host);
    // The keeper offers to take an item of the store that opens one of the town's products.
    void OfferProductItem();
    void Invest();

    // ---- deal upkeep ----
    void BeginDeal();
    void ComputeProductOffers();
    void ClearNegotiations();
    void UpdateNegotiation(int slot, bool afterPurchase, bool reopening);
    void RestorePrices();
    bool CanPurserNegotiate() const;

    // ---- deal operations, on fleet ship slot `ship` ----
    // Each answers whether anything changed.
    bool BuyProduct(int ship, int entry);
    bool ReturnPurchase(int ship, int hold);
    // A unit bought in this deal is returned instead.
    bool SellCargo(int ship, int hold);
    bool SellAllCargo(int ship);
    // Message 891 when every hold of the ship is full.
    bool TakeBackSold(int ship, int soldSlot);
    void Reset();

    // ---- settling ----
    // 0 when the window is to close (settled, or nothing traded), 1 when it stays open.
    int Settle();
    // The purser's better balance; true when it succeeded (both amounts changed).
    bool PurserBargain(std::int64_t& income, std::int64_t& expense, const CPerson& purser);
    void StoreCargo();

    // ---- totals ----
    std::int64_t GetIncome() const { return income_; }
    std::int64_t GetExpense() const { return expense_; }
    void AddIncome(std::int64_t n) { income_ = Clamped(income_ + n); }
    void SubtractIncome(std::int64_t n) { income_ = Clamped(income_ - n); }
    void AddExpense(std::int64_t n) { expense_ = Clamped(expense_ + n); }
    void SubtractExpense(std::int64_t n) { expense_ = Clamped(expense_ - n); }

    // ---- product list ----
    int GetProductSlot(int i) const { return Product(i).slot; }
    int GetProductGood(int i) const { return Product(i).good; }
    int GetProductGrade(int i) const { return Product(i).grade; }
    int GetProductRemaining(int i) const { return Product(i).remaining; }
    void AddProductRemaining(int i, int n);
    void TakeProductRemaining(int i, int n);
    void SetProduct(int i, int slot, int good, int grade, int remaining);
    void ClearProduct(int i);
    // The list entry of the good, -1 none.
    int FindProductEntry(int good) const;

    // ---- the deal as the window shows it ----
    const STradeCargo& GetCargo(int ship, int hold) const;
    const SShipLoad& GetSold(int ship, int soldSlot) const;
    const SProductOffer& GetOffer(int slot) const;
    int GetDealBought(int slot) const;
    bool IsNegotiated(int slot) const;
    bool IsSampleOnly(int slot) const;
    bool HasPurserBargained() const { return purserBargained_; }
    void ClearPurserBargained() { purserBargained_ = false; }

    // The town scene of the visit; not owned. Without one no day passes and no header shows.
    void SetHost(CTradeHost* host) { host_ = host; }
    CTradeHost* GetHost() const { return host_; }
    // Days a settlement or an investment has passed that wait for the player to leave the
    // exchange (the base edition passes them then, the enhanced edition at once).
    int GetPendingDays() const { return pendingDays_; }

    // The fleet ship in slot `ship` of the hero's fleet; none for an empty slot.
    static CShip* GetDealShip(int ship);
    // Its cargo holds; 0 without a ship.
    static int CountDealHolds(int ship);
    // The purser (first holder of his ship post); none without one.
    static const CPerson* GetPurser();
    static int GetPurserAccounting();

private:
    void Greet();
    // The header shows the deal's effects and one day passes, now or on leaving.
    void PassExchangeDay();
    static std::int64_t Clamped(std::int64_t n);
    static bool IsSlot(int i) { return i >= 0 && i < kTradeProducts; }
    static bool IsPlace(int ship, int hold) {
        return ship >= 0 && ship < kTradeShips && hold >= 0 && hold < kTradeHolds;
    }
    const STradeProduct& Product(int i) const;
    // The first free hold below the ship's holds; -1 none.
    int FindFreeHold(int ship) const;
    int FindFreeSoldSlot(int ship) const;
    // Puts cargo unit (ship, hold) on sale; false without a free sold slot.
    bool MoveToSold(int ship, int hold);

    CTradeHost* host_ = nullptr;
    int pendingDays_ = 0;
    bool purserBargained_ = false;
    std::int64_t expense_ = 0;
    std::int64_t income_ = 0;
    std::array<int, kTradeProducts> dealBought_{};
    std::array<int, kTradeProducts> availableNow_{};
    std::array<bool, kTradeProducts> negotiated_{};
    std::array<bool, kTradeProducts> sampleOnly_{};
    std::array<SProductOffer, kTradeProducts> offers_{};
    std::array<std::array<STradeCargo, kTradeHolds>, kTradeShips> cargo_{};
    std::array<std::array<SShipLoad, kTradeHolds>, kTradeShips> sold_{};
    std::array<STradeProduct, kTradeProducts> products_{};
};

}  // namespace nv7
