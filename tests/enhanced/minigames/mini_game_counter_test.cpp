// A game's count in event counter 3 stays below the unset value, as the script's own additions
// do.
#include <gtest/gtest.h>

#include "game/events/event.h"
#include "minigames/mini_game_view.h"

namespace nv7 {
namespace {

TEST(MiniGameCounter, CountsAreClampedBelowTheUnsetValue) {
    struct Case {
        int count;
        std::uint16_t stored;
    };
    for (const Case c : {Case{0, 0}, Case{42, 42}, Case{0xfffe, 0xfffe}, Case{0xffff, 0xfffe},
                         Case{70000, 0xfffe}, Case{-3, 0}}) {
        StoreEventCounter3(c.count);
        EXPECT_EQ(TheEvent().GetCounter(3), c.stored) << c.count;
    }
    TheEvent().SetCounter(3, CEventData::kUnsetCounter);
}

}  // namespace
}  // namespace nv7
