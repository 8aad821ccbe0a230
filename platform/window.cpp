/*
 * Runs the program's one main window and turns its raw events into calls on the WindowEvents
 * handlers. All state sits in a single WindowState, and Backend() picks either the SDL window or
 * the scripted headless one, so the public functions work the same on both. PumpEvents is the
 * centre: it runs the pump tasks, delivers queued and then backend events through Deliver, and
 * last sends the notices that were only flagged before. Handlers may call back into these
 * functions, which is why flags and queues are updated before a handler runs.
 */
#include "platform/window.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>

#include "platform/clock.h"
#include "platform/stop.h"
#include "platform/text_codec.h"
#include "platform/window_backend.h"

namespace nv7::platform {
namespace {

// Packs the rows without gaps, whatever the source pitch. The pitch counts bytes here, hence the
// step through a byte pointer.
void CopyFrame(CapturedFrame& frame, const std::uint16_t* pixels, int width, int height,
               int pitch) {
    frame.width = width;
    frame.height = height;
    frame.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch;
        std::memcpy(frame.pixels.data() + static_cast<std::size_t>(y) * width, row,
                    static_cast<std::size_t>(width) * sizeof(std::uint16_t));
    }
}

// The headless window: events come from the script, frames are kept for inspection.
class HeadlessBackend final : public detail::WindowBackend {
public:
    bool Create(const std::string&, bool) override {
        // A scripted failure is spent on one attempt, so a second try succeeds.
        if (failCreation) {
            failCreation = false;
            return false;
        }
        // A new window starts without frames, but the script, mouse, desktop and borders set
        // beforehand stay in force.
        frame = CapturedFrame{};
        frameCount = 0;
        clientWidth = kClientWidth;
        clientHeight = kClientHeight;
        clientX = (desktop.width - clientWidth) / 2;
        clientY = (desktop.height - clientHeight) / 2;
        onTop = false;
        return true;
    }
    void Destroy() override {}
    void SetFullScreen(bool) override {}
    bool NextEvent(ScriptedEvent& event) override {
        if (script.empty()) return false;
        event = script.front();
        script.pop_front();
        // The marker is taken off the script yet reported as no event, which ends the pump's loop.
        // With the script A, EndOfPump, B, the first pump delivers A and the next one B.
        return event.kind != ScriptedEventKind::EndOfPump;
    }
    void WaitEvent(std::uint32_t milliseconds) override { Sleep(milliseconds); }
    void Present(const std::uint16_t* pixels, int width, int height, int pitch) override {
        CopyFrame(frame, pixels, width, height, pitch);
        ++frameCount;
    }
    MouseState Mouse() override { return mouse; }
    WindowSize Desktop() override { return desktop; }
    WindowRect Frame() override {
        // The borders add on both sides. With borders 4, 30, 4, 4 and the client area at (100,
        // 100), the frame starts at (96, 70) and is 8 wider and 34 higher than the client area.
        return {clientX - borders.x, clientY - borders.y, clientWidth + borders.x + borders.width,
                clientHeight + borders.y + borders.height};
    }
    WindowRect Usable() override {
        if (usable.width > 0 && usable.height > 0) return usable;
        return {0, 0, desktop.width, desktop.height};
    }
    void SetClientSize(int width, int height) override {
        clientWidth = width;
        clientHeight = height;
    }
    void MoveFrameTo(int x, int y) override {
        // The reverse of Frame: the caller places the outer corner, and the client area lies
        // inside it by the left and top borders.
        clientX = x + borders.x;
        clientY = y + borders.y;
    }
    void SetOnTop(bool on) override { onTop = on; }
    void Raise() override { ++raisedCount; }
    void ShowCursor(bool) override {}

