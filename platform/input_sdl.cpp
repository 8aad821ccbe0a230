// The real input: SDL's keyboard state read by scancode, the mouse, and SDL joysticks. An event
// watch sees every key press and wheel turn as SDL queues it, whoever takes the event from the
// queue afterwards (the window's pump), so that a key tapped between two polls is not lost.
#include <SDL.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "platform/input_backend.h"
#include "platform/window.h"
#include "platform/window_backend.h"

namespace nv7::platform::detail {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Up to two scancodes per key (either Enter, either Shift, either Ctrl).
struct KeyCodes {
    SDL_Scancode first;
    SDL_Scancode second;
};

// Indexed by the numeric value of Key, so the rows must follow the enumerators' order: Key::Enter
// is 1 and finds RETURN and KP_ENTER. A key added to the enum without a row here still compiles,
// leaving the last row zeroed, which is SDL_SCANCODE_UNKNOWN twice, and shifting the meaning of
// rows after the insertion point.
constexpr std::array<KeyCodes, kKeyCount> kScancodes{{
    {SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},   {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},  {SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},   {SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},   {SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_F2, SDL_SCANCODE_UNKNOWN},      {SDL_SCANCODE_F3, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_F4, SDL_SCANCODE_UNKNOWN},      {SDL_SCANCODE_F5, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_KP_1, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_KP_3, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_4, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_KP_5, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_6, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_KP_7, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_8, SDL_SCANCODE_UNKNOWN},    {SDL_SCANCODE_KP_9, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_UNKNOWN}, {SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_UNKNOWN},
    {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},     {SDL_SCANCODE_F12, SDL_SCANCODE_UNKNOWN},
}};

// Indexed by scancode, not by Key. Watch sets an entry, ReadKey clears it when it reports the
// press, and SetAcquired clears the whole array.
std::array<bool, SDL_NUM_SCANCODES> g_latch{};
// Mouse buttons that went down, and came up, since the last reading: a click shorter than a frame
// is still seen whole by the next reading.
Uint32 g_buttonsDown = 0;
Uint32 g_buttonsUp = 0;
// Sum of wheel steps since the last mouse reading, with flipped directions already undone.
int g_wheel = 0;
bool g_watching = false;
bool g_acquired = false;
SDL_Joystick* g_virtual = nullptr;
// Device index of the virtual controller, which detaching needs in addition to the open handle; -1
// while there is none.
int g_virtualIndex = -1;

// Collects presses, button changes and wheel steps for the next ReadKey or ReadMouse. SDL ignores
// the result of an event watch, so returning 0 does not remove the event from the queue.
int SDLCALL Watch(void*, SDL_Event* e) {
    if (!g_acquired) return 0;
    // Auto-repeat events are skipped; otherwise a held key would read as pressed again and again.
    if (e->type == SDL_KEYDOWN && e->key.repeat == 0) {
        auto sc = static_cast<std::size_t>(e->key.keysym.scancode);
        if (sc < g_latch.size()) g_latch[sc] = true;
    } else if (e->type == SDL_MOUSEBUTTONDOWN || e->type == SDL_MOUSEBUTTONUP) {
        Uint32& seen = e->type == SDL_MOUSEBUTTONDOWN ? g_buttonsDown : g_buttonsUp;
        if (e->button.button == SDL_BUTTON_LEFT) seen |= SDL_BUTTON_LMASK;
        if (e->button.button == SDL_BUTTON_RIGHT) seen |= SDL_BUTTON_RMASK;
    } else if (e->type == SDL_MOUSEWHEEL) {
        int y = e->wheel.y;
        // With a flipped direction SDL gives the opposite sign, so negating it keeps positive
        // meaning away from the user.
        if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
        g_wheel += y;
    }
    return 0;
}

class SdlInput final : public InputBackend {
public:
    // Takes back the event watch and the subsystem reference if the object goes away while still
    // open.
    ~SdlInput() override { Close(); }

