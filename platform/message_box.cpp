#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>

#include "platform/input.h"
#include "platform/message_box_picture.h"
#include "platform/process.h"
#include "platform/single_instance.h"
#include "platform/stop.h"
#include "platform/text_codec.h"
#include "platform/text_face.h"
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

// The answers of a box's buttons, in order, and the one of closing it without a button.
std::vector<MessageBoxAnswer> ButtonAnswers(MessageBoxButtons buttons) {
    if (buttons == MessageBoxButtons::Ok) return {MessageBoxAnswer::Ok};
    return {MessageBoxAnswer::Yes, MessageBoxAnswer::No};
}
MessageBoxAnswer EscapeAnswer(MessageBoxButtons buttons) {
    return buttons == MessageBoxButtons::Ok ? MessageBoxAnswer::Ok : MessageBoxAnswer::No;
}

// Whether an event belongs to the main window's input (keys, pointer, wheel, text), which the
// box holds back while it is up, as a modal box does.
bool IsInputEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            return true;
        default:
            return false;
    }
}

Uint32 EventWindow(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        default:
            return 0;
    }
}

// SDL's video, started for a box when the program has not started it (before its window opens,
// or in a program without one) and stopped again afterwards.
class BoxVideo {
public:
    BoxVideo() {
        if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return;
        started_ = detail::StartSdlVideo();
    }
    BoxVideo(const BoxVideo&) = delete;
    BoxVideo& operator=(const BoxVideo&) = delete;
    ~BoxVideo() {
        if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Whether the video runs on a device someone could see a window on. SDL's dummy and
    // offscreen drivers have none, and SDL's own box would then go round its drivers to the
    // desktop's libraries on its own, which it cannot do safely (its X11 box crashed in the
    // process it forks with the dummy driver and a display named): such a box is not shown at
    // all, its text being on standard error already.
    static bool OnADesktop() {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver != nullptr && std::strcmp(driver, "dummy") != 0 &&
               std::strcmp(driver, "offscreen") != 0;
    }

private:
    bool started_ = false;
};

// The window of the drawn box shown now, for a later start's request to bring it to the front.
SDL_Window* g_shownBox = nullptr;

// The box drawn with the program's typeface in a window of its own over the main window, run
// until a button is chosen. None when it cannot be shown that way (no typeface, no window): the
// caller falls back on SDL's box. Only on a desktop (BoxVideo::OnADesktop).
class DrawnBox {
public:
    DrawnBox(std::string_view textBig5, MessageBoxButtons buttons)
        : text_(textBig5), buttons_(buttons), answers_(ButtonAnswers(buttons)) {}
    DrawnBox(const DrawnBox&) = delete;
    DrawnBox& operator=(const DrawnBox&) = delete;
    ~DrawnBox() { Close(); }

    std::optional<MessageBoxAnswer> Run(const std::string& captionUtf8) {
        face_ = OpenTextFace(kCellWidth, kCellHeight);
        if (face_ == nullptr) return std::nullopt;
        Draw();
        owner_ = static_cast<SDL_Window*>(detail::SdlMainWindowOrNull());
        int x = SDL_WINDOWPOS_CENTERED;
        int y = SDL_WINDOWPOS_CENTERED;
        if (owner_ != nullptr) {
            int ox = 0, oy = 0, ow = 0, oh = 0;
            SDL_GetWindowPosition(owner_, &ox, &oy);
            SDL_GetWindowSize(owner_, &ow, &oh);
            x = ox + (ow - picture_.width) / 2;
            y = oy + (oh - picture_.height) / 2;
        }
        window_ = SDL_CreateWindow(captionUtf8.c_str(), x, y, picture_.width, picture_.height,
                                   SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP);
        if (window_ == nullptr) return std::nullopt;
        // Destroyed by another program, it ends the program as the main window does.
        detail::WatchDisplayWindow(window_);
        g_shownBox = window_;
        if (owner_ != nullptr) SDL_SetWindowModalFor(window_, owner_);
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        Present();
        return Loop();
    }

private:
    static constexpr int kCellWidth = 8;
    static constexpr int kCellHeight = 16;

    void Close() {
        if (window_ == nullptr) return;
        if (g_shownBox == window_) g_shownBox = nullptr;
        detail::StopWatchingDisplayWindow(window_);
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }

    void Draw() { picture_ = DrawMessageBoxPicture(text_, ButtonWords(buttons_), focus_, *face_); }

    void Present() {
        SDL_Surface* target = SDL_GetWindowSurface(window_);
        if (target == nullptr) return;
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            picture_.pixels.data(), picture_.width, picture_.height, 32, picture_.width * 4,
            SDL_PIXELFORMAT_RGB888);
        if (source == nullptr) return;
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
        SDL_UpdateWindowSurface(window_);
    }

    void Focus(int button) {
        const int count = static_cast<int>(answers_.size());
        focus_ = (button % count + count) % count;
        Draw();
        Present();
    }

