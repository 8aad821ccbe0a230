/*
 * Sorts, packs and stows cargo entries and draws up the goods won from a beaten fleet. The
 * functions work on the caller's cells and keep none of their own, so FillPool and StowIntoShips
 * report what did not fit by a count or a list. CollectCapturedGoods reads the fleet's cargo and
 * may fall back on MakeRandomSpoils, which picks from TradableGoods in a category given by
 * DrawCategory.
 */
#include "screens/cargo_pool.h"

#include <algorithm>
#include <utility>

#include "core/random.h"
#include "edition/edition.h"
#include "world/fleet/fleet_element.h"
#include "world/ship/ship_object.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kCargoHoldCabin = 10;
// Draws that may find no tradable good before the spoils stop short: far more than the
// categories, so a world with any tradable good of the drawn kinds fills the list.
constexpr int kMostFailedDraws = 200;

// The amount plays no part. Empties get no special treatment, so where they end up rests on the
// good number an empty entry carries.
bool Before(const SShipLoad& a, const SShipLoad& b) {
    return a.good < b.good || (a.good == b.good && a.grade < b.grade);
}

// Goods of the category that may be traded.
std::vector<int> TradableGoods(int category) {
    std::vector<int> goods;
    const CTradingItemElement& table = GetTradingItemTable();
    for (int g = 0; g < kTradingItemCount; ++g) {
        const CTradingItem& good = table.GetTradingItem(g);
        if (good.category == category && good.IsTradable()) goods.push_back(g);
    }
    return goods;
}

// Weighted draw: 0 or 1 gives category 6, 2 gives 13 twice as often as 12, 3 gives 16 or 5, and 4
// draws from the whole range.
int DrawCategory() {
    switch (Random(5)) {
        case 4:
            return Random(kTradingItemCategories);
        case 2:
            return 12 + (Random(3) != 0 ? 1 : 0);
        case 3:
            return Random(2) != 0 ? 16 : 5;
        default:
            return 6;
    }
}

}  // namespace

int CargoCellsOf(const CShipBase* ship) {
    if (ship == nullptr) return 0;
    return std::clamp(ship->CountCabins(kCargoHoldCabin), 0, kShipLoadCount);
}

void SortPool(std::span<SShipLoad> cells) {
    const std::size_t n = cells.size();
    // Swaps as soon as a smaller entry turns up, so entries equal in good and grade may change
    // order. Writing i + 1 < n keeps an empty span from wrapping n - 1 around.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (Before(cells[j], cells[i])) std::swap(cells[i], cells[j]);
}

int FirstEmptyPlace(std::span<const SShipLoad> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (cells[i].IsEmpty()) return static_cast<int>(i);
    return -1;
}

int FillPool(CargoPool& pool, std::span<const SShipLoad> cells) {
    // The pool is cleared before copying, so cells must not be a view of the pool itself.
    pool.fill(SShipLoad{});
    const int n = static_cast<int>(std::min<std::size_t>(cells.size(), pool.size()));
    std::copy_n(cells.begin(), n, pool.begin());
    if (n > 0) SortPool(pool);
    return n;
}

std::vector<SShipLoad> NonEmptyCells(std::span<const SShipLoad> cells) {
    std::vector<SShipLoad> out;
    for (const SShipLoad& cell : cells)
        if (!cell.IsEmpty()) out.push_back(cell);
    return out;
}

std::vector<SShipLoad> StowIntoShips(std::span<const SShipLoad> cells,
                                     std::span<CShip* const> ships) {
    std::vector<SShipLoad> left;
    std::size_t next = 0;
    const std::vector<SShipLoad> goods = NonEmptyCells(cells);
    for (CShip* ship : ships) {
        if (ship == nullptr) continue;
        const int holds = CargoCellsOf(ship);
        // The ships share next, so each continues where the last one stopped. Four goods and a
        // ship with three holds, one of them full, leave two goods for the ships after it.
        for (int c = 0; c < holds && next < goods.size(); ++c)
            if (ship->GetLoad(c).IsEmpty()) ship->SetLoadEntry(c, goods[next++]);
    }
    left.assign(goods.begin() + static_cast<std::ptrdiff_t>(next), goods.end());
    return left;
}

std::vector<SShipLoad> MakeRandomSpoils(int count) {
    std::vector<SShipLoad> spoils;
    int failed = 0;
    // Failures are counted over the whole call, not in a row. A count of zero or less gives an
    // empty list.
    while (static_cast<int>(spoils.size()) < count && failed < kMostFailedDraws) {
        const std::vector<int> candidates = TradableGoods(DrawCategory());
        if (candidates.empty()) {
            ++failed;
            continue;
        }
        const int good =
            candidates[static_cast<std::size_t>(Random(static_cast<int>(candidates.size())))];
        int grade = 1;
        int run = 0;
        // One draw settles grade and run together: 0 gives grade 1 in a run of 2 or 3, 1 to 3 give
        // grade 2 or 3 in a run of 3 or 4, the rest give grade 4 or 5 in a run of 3 to 5.
        const int e = Random(10);
        if (e == 0) {
            run = 2 + Random(2);
        } else if (e <= 3) {
            grade = 2 + (Random(3) != 0 ? 1 : 0);
            run = 3 + Random(2);
        } else {
            grade = 4 + (Random(3) != 0 ? 1 : 0);
            run = 3 + Random(3);
        }
        for (int i = 0; i < run && static_cast<int>(spoils.size()) < count; ++i)
            spoils.push_back(
                {static_cast<std::uint8_t>(good), static_cast<std::uint8_t>(grade), 0});
    }
    return spoils;
}

std::vector<SShipLoad> CollectCapturedGoods(const CFleet& beaten, int limit) {
    if (limit <= 0) return {};
    std::array<SShipLoad, kFleetShipPlaces * kShipLoadCount> cargo{};
    const int found = std::clamp(beaten.GetCargo(cargo), 0, static_cast<int>(cargo.size()));
    std::vector<SShipLoad> goods;
    // Takes entries in the order the fleet reports them; sorting comes later and does not affect
    // which ones are taken.
    for (int i = 0; i < found && static_cast<int>(goods.size()) < limit; ++i) {
        SShipLoad entry = cargo[static_cast<std::size_t>(i)];
        if (entry.IsEmpty()) continue;
        entry.amount = 0;
        goods.push_back(entry);
    }
    if (goods.empty() && beaten.GetForceIndex() == edition::kForceNone)
        goods = MakeRandomSpoils(limit);
    SortPool(goods);
    return goods;
}

}  // namespace nv7
