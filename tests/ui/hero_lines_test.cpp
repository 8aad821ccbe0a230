// Message tables by hero: the entry of the hero (the one being played for any other number),
// else the first present entry.
#include <gtest/gtest.h>

#include <array>

#include "ui/text/message_window.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

TEST(HeroLines, TheHerosEntryOrTheFirstPresentOne) {
    HeadlessGameContext context;
    context.hero = 1;
    ScopedWorldServices bound({nullptr, nullptr, &context});
    std::array<int, edition::kHeroCount> table{};
    for (int h = 0; h < edition::kHeroCount; ++h)
        table[static_cast<std::size_t>(h)] = 100 + h;
    table[2] = -1;
    struct Case {
        int hero;
        int expected;
    };
    const Case cases[] = {{0, 100}, {3, 103}, {2, 100}, {-1, 101}, {edition::kHeroCount, 101}};
    for (const Case& c : cases)
        EXPECT_EQ(PickMessageForHeroNumber(table, c.hero), c.expected) << c.hero;
    EXPECT_EQ(PickMessageForHero(table), 101);
    table.fill(-1);
    EXPECT_EQ(PickMessageForHero(table), -1);
}

}  // namespace
}  // namespace nv7
