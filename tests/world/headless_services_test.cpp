/*
 * Checks what the headless presenter and up-calls answer with no player present: scripted answers
 * are used up in order, then fixed defaults take over. Calls are recorded, so a test can read back
 * what was asked or said. With a game context bound through ScopedWorldServices, too many
 * unscripted questions end play. Services bound as null still answer quietly.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "edition/edition.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

TEST(HeadlessServices, ScriptedAnswersThenFixedDefaults) {
    HeadlessPresenter presenter;
    presenter.answers = {0, 2};
    const std::string_view menu[] = {"a", "b", "c"};
    // One script serves both sorts of question in the order asked: the 0 becomes a no here, and
    // the 2 becomes the menu index on the next line.
    EXPECT_FALSE(presenter.AskYesNoId(99, {}));
    EXPECT_EQ(presenter.RunStringMenu(menu), 2);
    EXPECT_TRUE(presenter.AskYesNoId(99, {})) << "unscripted: yes";
    EXPECT_EQ(presenter.RunStringMenu(menu), 2) << "unscripted: the last entry";
    EXPECT_EQ(presenter.RunStringMenu({}), -1);
    const MessageArg args[] = {"港", 12};
    presenter.TalkMessage(5, 1486, args);
    const auto talks = presenter.CallsOf(PresenterCall::Kind::Talk);
    ASSERT_EQ(talks.size(), 1u);
    EXPECT_EQ(talks[0].speaker, 5);
    EXPECT_EQ(talks[0].args[0].text, "港");
    EXPECT_EQ(talks[0].args[1].number, 12);

    HeadlessUpCalls up;
    up.answers = {0};
    EXPECT_EQ(up.RunCrewView(0, 401), 0);
    EXPECT_EQ(up.RunCrewView(0, 401), 1);
    EXPECT_EQ(up.calls[0], "crew 0 401");
}

TEST(HeadlessServices, AnEndlessQuestionLoopEndsPlay) {
    HeadlessPresenter presenter;
    HeadlessGameContext context;
    ScopedWorldServices bound({&presenter, nullptr, &context, nullptr});
    presenter.defaultYes = false;
    // The limit of 1000000 only keeps the loop finite should Quit never come; the count at the end
    // must be exactly kMaxUnscripted.
    int asked = 0;
    // A loop that never takes the default answer for done: it ends when play ends.
    while (context.GetGameState() == GameState::Playing && asked < 1000000) {
        presenter.AskYesNoId(1, {});
        ++asked;
    }
    EXPECT_EQ(context.GetGameState(), GameState::Quit);
    EXPECT_EQ(asked, HeadlessPresenter::kMaxUnscripted);
}

TEST(HeadlessServices, UnboundServicesAreQuiet) {
    ScopedWorldServices none({});
    GetPresenter().ShowMessageId(1, {});
    EXPECT_TRUE(GetPresenter().AskYesNoId(2, {}));
    EXPECT_EQ(GetGameContext().GetGameState(), GameState::Playing);
    EXPECT_EQ(GetUpCalls().GetCurrentTownIndex(), edition::kTownNone);
    EXPECT_EQ(GetSavedAfterWorld(), nullptr);
}

}  // namespace
}  // namespace nv7
