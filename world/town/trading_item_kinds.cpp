/*
 * Looks up a category's display name, plain or padded, in two tables indexed by category number,
 * and gives nullptr for a number outside 0-18.
 */
#include "world/town/trading_item.h"

namespace nv7 {
namespace {

constexpr const char* kKindNames[kTradingItemCategories] = {
    "食品",   "調味料", "珍品",   "香辣料", "嗜好品", "酒類", "貴金屬", "工藝品", "纖維", "紡織品",
    "奢侈品", "香料",   "裝飾品", "寶石",   "藥",     "染料", "武器",   "礦石",   "雜貨"};

// Must keep the order of kKindNames; moving an entry in one table alone would give a category two
// different names.
constexpr const char* kKindLabels[kTradingItemCategories] = {
    "食  品", "調味料", "珍  品", "香辣料", "嗜好品", "酒  類", "貴金屬",
    "工藝品", "纖  維", "紡織品", "奢侈品", "香  料", "裝飾品", "寶  石",
    "  藥  ", "染  料", "武  器", "礦  石", "雜  貨"};

}  // namespace

const char* GetTradingItemKindName(int category) {
    return category >= 0 && category < kTradingItemCategories ? kKindNames[category] : nullptr;
}

const char* GetTradingItemKindLabel(int category) {
    return category >= 0 && category < kTradingItemCategories ? kKindLabels[category] : nullptr;
}

}  // namespace nv7
