#pragma once
// The world's presenter in the programs: each call opens the real window of the message and
// talk windows, the pop-up menus, the rising lines or the sound manager, and returns when the
// player has clicked through it or chosen. Bound by the program entry (BindWorldServices).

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

}  // namespace nv7
