// The posted officers' remarks: state blocks by condition and mood, heroes' and others' post
// lines in peace and battle, resting lines and complaints, and the lines the tables do not hold.
#include <gtest/gtest.h>

#include "screens/posted_remark.h"
#include "world/person/hero_fleet_fixture.h"

namespace nv7 {
namespace {

class PostedRemarkTest : public test::HeroFleetTest {
protected:
    void InBattle() {
        context_.place.kind = SceneKind::Ocean;
        context_.place.p1 = SSceneDesc::kBattleMode;
    }
};

TEST_F(PostedRemarkTest, StateBlocksComeBeforePosts) {
    Officer(2);
    Officer(27);
    CPerson& mate = Officer(40);
    const int personality = mate.GetPersonality();
    Seat(6, 40);  // first mate
    const struct {
        int person, condition, mood, line;
    } cases[] = {
        {2, 1, 3, 1597 + 2},             // a hero's own line of the block
        {27, 1, 3, 1604},                // the cook's fixed line
        {40, 1, 3, 1588 + personality},  // anybody else's by personality
        {40, 3, 3, 1605 + personality},
        {40, 4, 3, 1639 + personality},
        {40, 5, 3, 1622 + personality},
        {40, 0, 0, 1656 + personality},  // mood 0 even while posted
        {40, 0, 5, 1690 + personality},
    };
    for (const auto& c : cases) {
        Person(c.person).SetCondition(c.condition);
        Person(c.person).SetMood(c.mood);
        EXPECT_EQ(PostedRemarkMessage(c.person, kTalkNormal), c.line) << c.person;
        Person(c.person).SetCondition(0);
        Person(c.person).SetMood(3);
    }
}

TEST_F(PostedRemarkTest, PostLinesByHeroPersonalityAndBattle) {
    for (const int n : {2, 5, 6, 40})
        Officer(n);
    const int personality = Person(40).GetPersonality();
    Seat(3, 40);  // lookout, post 7
    Seat(16, 2);  // carpenter, post 13
    EXPECT_EQ(PostedRemarkMessage(40, kTalkNormal), 3082 + 9 * 6 + personality);
    EXPECT_EQ(PostedRemarkMessage(2, kTalkNormal), 3047 + 7 * 2 + 2);
    Data().ClearPost(16);
    // The chaplain's lines: hero 5 has none of his own and takes hero 0's.
    const struct {
        int hero, peace, battle;
    } chaplains[] = {{2, 3043, 3289}, {5, 3041, 3287}, {6, 3046, 3292}};
    for (const auto& c : chaplains) {
        // The chapel asks more than a plain officer has: seated past the seat check.
        ASSERT_TRUE(Data().SetPostPerson(17, c.hero));
        context_.place = SSceneDesc{};
        EXPECT_EQ(PostedRemarkMessage(c.hero, kTalkNormal), c.peace) << c.hero;
        InBattle();
        EXPECT_EQ(PostedRemarkMessage(c.hero, kTalkNormal), c.battle) << c.hero;
        Data().ClearPost(17);
    }
    EXPECT_EQ(PostedRemarkMessage(40, kTalkNormal), 3328 + 9 * 6 + personality);
}

TEST_F(PostedRemarkTest, RestingComplaintsAndLinesOutsideTheTables) {
    for (const int n : {18, 35, 40, 41})
        Officer(n);
    Seat(18, 35);  // single room
    Seat(19, 40);  // recreation room
    Seat(3, 18);
    EXPECT_EQ(PostedRemarkMessage(35, kTalkNormal), 2891 + 35);
    // The resting lines hold persons 0-39: person 40 has none of his own.
    EXPECT_EQ(PostedRemarkMessage(40, kTalkNormal), -1);
    EXPECT_EQ(PostedRemarkMessage(40, kTalkComplaintShow), -1);
    EXPECT_EQ(PostedRemarkMessage(18, kTalkComplaintShow), 2891 + 18);
    EXPECT_EQ(PostedRemarkMessage(18, kTalkAfterComplaints), 1707);
    // Without a complaint line the normal rules hold.
    EXPECT_EQ(PostedRemarkMessage(35, kTalkAfterComplaints), 2891 + 35);
    // Unposted and not resting: nothing to say.
    EXPECT_EQ(PostedRemarkMessage(41, kTalkNormal), -1);
    EXPECT_EQ(PostedRemark(41, kTalkNormal), nullptr);
}

}  // namespace
}  // namespace nv7
