/*
 * Sends the free input functions to one of two backends, picked by the headless flag in a single
 * shared InputState. Readings, settings and controller calls reach a backend once OpenInput has
 * succeeded; before that they give empty, zero or false results. The headless backend holds a
 * queue of scripted events in time order and applies those that are due before it answers a
 * reading, so state moves forward when it is polled. Switching backends closes the current one, so
 * OpenInput has to be called again afterwards.
 */
#include "platform/input.h"

#include <algorithm>
#include <array>
#include <deque>
#include <iterator>
#include <memory>

#include "platform/clock.h"
#include "platform/input_backend.h"
#include "platform/window.h"

namespace nv7::platform {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// The headless input: scripted events are applied when a poll finds their time has come.
class HeadlessInput final : public detail::InputBackend {
public:
    bool Open(bool) override {
        if (failOpen) {
            // The scripted failure is used up here, so the following attempt succeeds.
            failOpen = false;
            return false;
        }
        open = true;
        acquired = true;
        return true;
    }
    void Close() override {
        open = false;
        acquired = false;
    }
    void SetAcquired(bool on) override {
        // Events already due are applied under the old acquired state. Done after the switch, a
        // key press from an unacquired spell would be latched as if it had just been seen.
        Apply();
        acquired = on;
        if (!on) {
            // What happened since the last reading is dropped, but down and mouseButtons stay, so
            // a key still held reads as down once input is acquired again.
            latch.fill(false);
            wentDown = {};
            wentUp = {};
            wheel = 0;
        }
        // Moves the starting point for dx and dy, so pointer travel from before this call is not
        // reported as movement.
        lastX = x;
        lastY = y;
    }
    bool IsAcquired() const override { return acquired; }
    KeyReading ReadKey(Key key) override {
        Apply();
        auto i = static_cast<std::size_t>(key);
        if (!acquired || i >= kKeyCount) return {};
        KeyReading r{down[i], latch[i]};
        // A press is reported once. With a key down at 100 and up at 110, a read at 120 gives down
        // false and pressed true, and the next read gives both false.
        latch[i] = false;
        return r;
    }
    MouseReading ReadMouse() override {
        Apply();
        if (!acquired) return {};
        MouseReading r;
        // Moves between two readings collapse into their net distance: from 10 to 50 and then to
        // 30 gives dx 20.
        r.dx = x - lastX;
        r.dy = y - lastY;
        lastX = x;
        lastY = y;
        // Tested on the raw position, before clamping: x = -1 gives inside false while r.x becomes
        // 0.
        r.inside = x >= 0 && y >= 0 && x < kClientWidth && y < kClientHeight;
        r.x = std::clamp(x, 0, kClientWidth - 1);
        r.y = std::clamp(y, 0, kClientHeight - 1);
        r.wheel = wheel;
        wheel = 0;
        r.left = {mouseButtons[0], wentDown[0], wentUp[0]};
        r.right = {mouseButtons[1], wentDown[1], wentUp[1]};
        wentDown = {};
        wentUp = {};
        return r;
    }
    int WheelGranularity() override { return granularity; }
    bool ButtonsSwapped() override { return swapped; }
    bool OpenController() override {
        Apply();
        controllerOpen = controllerAttached;
        return controllerOpen;
    }
    void CloseController() override { controllerOpen = false; }
    bool ReadController(ControllerReading& reading) override {
        Apply();
        // A detach makes readings fail but leaves controllerOpen set, so a controller attached
        // again is readable without another OpenController.
        if (!controllerOpen || !controllerAttached) return false;
        reading = acquired ? controller : ControllerReading{};
        return true;
    }

    void Apply() {
        std::uint32_t now = TickCount();
        // The signed difference keeps the comparison right when the tick count wraps: time
        // 0xFFFFFFFE and now 5 differ by 7, so the event is due. It holds while the two are less
        // than 2^31 ticks apart.
        while (!script.empty() && static_cast<std::int32_t>(now - script.front().time) >= 0) {
            ApplyOne(script.front());
            script.pop_front();
        }
    }

    void ApplyOne(const ScriptedInput& e) {
        auto k = static_cast<std::size_t>(e.key);
        switch (e.kind) {
            case ScriptedInputKind::KeyDown:
                if (k < kKeyCount) {
                    down[k] = true;
                    // The latch is set even if the key was already down; down itself is tracked
                    // while unacquired too.
                    if (acquired) latch[k] = true;
                }
                break;
            case ScriptedInputKind::KeyUp:
                if (k < kKeyCount) down[k] = false;
                break;
            case ScriptedInputKind::MouseMove:
                x = e.x;
                y = e.y;
                break;
            case ScriptedInputKind::MouseDown:
            case ScriptedInputKind::MouseUp:
                if (e.value == 0 || e.value == 1) {
                    const auto b = static_cast<std::size_t>(e.value);
                    const bool pressed = e.kind == ScriptedInputKind::MouseDown;
                    // Unlike keys, a repeated press or release of a mouse button leaves no mark,
                    // since the state must change.
                    if (acquired && pressed != mouseButtons[b])
                        (pressed ? wentDown : wentUp)[b] = true;
                    mouseButtons[b] = pressed;
                }
                break;
            case ScriptedInputKind::Wheel:
                if (acquired) wheel += e.value;
                break;
            case ScriptedInputKind::ControllerAttach:
                controllerAttached = true;
                controller = {};
                break;
            case ScriptedInputKind::ControllerDetach:
                controllerAttached = false;
                break;
            case ScriptedInputKind::ControllerAxis:
                controller.x = e.x;
                controller.y = e.y;
                break;
            case ScriptedInputKind::ControllerButtonDown:
            case ScriptedInputKind::ControllerButtonUp:
                // Keeps the shift within the 32-bit mask; value 3 sets or clears bit 8.
                if (e.value >= 0 && e.value < 32) {
                    std::uint32_t bit = 1u << e.value;
                    if (e.kind == ScriptedInputKind::ControllerButtonDown)
                        controller.buttons |= bit;
                    else
                        controller.buttons &= ~bit;
                }
                break;
        }
    }

