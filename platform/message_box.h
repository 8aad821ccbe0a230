#pragma once
// Message boxes: a Big5 text and caption with OK or Yes/No (worded "確定", "是" and "否", as the
// game words them), shown over the main window when there is one. The real implementation draws
// the box with the program's typeface in a window of its own (platform/message_box_picture.h),
// so that it shows every character the game's screens show; where that cannot be (no typeface)
// it falls back on SDL's message box. It writes the text to stderr too, so that a program run
// without a desktop still says why it stopped; without one (SDL's video on its dummy or
// offscreen driver, or not starting at all) that line is all: no box is shown, and the answer
// is Failed. While the box is up the game's input is let go. The headless implementation
// records each box and answers from a script.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::platform {

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Exclamation };
// Failed: the box could not be shown; callers treat it as neither OK nor Yes.
enum class MessageBoxAnswer { Failed, Ok, Yes, No };

MessageBoxAnswer ShowMessageBox(std::string_view textBig5, std::string_view captionBig5,
                                MessageBoxButtons buttons, MessageBoxIcon icon);

struct ShownMessageBox;

// --- Sessions ----------------------------------------------------------------------------------

// Recording and replaying a session: the tap sees every box. When it gives an answer, that is the
// answer and nothing is shown (a replay, random input); otherwise the box is shown as usual and
// the tap is told the answer (a recording).
class MessageBoxTap {
public:
    virtual ~MessageBoxTap() = default;
    virtual std::optional<MessageBoxAnswer> Answer(const ShownMessageBox& box) = 0;
    virtual void Answered(const ShownMessageBox& box, MessageBoxAnswer answer) = 0;
};
// None: boxes are shown as usual.
void SetMessageBoxTap(MessageBoxTap* tap);

// --- Choosing the implementation (the real one is the default) ----------------------------
void UseHeadlessMessageBoxes();
void UseRealMessageBoxes();

// --- Headless control, for tests -----------------------------------------------------------

struct ShownMessageBox {
    std::string text;  // Big5, as passed
    std::string caption;
    MessageBoxButtons buttons;
    MessageBoxIcon icon;
    std::vector<std::string> buttonWords;  // Big5, as the real box labels its buttons
};

// The answers of the next boxes, in order. Without a scripted answer an OK box answers Ok and
// a Yes/No box answers No.
void ScriptMessageBoxAnswer(MessageBoxAnswer answer);
const std::vector<ShownMessageBox>& ShownMessageBoxes();
void ResetHeadlessMessageBoxes();

}  // namespace nv7::platform
