#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <deque>

#include "platform/process.h"
#include "platform/text_codec.h"
#include "platform/window_backend.h"

namespace nv7::platform {
namespace {

struct MessageBoxState {
    bool headless = false;
    MessageBoxTap* tap = nullptr;
    std::deque<MessageBoxAnswer> script;
    std::vector<ShownMessageBox> shown;
};

MessageBoxState& State() {
    static MessageBoxState state;
    return state;
}

// The desktop shows "\r\n" as one break; SDL wants "\n".
std::string ForDisplay(std::string_view big5) {
    std::string text = Big5ToUtf8(big5);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out.push_back(text[i]);
    }
    return out;
}

// The words on the buttons are the game's own, as its menus and pads say them (UTF-8 here, as
// SDL takes them): a box in a Chinese game asks "是" or "否", never "Yes" or "No".
constexpr const char* kOkWord = "確定";
constexpr const char* kYesWord = "是";
constexpr const char* kNoWord = "否";

std::vector<std::string> ButtonWords(MessageBoxButtons buttons) {
    if (buttons == MessageBoxButtons::Ok) return {Utf8ToBig5(kOkWord)};
    return {Utf8ToBig5(kYesWord), Utf8ToBig5(kNoWord)};
}

MessageBoxAnswer ShowReal(std::string_view textBig5, std::string_view captionBig5,
                          MessageBoxButtons buttons, MessageBoxIcon icon) {
    const std::string text = ForDisplay(textBig5);
    const std::string caption = ForDisplay(captionBig5);
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());

    SDL_MessageBoxButtonData okButton[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1,
         kOkWord}};
    SDL_MessageBoxButtonData yesNoButtons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 2, kYesWord},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 3, kNoWord}};
    SDL_MessageBoxData data{};
    data.flags =
        icon == MessageBoxIcon::Exclamation ? SDL_MESSAGEBOX_WARNING : SDL_MESSAGEBOX_INFORMATION;
    data.window = static_cast<SDL_Window*>(detail::SdlMainWindowOrNull());
    data.title = caption.c_str();
    data.message = text.c_str();
    if (buttons == MessageBoxButtons::Ok) {
        data.numbuttons = 1;
        data.buttons = okButton;
    } else {
        data.numbuttons = 2;
        data.buttons = yesNoButtons;
    }
    int chosen = 0;
    // The desktop's box may be shown by a helper process SDL forks (its X11 box, or zenity); it
    // must not stay on the screen when the program is killed while it waits for the answer.
    const ChildrenEndWithProgram helperEndsWithProgram;
    if (SDL_ShowMessageBox(&data, &chosen) != 0) {
        std::fprintf(stderr, "(the message box could not be shown: %s)\n", SDL_GetError());
        return MessageBoxAnswer::Failed;
    }
    switch (chosen) {
        case 1:
            return MessageBoxAnswer::Ok;
        case 2:
            return MessageBoxAnswer::Yes;
        case 3:
            return MessageBoxAnswer::No;
        default:
            // Closed without a button: the escape answer.
            return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::No;
    }
}

}  // namespace

MessageBoxAnswer ShowMessageBox(std::string_view textBig5, std::string_view captionBig5,
                                MessageBoxButtons buttons, MessageBoxIcon icon) {
    MessageBoxState& s = State();
    if (s.tap != nullptr) {
        const ShownMessageBox box{std::string(textBig5), std::string(captionBig5), buttons, icon};
        if (const std::optional<MessageBoxAnswer> answer = s.tap->Answer(box)) return *answer;
        MessageBoxTap* const tap = s.tap;
        s.tap = nullptr;  // the box below answers for itself
        const MessageBoxAnswer answer = ShowMessageBox(textBig5, captionBig5, buttons, icon);
        s.tap = tap;
        tap->Answered(box, answer);
        return answer;
    }
    if (!s.headless) return ShowReal(textBig5, captionBig5, buttons, icon);
    s.shown.push_back(
        {std::string(textBig5), std::string(captionBig5), buttons, icon, ButtonWords(buttons)});
    if (!s.script.empty()) {
        MessageBoxAnswer answer = s.script.front();
        s.script.pop_front();
        return answer;
    }
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::No;
}

void SetMessageBoxTap(MessageBoxTap* tap) {
    State().tap = tap;
}

void UseHeadlessMessageBoxes() {
    State().headless = true;
}
void UseRealMessageBoxes() {
    State().headless = false;
}
void ScriptMessageBoxAnswer(MessageBoxAnswer answer) {
    State().script.push_back(answer);
}
const std::vector<ShownMessageBox>& ShownMessageBoxes() {
    return State().shown;
}

void ResetHeadlessMessageBoxes() {
    State().script.clear();
    State().shown.clear();
}

}  // namespace nv7::platform
