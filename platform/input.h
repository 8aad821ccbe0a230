#pragma once
// Raw input: the keyboard (keys named by their place on the keyboard, so the keypad reads the
// same whatever NumLock says), the mouse (relative movement in full screen, the pointer in the
// window's 640 x 480 client otherwise), the wheel, and the first game controller.
//
// Two implementations are chosen at run time: the real one (SDL) and a headless one for tests,
// whose events are scripted with the tick count (platform/clock.h) at which they happen; a poll
// sees every scripted event whose time has come.

#include <cstdint>
#include <vector>

namespace nv7::platform {

enum class Key : std::uint8_t {
    Space,
    Enter,  // either Enter key
    Escape,
    Tab,
    Shift,
    Up,
    Down,
    Left,
    Right,
    F1,
    F2,
    F3,
    F4,
    F5,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadPlus,
    KeypadMinus,
    Control,  // either Ctrl key
    F12,
    Count
};

struct KeyReading {
    bool down = false;     // held now
    bool pressed = false;  // went down since the previous reading of this key
};

struct MouseButtonReading {
    bool held = false;      // down now
    bool wentDown = false;  // went down since the previous reading
    bool wentUp = false;    // came up since the previous reading
    // Held now, or went down since the previous reading: a click shorter than the time between
    // two readings still reads down once (and, with wentUp, as a whole click).
    bool Down() const { return held || wentDown; }
};

struct MouseReading {
    int dx = 0;  // movement since the previous reading
    int dy = 0;
    int x = 0;  // the pointer in the 640 x 480 client, clamped into it
    int y = 0;
    bool inside = false;  // the pointer is over the client area
    int wheel = 0;        // wheel movement since the previous reading, in wheel units
    MouseButtonReading left;
    MouseButtonReading right;
};

// Axis values of a controller scaled to -1000..1000.
inline constexpr int kControllerRange = 1000;

struct ControllerReading {
    int x = 0;
    int y = 0;
    std::uint32_t buttons = 0;  // bit n: button n held
};

// Starts reading (acquires the devices). Full screen reads relative movement and keeps the
// pointer inside the window; windowed reads the pointer where the system puts it.
bool OpenInput(bool fullScreen);
void CloseInput();
bool InputOpen();
// While not acquired every reading is empty and nothing is latched.
void SetInputAcquired(bool acquired);
bool InputAcquired();

KeyReading ReadKey(Key key);
MouseReading ReadMouse();
// The wheel's units per step; 0 when the mouse has no usable wheel.
int WheelGranularity();
// Whether the desktop swapped the primary and secondary mouse buttons.
bool MouseButtonsSwapped();

// The first controller that opens; false when there is none.
bool OpenController();
void CloseController();
bool ReadController(ControllerReading& reading);

// --- Choosing the implementation ---------------------------------------------------------

void UseHeadlessInput();
void UseRealInput();
bool IsHeadlessInput();

// --- Headless control, for tests -----------------------------------------------------------

enum class ScriptedInputKind : std::uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,  // the pointer to (x, y); the movement is the difference
    MouseDown,  // button 0 left, 1 right
    MouseUp,
    Wheel,  // value units (positive: away from the user)
    ControllerAttach,
    ControllerDetach,
    ControllerAxis,  // x and y, -1000..1000
    ControllerButtonDown,
    ControllerButtonUp,
};

struct ScriptedInput {
    std::uint32_t time = 0;  // the tick count from which a poll sees it
    ScriptedInputKind kind = ScriptedInputKind::KeyDown;
    Key key = Key::Space;
    int x = 0;
    int y = 0;
    int value = 0;  // button number or wheel units
};

void ScriptInput(const ScriptedInput& event);
void ScriptWheelGranularity(int granularity);
void ScriptSwappedButtons(bool swapped);
// No input open, no script, nothing held, pointer at (0, 0), granularity 1.
// The next opening of the headless input fails, as when the devices cannot be had.
void ScriptInputOpenFailure();
void ResetHeadlessInput();

// --- Capturing the player's input, for recording a session ---------------------------------

// While capturing, what the player does with the keyboard, the mouse and the first controller is
// turned into scripted events (their times left 0) instead of being read: the program reads the
// headless input, and whoever records feeds the captured events to it at frame boundaries, so
// that the recorded run and its replay read exactly the same input. Mouse positions are in the
// client's coordinates, outside 0..639 x 0..479 when the pointer left the picture. A controller
// found at the start is reported as attached at once. False when the system's events cannot be
// had.
bool StartInputCapture();
void StopInputCapture();
// The events captured since the last call, in the order they came.
std::vector<ScriptedInput> TakeCapturedInput();

// --- Real controllers without hardware, for tests ------------------------------------------

// Attaches a virtual controller to the real implementation (2 axes, 8 buttons); false when the
// system cannot. Axis values are -32768..32767 as the system gives them.
bool AttachVirtualController();
void DetachVirtualController();
void SetVirtualControllerAxis(int axis, int value);
void SetVirtualControllerButton(int button, bool down);

}  // namespace nv7::platform
