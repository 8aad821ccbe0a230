// The world speaking through the program's presenter: its calls open the real windows, which
// wait for the player's click or key.
#include "ui/text/window_presenter.h"

#include <gtest/gtest.h>

#include "ui/message_window_fixture.h"
#include "ui/shell/program_upcalls.h"
#include "ui/sprites/screen_effect.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/game_seed.h"
#include "world/person/person_element.h"
#include "world/save/save_game.h"
#include "world/scheme/scheme_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using platform::Key;

class WindowPresenterTest : public test::MessageWindowTest {
protected:
    void SetUp() override {
        test::MessageWindowTest::SetUp();
        if (IsSkipped()) return;
        GetWorld().NewGame(SGameSeed(0));
    }
    CWindowPresenter presenter;
    ScopedWorldServices bound{{&presenter, &ProgramUpCalls()}};
};

// Saving a fair game: the saved message waits for a click, the question for its answer.
TEST_F(WindowPresenterTest, SaveMessagesWaitForTheClickAndTheAnswer) {
    SampleAt({200});
    Click(300, 10, 10);
    Tap(700, Key::Escape);
    SSaveSummary summary;
    summary.firstName = "Ann";
    const SSaveResult result = SaveGameToSlot(1, summary, true);
    EXPECT_TRUE(result.saved);
    EXPECT_FALSE(result.fair);  // "否" by the cancel key
    EXPECT_GE(Now(), 700u);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].At(test::kMessageBox.left + 100, test::kMessageBox.top + 40),
              test::kWhite565);  // the box's text field stood there
}

// A computer force offers the hero a ceasefire: told in a message, asked, answered by a key.
TEST_F(WindowPresenterTest, SchemeQuestionIsAnsweredInTheMenu) {
    const int hero = HeroForceIndex();
    constexpr int kActor = 5, kAgent = 40;
    CForce& actor = GetForceTable().GetForce(kActor);
    actor.SetHomeTown(30);
    actor.SetRelation(hero, kRelationWar, edition::kForceNone);
    ASSERT_TRUE(GetPersonTable().GetPerson(kAgent).SetForce(kActor));
    CScheme& scheme = GetSchemeTable().GetScheme(0);
    ASSERT_TRUE(scheme.Setup(kSchemeCeasefire, kActor, kAgent, hero, 0, edition::kTownNone,
                             edition::kForceNone));
    Click(300, 10, 10);    // the envoy's arrival
    Tap(600, Key::Enter);  // "是", where the focus starts
    Click(1000, 10, 10);   // the peace made
    scheme.Execute();
    EXPECT_FALSE(actor.IsAtWarWith(hero));
    EXPECT_GE(Now(), 1000u);
}

// Talk lines name their speaker by number; the player's own number speaks with his own record.
TEST_F(WindowPresenterTest, TalkLinesMenusAndRisingLinesOpenTheirWindows) {
    Presenter& world = GetPresenter();
    SampleAt({200});
    Click(300, 10, 10);
    world.TalkMessage(GetGameContext().CurrentHero(), 1, {});
    ASSERT_EQ(samples.size(), 1u);
    // The talk box stands right of the portrait at the bottom, with the name on its plate.
    EXPECT_GT(test::Count(samples[0], {236, 364, 336, 376}, test::kBlack565), 10);

    Tap(Now() + 300, Key::Escape);
    EXPECT_FALSE(world.TalkYesNoMessage(20, 1, {}));

    const std::string_view texts[] = {"出航", "停留"};
    Tap(Now() + 300, Key::Enter);
    EXPECT_EQ(world.RunStringMenu(texts), 0);

    world.QueueRisingLine("金幣+100", 100, 200, 40, 301);
    const CSmokeSprite* line = ScreenEffect().GetSmokeManager().GetSprite(0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetStepLimit(), 40);
    EXPECT_EQ(line->GetLayer(), 301u);
}

}  // namespace
}  // namespace nv7
