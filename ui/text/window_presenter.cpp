/*
 * Puts the game's messages, questions, menus, sounds, captions and fades before the player,
 * through two presenters. CWindowPresenter acts at once: it turns views and message arguments into
 * what the windows and menus take, runs them and translates the answer. CHeldWorldNews wraps
 * another presenter and queues plain messages and talks as closures in held_. A call that needs an
 * answer, or must follow the news on screen, first runs Release, which shows the queue in the
 * order it was told, and is then passed on; sounds, rising lines and the removal of a caption or
 * mask pass straight through.
 */
#include "ui/text/window_presenter.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/format.h"
#include "core/message_store.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/caption_sprite.h"
#include "ui/sprites/screen_effect.h"
#include "ui/sprites/wait_marker.h"
#include "ui/text/message_codes.h"
#include "ui/text/message_window.h"
#include "ui/views/menu.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {

// Keeps the arguments in order, since the format takes them by position; each becomes a text or a
// number by its isText flag.
std::vector<FormatArg> ToFormatArgs(MessageArgs args) {
    std::vector<FormatArg> out;
    out.reserve(args.size());
    for (const MessageArg& a : args) {
        if (a.isText)
            out.emplace_back(std::string_view(a.text));
        else
            out.emplace_back(a.number);
    }
    return out;
}

namespace {

int Box(CMenuData* menu, std::string_view format, MessageArgs args) {
    // The copy supplies the terminating zero a view may lack. It also keeps a text from
    // GetMessageText intact if another message is read while the box is open.
    const std::string text(format);
    return ShowMessageBox(menu, text.c_str(), ToFormatArgs(args));
}

int TalkBox(CMenuData* menu, int speaker, int id, MessageArgs args) {
    // The message store's buffer is taken by the next message read.
    const std::string text(GetMessageText(id));
    // The placement is fixed at 0 here; TalkAt lets its caller choose it.
    return ShowTalkBox(menu, 0, GetPersonTable().GetPersonRecord(speaker), text.c_str(),
                       ToFormatArgs(args));
}

// The menu of an event's choices: every entry is a choice, none is the cancel key's.
class CChoiceMenuData final : public CStringMenuData {
public:
    using CStringMenuData::CStringMenuData;
    int GetCancelIndex() override { return -1; }
};

// Texts outlive the pointers the menus take.
struct SMenuTexts {
    explicit SMenuTexts(std::span<const std::string_view> texts)
        : copies(texts.begin(), texts.end()) {
        // Pointers are taken only once all the copies are in place, because a growing vector would
        // move its strings and leave earlier pointers dangling. For the same reason copies must
        // not change afterwards, and a copied SMenuTexts would still point into the first one's
        // strings.
        pointers.reserve(copies.size());
        for (const std::string& t : copies)
            pointers.push_back(t.c_str());
    }
    int Count() const { return static_cast<int>(pointers.size()); }
    std::vector<std::string> copies;
    std::vector<const char*> pointers;
};

// Every result other than kYes counts as no, whatever way the box was left.
bool Yes(int choice) {
    return choice == CYesNoMenuData::kYes;
}

}  // namespace

void CWindowPresenter::ShowMessage(std::string_view format, MessageArgs args) {
    Box(nullptr, format, args);
}

void CWindowPresenter::ShowMessageId(int id, MessageArgs args) {
    Box(nullptr, GetMessageText(id), args);
}

bool CWindowPresenter::AskYesNo(std::string_view format, MessageArgs args) {
    CYesNoMenuData yesNo;
    return Yes(Box(&yesNo, format, args));
}

bool CWindowPresenter::AskYesNoId(int id, MessageArgs args) {
    CYesNoMenuData yesNo;
    return Yes(Box(&yesNo, GetMessageText(id), args));
}

void CWindowPresenter::TalkMessage(int speaker, int id, MessageArgs args) {
    TalkBox(nullptr, speaker, id, args);
}

bool CWindowPresenter::TalkYesNoMessage(int speaker, int id, MessageArgs args) {
    CYesNoMenuData yesNo;
    return Yes(TalkBox(&yesNo, speaker, id, args));
}

int CWindowPresenter::RunStringMenu(std::span<const std::string_view> texts) {
    const SMenuTexts menu(texts);
    // The nv7:: is needed: the member of the same name hides the free function inside this class.
    return nv7::RunStringMenu(menu.pointers.data(), menu.Count());
}