    std::deque<ScriptedInput> script;
    std::array<bool, kKeyCount> down{};
    std::array<bool, kKeyCount> latch{};
    bool open = false;
    bool acquired = false;
    int x = 0, y = 0, lastX = 0, lastY = 0;
    int wheel = 0;
    std::array<bool, 2> mouseButtons{};
    std::array<bool, 2> wentDown{};  // since the last reading
    std::array<bool, 2> wentUp{};
    int granularity = 1;
    bool swapped = false;
    bool failOpen = false;
    bool controllerAttached = false;
    bool controllerOpen = false;
    ControllerReading controller;
};

struct InputState {
    bool headless = false;
    bool open = false;
    std::unique_ptr<detail::InputBackend> real;
    HeadlessInput headlessInput;
};

InputState& State() {
    static InputState state;
    return state;
}

detail::InputBackend& Backend() {
    InputState& s = State();
    if (s.headless) return s.headlessInput;
    // Made on first use, so a run that stays headless does not create the SDL backend.
    if (!s.real) s.real = detail::MakeSdlInputBackend();
    return *s.real;
}

}  // namespace

bool OpenInput(bool fullScreen) {
    InputState& s = State();
    if (s.open) Backend().Close();
    s.open = Backend().Open(fullScreen);
    return s.open;
}

void CloseInput() {
    InputState& s = State();
    if (!s.open) return;
    // The headless Close leaves controllerOpen alone, so the controller is closed separately,
    // while the backend is still open.
    Backend().CloseController();
    Backend().Close();
    s.open = false;
}

bool InputOpen() {
    return State().open;
}

void SetInputAcquired(bool acquired) {
    if (State().open) Backend().SetAcquired(acquired);
}

bool InputAcquired() {
    return State().open && Backend().IsAcquired();
}

KeyReading ReadKey(Key key) {
    if (!State().open) return {};
    return Backend().ReadKey(key);
}

MouseReading ReadMouse() {
    if (!State().open) return {};
    return Backend().ReadMouse();
}

int WheelGranularity() {
    return State().open ? Backend().WheelGranularity() : 0;
}

bool MouseButtonsSwapped() {
    return State().open && Backend().ButtonsSwapped();
}

bool OpenController() {
    return State().open && Backend().OpenController();
}

void CloseController() {
    if (State().open) Backend().CloseController();
}

bool ReadController(ControllerReading& reading) {
    // Backends rely on this reset: SdlInput leaves the reading untouched when not acquired and
    // only ORs button bits into it.
    reading = {};
    return State().open && Backend().ReadController(reading);
}

void UseHeadlessInput() {
    InputState& s = State();
    if (s.headless) return;
    // Must come before the flag changes, because Backend() follows the flag and would otherwise
    // close the wrong backend.
    CloseInput();
    s.headless = true;
}

void UseRealInput() {
    InputState& s = State();
    if (!s.headless) return;
    CloseInput();
    s.headless = false;
}

bool IsHeadlessInput() {
    return State().headless;
}

void ScriptInput(const ScriptedInput& event) {
    auto& script = State().headlessInput.script;
    // Kept in time order; events of the same time stay in the order they were scripted.
    auto it = script.end();
    // Searches from the back, so appending in time order is cheap. With 10, 20, 20 queued, a new
    // 20 goes last and a new 15 goes after the 10.
    while (it != script.begin() && static_cast<std::int32_t>(std::prev(it)->time - event.time) > 0)
        --it;
    script.insert(it, event);
}

void ScriptWheelGranularity(int granularity) {
    State().headlessInput.granularity = granularity;
}

void ScriptSwappedButtons(bool swapped) {
    State().headlessInput.swapped = swapped;
}

void ScriptInputOpenFailure() {
    State().headlessInput.failOpen = true;
}

void ResetHeadlessInput() {
    InputState& s = State();
    // An open real backend keeps its open flag; the headless object is replaced either way, and
    // the choice of backend does not change.
    if (s.headless) s.open = false;
    s.headlessInput = HeadlessInput{};
}

}  // namespace nv7::platform
