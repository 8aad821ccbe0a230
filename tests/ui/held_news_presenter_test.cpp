// World news held until a play screen is up: what it keeps, in which order it is let go, and what
// cannot wait.
#include "ui/text/window_presenter.h"

#include <gtest/gtest.h>

#include <vector>

#include "world/headless_services.h"

namespace nv7 {
namespace held_news_presenter_test {

using Kind = PresenterCall::Kind;

std::vector<Kind> Kinds(const HeadlessPresenter& presenter) {
    std::vector<Kind> kinds;
    for (const PresenterCall& call : presenter.calls)
        kinds.push_back(call.kind);
    return kinds;
}

// Messages and talk lines wait; sounds go on at once; a question shows what waited first, and
// what comes after it waits again until let go.
TEST(HeldWorldNews, NewsWaitsAndAQuestionComesAfterWhatWasTold) {
    HeadlessPresenter shown;
    CHeldWorldNews held(shown);
    const MessageArg name("糖蜜");
    held.ShowMessageId(130, {&name, 1});
    held.TalkMessage(12, 2594, {});
    held.PlayEffect(1, 2, 1);
    EXPECT_TRUE(held.IsHolding());
    EXPECT_EQ(Kinds(shown), std::vector<Kind>{Kind::Effect});

    shown.answers = {0};
    EXPECT_FALSE(held.AskYesNoId(74, {}));
    EXPECT_FALSE(held.IsHolding());
    held.ShowMessage("%s", {&name, 1});
    EXPECT_EQ(Kinds(shown),
              (std::vector<Kind>{Kind::Effect, Kind::MessageId, Kind::Talk, Kind::AskYesNoId}));
    held.Release();
    held.Release();
    ASSERT_EQ(Kinds(shown), (std::vector<Kind>{Kind::Effect, Kind::MessageId, Kind::Talk,
                                               Kind::AskYesNoId, Kind::Message}));
    // Each keeps what it was told with.
    EXPECT_EQ(shown.calls[1].id, 130);
    ASSERT_EQ(shown.calls[1].args.size(), 1u);
    EXPECT_EQ(shown.calls[1].args[0].text, "糖蜜");
    EXPECT_EQ(shown.calls[2].speaker, 12);
    EXPECT_EQ(shown.calls[2].id, 2594);
    EXPECT_EQ(shown.calls[4].text, "%s");
}

}  // namespace held_news_presenter_test
}  // namespace nv7
