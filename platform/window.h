#pragma once
// The program's one window: creation, full screen or windowed, the event pump and presenting
// frames.
//
// The window's client area is 640 x 480 whatever the desktop: a presented frame is scaled by the
// largest whole multiple that fits and centred, with nearest filtering. Events reach the handlers
// the engine registers (WindowEvents) from PumpEvents, which may be called again from inside a
// handler (a handler may run a modal loop of its own).
//
// Two implementations are chosen at run time: the real one (an SDL window; it also runs under
// SDL's dummy video driver) and a headless one for tests, which captures presented frames and
// delivers scripted events.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nv7::platform {

inline constexpr int kClientWidth = 640;
inline constexpr int kClientHeight = 480;

// What the window reports. The engine's main window implements it; every call comes from
// PumpEvents or from DestroyMainWindow on the program's one thread.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    // The window gained (active) or lost the keyboard focus; `minimized` says whether it is
    // iconic now. Minimising reports (false, true), restoring with the focus (true, false).
    virtual void OnActivate(bool /*active*/, bool /*minimized*/) {}
    // The program as a whole became active or inactive (another program took the user).
    virtual void OnAppActivate(bool /*active*/) {}
    // The client area must be painted again (the window was uncovered or asked for it).
    virtual void OnExpose() {}
    // The user asked to close the window (close box, the window manager). The window stays
    // unless the handler calls DestroyMainWindow.
    virtual void OnClose() {}
    // The window is being destroyed; the last call before it goes.
    virtual void OnDestroy() {}
    // A command of the window's menu (SetWindowMenu), chosen with its key.
    virtual void OnCommand(int /*command*/) {}
    // The window moved on the desktop.
    virtual void OnMove() {}
    // The user pressed a key that switches away from the program (Alt+Tab, Alt+Esc).
    virtual void OnSwitchKey() {}
    // The desktop's display mode changed.
    virtual void OnDisplayChange() {}
    // The movie playing has something to report (platform/movie.h: take its events).
    virtual void OnMovieEvent() {}
};

// A menu command chosen with Alt and a letter (the letter in lower case).
struct WindowMenuItem {
    char key;
    int command;
};

struct WindowSize {
    int width = 0;
    int height = 0;
};

// A rectangle on the desktop: its top-left corner and its size.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct MouseState {
    int x = 0;  // in client coordinates of the 640 x 480 area, clamped into it
    int y = 0;
    unsigned buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
    bool inside = false;   // the pointer is over the client area
};

// Creates the window (title in Big5) and shows it; false when the system cannot make one.
// `events` receives every later event and must outlive the window.
bool CreateMainWindow(std::string_view titleBig5, bool fullScreen, WindowEvents* events);
bool MainWindowExists();
// Sends OnDestroy, then removes the window. Nothing when there is none.
void DestroyMainWindow();
// Switches between full screen (the whole desktop, no menu) and a window of 640 x 480 client.
void SetWindowFullScreen(bool fullScreen);
bool IsWindowFullScreen();
// The commands the menu keys give; an empty span removes the menu. Menu keys work only while a
// menu is set.
void SetWindowMenu(std::span<const WindowMenuItem> items);
// Brings the window to the front and restores it when minimised.
void RaiseMainWindow();
// The window's outer rectangle on the desktop, its frame and title bar included; empty without
// a window.
WindowRect MainWindowFrame();
// The part of the window's display that the desktop leaves to windows (its task bars and docks
// taken off).
WindowRect UsableDesktopArea();
// Gives the window a client area of that size; the client area's top-left corner stays put.
void SetWindowClientSize(int width, int height);
// Moves the window so that its outer top-left corner lies at (x, y).
void MoveMainWindow(int x, int y);
// Puts the window into the band of windows kept above all others, or takes it out of it.
void SetWindowAlwaysOnTop(bool onTop);
// Shows or hides the system's pointer over the client area.
void ShowSystemCursor(bool show);
// Asks for an OnExpose at the next pump.
void InvalidateWindow();

// Delivers every pending event. Returns false once a quit was posted (PostQuit, or the system
// ending the program); the state stays until ClearQuit.
bool PumpEvents();
// Waits up to `milliseconds` without using the processor, returning early when the system has an
// event for the window (input, the close box) so that the next pump sees it at once. On the fake
// clock (platform/clock.h) and without a real window it is Sleep: time moves as a wait moves it.
void WaitForEvents(std::uint32_t milliseconds);
void PostQuit();
bool QuitPosted();
void ClearQuit();

// Shows a frame of 5-6-5 pixels (`pitch` in bytes between rows) in the client area.
void PresentFrame(const std::uint16_t* pixels, int width, int height, int pitch);

MouseState Mouse();
// The size of the desktop the window opens on.
WindowSize DesktopSize();

// --- Choosing the implementation ---------------------------------------------------------

// The real window is the default. Switch before creating a window; switching destroys any
// window of the other implementation without events.
void UseHeadlessWindow();
void UseRealWindow();
bool IsHeadlessWindow();

// --- Headless control, for tests -----------------------------------------------------------

enum class ScriptedEventKind {
    FocusGained,
    FocusLost,
    Minimized,
    Restored,
    Exposed,
    CloseRequested,
    Moved,
    Quit,
    MenuKey,  // Alt + `key`
    SwitchKey,
    DisplayChanged,
    EndOfPump,  // headless only: the pump that meets it stops; later events wait for the next
};

struct ScriptedEvent {
    ScriptedEventKind kind;
    char key = 0;
};

// Queues an event that the next PumpEvents delivers.
void ScriptWindowEvent(ScriptedEvent event);
void ScriptMouse(const MouseState& mouse);
void ScriptDesktopSize(WindowSize size);
// The usable part of the desktop the headless window reports (the whole desktop unless set) and
// the widths of the frame its window draws round the client area (none unless set). A headless
// window opens with its client area centred on the desktop.
void ScriptUsableDesktopArea(WindowRect area);
void ScriptWindowBorders(int left, int top, int right, int bottom);
bool IsWindowAlwaysOnTop();
// Makes the next CreateMainWindow fail, as a system without a display would.
void ScriptWindowCreationFailure();

struct CapturedFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> pixels;  // width * height, rows packed
};

// The last frame presented headless (or by the real window while frames are kept), and how many
// were presented headless since the window was made.
const CapturedFrame& LastPresentedFrame();
int PresentedFrameCount();
// How many times the headless window was raised.
int RaisedCount();
// Resets the headless state: no window, no events, no quit, no frames, a 1024 x 768 desktop
// that is usable whole, no frame round the window.
void ResetHeadlessWindow();

// --- Sessions: recording and replaying the window's events ----------------------------------

// A filter sees each event the system gives before it is delivered; it answers whether to deliver
// it now. An event held back is the filter's to deliver later (QueueWindowEvent) or to drop. No
// filter: every event is delivered.
using WindowEventFilter = bool (*)(const ScriptedEvent& event);
void SetWindowEventFilter(WindowEventFilter filter);
// Delivered by the next pump, before the system's events.
void QueueWindowEvent(ScriptedEvent event);
// Keeps a copy of every frame presented by the real window too (LastPresentedFrame).
void KeepPresentedFrames(bool keep);
// The real window opens on SDL's dummy video driver (no display needed); before the first window.
void UseDummyVideoDriver();

}  // namespace nv7::platform