void CWindowPresenter::QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) {
    const std::string line(text);
    ScreenEffect().GetSmokeManager().QueueLine(line.c_str(), {x, y}, steps,
                                               static_cast<std::uint32_t>(layer));
}

void CWindowPresenter::PlayEffect(int effect, int mode, int channel) {
    SoundManager().PlayEffect(effect, mode, channel);
}

void CWindowPresenter::StopEffect(int effect) {
    SoundManager().StopEffect(effect, 0);
}

void CWindowPresenter::FadeOutLoopingEffects() {
    SoundManager().FadeOutLoopingEffects();
}

void CWindowPresenter::StopAllEffects() {
    SoundManager().StopAllEffects();
}

bool CWindowPresenter::IsEffectPlaying(int effect) {
    return SoundManager().IsEffectPlaying(effect) != 0;
}

void CWindowPresenter::TalkAt(int speaker, int placement, std::string_view format,
                              MessageArgs args) {
    const std::string text(format);
    ShowTalkBox(nullptr, placement, GetPersonTable().GetPersonRecord(speaker), text.c_str(),
                ToFormatArgs(args));
}

void CWindowPresenter::ShowCaption(std::string_view format, MessageArgs args) {
    // Formatted here; the strip expands the message codes of the result.
    const std::string text(format);
    std::array<char, kFormattedTextSize> formatted{};
    FormatText(formatted.data(), formatted.size(), text.c_str(), ToFormatArgs(args));
    // The finished text goes in as an argument of "%s", not as the format, so a percent sign that
    // came from an argument is not read as a conversion a second time.
    nv7::ShowCaption("%s", {std::string_view(formatted.data())});
}

void CWindowPresenter::HideCaption() {
    // There may be no caption strip yet, and then there is nothing to hide.
    if (CCaptionSurfaceSprite* strip = ScreenEffect().GetCaption()) strip->Hide();
}

void CWindowPresenter::WaitClickWithMarker(const SRect& rect, int position) {
    nv7::WaitClickWithMarker(rect, position);
}

// Each choice is expanded into a buffer of its own and cut to that size if longer. The views, the
// menu texts and the menu data each refer to or are built from the step before, so menu must live
// until RunMenu returns. An empty list answers -1 without opening a menu.
int CWindowPresenter::RunChoiceMenu(std::span<const std::string_view> choices) {
    // The choices name the player, who speaks them.
    std::vector<std::string> expanded;
    expanded.reserve(choices.size());
    const CPerson* player = &GetPersonTable().GetPlayerPerson();
    for (const std::string_view choice : choices) {
        const std::string text(choice);
        std::array<char, kExpandedTextSize> out{};
        ExpandMessageCodes(out.data(), out.size(), text.c_str(), player);
        expanded.emplace_back(out.data());
    }
    const std::vector<std::string_view> views(expanded.begin(), expanded.end());
    const SMenuTexts menu(views);
    if (menu.Count() == 0) return -1;
    CChoiceMenuData data(menu.pointers.data(), menu.Count());
    return RunMenu(data);
}

// Leaves the mask up: FadeFromColour or ClearMask has to follow to take it away. Colour and steps
// are set before Show so that they apply to this fade.
void CWindowPresenter::FadeToColour(bool black, int steps) {
    masker_.SetBlack(black);
    masker_.SetSteps(steps);
    masker_.Show();
}

void CWindowPresenter::FadeFromColour(bool black, int steps) {
    masker_.SetBlack(black);
    masker_.SetSteps(steps);
    masker_.Hide();
    // The sprite goes only after Hide, which still needs it for the fade.
    masker_.DestroySprite();
}

void CWindowPresenter::ClearMask() {
    // Fewer than two steps take the mask away at once.
    masker_.SetSteps(0);
    masker_.Hide();
    masker_.DestroySprite();
}

// ---- news held until a play screen is up ----

void CHeldWorldNews::Release() {
    // What is shown may tell more news; it goes to the presenter shown on, after this.
    std::vector<std::function<void(Presenter&)>> news = std::exchange(held_, {});
    // The loop runs over a local list, since showing an item may add to held_ or call Release
    // again, and growing the vector being walked would invalidate the loop. Anything held
    // meanwhile waits for the next Release.
    for (const auto& show : news)
        show(shown_);
}

