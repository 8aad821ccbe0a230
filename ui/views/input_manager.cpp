/*
 * Folds controller, keyboard and mouse readings into two words of logical bits, and keeps the
 * pointer, wheel and mouse button state beside them. Initialize opens the devices and sets a rest
 * state; after that each active Update zeroes both words and lets the device polls OR their bits
 * in. The primary button's edges live apart from that cycle: they gather over polls until
 * TakeLeftEdges or ClearState empties them. SetActive works only while the input is open, and
 * gaining activation discards the old button state and pointer movement.
 */
#include "ui/views/input_manager.h"

#include <algorithm>
#include <array>

#include "core/settings.h"
#include "platform/input.h"
#include "platform/window.h"

namespace nv7 {
namespace {

using platform::Key;
namespace IB = InputButtons;

// PollKeys ORs the bits in, so keys may share a bit and one key may carry two: Keypad7 gives 0x10
// | 0x80 = 0x90.
struct KeyRow {
    Key key;
    std::uint32_t bits;
};

// Tab is read on its own: with Shift it means previous, else next. The arrow keys Left and
// Right have their own bits; the keypad's 4 and 6 are the left and right directions.
constexpr std::array<KeyRow, 24> kKeyRows{{
    {Key::Space, IB::kConfirm},
    {Key::Enter, IB::kConfirm},
    {Key::Escape, IB::kCancel},
    {Key::Keypad0, IB::kCancel},
    {Key::KeypadPlus, IB::kNext},
    {Key::KeypadMinus, IB::kPrevious},
    {Key::Up, IB::kUp},
    {Key::Keypad8, IB::kUp},
    {Key::Keypad6, IB::kRight},
    {Key::Down, IB::kDown},
    {Key::Keypad2, IB::kDown},
    {Key::Keypad4, IB::kLeft},
    {Key::Keypad7, IB::kUp | IB::kLeft},
    {Key::Keypad9, IB::kUp | IB::kRight},
    {Key::Keypad3, IB::kRight | IB::kDown},
    {Key::Keypad1, IB::kDown | IB::kLeft},
    {Key::Left, IB::kLeftKey},
    {Key::Right, IB::kRightKey},
    {Key::F1, IB::kShortcut0},
    {Key::F2, IB::kShortcut0 << 1},
    {Key::F3, IB::kShortcut0 << 2},
    {Key::F4, IB::kShortcut0 << 3},
    {Key::F5, IB::kShortcut0 << 4},
    {Key::Tab, 0},
}};

// Controller buttons 0 to 7; button 3 means nothing.
constexpr std::array<std::uint32_t, 8> kControllerButtons{
    IB::kNext, IB::kCancel, IB::kConfirm, 0, IB::kPrevious, IB::kNext, IB::kLeftKey, IB::kRightKey};

}  // namespace

CDInputManager::~CDInputManager() = default;
CInputManager::~CInputManager() = default;

CInputManager& InputManager() {
    static CInputManager manager;
    return manager;
}

// Only OpenInput decides success; a missing or rejected controller still leaves keyboard and mouse
// working.
int CDInputManager::Initialize(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (!platform::OpenInput(fullScreen)) return 0;
    active_ = true;
    controller_ = platform::OpenController();
    if (controller_) {
        // A controller that reports input at rest would drive the game on its own.
        ClearState();
        // controller_ must already be set here, since PollController returns 0 without it. The
        // poll also writes its bits into both words, which the ClearState below wipes.
        if (PollController() != 0) {
            platform::CloseController();
            controller_ = false;
        }
    }
    // Zero means no wheel and keeps PollMouse from dividing by it.
    granularity_ = std::max(platform::WheelGranularity(), 0);
    ClearState();
    ResetPointer();
    return 1;
}

void CDInputManager::Release() {
    platform::CloseInput();
    active_ = false;
    fullScreen_ = false;
    controller_ = false;
    granularity_ = 0;
    ClearState();
}

// Drops edges not yet taken as well, so an earlier press cannot reach the views later. The pointer
// and the wheel counts stay as they are.
void CDInputManager::ClearState() {
    triggered_ = 0;
    held_ = 0;
    leftButton = 0;
    rightButton = 0;
    leftHeld_ = false;
    leftEdges_ = {};
}

CDInputManager::SButtonEdges CDInputManager::TakeLeftEdges() {
    const SButtonEdges edges = leftEdges_;
    leftEdges_ = {};
    return edges;
}

// Sets the position without reporting a movement. The button swap is read here, so a changed
// setting takes effect at the next Initialize or activation.
void CDInputManager::ResetPointer() {
    platform::MouseReading m = platform::ReadMouse();
    x = m.x;
    y = m.y;
    dx = dy = 0;
    wheelSteps = wheelTotal = 0;
    leftButton = rightButton = 0;
    swapped_ = platform::MouseButtonsSwapped();
}

void CDInputManager::SetActive(bool on) {
    if (!platform::InputOpen()) return;
    active_ = on;
    SetAcquired();
}

void CDInputManager::SetAcquired() {
    platform::SetInputAcquired(active_);
    if (active_) {
        ResetPointer();
        ClearState();
    }
}

// Buttons and axes set both words on each poll while they are down, with no edge detection. For
// example x = 600 and y = -600 give kRight | kUp = 0x30, while exactly 500 still counts as
// centred.
std::uint32_t CDInputManager::PollController() {
    platform::ControllerReading r;
    if (!controller_ || !platform::ReadController(r)) return 0;
    std::uint32_t bits = 0;
    // Inside the dead zone an axis reads as centred.
    auto lean = [](int v) { return v > kDeadZone ? 1 : (v < -kDeadZone ? -1 : 0); };
    int lx = lean(r.x);
    int ly = lean(r.y);
    if (ly < 0) bits |= IB::kUp;
    if (lx > 0) bits |= IB::kRight;
    if (ly > 0) bits |= IB::kDown;
    if (lx < 0) bits |= IB::kLeft;
    for (std::size_t b = 0; b < kControllerButtons.size(); ++b)
        if ((r.buttons >> b) & 1u) bits |= kControllerButtons[b];
    held_ |= bits;
    triggered_ |= bits;
    return bits;
}

void CDInputManager::PollKeys() {
    bool shift = platform::ReadKey(Key::Shift).down;
    for (const KeyRow& row : kKeyRows) {
        platform::KeyReading k = platform::ReadKey(row.key);
        std::uint32_t bits = row.bits;
        if (row.key == Key::Tab) bits = shift ? IB::kPrevious : IB::kNext;
        if (k.down) held_ |= bits;
        // A key tapped and let go between two polls shows up in the triggered word only.
        if (k.down || k.pressed) triggered_ |= bits;
    }
}

void CDInputManager::PollMouse() {
    platform::MouseReading m = platform::ReadMouse();
    dx = m.dx;
    dy = m.dy;
    // Full screen builds the position from movements, so it must be clamped to the screen; in a
    // window the reading's own position is taken.
    if (fullScreen_) {
        x = std::clamp(x + dx, 0, platform::kClientWidth - 1);
        y = std::clamp(y + dy, 0, platform::kClientHeight - 1);
    } else {
        x = m.x;
        y = m.y;
        if (!m.inside) {
            // Outside the window the buttons keep their last state; a wheel turn there is not
            // ours, and the last poll's steps must not be handed out again.
            wheelSteps = 0;
            return;
        }
    }
    wheelSteps = 0;
    if (granularity_ > 0 && Settings().useWheel != 0 && m.wheel != 0) {
        // The division truncates toward zero: with a granularity of 120, a reading of -240 gives
        // -2 steps and one of 60 gives none.
        wheelSteps = m.wheel / granularity_;
        wheelTotal += wheelSteps;
    }
    const platform::MouseButtonReading& first = swapped_ ? m.right : m.left;
    const platform::MouseButtonReading& second = swapped_ ? m.left : m.right;
    leftButton = first.Down() ? 1 : 0;
    rightButton = second.Down() ? 1 : 0;
    leftHeld_ = first.held;
    // ORed rather than assigned, so a later poll without an edge does not erase one still waiting
    // to be taken.
    leftEdges_.wentDown = leftEdges_.wentDown || first.wentDown;
    leftEdges_.wentUp = leftEdges_.wentUp || first.wentUp;
}

int CDInputManager::Update() {
    if (!active_) return 0;
    triggered_ = 0;
    held_ = 0;
    PollController();
    PollKeys();
    PollMouse();
    // Must follow PollMouse, which sets rightButton. The secondary button thus acts as cancel in
    // both words.
    if (rightButton != 0) {
        held_ |= IB::kCancel;
        triggered_ |= IB::kCancel;
        return 2;
    }
    return 0;
}

}  // namespace nv7
