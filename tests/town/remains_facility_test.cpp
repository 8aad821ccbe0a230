// The ruins, church and gate: the gate's days, the church's discovery, a ruins number that names
// no ruins, the rewards' table, and the picture filling the screen.
#include <gtest/gtest.h>

#include "facility_fixture.h"
#include "support/edition_lines.h"
#include "support/test_paths.h"
#include "town/remains_facility.h"
#include "town_screen_fixture.h"
#include "world/person/person_element.h"
#include "world/town/remains_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Checks what the town's facilities do to the world and to the talk heard. A test gives the town a
// ruins number, scripts the answers, calls one facility and then compares the lines, ticks,
// discoveries or force power with readings taken before the call. The reward test skips the
// facility object and calls the reward function directly. The screen test binds its own presenter,
// since the picture can only be photographed while the facility is still speaking.
class RemainsTest : public test::FacilityTest {
protected:
    // Copies the whole fixed record and changes one field before setting the town up again, so the
    // other fixed values go back in as they were.
    static void SetRuins(int ruins) {
        STownFixedRecord r = Town().GetFixedRecord();
        r.ruins = ruins;
        Town().SetupFromFixed(r);
    }
    static CPlayerPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
};

TEST_F(RemainsTest, TheGateOpensOnTheTownsDayAndTheTwoAfterIt) {
    // The two towns sit on either side of the wrap: 26 gives day 28, and 27 starts again at 1.
    EXPECT_EQ(RemainsTownDay(26), 28);
    EXPECT_EQ(RemainsTownDay(27), 1);
    SetRuins(3);
    CMpRemains gate(CMpRemains::kGate);
    gate.SetScene(&scene);
    // Days 26 to 31 take in the open days 28, 29 and 30 with closed days on both sides, so an
    // error of one day at either end shows.
    for (int today = 26; today <= 31; ++today) {
        const std::uint32_t ticks = GetWorld().GetTickCount();
        Answer({});
        gate.GateGuide(today, 28, 3);
        const bool open = today >= 28 && today <= 30;
        EXPECT_EQ(Heard(test::EditionLine(1434)), open) << today;
        EXPECT_EQ(Heard(test::EditionLine(1435)), open) << today;
        // An open day costs 4 * 48 = 192 ticks and a closed one costs none. The difference is
        // unsigned, so it stays right even if the counter wraps.
        EXPECT_EQ(GetWorld().GetTickCount() - ticks, open ? 4U * 48 : 0U) << today;
    }
    // The same day of the month tells the same story.
    Answer({});
    gate.GateGuide(29, 28, 3);
    // Copied out before the next Answer, which starts the record of lines afresh.
    const std::vector<int> first = Lines();
    Answer({});
    gate.GateGuide(29, 28, 3);
    EXPECT_EQ(Lines(), first);
}

TEST_F(RemainsTest, TheChurchDiscoversTheRuinsAsTheRuinsWould) {
    SetRuins(5);
    // If the ruins were already known, the check after the call would prove nothing.
    ASSERT_FALSE(GetRemainsTable().IsDiscovered(5));
    const int area = Town().GetSeaAreaIndex();
    // Read before the discovery, because the reward is checked as an addition to this figure.
    const int power = GetForceTable().GetForce(kHeroForce).GetAreaPower(area);
    CMpRemains church(CMpRemains::kChurch);
    Answer({});
    church.DiscoverRuins(CMpRemains::kChurch);
    EXPECT_TRUE(GetRemainsTable().IsDiscovered(5));
    // Hero 0 doubles it in this edition.
    const int reward = RemainsReward(CMpRemains::kChurch, area) * (edition::kIsBase ? 1 : 2);
    EXPECT_EQ(GetForceTable().GetForce(kHeroForce).GetAreaPower(area), power + reward);
    EXPECT_TRUE(Heard(edition::kIsBase ? 191 : 297));
}

TEST_F(RemainsTest, ARuinsNumberNamingNoRuinsGivesTheKeepersLineAndChangesNothing) {
    SetRuins(25);
    for (const int f : {CMpRemains::kRuins, CMpRemains::kChurch, CMpRemains::kGate}) {
        CMpRemains facility(f);
        Answer({});
        facility.Run(scene);
        EXPECT_EQ(Lines().size(), 1U) << f;
    }
    // Looks through the whole table, so a discovery written to some other ruins would be caught as
    // well.
    for (int r = 0; r < CRemainsElement::kCount; ++r)
        EXPECT_FALSE(GetRemainsTable().IsDiscovered(r));
}