void CHeldWorldNews::ShowMessage(std::string_view format, MessageArgs args) {
    // Formatted now, as the message window would: the format may not outlive this call.
    std::array<char, kFormattedTextSize> text{};
    FormatText(text.data(), text.size(), std::string(format).c_str(), ToFormatArgs(args));
    // The closure owns the finished string. It is shown through "%s" so that it is not formatted
    // twice.
    held_.push_back([shown = std::string(text.data())](Presenter& p) {
        const MessageArg line[] = {shown};
        p.ShowMessage("%s", line);
    });
}

void CHeldWorldNews::ShowMessageId(int id, MessageArgs args) {
    // The arguments belong to the caller and may be gone by the time of release, so the elements
    // are copied into a vector the closure owns.
    held_.push_back([id, kept = std::vector<MessageArg>(args.begin(), args.end())](Presenter& p) {
        p.ShowMessageId(id, kept);
    });
}

void CHeldWorldNews::TalkMessage(int speaker, int id, MessageArgs args) {
    // Speaker and message stay numbers, so whatever the presenter looks up by them is read at
    // release, not now.
    held_.push_back([speaker, id, kept = std::vector<MessageArg>(args.begin(), args.end())](
                        Presenter& p) { p.TalkMessage(speaker, id, kept); });
}

bool CHeldWorldNews::AskYesNo(std::string_view format, MessageArgs args) {
    // The answer is needed now, so a question cannot be held. With messages A and B waiting, the
    // player sees A, B and then the question.
    Release();
    return shown_.AskYesNo(format, args);
}

bool CHeldWorldNews::AskYesNoId(int id, MessageArgs args) {
    Release();
    return shown_.AskYesNoId(id, args);
}

bool CHeldWorldNews::TalkYesNoMessage(int speaker, int id, MessageArgs args) {
    Release();
    return shown_.TalkYesNoMessage(speaker, id, args);
}

int CHeldWorldNews::RunStringMenu(std::span<const std::string_view> texts) {
    Release();
    return shown_.RunStringMenu(texts);
}

void CHeldWorldNews::QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) {
    // Passed on without a release, so the line may appear before news that was told earlier and is
    // still held.
    shown_.QueueRisingLine(text, x, y, steps, layer);
}

void CHeldWorldNews::PlayEffect(int effect, int mode, int channel) {
    shown_.PlayEffect(effect, mode, channel);
}

void CHeldWorldNews::StopEffect(int effect) {
    shown_.StopEffect(effect);
}

void CHeldWorldNews::FadeOutLoopingEffects() {
    shown_.FadeOutLoopingEffects();
}

void CHeldWorldNews::StopAllEffects() {
    shown_.StopAllEffects();
}

bool CHeldWorldNews::IsEffectPlaying(int effect) {
    return shown_.IsEffectPlaying(effect);
}

void CHeldWorldNews::TalkAt(int speaker, int placement, std::string_view format, MessageArgs args) {
    // Unlike TalkMessage this is not queued: it empties the queue and then talks at once.
    Release();
    shown_.TalkAt(speaker, placement, format, args);
}

void CHeldWorldNews::ShowCaption(std::string_view format, MessageArgs args) {
    Release();
    shown_.ShowCaption(format, args);
}

void CHeldWorldNews::HideCaption() {
    shown_.HideCaption();
}

void CHeldWorldNews::WaitClickWithMarker(const SRect& rect, int position) {
    // The held windows come first, so the wait for a click starts only after they have been shown.
    Release();
    shown_.WaitClickWithMarker(rect, position);
}

int CHeldWorldNews::RunChoiceMenu(std::span<const std::string_view> choices) {
    Release();
    return shown_.RunChoiceMenu(choices);
}

void CHeldWorldNews::FadeToColour(bool black, int steps) {
    // Shows the held news before the fade begins rather than leaving it for after the screen is
    // covered.
    Release();
    shown_.FadeToColour(black, steps);
}

void CHeldWorldNews::FadeFromColour(bool black, int steps) {
    Release();
    shown_.FadeFromColour(black, steps);
}

void CHeldWorldNews::ClearMask() {
    shown_.ClearMask();
}

}  // namespace nv7
