// The town update's condition change of the enhanced edition, by its scope.
#include "game/event_fixture.h"
#include "game/events/event_update.h"

namespace nv7::test {
namespace {

// Each update is packed into a single word, applied to the running event and judged by the
// conditions the towns hold afterwards.
class EventTownConditionTest : public EventTest {
protected:
    void SetUp() override { Start("revision 1\n"); }
    int Apply(std::uint32_t word) { return SEventUpdateData(word).Apply(event_); }
};

TEST_F(EventTownConditionTest, ScopesAndTheConditionChangedFrom) {
    CTownElement& towns = GetTownTable();
    auto setAll = [&](int condition) {
        for (int t = 0; t < edition::kTownCount; ++t)
            towns.GetTown(t).SetCondition(condition, 0);
    };
    // The new condition fills the low four bits, the one to replace starts at bit 4, the scope at
    // bit 14 and the town or culture at bit 16, so update(3, 0, 3, 12) ends in 0xC03C.
    auto update = [](int scope, int which, int from, int to) {
        return EventWord(10) | (5u << 24) | (static_cast<std::uint32_t>(which) << 16) |
               (static_cast<std::uint32_t>(scope) << 14) | (static_cast<std::uint32_t>(from) << 4) |
               static_cast<std::uint32_t>(to);
    };
    setAll(12);
    towns.GetTown(0).SetCondition(3, 0);
    towns.GetTown(5).SetCondition(3, 0);
    EXPECT_EQ(Apply(update(3, 0, 3, 12)), 1);
    for (int t = 0; t < edition::kTownCount; ++t)
        EXPECT_EQ(towns.GetTown(t).GetCondition(), 12);

    towns.GetTown(1).SetWanted(3, 2);
    // A from of 14 matches whatever condition a town has: all stand at 12 here and all drop to 0,
    // which also clears what town 1 wanted.
    EXPECT_EQ(Apply(update(3, 0, 14, 0)), 1);
    for (int t = 0; t < edition::kTownCount; ++t)
        EXPECT_EQ(towns.GetTown(t).GetCondition(), 0);
    EXPECT_EQ(towns.GetTown(1).CountWanted(), 0);

    setAll(12);
    const int culture = towns.GetTown(11).GetCultureIndex();
    EXPECT_EQ(Apply(update(1, culture, 14, 1)), 1);
    // The culture update has just put town 11 at 1, so a from of 1 matches; the order of the two
    // updates matters.
    EXPECT_EQ(Apply(update(0, 11, 1, 2)), 1);
    for (int t = 0; t < edition::kTownCount; ++t) {
        const int expected = t == 11 ? 2 : towns.GetTown(t).GetCultureIndex() == culture ? 1 : 12;
        EXPECT_EQ(towns.GetTown(t).GetCondition(), expected) << t;
    }
}

}  // namespace
}  // namespace nv7::test