TEST_F(RemainsTest, RewardsFollowTheTable) {
    // Attributes 100: 100 mod 5 = 0, mod 4 = 0, mod 3 = 1; the town number decides the match.
    struct Case {
        // first and second are gains in experience, while mood is the value expected afterwards.
        int kind, town, first, second, mood;
    };
    // Town 20 leaves 0 under both 5 and 4, as the attributes do. Town 21 leaves 1 under both, so
    // kind 0 falls from 400 to 50.
    for (const Case c : {Case{0, 20, 0, 400, 3}, Case{0, 21, 0, 50, 3}, Case{1, 20, 200, 0, 3},
                         Case{2, 22, 0, 0, 2}, Case{2, 20, 0, 0, 3}, Case{4, 20, 0, 20, 2},
                         Case{5, 22, 50, 100, 0}, Case{6, 20, 100, 500, 3}}) {
        Fleet().SetTownByte(c.town);
        Strengthen(Player());
        Player().GainExperience(1000, 1000, false);
        // Read after the grant above, so its thousand points are not counted as part of the
        // reward.
        const int first = Player().GetFirstExperience(), second = Player().GetSecondExperience();
        RewardHeroForce(c.kind);
        EXPECT_EQ(Player().GetFirstExperience() - first, c.first) << c.kind << " " << c.town;
        EXPECT_EQ(Player().GetSecondExperience() - second, c.second) << c.kind << " " << c.town;
        EXPECT_EQ(Player().GetMood(), c.mood) << c.kind << " " << c.town;
    }
    const int life = Player().GetLife();
    RewardHeroForce(7);
    // Life falls to nine tenths in whole numbers but not below 1: 55 becomes 49, and 1 would
    // become 0 and is held at 1.
    EXPECT_EQ(Player().GetLife(), std::max(life * 9 / 10, 1));
}

// The ruins' picture fills the screen while the keeper speaks.
class CapturingPresenter final : public HeadlessPresenter {
public:
    void TalkMessage(int speaker, int id, MessageArgs args) override {
        // Only the first message is photographed, so later lines cannot replace the shot.
        if (!captured && sink != nullptr) {
            GetDisplay().RequestFullRedraw();
            GetDisplay().DisplayFrame();
            shot = test::CaptureFrame(*sink);
            captured = true;
        }
        HeadlessPresenter::TalkMessage(speaker, id, args);
    }
    // Not owned, and must outlive the presenter's use; null turns the capture off.
    const platform::CapturedFrameSink* sink = nullptr;
    test::Picture565 shot;
    bool captured = false;
};

class RemainsScreenTest : public test::TownScreenFixture {};

TEST_F(RemainsScreenTest, TheRuinsPictureFillsTheScreen) {
    if (!std::filesystem::exists(
            (edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir()) /
            std::filesystem::path("Remains.nv7")))
        GTEST_SKIP() << "no ruins pictures";
    CTown& town = GetTownTable().GetTown(kHomeTown);
    STownFixedRecord r = town.GetFixedRecord();
    r.ruins = 2;
    town.SetupFromFixed(r);
    GetRemainsTable().GetRemains(2).Discover(kHomeTown, CMpRemains::kRuins);
    CapturingPresenter presenter;
    presenter.sink = &sink;
    // The presenter is declared before this binding and so is destroyed after it, which keeps the
    // bound pointer valid to the end.
    const ScopedWorldServices bound({&presenter, &upCalls_, &context_, nullptr, nullptr});
    CTownScene owner;
    CMpRemains ruins(CMpRemains::kRuins);
    ruins.Run(owner);
    // Without a capture the pixel checks below would read an empty picture.
    ASSERT_TRUE(presenter.captured);
    // Not the town's day or a no: the keeper's line over the picture, which covers every corner.
    int black = 0;
    // Every eighth pixel gives 80 * 60 = 4800 samples, of which fewer than 2400 may be black.
    for (int y = 0; y < 480; y += 8)
        for (int x = 0; x < 640; x += 8)
            black += presenter.shot.At(x, y) == 0 ? 1 : 0;
    EXPECT_LT(black, 80 * 60 / 2);
    EXPECT_NE(presenter.shot.At(2, 2), 0);
    EXPECT_NE(presenter.shot.At(637, 477), 0);
    // Run lets go of the picture before it returns.
    EXPECT_EQ(ruins.GetPicture(), nullptr);
}

}  // namespace
}  // namespace nv7
