#pragma once
// The world's presenter in the programs: each call opens the real window of the message and
// talk windows, the pop-up menus, the rising lines or the sound manager, and returns when the
// player has clicked through it or chosen. Bound by the program entry (BindWorldServices). And
// the presenter that holds the world's news while no play screen is up to take it.

#include <functional>
#include <vector>

#include "core/format.h"
#include "ui/sprites/screen_masker.h"
#include "world/presenter.h"

namespace nv7 {

// The world's message arguments as the formatter's; the texts stay with the world's list.
std::vector<FormatArg> ToFormatArgs(MessageArgs args);

class CWindowPresenter final : public Presenter {
public:
    void ShowMessage(std::string_view format, MessageArgs args) override;
    void ShowMessageId(int id, MessageArgs args) override;
    bool AskYesNo(std::string_view format, MessageArgs args) override;
    bool AskYesNoId(int id, MessageArgs args) override;
    // The speaker is a person number; the player's own number speaks with his own record.
    void TalkMessage(int speaker, int id, MessageArgs args) override;
    bool TalkYesNoMessage(int speaker, int id, MessageArgs args) override;
    int RunStringMenu(std::span<const std::string_view> texts) override;
    void QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) override;
    void PlayEffect(int effect, int mode, int channel) override;
    void StopEffect(int effect) override;
    void FadeOutLoopingEffects() override;
    void StopAllEffects() override;
    bool IsEffectPlaying(int effect) override;

    void TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) override;
    void ShowCaption(std::string_view format, MessageArgs args) override;
    void HideCaption() override;
    void WaitClickWithMarker(const SRect& rect, int position) override;
    int RunChoiceMenu(std::span<const std::string_view> choices) override;
    void FadeToColour(bool black, int steps) override;
    void FadeFromColour(bool black, int steps) override;
    void ClearMask() override;

private:
    // The event scenes' fade: the screen stays covered between the two calls.
    CSimpleScreenMasker masker_{0, true};
};

// World news held until a play screen is up. The world's first tick of a new game runs before
// the first scene has built its screen: a message it tells then (the year's monopoly good, for
// one) would stand over whatever the title left on the screen, the profile of the new-game
// screens. While bound, this presenter keeps the world's messages and talk lines in order; the
// scene manager shows them once the first place's screen is up, before that place's events.
//
// What needs an answer now (a question, a menu, a click wait) cannot wait: the news held so far
// is shown first, then the question, so that the player meets them in the order the world told
// them. Sounds and rising lines, which need no screen of their own, go on at once.
class CHeldWorldNews final : public Presenter {
public:
    // The presenter the news is shown on when it is let go.
    explicit CHeldWorldNews(Presenter& shown) : shown_(shown) {}

    // Shows the held news in the order told, on the presenter given; nothing held, nothing shown.
    void Release();
    bool IsHolding() const { return !held_.empty(); }

    void ShowMessage(std::string_view format, MessageArgs args) override;
    void ShowMessageId(int id, MessageArgs args) override;
    void TalkMessage(int speaker, int id, MessageArgs args) override;

    bool AskYesNo(std::string_view format, MessageArgs args) override;
    bool AskYesNoId(int id, MessageArgs args) override;
    bool TalkYesNoMessage(int speaker, int id, MessageArgs args) override;
    int RunStringMenu(std::span<const std::string_view> texts) override;
    void QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) override;
    void PlayEffect(int effect, int mode, int channel) override;
    void StopEffect(int effect) override;
    void FadeOutLoopingEffects() override;
    void StopAllEffects() override;
    bool IsEffectPlaying(int effect) override;
    void TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) override;
    void ShowCaption(std::string_view format, MessageArgs args) override;
    void HideCaption() override;
    void WaitClickWithMarker(const SRect& rect, int position) override;
    int RunChoiceMenu(std::span<const std::string_view> choices) override;
    void FadeToColour(bool black, int steps) override;
    void FadeFromColour(bool black, int steps) override;
    void ClearMask() override;

private:
    Presenter& shown_;
    // Each piece of news as the call that shows it, with copies of what it was told with.
    std::vector<std::function<void(Presenter&)>> held_;
};

}  // namespace nv7
