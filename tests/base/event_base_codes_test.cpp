// The base edition's codes in event data: speaker codes, town codes, culture codes, its flag
// masks and its town update.
#include "game/events/event_base_codes.h"
#include "game/event_fixture.h"
#include "game/events/event_update.h"
#include "world/fleet/fleet_element.h"

namespace nv7::test {
namespace {

// Checks how event data's numeric codes resolve to people, towns and culture groups, and how flag
// conditions and packed town updates act on the game. The lookups are called directly and compared
// with the live tables, while flags go through a scripted trigger and updates through Apply. SetUp
// starts each test from a bare revision line, and the flag test calls Start again with its own
// trigger.
class EventBaseTest : public EventTest {
protected:
    void SetUp() override { Start("revision 1\n"); }
};

TEST_F(EventBaseTest, SpeakerCodes) {
    const CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    EXPECT_EQ(base::EventSpeakerToPerson(0), 0);
    EXPECT_EQ(base::EventSpeakerToPerson(203), 203);
    // From 204 the post is the code less 204, so 219 gives post 15; 203 still comes back
    // unchanged.
    EXPECT_EQ(base::EventSpeakerToPerson(204), data.ChooseSpeaker(0));
    EXPECT_EQ(base::EventSpeakerToPerson(219), data.ChooseSpeaker(15));
    // 220 speaks for post 17, not post 16.
    EXPECT_EQ(base::EventSpeakerToPerson(220), data.ChooseSpeaker(17));
    EXPECT_EQ(base::EventSpeakerToPerson(221), edition::kPersonNone);
}

TEST_F(EventBaseTest, TownAndCultureCodes) {
    const CTownElement& towns = GetTownTable();
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = towns.GetTown(t);
        EXPECT_EQ(base::MatchTownCode(t, 5), t == 5);
        // Codes above the towns' own numbers can stand for a set: 86 is culture index 0, 113 is
        // sea area 6, and 114 and -1 take every town.
        EXPECT_EQ(base::MatchTownCode(t, 86), town.GetCultureIndex() == 0) << t;
        EXPECT_EQ(base::MatchTownCode(t, 113), town.GetSeaAreaIndex() == 6) << t;
        EXPECT_TRUE(base::MatchTownCode(t, 114));
        EXPECT_TRUE(base::MatchTownCode(t, -1));
    }
    EXPECT_FALSE(base::MatchTownCode(86, 114));
    EXPECT_EQ(base::CultureCodeToGroup(27), 6);
    EXPECT_EQ(base::CultureCodeToGroup(21), 0);
    // 27 gives 6 and 21 gives 0, both the code less 21, but 28 gives 8 where that rule would give
    // 7.
    EXPECT_EQ(base::CultureCodeToGroup(28), 8);
    EXPECT_EQ(base::CultureCodeToGroup(3), GetCultureTable().GetCulture(3).GetSeaArea());
}

TEST_F(EventBaseTest, FlagTestsAreMasksOfThirtyTwoFlags) {
    Start(R"(
trigger r in-town town=any all=[0, 31] true=s
id s file:s
script s file
  say speaker=255 kind=2 place=0 "T"
end-script
)");
    event_.GetFlagSet().Set(0, true);
    event_.GetFlagSet().Set(32, true);
    EXPECT_FALSE(Flag(32));
    Walk(SEventOccasion::InTown(11));
    // The trigger needs both listed flags; 0 is set but 31 is not, so nothing is said yet.
    EXPECT_TRUE(Texts(PresenterCall::Kind::Caption).empty());
    event_.GetFlagSet().Set(31, true);
    Walk(SEventOccasion::InTown(11));
    EXPECT_EQ(Texts(PresenterCall::Kind::Caption).size(), 1u);
}

TEST_F(EventBaseTest, TheTownUpdateHasSharesAndWantedGoods) {
    auto update = [](int sub, int town, int b, int value) {
        // The top four bits hold 10, the next four sub, then one byte each for town, b and value.
        // The 0xff mask turns -5 into 251, so its sign bits cannot overwrite the other fields.
        return (10u << 28) | (static_cast<std::uint32_t>(sub) << 24) |
               (static_cast<std::uint32_t>(town) << 16) | (static_cast<std::uint32_t>(b) << 8) |
               static_cast<std::uint32_t>(value & 0xff);
    };
    CTown& town = GetTownTable().GetTown(0);
    const int share = town.GetShare(4);
    ASSERT_GT(share, 5);
    EXPECT_EQ(SEventUpdateData(update(0, 0, 4, -5)).Apply(event_), 1);
    EXPECT_EQ(town.GetShare(4), share - 5);
    // A result of 0 does not mean that nothing changed: the wanted level still becomes 2.
    EXPECT_EQ(SEventUpdateData(update(1, 0, 3, 2)).Apply(event_), 0);
    EXPECT_EQ(town.GetWantedLevel(3), 2);
    EXPECT_EQ(SEventUpdateData(update(1, 0, 3, 200)).Apply(event_), 0);
    EXPECT_EQ(town.GetWantedLevel(3), 0);
    EXPECT_EQ(SEventUpdateData(update(4, 0, 0, 0)).Apply(event_), 0);
    EXPECT_TRUE(town.IsInUse());
    EXPECT_EQ(SEventUpdateData(update(0, 86, 4, 5)).Apply(event_), 0);
    EXPECT_EQ(SEventUpdateData(update(0, 0, 20, 5)).Apply(event_), 0);
}

}  // namespace
}  // namespace nv7::test
