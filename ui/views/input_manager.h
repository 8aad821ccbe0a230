#pragma once
// The one input object: keyboard, mouse and the first game controller folded into logical
// button bits, kept as a held word (down now) and a triggered word (down now or pressed since
// the previous poll), with the pointer on the 640 x 480 screen, two mouse buttons and the wheel.

#include <cstdint>

namespace nv7 {

// Logical buttons of the input words.
namespace InputButtons {
inline constexpr std::uint32_t kConfirm = 0x1;
inline constexpr std::uint32_t kCancel = 0x2;
inline constexpr std::uint32_t kNext = 0x4;
inline constexpr std::uint32_t kPrevious = 0x8;
inline constexpr std::uint32_t kUp = 0x10;
inline constexpr std::uint32_t kRight = 0x20;
inline constexpr std::uint32_t kDown = 0x40;
inline constexpr std::uint32_t kLeft = 0x80;
inline constexpr std::uint32_t kLeftKey = 0x100;
inline constexpr std::uint32_t kRightKey = 0x200;
inline constexpr std::uint32_t kShortcut0 = 0x400;  // F1; F2 to F5 follow at 0x800 .. 0x4000
}  // namespace InputButtons

class CDInputManager {
public:
    static constexpr int kAxisRange = 1000;
    // Half the range: a stick must lean past this before it counts.
    static constexpr int kDeadZone = 500;

    CDInputManager() = default;
    CDInputManager(const CDInputManager&) = delete;
    CDInputManager& operator=(const CDInputManager&) = delete;
    virtual ~CDInputManager();

    // Opens the devices; 1 on success.
    int Initialize(bool fullScreen);
    void Release();
    // Polls everything: 2 when the right mouse button is down, else 0; 0 when not active.
    int Update();
    std::uint32_t GetButtons(bool held) const { return held ? held_ : triggered_; }
    int TestButton(int bit, bool held) const {
        return bit >= 0 && bit < 32 && (GetButtons(held) >> bit) & 1u ? 1 : 0;
    }
    // Follows the activation: acquires (and forgets the pointer's movement) or releases.
    void SetAcquired();
    // The activation's switch; nothing before Initialize or after Release.
    void SetActive(bool on);
    bool IsActive() const { return active_; }
    // Clears both words and the mouse buttons (what was held before a start is not new).
    void ClearState();

    // The primary button's presses and releases as the view manager hands them to the views.
    // They add up over the polls until the view manager takes them, so that a click shorter
    // than a frame is seen whole, and a poll by anyone else takes nothing from the views.
    struct SButtonEdges {
        bool wentDown = false;
        bool wentUp = false;
    };
    SButtonEdges TakeLeftEdges();
    // The primary button is down now (leftButton also counts a press let go since the last poll).
    bool IsLeftHeld() const { return leftHeld_; }
    bool HasController() const { return controller_; }
    bool HasWheel() const { return granularity_ > 0; }

    int x = 0;  // the pointer, screen pixels
    int y = 0;
    int dx = 0;  // the last movement
    int dy = 0;
    int wheelSteps = 0;
    int wheelTotal = 0;
    // Down now, or went down since the previous poll: a click shorter than a frame reads down
    // for one poll.
    int leftButton = 0;
    int rightButton = 0;

private:
    void ResetPointer();
    std::uint32_t PollController();
    void PollKeys();
    void PollMouse();

    bool active_ = false;
    bool fullScreen_ = false;
    bool controller_ = false;
    int granularity_ = 0;
    bool swapped_ = false;
    std::uint32_t triggered_ = 0;
    std::uint32_t held_ = 0;
    bool leftHeld_ = false;
    SButtonEdges leftEdges_;
};

class CInputManager final : public CDInputManager {
public:
    ~CInputManager() override;
};

// The program's one input object.
CInputManager& InputManager();

}  // namespace nv7