    std::deque<ScriptedEvent> script;
    CapturedFrame frame;
    int frameCount = 0;
    int raisedCount = 0;
    MouseState mouse;
    WindowSize desktop{1024, 768};
    WindowRect usable;   // empty: the whole desktop
    WindowRect borders;  // left, top, right and bottom widths in x, y, width and height
    int clientX = 0;
    int clientY = 0;
    int clientWidth = kClientWidth;
    int clientHeight = kClientHeight;
    bool onTop = false;
    bool failCreation = false;
};

// The state of the one window and of its pump. Part of it belongs to the window and is cleared by
// Forget; the quit flag, tasks, filter and queued events outlive it.
struct WindowState {
    bool headless = false;
    std::unique_ptr<detail::WindowBackend> backend;
    HeadlessBackend headlessBackend;
    bool exists = false;
    bool fullScreen = false;
    bool focused = false;
    bool minimized = false;
    bool quit = false;
    // A flag rather than a count: several invalidations between two pumps give one OnExpose.
    bool exposePending = false;
    bool movieNoticePending = false;
    // Not owned: the handlers must outlive the window or destroy it first.
    WindowEvents* events = nullptr;
    std::vector<WindowMenuItem> menu;
    std::vector<detail::PumpTask> tasks;
    WindowEventFilter filter = nullptr;
    // Events put in by QueueWindowEvent; they go out before the backend's and do not pass the
    // filter.
    std::deque<ScriptedEvent> queued;
    bool keepFrames = false;
    CapturedFrame kept;          // the real window's last frame, while frames are kept
    bool stopDelivered = false;  // the system's request to stop went out as the quit event
};

WindowState& State() {
    static WindowState state;
    return state;
}

detail::WindowBackend& Backend() {
    WindowState& s = State();
    if (s.headless) return s.headlessBackend;
    // Made on first need and then kept for later windows. Asking for the desktop size is enough to
    // create it, even with no window.
    if (!s.backend) s.backend = detail::MakeSdlWindowBackend();
    return *s.backend;
}

void Forget() {
    WindowState& s = State();
    // Must come before any change of the headless flag, since Backend() chooses by it which window
    // to destroy.
    if (s.exists) Backend().Destroy();
    s.exists = false;
    s.events = nullptr;
    s.focused = false;
    s.minimized = false;
    s.exposePending = false;
    s.movieNoticePending = false;
    s.menu.clear();
}

// Turns one raw event into the handlers' calls. The order follows what a desktop does when
// the user switches programs: the program loses its window's focus, then its own activity.
void Deliver(const ScriptedEvent& event) {
    WindowState& s = State();
    // Handled ahead of the window check, so a quit counts even when no window exists.
    if (event.kind == ScriptedEventKind::Quit) {
        s.quit = true;
        return;
    }
    WindowEvents* h = s.events;
    if (!s.exists || h == nullptr) return;
    switch (event.kind) {
        case ScriptedEventKind::FocusGained:
            // A repeated focus event is dropped, so the handlers see activation and deactivation
            // in turn.
            if (s.focused) break;
            s.focused = true;
            h->OnAppActivate(true);
            h->OnActivate(true, s.minimized);
            break;
        case ScriptedEventKind::FocusLost:
            if (!s.focused) break;
            s.focused = false;
            h->OnActivate(false, s.minimized);
            h->OnAppActivate(false);
            break;
        case ScriptedEventKind::Minimized:
            if (s.minimized) break;
            s.minimized = true;
            // The focus flag is left alone: if no FocusLost arrives meanwhile, Restored can
            // activate the window again by itself.
            h->OnActivate(false, true);
            break;
        case ScriptedEventKind::Restored:
            if (!s.minimized) break;
            s.minimized = false;
            if (s.focused) h->OnActivate(true, false);
            h->OnExpose();
            break;
        case ScriptedEventKind::Exposed:
            h->OnExpose();
            break;
        case ScriptedEventKind::CloseRequested:
            h->OnClose();
            break;
        case ScriptedEventKind::Moved:
            h->OnMove();
            break;
        case ScriptedEventKind::MenuKey: {
            // Letters are folded to lower case, 'A' (65) becoming 'a' (97), so a menu item given
            // an upper-case key would never match.
            char key = event.key >= 'A' && event.key <= 'Z' ? static_cast<char>(event.key + 32)
                                                            : event.key;
            for (const WindowMenuItem& item : s.menu) {
                if (item.key == key) {
                    h->OnCommand(item.command);
                    // The first match wins. Leaving at once also matters because the command may
                    // destroy the window or replace the menu, which would invalidate this loop.
                    break;
                }
            }
            break;
        }
        case ScriptedEventKind::SwitchKey:
            h->OnSwitchKey();
            break;
        case ScriptedEventKind::DisplayChanged:
            h->OnDisplayChange();
            break;
        // Quit was dealt with above, and EndOfPump means something only to the headless script;
        // queued by hand, it does nothing.
        case ScriptedEventKind::Quit:
        case ScriptedEventKind::EndOfPump:
            break;
    }
}

}  // namespace

