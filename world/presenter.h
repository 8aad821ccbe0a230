#pragma once
// What the world asks of the screens to tell the player something or to ask him: messages,
// talk lines, questions, menus, rising text lines and sound effects. The engine binds the real
// windows at start-up; tests bind a recording presenter.
//
// Texts are Big5. A message is named by its number in the message file or given as a text used
// as a format; its arguments are passed as values so that the formatting stays with the one
// bounded formatter of the message windows.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "core/rect.h"

namespace nv7 {

// One argument of a message: a number or a text.
struct MessageArg {
    MessageArg(long long n) : isText(false), number(n) {}        // NOLINT: implicit on purpose
    MessageArg(int n) : isText(false), number(n) {}              // NOLINT
    MessageArg(std::string_view t) : isText(true), text(t) {}    // NOLINT
    MessageArg(const char* t) : isText(true), text(t) {}         // NOLINT
    MessageArg(const std::string& t) : isText(true), text(t) {}  // NOLINT

    bool isText;
    long long number = 0;
    std::string text;
};
using MessageArgs = std::span<const MessageArg>;

class Presenter {
public:
    virtual ~Presenter() = default;

    // A message box with a click wait. The text is a format whose placeholders take the args.
    virtual void ShowMessage(std::string_view format, MessageArgs args) = 0;
    virtual void ShowMessageId(int id, MessageArgs args) = 0;
    // A yes/no question; true for yes.
    virtual bool AskYesNo(std::string_view format, MessageArgs args) = 0;
    virtual bool AskYesNoId(int id, MessageArgs args) = 0;
    // A talk window with the speaker's (person number's) portrait and name.
    virtual void TalkMessage(int speaker, int id, MessageArgs args) = 0;
    virtual bool TalkYesNoMessage(int speaker, int id, MessageArgs args) = 0;
    // A menu of texts; the chosen index, or -1 when nothing was chosen.
    virtual int RunStringMenu(std::span<const std::string_view> texts) = 0;
    // A short notice that floats up and fades.
    virtual void QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) = 0;
    // A sound effect (number, mode, channel), as the sound manager plays it; mode 1 loops it.
    virtual void PlayEffect(int effect, int mode, int channel) = 0;
    // The channel playing the effect stops / every looping effect fades out / every effect stops
    // at once / whether a channel plays the effect. Until the sound manager answers, nothing
    // plays.
    virtual void StopEffect(int effect) { (void)effect; }
    virtual void FadeOutLoopingEffects() {}
    virtual void StopAllEffects() {}
    virtual bool IsEffectPlaying(int effect) {
        (void)effect;
        return false;
    }

    // ---- what the event scenes show ----
    // The talk box of a person (the player's own record for the hero's number) at placement
    // 0-3 (portrait bottom left, bottom right, top left, top right).
    virtual void TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) = 0;
    // The caption strip: white text over the lower screen, page by page, then a click wait.
    virtual void ShowCaption(std::string_view format, MessageArgs args) = 0;
    virtual void HideCaption() = 0;
    // A click wait with the marker placed on the rectangle: 0 top centre, 1 centred, 2 bottom
    // centre.
    virtual void WaitClickWithMarker(const SRect& rect, int position) = 0;
    // A menu of two or three choices without a cancel entry, whose texts are expanded with the
    // player as speaker; the choice, or -1 when none was made.
    virtual int RunChoiceMenu(std::span<const std::string_view> choices) = 0;
    // The screen fades to black (or white) in `steps` steps and stays covered; back in from it.
    virtual void FadeToColour(bool black, int steps) = 0;
    virtual void FadeFromColour(bool black, int steps) = 0;
    // Lifts any screen mask at once.
    virtual void ClearMask() = 0;
};

}  // namespace nv7