    bool Open(bool fullScreen) override {
        // SDL counts subsystem references; inited_ remembers that this object holds one, so that
        // Close returns it once.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK) != 0) return false;
        inited_ = true;
        fullScreen_ = fullScreen;
        // A second registration would run Watch twice per event and count each wheel step double.
        if (!g_watching) {
            SDL_AddEventWatch(Watch, nullptr);
            g_watching = true;
        }
        // Comes after fullScreen_ is set, because SetAcquired reads it to decide on relative mouse
        // mode.
        SetAcquired(true);
        return true;
    }

    void Close() override {
        // The joystick is closed and the mouse released before the subsystem reference is given up
        // at the end. The cleared flags and pointer let Close run again, as it does when the
        // destructor follows CloseInput.
        CloseController();
        SetAcquired(false);
        if (g_watching) {
            SDL_DelEventWatch(Watch, nullptr);
            g_watching = false;
        }
        if (inited_) SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
        inited_ = false;
    }

    // Pending presses, clicks and wheel steps are dropped in both directions, on gaining as well
    // as on losing the input, so nothing from before the switch shows up in the next reading.
    void SetAcquired(bool on) override {
        g_acquired = on;
        g_latch.fill(false);
        g_buttonsDown = 0;
        g_buttonsUp = 0;
        g_wheel = 0;
        // Full screen owns the mouse: movement arrives relative and the pointer stays inside.
        if (fullScreen_ && SDL_WasInit(SDL_INIT_VIDEO) != 0)
            SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
        int dx = 0, dy = 0;
        // SDL reports movement since the previous call, so this call throws away what has built
        // up; without it the next ReadMouse would see a jump.
        SDL_GetRelativeMouseState(&dx, &dy);
    }

    bool IsAcquired() const override { return g_acquired; }

    KeyReading ReadKey(Key key) override {
        auto i = static_cast<std::size_t>(key);
        if (!g_acquired || i >= kKeyCount) return {};
        // Brings the keyboard state up to date and lets Watch see newly gathered events, so it
        // must run before both the state and the latches are read.
        SDL_PumpEvents();
        int count = 0;
        const Uint8* state = SDL_GetKeyboardState(&count);
        KeyReading r;
        // The two scancodes are merged into one reading: with left Shift held and right Shift
        // tapped, down and pressed are both true. Both latches are cleared, so the tap is not
        // reported again.
        for (SDL_Scancode sc : {kScancodes[i].first, kScancodes[i].second}) {
            if (sc == SDL_SCANCODE_UNKNOWN) continue;
            if (sc < count && state[sc] != 0) r.down = true;
            if (g_latch[sc]) r.pressed = true;
            g_latch[sc] = false;
        }
        return r;
    }

    MouseReading ReadMouse() override {
        MouseReading r;
        if (!g_acquired) return r;
        SDL_GetRelativeMouseState(&r.dx, &r.dy);
        // The position and the inside flag come from the window layer, while movement and held
        // buttons are asked of SDL directly.
        MouseState m = Mouse();
        r.x = m.x;
        r.y = m.y;
        r.inside = m.inside;
        const Uint32 held = SDL_GetMouseState(nullptr, nullptr);
        auto button = [held](Uint32 mask) {
            return MouseButtonReading{(held & mask) != 0, (g_buttonsDown & mask) != 0,
                                      (g_buttonsUp & mask) != 0};
        };
        r.left = button(SDL_BUTTON_LMASK);
        r.right = button(SDL_BUTTON_RMASK);
        // Cleared after both buttons are built, since the lambda reads these masks at the moment
        // it is called.
        g_buttonsDown = 0;
        g_buttonsUp = 0;
        r.wheel = g_wheel;
        g_wheel = 0;
        return r;
    }

    // Watch adds up whole wheel steps, so one unit is one step.
    int WheelGranularity() override { return 1; }
    // SDL reports the buttons as the user sees them, already swapped.
    bool ButtonsSwapped() override { return false; }

    // Drops a controller opened earlier, then tries the devices in index order. One that will not
    // open is passed over: if index 0 fails and index 1 opens, index 1 is used.
    bool OpenController() override {
        CloseController();
        SDL_JoystickUpdate();
        int n = SDL_NumJoysticks();
        for (int i = 0; i < n && joystick_ == nullptr; ++i)
            joystick_ = SDL_JoystickOpen(i);
        return joystick_ != nullptr;
    }

