#pragma once
// The built-in fixed records of the trade goods and the names of their categories.

#include <array>
#include <cstdint>
#include <span>

#include "edition/edition.h"

namespace nv7 {

inline constexpr int kTradingItemCount = edition::kTradeGoodCount;
inline constexpr int kNoTradingItem = edition::kTradeGoodNone;
inline constexpr int kTradingItemCategories = 19;
inline constexpr std::uint8_t kNoOpeningItem = 209;

// One built-in fixed record.
struct STradingItemFixed {
    const char* name;
    std::uint16_t standardPrice;
    std::uint8_t category;     // 0-18
    std::uint8_t openingItem;  // item that opens the trade in a town, 209 none
    std::uint16_t gradeStep;   // development per grade of a town's product, 0 = no grades
    std::uint8_t flags;        // bit 0: tradable at the start
};

// The built-in fixed records, in good order (their own file).
std::span<const STradingItemFixed, kTradingItemCount> GetFixedTradingItems();

// Short name of a goods category ("食品"), none (nullptr) for 19 and above.
const char* GetTradingItemKindName(int category);
// The same padded to three full-width cells for columns ("食  品").
const char* GetTradingItemKindLabel(int category);

}  // namespace nv7
