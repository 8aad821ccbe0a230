/*
 * Runs the fixed-item check over the authored items and reports each problem text as a separate
 * failure.
 */
#include "world/person/item_rules.h"

#include <gtest/gtest.h>

namespace nv7 {
namespace {

TEST(ItemRules, TheAuthoredItemsKeepEveryRule) {
    std::vector<std::string> problems;
    CheckFixedItems(problems);
    for (const auto& problem : problems)
        ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace nv7