    void CloseController() override {
        if (joystick_ != nullptr) SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
    }

    bool ReadController(ControllerReading& reading) override {
        if (joystick_ == nullptr) return false;
        SDL_JoystickUpdate();
        // An unplugged controller reads as false, but the handle stays until CloseController or
        // the next OpenController.
        if (SDL_JoystickGetAttached(joystick_) == SDL_FALSE) return false;
        // Still true, because the controller is there; the reading keeps the zeros that the public
        // ReadController put in it.
        if (!g_acquired) return true;
        reading.x = Scale(SDL_JoystickGetAxis(joystick_, 0));
        reading.y = Scale(SDL_JoystickGetAxis(joystick_, 1));
        // The button mask has 32 bits, so buttons from number 32 on are left out.
        int buttons = std::min(SDL_JoystickNumButtons(joystick_), 32);
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(joystick_, b) != 0) reading.buttons |= 1u << b;
        return true;
    }

private:
    static int Scale(Sint16 v) {
        // Computed as int, since the product does not fit 16 bits. 16384 gives 500 and 32767 gives
        // 1000; -32768 gives -1000, because the division truncates towards zero.
        int s = static_cast<int>(v) * kControllerRange / 32767;
        return std::clamp(s, -kControllerRange, kControllerRange);
    }

    bool inited_ = false;
    bool fullScreen_ = false;
    SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

std::unique_ptr<InputBackend> MakeSdlInputBackend() {
    return std::make_unique<SdlInput>();
}

}  // namespace nv7::platform::detail

