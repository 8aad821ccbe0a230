/*
 * Carries the world's requests for messages, questions, menus, rising lines and sounds to the
 * interface that performs them. Texts arrive as string views, which need not end in a null, so
 * they are copied into strings before a C string is passed on. The message calls meet in Box and
 * TalkBox, which differ in the speaker's record; a question is the same call with a yes/no menu,
 * whose choice Yes turns into a bool.
 */
#include "engine/window_presenter.h"

#include <string>
#include <vector>

#include "engine/menu.h"
#include "engine/message_store.h"
#include "engine/message_window.h"
#include "engine/screen_effect.h"
#include "engine/sound_manager.h"
#include "world/person_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

// The world's arguments as the formatter's; the texts stay with the world's list.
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

int Box(CMenuData* menu, std::string_view format, MessageArgs args) {
    // Copied before anything else, since the view may point into the message store's buffer.
    const std::string text(format);
    return ShowMessageBox(menu, text.c_str(), ToFormatArgs(args));
}

int TalkBox(CMenuData* menu, int speaker, int id, MessageArgs args) {
    // The message store's buffer is taken by the next message read.
    const std::string text(GetMessageText(id));
    return ShowTalkBox(menu, 0, GetPersonTable().GetPersonRecord(speaker), text.c_str(),
                       ToFormatArgs(args));
}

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
    // The strings are complete and const before their pointers are taken, so none of them moves
    // while the menu uses the pointers.
    const std::vector<std::string> copies(texts.begin(), texts.end());
    std::vector<const char*> pointers;
    pointers.reserve(copies.size());
    for (const std::string& t : copies)
        pointers.push_back(t.c_str());
    return nv7::RunStringMenu(pointers.data(), static_cast<int>(pointers.size()));
}

void CWindowPresenter::QueueRisingLine(std::string_view text, int x, int y, int steps, int layer) {
    const std::string line(text);
    ScreenEffect().GetSmokeManager().QueueLine(line.c_str(), {x, y}, steps,
                                               static_cast<std::uint32_t>(layer));
}

void CWindowPresenter::PlayEffect(int effect, int mode, int channel) {
    SoundManager().PlayEffect(effect, mode, channel);
}

}  // namespace nv7
