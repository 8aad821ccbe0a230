/*
 * Makes up a player's input, frame by frame, as session events listed in the order they are to be
 * applied. Start may plug in a controller; Frame then lets go of what was held long enough before
 * it rolls for new moves, presses and window events. Held keys and buttons, the pointer's place
 * and the controller's presence carry over from one call to the next, and holds are counted in
 * calls of Frame. The rolls share one generator state, so adding, dropping or reordering one
 * changes what is drawn after it.
 */
#include "ui/shell/random_input.h"

#include <algorithm>
#include <array>

namespace nv7 {
namespace {

using platform::Key;
using platform::ScriptedInputKind;

// A key's chance is its weight over the sum of the weights in kKeys, now 55: Enter comes up 8
// times in 55.
struct WeightedKey {
    Key key;
    int weight;
};

// The keys the game reads, the ones that move screens along most often.
constexpr std::array<WeightedKey, 27> kKeys{{
    {Key::Enter, 8},    {Key::Space, 5},      {Key::Escape, 6},      {Key::Tab, 3},
    {Key::Up, 4},       {Key::Down, 4},       {Key::Left, 3},        {Key::Right, 3},
    {Key::F1, 1},       {Key::F2, 1},         {Key::F3, 1},          {Key::F4, 1},
    {Key::F5, 1},       {Key::Keypad0, 1},    {Key::Keypad1, 1},     {Key::Keypad2, 1},
    {Key::Keypad3, 1},  {Key::Keypad4, 1},    {Key::Keypad5, 1},     {Key::Keypad6, 1},
    {Key::Keypad7, 1},  {Key::Keypad8, 1},    {Key::Keypad9, 1},     {Key::KeypadPlus, 1},
    {Key::KeypadMinus, 1}, {Key::Control, 1}, {Key::F12, 1},
}};

// Chances a frame, in a million.
constexpr int kMoveChance = 300000;
// Left and right clicks share one roll of 68000 in a million, made only in frames where no mouse
// button is held.
constexpr int kClickChance = 60000;
constexpr int kRightClickChance = 8000;
constexpr int kKeyChance = 50000;
constexpr int kWheelChance = 5000;
constexpr int kPadChance = 20000;
constexpr int kPadPlugChance = 200;
constexpr int kMenuKeyChance = 150;
// On average one close request in 25000 frames.
constexpr int kCloseChance = 40;

SSessionEvent Input(std::uint32_t frame, ScriptedInputKind kind, Key key = Key::Space, int x = 0,
                    int y = 0, int value = 0) {
    SSessionEvent e;
    e.frame = frame;
    e.kind = SessionEventKind::Input;
    e.input.kind = kind;
    e.input.key = key;
    e.input.x = x;
    e.input.y = y;
    e.input.value = value;
    return e;
}

}  // namespace

// The shift binds tighter than the or, so each seed gives a different odd number below 2^33. The
// constant has higher bits set, so the state cannot start at 0, where xorshift would stay for
// good.
CRandomInput::CRandomInput(std::uint32_t seed)
    : state_(0x9e3779b97f4a7c15ull ^ (static_cast<std::uint64_t>(seed) << 1 | 1)) {}

std::uint32_t CRandomInput::Next() {
    // xorshift64*: small, fast and good enough for choosing what to press.
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    // The product is not stored back; its upper half is returned because the low bits of this
    // generator are the weaker ones.
    return static_cast<std::uint32_t>((state_ * 0x2545f4914f6cdd1dull) >> 32);
}

// Gives 0 to n - 1. For n of 0 or less it gives 0 without drawing, which also keeps the remainder
// from dividing by zero.
int CRandomInput::Below(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint32_t>(n));
}

bool CRandomInput::Chance(int perMillion) {
    return Below(1000000) < perMillion;
}

std::vector<SSessionEvent> CRandomInput::Start() {
    std::vector<SSessionEvent> out;
    if (Below(2) == 0) {
        controller_ = true;
        out.push_back(Input(0, ScriptedInputKind::ControllerAttach));
    }
    return out;
}

// Runs before the frame's new presses, so a hold of 1 set in frame 10 ends in frame 11, and a
// press never shares its frame with its own release.
void CRandomInput::Release(std::uint32_t frame, std::vector<SSessionEvent>& out) {
    if (keyHeld_ > 0 && --keyHeld_ == 0) {
        out.push_back(Input(frame, ScriptedInputKind::KeyUp, key_));
        if (shiftHeld_) out.push_back(Input(frame, ScriptedInputKind::KeyUp, Key::Shift));
        shiftHeld_ = false;
    }
    if (buttonHeld_ > 0 && --buttonHeld_ == 0)
        out.push_back(Input(frame, ScriptedInputKind::MouseUp, Key::Space, 0, 0, button_));
    if (padHeld_ > 0 && --padHeld_ == 0)
        out.push_back(
            Input(frame, ScriptedInputKind::ControllerButtonUp, Key::Space, 0, 0, padButton_));
}