namespace nv7::platform {

bool AttachVirtualController() {
    // A second call reports success and keeps the existing device, so one DetachVirtualController
    // is enough to undo several attaches.
    if (detail::g_virtual != nullptr) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 8, 0);
    if (index < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    // Kept open for as long as it is attached, because the axis and button setters work through
    // this handle.
    detail::g_virtual = SDL_JoystickOpen(index);
    if (detail::g_virtual == nullptr) {
        // Each failure path undoes the steps before it, so a false result leaves neither a device
        // nor a subsystem reference behind.
        SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    detail::g_virtualIndex = index;
    return true;
}

void DetachVirtualController() {
    if (detail::g_virtual == nullptr) return;
    // Undoes the attach in reverse: handle, device, then the subsystem reference.
    SDL_JoystickClose(detail::g_virtual);
    SDL_JoystickDetachVirtual(detail::g_virtualIndex);
    detail::g_virtual = nullptr;
    detail::g_virtualIndex = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void SetVirtualControllerAxis(int axis, int value) {
    if (detail::g_virtual == nullptr) return;
    // Clamped before the narrowing cast: 40000 becomes 32767, where the bare cast would wrap to
    // -25536.
    SDL_JoystickSetVirtualAxis(detail::g_virtual, axis,
                               static_cast<Sint16>(std::clamp(value, -32768, 32767)));
}

void SetVirtualControllerButton(int button, bool down) {
    if (detail::g_virtual == nullptr) return;
    SDL_JoystickSetVirtualButton(detail::g_virtual, button, down ? 1 : 0);
}

}  // namespace nv7::platform

// --- Capture ----------------------------------------------------------------------------------

namespace nv7::platform {
namespace {

// What the capture watch shares with the start, stop and take functions. The events and the last
// known pointer and axis values are used under the lock.
struct Capture {
    std::mutex lock;  // SDL may call an event watch from the thread that queues the event
    std::vector<ScriptedInput> events;
    bool on = false;
    bool joystickInited = false;
    SDL_Joystick* joystick = nullptr;
    SDL_JoystickID joystickId = -1;
    // Last recorded axis values, already scaled. Both are kept because a ControllerAxis event
    // carries x and y together.
    int axisX = 0;
    int axisY = 0;
    // Last recorded pointer position in client coordinates, against which MoveTo drops moves that
    // change nothing.
    int lastX = 0;
    int lastY = 0;
};

Capture& TheCapture() {
    static Capture capture;
    return capture;
}

// Our key of a scancode; false for a key the game does not read.
bool KeyOfScancode(SDL_Scancode code, Key& key) {
    // Both scancodes of a pair lead to the same key, so the keypad's Enter is recorded as
    // Key::Enter just like the main one.
    for (std::size_t i = 0; i < detail::kScancodes.size(); ++i) {
        if (detail::kScancodes[i].first == code || detail::kScancodes[i].second == code) {
            key = static_cast<Key>(i);
            return true;
        }
    }
    return false;
}

// The same formula as SdlInput::Scale, so a recorded stick position matches what a direct reading
// would give.
int ScaleAxis(Sint16 v) {
    return std::clamp(static_cast<int>(v) * kControllerRange / 32767, -kControllerRange,
                      kControllerRange);
}

// The caller must hold the capture lock, since this appends to the shared list. The time stays 0
// for the recorder to fill in.
void Add(Capture& c, ScriptedInputKind kind, Key key = Key::Space, int x = 0, int y = 0,
         int value = 0) {
    ScriptedInput e;
    e.kind = kind;
    e.key = key;
    e.x = x;
    e.y = y;
    e.value = value;
    c.events.push_back(e);
}

// A move to the window point, when it is not where the pointer was.
void MoveTo(Capture& c, int windowX, int windowY) {
    int x = 0, y = 0;
    if (!detail::SdlWindowToClient(windowX, windowY, x, y)) return;
    if (x == c.lastX && y == c.lastY) return;
    c.lastX = x;
    c.lastY = y;
    Add(c, ScriptedInputKind::MouseMove, Key::Space, x, y);
}

void OpenCapturedJoystick(Capture& c, int index) {
    // One controller is followed at a time. This also covers a device opened at the start that SDL
    // then announces as added, so it is not attached twice.
    if (c.joystick != nullptr) return;
    c.joystick = SDL_JoystickOpen(index);
    if (c.joystick == nullptr) return;
    c.joystickId = SDL_JoystickInstanceID(c.joystick);
    // Matches the headless side, where an attach event resets the axes to zero.
    c.axisX = c.axisY = 0;
    Add(c, ScriptedInputKind::ControllerAttach);
}

// Turns SDL events into scripted ones in the order they come. It takes the non-recursive lock, so
// code holding that lock must not cause SDL events while this watch is installed.
int SDLCALL CaptureWatch(void*, SDL_Event* e) {
    Capture& c = TheCapture();
    const std::lock_guard<std::mutex> hold(c.lock);
    if (!c.on) return 0;
    Key key = Key::Space;
    switch (e->type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (e->key.repeat == 0 && KeyOfScancode(e->key.keysym.scancode, key))
                Add(c,
                    e->type == SDL_KEYDOWN ? ScriptedInputKind::KeyDown : ScriptedInputKind::KeyUp,
                    key);
            break;
        case SDL_MOUSEMOTION:
            MoveTo(c, e->motion.x, e->motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left and right become 0 and 1, the numbering scripted events use; other buttons
            // become -1 and are not recorded.
            const int button = e->button.button == SDL_BUTTON_LEFT    ? 0
                               : e->button.button == SDL_BUTTON_RIGHT ? 1
                                                                      : -1;
            if (button < 0) break;
            // The pointer is put in place before the button event, so a replay clicks at the spot
            // where the player did. Nothing is added if it is already there.
            MoveTo(c, e->button.x, e->button.y);
            Add(c,
                e->type == SDL_MOUSEBUTTONDOWN ? ScriptedInputKind::MouseDown
                                               : ScriptedInputKind::MouseUp,
                Key::Space, 0, 0, button);
            break;
        }
        case SDL_MOUSEWHEEL: {
            int y = e->wheel.y;
            if (e->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            // A purely horizontal turn has y 0 and is not recorded.
            if (y != 0) Add(c, ScriptedInputKind::Wheel, Key::Space, 0, 0, y);
            break;
        }
        case SDL_WINDOWEVENT:
            // Leaving the window is recorded as a move to (-1, -1), which the headless input reads
            // as not inside. After that, coming back to the same spot counts as a move again. A
            // pointer already negative on both axes needs no event.
            if (e->window.event == SDL_WINDOWEVENT_LEAVE && (c.lastX >= 0 || c.lastY >= 0)) {
                c.lastX = c.lastY = -1;
                Add(c, ScriptedInputKind::MouseMove, Key::Space, -1, -1);
            }
            break;
        case SDL_JOYDEVICEADDED:
            // For an added device, which is a device index, fit for SDL_JoystickOpen; in the
            // removal, axis and button events it is an instance id, hence the comparison with
            // joystickId.
            OpenCapturedJoystick(c, e->jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            if (c.joystick != nullptr && e->jdevice.which == c.joystickId) {
                SDL_JoystickClose(c.joystick);
                c.joystick = nullptr;
                c.joystickId = -1;
                Add(c, ScriptedInputKind::ControllerDetach);
            }
            break;
        case SDL_JOYAXISMOTION:
            if (c.joystick != nullptr && e->jaxis.which == c.joystickId && e->jaxis.axis < 2) {
                const int v = ScaleAxis(e->jaxis.value);
                int& axis = e->jaxis.axis == 0 ? c.axisX : c.axisY;
                // Several raw values share one scaled value, so small jitter is dropped: 100 and
                // 130 both scale to 3, and the second adds no event.
                if (v == axis) break;
                axis = v;
                // Sends both axes, because the headless input overwrites x and y together; the
                // axis that did not move repeats its last value.
                Add(c, ScriptedInputKind::ControllerAxis, Key::Space, c.axisX, c.axisY);
            }
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (c.joystick != nullptr && e->jbutton.which == c.joystickId && e->jbutton.button < 32)
                Add(c,
                    e->type == SDL_JOYBUTTONDOWN ? ScriptedInputKind::ControllerButtonDown
                                                 : ScriptedInputKind::ControllerButtonUp,
                    Key::Space, 0, 0, e->jbutton.button);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace

bool StartInputCapture() {
    Capture& c = TheCapture();
    // Calling again during a capture changes nothing, and events not yet taken are kept.
    if (c.on) return true;
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) return false;
    // Joysticks are optional: if they cannot be had, the keyboard and mouse are still captured.
    c.joystickInited = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    {
        const std::lock_guard<std::mutex> hold(c.lock);
        c.events.clear();
        // A position outside the picture, so that the first move into it is recorded, even one to
        // (0, 0).
        c.lastX = c.lastY = -1;
        c.on = true;
        // A controller found now is there from the start; later ones arrive as devices added.
        if (c.joystickInited) {
            SDL_JoystickUpdate();
            for (int i = 0; i < SDL_NumJoysticks() && c.joystick == nullptr; ++i)
                OpenCapturedJoystick(c, i);
        }
    }
    // Installed after the lock is released. The joystick calls above may queue events, and a watch
    // already in place would then try to take the lock this thread holds.
    SDL_AddEventWatch(CaptureWatch, nullptr);
    return true;
}

void StopInputCapture() {
    Capture& c = TheCapture();
    if (!c.on) return;
    // Removed before the lock is taken, so closing the joystick below cannot lead back into
    // CaptureWatch and its lock.
    SDL_DelEventWatch(CaptureWatch, nullptr);
    const std::lock_guard<std::mutex> hold(c.lock);
    c.on = false;
    // Events not yet taken are lost, so TakeCapturedInput has to be called before stopping.
    c.events.clear();
    if (c.joystick != nullptr) SDL_JoystickClose(c.joystick);
    c.joystick = nullptr;
    c.joystickId = -1;
    // Given back only if the start obtained it, which keeps SDL's reference count balanced.
    if (c.joystickInited) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    c.joystickInited = false;
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

std::vector<ScriptedInput> TakeCapturedInput() {
    Capture& c = TheCapture();
    const std::lock_guard<std::mutex> hold(c.lock);
    std::vector<ScriptedInput> out;
    // Swapping empties the shared list without copying, so the lock is held briefly. With nothing
    // captured, or after a stop, the result is empty.
    out.swap(c.events);
    return out;
}

}  // namespace nv7::platform
