// The X window system's connection, as SDL opens it (through the same libX11): a connection
// that breaks (the server ended, the session closed, a forwarded display dropped), a request the
// server refuses, or a window of the program destroyed by another program ends the program through
// EndForLostDisplay. Xlib's own handlers end the program with exit(), whose exit handlers call
// SDL back into the dead connection, where it waits for ever.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "platform/stop.h"
#include "platform/window_backend.h"

namespace nv7::platform::detail {
namespace {

// The program's windows as the X window system knows them, while they are open there: the main
// window and a message box's window of its own; a free place holds 0.
Display* g_display = nullptr;
Window g_windows[4] = {};

bool IsWatched(Window window) {
    if (window == 0) return false;
    for (const Window w : g_windows)
        if (w == window) return true;
    return false;
}

bool WatchesAny() {
    for (const Window w : g_windows)
        if (w != 0) return true;
    return false;
}

std::string NameOf(Display* display) {
    const char* name = display != nullptr ? DisplayString(display) : nullptr;
    return name != nullptr && *name != '\0' ? name : "(unnamed)";
}

[[noreturn]] void EndForDestroyedWindow() {
    EndForLostDisplay("the window on the display " + NameOf(g_display) +
                      " was destroyed by another program");
}

int OnConnectionBroken(Display* display) {
    EndForLostDisplay("the connection to the display " + NameOf(display) + " broke");
}

int OnRequestRefused(Display* display, XErrorEvent* error) {
    // A drawing of a window already gone may come before the news that it went.
    if (IsWatched(error->resourceid) &&
        (error->error_code == BadWindow || error->error_code == BadDrawable))
        EndForDestroyedWindow();
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    EndForLostDisplay("the display " + NameOf(display) + " refused a request of the program (" +
                      text + ", request " + std::to_string(error->request_code) + ")");
}

// Sees the X events SDL hands on, on the program's thread, before they would be queued (none of
// them is): a window of the program destroyed ends the program, which has nothing left to show or
// to read.
int SDLCALL WatchSystemEvent(void*, SDL_Event* e) {
    if (e->type != SDL_SYSWMEVENT) return 1;
    const SDL_SysWMmsg* message = e->syswm.msg;
    if (message != nullptr && message->subsystem == SDL_SYSWM_X11 &&
        message->msg.x11.event.type == DestroyNotify &&
        IsWatched(message->msg.x11.event.xdestroywindow.window))
        EndForDestroyedWindow();
    return 0;
}

}  // namespace

void WatchDisplayConnection() {
    XSetIOErrorHandler(OnConnectionBroken);
    XSetErrorHandler(OnRequestRefused);
}

void WatchDisplayWindow(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    const Window window = info.info.x11.window;
    if (!IsWatched(window)) {
        Window* place = std::find(std::begin(g_windows), std::end(g_windows), Window{0});
        // More windows at once than the program ever opens: the oldest watch gives way.
        if (place == std::end(g_windows)) place = std::begin(g_windows);
        *place = window;
    }
    g_display = info.info.x11.display;
    // Setting the filter drops the events queued so far, which a window just made can spare (it
    // starts with the focus and is painted at the next pump); it stays set afterwards.
    SDL_EventFilter filter = nullptr;
    void* data = nullptr;
    if (SDL_GetEventFilter(&filter, &data) != SDL_TRUE || filter != WatchSystemEvent)
        SDL_SetEventFilter(WatchSystemEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void StopWatchingDisplayWindow(void* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11)
        return;
    std::replace(std::begin(g_windows), std::end(g_windows), info.info.x11.window, Window{0});
    if (WatchesAny()) return;
    SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
    g_display = nullptr;
}

}  // namespace nv7::platform::detail
