#pragma once
// Inside the platform layer: what the real and the headless window each provide. The shared part
// (window.cpp) turns their raw events into the WindowEvents calls.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window.h"

namespace nv7::platform::detail {

class WindowBackend {
public:
    virtual ~WindowBackend() = default;
    virtual bool Create(const std::string& titleUtf8, bool fullScreen) = 0;
    virtual void Destroy() = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    // Takes the next pending event; false when there is none.
    virtual bool NextEvent(ScriptedEvent& event) = 0;
    // Waits up to `milliseconds` for an event of the system (input, the window); returns as
    // soon as one is pending, leaving it for NextEvent.
    virtual void WaitEvent(std::uint32_t milliseconds) = 0;
    virtual void Present(const std::uint16_t* pixels, int width, int height, int pitch) = 0;
    virtual MouseState Mouse() = 0;
    virtual WindowSize Desktop() = 0;
    virtual WindowRect Frame() = 0;
    virtual WindowRect Usable() = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void MoveFrameTo(int x, int y) = 0;
    virtual void SetOnTop(bool onTop) = 0;
    virtual void Raise() = 0;
    virtual void ShowCursor(bool show) = 0;
};

std::unique_ptr<WindowBackend> MakeSdlWindowBackend();

// Watches the SDL window `sdlWindow` (the main window, a message box's) on the X window system
// while it is open: destroyed by another program, it ends the program (platform/stop.h). Nothing
// on another display system. The program stops watching a window before it destroys it itself.
void WatchDisplayWindow(void* sdlWindow);
void StopWatchingDisplayWindow(void* sdlWindow);

// Starts SDL's video (nothing when it runs) on a display someone can see, unless a driver was
// asked for by name; false when none can be opened (SDL_GetError says why).
bool StartSdlVideo();

// The SDL window when the real implementation has one open (for message boxes over it).
void* SdlMainWindowOrNull();
// Brings the window of the message box shown now to the front, when one is up in a window of its
// own (platform/message_box.h); nothing otherwise.
void RaiseMessageBoxWindow();
// A point of the SDL window in the 640 x 480 client's coordinates, not clamped (a point beside the
// picture lies outside it); false when the real window has none.
bool SdlWindowToClient(int windowX, int windowY, int& x, int& y);
// Puts the frame the SDL window last showed up again, while its own events wait (under a message
// box); nothing without one.
void RepaintSdlMainWindow();

// Work of other services done on every pump before the window's events are delivered (a movie
// advancing, the single instance answering), in the order added. A task may remove itself.
using PumpTask = void (*)();
void AddPumpTask(PumpTask task);
void RemovePumpTask(PumpTask task);
// The next pump tells the window's handlers that the movie has events (OnMovieEvent).
void PostMovieNotice();

}  // namespace nv7::platform::detail
