// Closing the window during play asks first, through a modal screen run from inside the event
// pump; the answer "yes" ends every loop with the quit state.
#include <gtest/gtest.h>

#include "ui/shell/main_window.h"
#include "ui/view_fixture.h"
#include "ui/views/button.h"

namespace nv7 {
namespace close_question_test {

using K = platform::ScriptedInputKind;

class Question final : public CRectView {
public:
    int IsModal() override { return 1; }
};

class Answer final : public CPushButton {};

int g_asked = 0;

bool AskQuit() {
    ++g_asked;
    Question question;
    question.Create({0, 0, 640, 480}, -1, nullptr);
    Answer yes, no;
    no.Create({300, 300, 340, 320}, 1, &question);
    yes.Create({200, 300, 240, 320}, 0, &question);
    no.ActivateView();
    yes.ActivateView();
    question.ActivateView();
    return question.RunModal(1) == 0;
}

class CloseQuestionTest : public test::ViewTest {};

TEST_F(CloseQuestionTest, YesToTheCloseQuestionEndsAllLoops) {
    g_asked = 0;
    ASSERT_EQ(MainWindow().Create(false), 1);
    SMainWindowHooks hooks;
    hooks.confirmQuit = AskQuit;
    MainWindow().SetHooks(hooks);

    Question screen;
    screen.Create({0, 0, 640, 480}, -1, nullptr);
    Answer idle;
    idle.Create({0, 0, 10, 10}, 5, &screen);
    idle.ActivateView();
    screen.ActivateView();
    platform::ScriptWindowEvent({platform::ScriptedEventKind::CloseRequested});
    Click(200, 220, 310);  // "yes"
    EXPECT_EQ(screen.RunModal(-1), -1);
    EXPECT_EQ(g_asked, 1);
    EXPECT_EQ(GetGameState(), GameState::Quit);
    EXPECT_FALSE(platform::MainWindowExists());
    MainWindow().SetHooks({});
}

}  // namespace close_question_test
}  // namespace nv7