    int ButtonAt(int x, int y) const {
        for (std::size_t b = 0; b < picture_.buttons.size(); ++b)
            if (picture_.buttons[b].Contains(x, y)) return static_cast<int>(b);
        return -1;
    }

    // Takes the events until an answer: the box's own, and of the others those the program
    // must still see (the main window's activation and painting, the end of the program),
    // which go back into the queue afterwards; the main window's input is dropped.
    MessageBoxAnswer Loop() {
        const Uint32 id = SDL_GetWindowID(window_);
        std::vector<SDL_Event> kept;
        std::optional<MessageBoxAnswer> answer;
        int pressed = -1;
        while (!answer) {
            // Asked to stop, the program closes the box as its close box would; its loops then
            // see the request at their next pump.
            if (StopRequested()) {
                answer = EscapeAnswer(buttons_);
                break;
            }
            // The program is alive while its box waits: a later start is answered, and the box
            // comes to the front.
            AnswerLaterStarts();
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, 100) == 0) continue;
            if (e.type == SDL_QUIT) {
                kept.push_back(e);
                answer = EscapeAnswer(buttons_);
                break;
            }
            if (EventWindow(e) != id) {
                if (!IsInputEvent(e)) kept.push_back(e);
                // The main window uncovered (brought to the front for a later start, say) shows
                // its last frame again at once rather than stay blank until the answer.
                if (owner_ != nullptr && e.type == SDL_WINDOWEVENT &&
                    e.window.event == SDL_WINDOWEVENT_EXPOSED &&
                    e.window.windowID == SDL_GetWindowID(owner_))
                    detail::RepaintSdlMainWindow();
                continue;
            }
            switch (e.type) {
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_CLOSE) answer = EscapeAnswer(buttons_);
                    if (e.window.event == SDL_WINDOWEVENT_SHOWN) SDL_SetWindowInputFocus(window_);
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                        e.window.event == SDL_WINDOWEVENT_SHOWN)
                        Present();
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        pressed = ButtonAt(e.button.x, e.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && pressed >= 0 &&
                        ButtonAt(e.button.x, e.button.y) == pressed)
                        answer = answers_[static_cast<std::size_t>(pressed)];
                    pressed = -1;
                    break;
                case SDL_KEYDOWN:
                    switch (e.key.keysym.sym) {
                        case SDLK_RETURN:
                        case SDLK_KP_ENTER:
                        case SDLK_SPACE:
                            answer = answers_[static_cast<std::size_t>(focus_)];
                            break;
                        case SDLK_ESCAPE:
                            answer = EscapeAnswer(buttons_);
                            break;
                        case SDLK_LEFT:
                            Focus(focus_ - 1);
                            break;
                        case SDLK_RIGHT:
                        case SDLK_TAB:
                            Focus(focus_ + 1);
                            break;
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
        }
        Close();
        // The owner takes the keyboard back, as it does from a desktop's modal box.
        if (owner_ != nullptr) {
            SDL_RaiseWindow(owner_);
            SDL_SetWindowInputFocus(owner_);
        }
        for (SDL_Event& e : kept)
            SDL_PushEvent(&e);
        return *answer;
    }

    std::string text_;
    MessageBoxButtons buttons_;
    std::vector<MessageBoxAnswer> answers_;
    std::shared_ptr<TextFace> face_;
    MessageBoxPicture picture_;
    int focus_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Window* owner_ = nullptr;  // the main window, when there is one
};

// SDL's own box, where the drawn one cannot be shown on a desktop. It writes with the desktop's
// fonts.
MessageBoxAnswer ShowSdlBox(const std::string& text, const std::string& caption,
                            MessageBoxButtons buttons, MessageBoxIcon icon) {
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
            return EscapeAnswer(buttons);
    }
}

MessageBoxAnswer ShowReal(std::string_view textBig5, std::string_view captionBig5,
                          MessageBoxButtons buttons, MessageBoxIcon icon) {
    const std::string text = ForDisplay(textBig5);
    const std::string caption = ForDisplay(captionBig5);
    std::fprintf(stderr, "[%s] %s\n", caption.c_str(), text.c_str());
    // The game's input waits while the box is up: keys and clicks in the box are not the game's.
    const bool acquired = InputAcquired();
    if (acquired) SetInputAcquired(false);
    std::optional<MessageBoxAnswer> answer;
    {
        const BoxVideo video;
        if (BoxVideo::OnADesktop()) {
            {
                DrawnBox box(textBig5, buttons);
                answer = box.Run(caption);
            }
            if (!answer) answer = ShowSdlBox(text, caption, buttons, icon);
        } else {
            // Nobody could see a box or answer it: the line above is all there is.
            answer = MessageBoxAnswer::Failed;
        }
    }
    if (acquired) SetInputAcquired(true);
    return *answer;
}

}  // namespace

namespace detail {

void RaiseMessageBoxWindow() {
    if (g_shownBox != nullptr) SDL_RaiseWindow(g_shownBox);
}

}  // namespace detail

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
