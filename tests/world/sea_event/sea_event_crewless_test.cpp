// The hero's ships left without sailors: announced, then manned through the sailor distribution
// view or abandoned, with every question loop bounded.
#include <gtest/gtest.h>

#include <string>

#include "sea_event_fixture.h"
#include "world/sea_event/sea_event_crewless_ships.h"

namespace nv7 {
namespace {

class CrewlessShipsTest : public test::SeaEventTest {
protected:
    CrewlessShipsTest() {
        Flagship().SetSailors(40);
        Flagship().SetName("旗艦");
        Officer(23);
        AddShip(1, 1, 23).SetName("二號");
        Second().SetSailors(0);
    }

    static CShip& Second() { return GetShipTable().GetShip(1); }

    static constexpr int kManNow = 0;
    static constexpr int kAbandon = 1;
};

TEST_F(CrewlessShipsTest, ManningThroughTheDistributionViewResumesTheCheck) {
    upCalls_.crewViewDefault = 0;
    // The view cannot be opened the first time; the second time the player mans the ship.
    upCalls_.answers = {0, 1};
    presenter_.answers = {kManNow, kManNow};
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    // The check resumes and finds the ship still without sailors; this time it is abandoned by
    // the headless presenter's default answers (the menu's last entry, yes).
    EXPECT_EQ(upCalls_.calls, (std::vector<std::string>{"crew 0 401", "crew 0 401"}));
    EXPECT_EQ(Fleet().GetShipIndex(1), edition::kShipNone);
    const auto talks = presenter_.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 2u);  // announced twice by its captain
    for (const auto& t : talks) {
        EXPECT_EQ(t.speaker, 23);
        EXPECT_GE(t.id, 2705);
        EXPECT_LE(t.id, 2711);
        EXPECT_EQ(t.args[0].text, "二號");
    }
    const auto question = presenter_.CallsOf(PresenterCall::Kind::TalkYesNo);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].speaker, 23);
    EXPECT_GE(question[0].id, 2712);
    EXPECT_LE(question[0].id, 2718);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu)[0].text, "編組水手|放棄船");
}

// A distribution view in which the player mans the empty ship.
class ManningUpCalls : public HeadlessUpCalls {
public:
    int RunCrewView(int sailors, int layer) override {
        GetShipTable().GetShip(1).SetSailors(10);
        return HeadlessUpCalls::RunCrewView(sailors, layer);
    }
};

TEST_F(CrewlessShipsTest, ManningTheShipEndsTheCheck) {
    ManningUpCalls manning;
    ScopedWorldServices bound({&presenter_, &manning, &context_, nullptr});
    presenter_.answers = {kManNow};
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_EQ(manning.calls, std::vector<std::string>{"crew 0 401"});
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 1u);
    EXPECT_EQ(Second().GetSailors(), 10);
}

TEST_F(CrewlessShipsTest, AbandoningAsksAndNoKeepsTheShip) {
    presenter_.answers = {kAbandon, 0, kAbandon, 1};
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 2u);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::TalkYesNo).size(), 2u);
    EXPECT_EQ(Fleet().GetShipIndex(1), edition::kShipNone);
    EXPECT_TRUE(upCalls_.calls.empty());
}

TEST_F(CrewlessShipsTest, TheFlagshipIsAnnouncedByMessageAndAskedAboutByTheFirstMate) {
    Second().SetSailors(30);
    Flagship().SetSailors(0);
    presenter_.answers = {kAbandon, 1};
    const int firstMate = Data().ChooseSpeaker(kPostFirstMate);
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    const auto messages = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, 365);
    EXPECT_EQ(messages[0].args[0].text, "旗艦");
    const auto question = presenter_.CallsOf(PresenterCall::Kind::TalkYesNo);
    ASSERT_EQ(question.size(), 1u);
    EXPECT_EQ(question[0].speaker, firstMate);
    EXPECT_EQ(Fleet().GetShipIndex(0), edition::kShipNone);
}

TEST_F(CrewlessShipsTest, AShipCaptainedByThePlayerOrByNobodyIsAnnouncedByMessage) {
    for (const int captain : {0, static_cast<int>(edition::kPersonNone)}) {
        presenter_.calls.clear();
        AddShip(1, 1, captain).SetSailors(0);
        presenter_.answers = {kAbandon, 1};
        const int firstMate = Data().ChooseSpeaker(kPostFirstMate);
        EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
        const auto messages = presenter_.CallsOf(PresenterCall::Kind::MessageId);
        ASSERT_EQ(messages.size(), 1u) << captain;
        EXPECT_EQ(messages[0].id, 365);
        const auto question = presenter_.CallsOf(PresenterCall::Kind::TalkYesNo);
        ASSERT_EQ(question.size(), 1u);
        EXPECT_EQ(question[0].speaker, firstMate);
        EXPECT_EQ(Fleet().GetShipIndex(1), edition::kShipNone);
    }
}

TEST_F(CrewlessShipsTest, AFleetWithoutAnySailorIsLeftToBeAnnihilated) {
    Flagship().SetSailors(0);
    EXPECT_FALSE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::Menu).empty());
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::MessageId).size(), 1u);
}

TEST_F(CrewlessShipsTest, ThePlayerWhoPutsTheAnswerOffIsAskedAgainByTheNextCheck) {
    // The view never opens and the player keeps choosing it.
    upCalls_.crewViewDefault = 0;
    presenter_.answers.assign(1000, kManNow);
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Menu).size(), 100u);
    EXPECT_EQ(Fleet().GetShipIndex(1), 1);

    // The view keeps answering that it was used, yet the ship stays empty.
    presenter_.calls.clear();
    upCalls_.calls.clear();
    upCalls_.crewViewDefault = 1;
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_EQ(upCalls_.calls.size(), 100u);
    EXPECT_EQ(Fleet().GetShipIndex(1), 1);

    // Nothing is asked once play has ended.
    presenter_.calls.clear();
    context_.state = GameState::Quit;
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_TRUE(presenter_.calls.empty());
}

TEST_F(CrewlessShipsTest, AFullyMannedFleetIsLeftAlone) {
    Second().SetSailors(5);
    EXPECT_TRUE(SettleHeroShipsWithoutSailors(Fleet()));
    EXPECT_TRUE(presenter_.calls.empty());
    EXPECT_TRUE(upCalls_.calls.empty());
}

}  // namespace
}  // namespace nv7