void CRandomInput::Move(std::uint32_t frame, std::span<const SRect> targets,
                        std::vector<SSessionEvent>& out) {
    // With targets: 45% inside a view, 35% anywhere, 19% a small step, 1% off the picture. Without
    // targets the first share falls to the second, making 80% anywhere.
    const int how = Below(100);
    if (how < 45 && !targets.empty()) {
        // Somewhere inside a view, where a click does something.
        const SRect& r = targets[static_cast<std::size_t>(Below(static_cast<int>(targets.size())))];
        // The right and bottom edges are exclusive: left 10 and right 13 give x from 10 to 12. An
        // empty rectangle counts as one pixel wide.
        const int w = std::max(r.right - r.left, 1);
        const int h = std::max(r.bottom - r.top, 1);
        x_ = r.left + Below(w);
        y_ = r.top + Below(h);
    } else if (how < 80) {
        x_ = Below(platform::kClientWidth);
        y_ = Below(platform::kClientHeight);
    } else if (how < 99) {
        // A step of -20 to 20 on each axis from the last position.
        x_ += Below(41) - 20;
        y_ += Below(41) - 20;
    } else {
        // Off the picture, as a pointer leaving the window.
        x_ = -1;
        y_ = -1;
    }
    // Views may reach past the picture and steps may leave it; the pointer stops one pixel outside
    // either edge.
    x_ = std::clamp(x_, -1, platform::kClientWidth);
    y_ = std::clamp(y_, -1, platform::kClientHeight);
    out.push_back(Input(frame, ScriptedInputKind::MouseMove, Key::Space, x_, y_));
}

std::vector<SSessionEvent> CRandomInput::Frame(std::uint32_t frame,
                                               std::span<const SRect> targets) {
    std::vector<SSessionEvent> out;
    Release(frame, out);
    if (Chance(kMoveChance)) Move(frame, targets, out);
    if (buttonHeld_ == 0 && Chance(kClickChance + kRightClickChance)) {
        // A second roll picks the button: 8000 in 68000, about 12%, give 1 for the right one, the
        // rest 0.
        button_ = Below(kClickChance + kRightClickChance) < kRightClickChance ? 1 : 0;
        // Mostly a click; now and then a press held while the pointer moves (a drag).
        buttonHeld_ = Below(10) == 0 ? 4 + Below(20) : 1 + Below(3);
        out.push_back(Input(frame, ScriptedInputKind::MouseDown, Key::Space, 0, 0, button_));
    }
    if (keyHeld_ == 0 && Chance(kKeyChance)) {
        int total = 0;
        for (const WeightedKey& k : kKeys)
            total += k.weight;
        // Walks the table, taking off each weight passed. A pick of 10 passes Enter (8), leaving
        // 2, which is below Space's 5, so Space is pressed.
        int pick = Below(total);
        for (const WeightedKey& k : kKeys) {
            if (pick < k.weight) {
                key_ = k.key;
                break;
            }
            pick -= k.weight;
        }
        // Shift with Tab goes back; with Control and F12 it shows the frame rate.
        shiftHeld_ = (key_ == Key::Tab || key_ == Key::F12) && Below(2) == 0;
        // Shift goes down before its key and, in Release, comes up after it, so it covers the
        // whole press.
        if (shiftHeld_) out.push_back(Input(frame, ScriptedInputKind::KeyDown, Key::Shift));
        keyHeld_ = 1 + Below(3);
        out.push_back(Input(frame, ScriptedInputKind::KeyDown, key_));
    }
    if (Chance(kWheelChance))
        out.push_back(
            Input(frame, ScriptedInputKind::Wheel, Key::Space, 0, 0, Below(2) == 0 ? -1 : 1));
    if (Chance(kPadPlugChance)) {
        controller_ = !controller_;
        out.push_back(Input(frame, controller_ ? ScriptedInputKind::ControllerAttach
                                               : ScriptedInputKind::ControllerDetach));
        // Forgets a held pad button, so Release sends no button-up for it after the controller has
        // gone or come back.
        padHeld_ = 0;
    }
    if (controller_ && Chance(kPadChance)) {
        if (Below(2) == 0) {
            // The stick leans somewhere, or comes back to rest.
            const int x = Below(3) == 0 ? 0 : Below(2001) - 1000;
            // Each axis rests on its own in a third of the rolls, so both are at rest together in
            // about one of nine; otherwise the value runs from -1000 to 1000.
            const int y = Below(3) == 0 ? 0 : Below(2001) - 1000;
            out.push_back(Input(frame, ScriptedInputKind::ControllerAxis, Key::Space, x, y));
        } else if (padHeld_ == 0) {
            padButton_ = Below(8);
            padHeld_ = 1 + Below(3);
            out.push_back(
                Input(frame, ScriptedInputKind::ControllerButtonDown, Key::Space, 0, 0, padButton_));
        }
    }
    if (Chance(kMenuKeyChance)) {
        static constexpr std::array<char, 3> kMenuKeys{'x', 'a', 'h'};
        SSessionEvent e;
        e.frame = frame;
        e.kind = SessionEventKind::Window;
        e.window = {platform::ScriptedEventKind::MenuKey,
                    kMenuKeys[static_cast<std::size_t>(Below(3))]};
        out.push_back(e);
    }
    if (Chance(kCloseChance)) {
        SSessionEvent e;
        e.frame = frame;
        e.kind = SessionEventKind::Window;
        e.window = {platform::ScriptedEventKind::CloseRequested};
        out.push_back(e);
    }
    return out;
}

platform::MessageBoxAnswer CRandomInput::Answer(platform::MessageBoxButtons buttons) {
    // An Ok box draws no number, so showing one does not shift the later input.
    if (buttons == platform::MessageBoxButtons::Ok) return platform::MessageBoxAnswer::Ok;
    return Below(2) == 0 ? platform::MessageBoxAnswer::Yes : platform::MessageBoxAnswer::No;
}

}  // namespace nv7