bool CreateMainWindow(std::string_view titleBig5, bool fullScreen, WindowEvents* events) {
    WindowState& s = State();
    if (s.exists) return false;
    // Nothing is recorded until the backend succeeds, so after a failure the caller may simply try
    // again.
    if (!Backend().Create(Big5ToUtf8(titleBig5), fullScreen)) return false;
    s.exists = true;
    s.fullScreen = fullScreen;
    s.events = events;
    // A new window starts with the focus and uncovered, as a freshly shown desktop window does.
    s.focused = true;
    s.minimized = false;
    // The first pump answers this with OnExpose, which gives the program its first chance to draw.
    // The initial focus is not announced: a FocusGained that follows is dropped as a repeat.
    s.exposePending = true;
    return true;
}

bool MainWindowExists() {
    return State().exists;
}

void DestroyMainWindow() {
    WindowState& s = State();
    if (!s.exists) return;
    // The handler is called while the window still exists; Forget clears the handler pointer and
    // the menu afterwards.
    if (s.events != nullptr) s.events->OnDestroy();
    Forget();
}

void SetWindowFullScreen(bool fullScreen) {
    WindowState& s = State();
    // Remembered without a window too, but CreateMainWindow overwrites it with its own argument.
    s.fullScreen = fullScreen;
    if (s.exists) Backend().SetFullScreen(fullScreen);
}

bool IsWindowFullScreen() {
    return State().fullScreen;
}

void SetWindowMenu(std::span<const WindowMenuItem> items) {
    // The items are copied, so the caller's array need not live on. Destroying the window empties
    // the menu, and a new window needs it set again.
    State().menu.assign(items.begin(), items.end());
}

void RaiseMainWindow() {
    if (State().exists) Backend().Raise();
}

WindowRect MainWindowFrame() {
    return State().exists ? Backend().Frame() : WindowRect{};
}

WindowRect UsableDesktopArea() {
    return Backend().Usable();
}

void SetWindowClientSize(int width, int height) {
    if (State().exists && width > 0 && height > 0) Backend().SetClientSize(width, height);
}

void MoveMainWindow(int x, int y) {
    if (State().exists) Backend().MoveFrameTo(x, y);
}

void SetWindowAlwaysOnTop(bool onTop) {
    if (State().exists) Backend().SetOnTop(onTop);
}

void ShowSystemCursor(bool show) {
    if (State().exists) Backend().ShowCursor(show);
}

void InvalidateWindow() {
    State().exposePending = true;
}

// Returns false once a quit is posted, and keeps doing so on later calls until ClearQuit.
bool PumpEvents() {
    WindowState& s = State();
    // A task may remove itself (or another): each runs from a copy of the list.
    const std::vector<detail::PumpTask> tasks = s.tasks;
    for (detail::PumpTask task : tasks) {
        // The live list is checked again, so a task removed by an earlier one no longer runs; a
        // task added meanwhile waits for the next pump.
        if (std::find(s.tasks.begin(), s.tasks.end(), task) != s.tasks.end()) task();
    }
    // One event at a time, with the state read afresh each time: a handler may pump again (a
    // modal loop) or destroy the window, and the outer pump then goes on from where it is.
    while (!s.queued.empty()) {
        // Copied and removed before delivery, so a handler that pumps again cannot receive the
        // same event twice.
        const ScriptedEvent event = s.queued.front();
        s.queued.pop_front();
        Deliver(event);
    }
    // The headless script is read even without a window, so that it can still deliver a quit.
    if (s.exists || s.headless) {
        ScriptedEvent event{};
        while (Backend().NextEvent(event)) {
            // A filter that returns false swallows the event.
            if (s.filter == nullptr || s.filter(event)) Deliver(event);
        }
    }
    // The system asked the program to stop (platform/stop.h): its quit, once, as the system's
    // other events come, so that a recorded session notes it where it came.
    if (StopRequested() && !s.stopDelivered) {
        // Set before delivery, so a nested pump does not send the quit again. ClearQuit does not
        // reset it.
        s.stopDelivered = true;
        const ScriptedEvent quit{ScriptedEventKind::Quit};
        if (s.filter == nullptr || s.filter(quit)) Deliver(quit);
    }
    if (s.movieNoticePending) {
        // Notices posted since the last pump merge into one call; without a window they are
        // dropped.
        s.movieNoticePending = false;
        if (s.exists && s.events != nullptr) s.events->OnMovieEvent();
    }
    // While the window is minimized the request stays pending. The flag is cleared before the
    // call, so an InvalidateWindow made inside OnExpose holds for the next pump.
    if (s.exposePending && s.exists && !s.minimized) {
        s.exposePending = false;
        if (s.events != nullptr) s.events->OnExpose();
    }
    return !s.quit;
}

void WaitForEvents(std::uint32_t milliseconds) {
    const WindowState& s = State();
    // With a fake clock, a headless window or no window at all, the wait goes through the clock's
    // Sleep instead of the backend.
    if (IsFakeClock() || s.headless || !s.exists) {
        Sleep(milliseconds);
        return;
    }
    Backend().WaitEvent(milliseconds);
}

void PostQuit() {
    State().quit = true;
}
bool QuitPosted() {
    return State().quit;
}
void ClearQuit() {
    State().quit = false;
}

void PresentFrame(const std::uint16_t* pixels, int width, int height, int pitch) {
    // The pitch is in bytes and must hold a full row of two-byte pixels: a width of 640 needs at
    // least 1280.
    if (pixels == nullptr || width <= 0 || height <= 0 || pitch < width * 2) return;
    WindowState& s = State();
    if (!s.exists) return;
    Backend().Present(pixels, width, height, pitch);
    // The headless backend already keeps its own copy, so only a real window's frame is saved
    // here.
    if (s.keepFrames && !s.headless) CopyFrame(s.kept, pixels, width, height, pitch);
}

MouseState Mouse() {
    if (!State().exists) return {};
    return Backend().Mouse();
}

WindowSize DesktopSize() {
    return Backend().Desktop();
}

void UseHeadlessWindow() {
    WindowState& s = State();
    if (s.headless) return;
    // The old window goes away without OnDestroy, and while the flag still names its backend.
    Forget();
    s.headless = true;
}

void UseRealWindow() {
    WindowState& s = State();
    if (!s.headless) return;
    Forget();
    s.headless = false;
}

bool IsHeadlessWindow() {
    return State().headless;
}

void ScriptWindowEvent(ScriptedEvent event) {
    // The script can be filled before the headless window is switched on or created; neither step
    // empties it.
    State().headlessBackend.script.push_back(event);
}
void ScriptMouse(const MouseState& mouse) {
    State().headlessBackend.mouse = mouse;
}
void ScriptDesktopSize(WindowSize size) {
    State().headlessBackend.desktop = size;
}
void ScriptUsableDesktopArea(WindowRect area) {
    State().headlessBackend.usable = area;
}
void ScriptWindowBorders(int left, int top, int right, int bottom) {
    State().headlessBackend.borders = {left, top, right, bottom};
}
bool IsWindowAlwaysOnTop() {
    return State().headlessBackend.onTop;
}
void ScriptWindowCreationFailure() {
    State().headlessBackend.failCreation = true;
}
const CapturedFrame& LastPresentedFrame() {
    const WindowState& s = State();
    // The real window's copy is returned only while frames are kept; in the other cases it is the
    // headless backend's frame, blank if none was presented.
    return s.headless || !s.keepFrames ? s.headlessBackend.frame : s.kept;
}

void SetWindowEventFilter(WindowEventFilter filter) {
    // Applies to the backend's events and to the quit made from a stop request.
    State().filter = filter;
}

void QueueWindowEvent(ScriptedEvent event) {
    State().queued.push_back(event);
}

void KeepPresentedFrames(bool keep) {
    WindowState& s = State();
    s.keepFrames = keep;
    // Frees the pixels of the last kept frame as well.
    if (!keep) s.kept = CapturedFrame{};
}
int PresentedFrameCount() {
    return State().headlessBackend.frameCount;
}
int RaisedCount() {
    return State().headlessBackend.raisedCount;
}

namespace detail {

void AddPumpTask(PumpTask task) {
    auto& tasks = State().tasks;
    // A task is listed at most once, so adding it twice still runs it once per pump and one
    // removal is enough.
    if (task != nullptr && std::find(tasks.begin(), tasks.end(), task) == tasks.end())
        tasks.push_back(task);
}

void RemovePumpTask(PumpTask task) {
    std::erase(State().tasks, task);
}

void PostMovieNotice() {
    // Only a flag is set here; the handler is called later, from PumpEvents.
    State().movieNoticePending = true;
}

}  // namespace detail

void ResetHeadlessWindow() {
    WindowState& s = State();
    // Forget comes before the backend is replaced, because it still calls Destroy on the old one.
    // The headless mode itself, the pump tasks and the choice to keep frames are left as they are.
    if (s.headless) Forget();
    s.quit = false;
    s.fullScreen = false;
    s.queued.clear();
    s.filter = nullptr;
    s.headlessBackend = HeadlessBackend{};
}

}  // namespace nv7::platform
