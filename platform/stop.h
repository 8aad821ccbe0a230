#pragma once
// How the program is ended from outside: by the system asking it to stop (SIGTERM, SIGINT, SIGHUP
// when the terminal that started it goes) and by the loss of its display or window.
//
// The first request to stop is the system's quit: the next pump delivers it as the window's quit
// event (platform/window.h), a wait (platform/clock.h) or a message box (platform/message_box.h)
// in progress gives way, and the program ends as it ends when its window is closed, with its
// files written. It has kStopGraceSeconds to get there; a second request, or the time running
// out, ends it at once with status 128 + the number of the first request's signal.
//
// A display gone (its connection broken, the server refusing the program's requests, the window
// destroyed by another program) ends the program at once with kDisplayLostStatus: one line on
// standard error names the display and says that the program ends, the work set with
// SetDisplayLossWork runs (the program's last writes), and the program ends without another
// call into the display's library, whose calls wait for ever on a dead connection, and without
// running the destructors of its static objects, which other threads may still be using.
//
// "At once" never cuts a file write in two: a stop that comes while a file is being replaced
// (platform/file.h) ends the program as soon as that file is committed or thrown away; the old
// file stays whole until then, the new one is whole after.

#include <string_view>

namespace nv7::platform {

inline constexpr int kDisplayLostStatus = 6;
inline constexpr unsigned kStopGraceSeconds = 5;

// Takes over SIGTERM, SIGINT and SIGHUP, ignores SIGPIPE (a closed standard error or socket is
// a failed write, not the end), and watches the display. The first thing a program does, before
// the display's library starts (which would otherwise take the signals itself). `program` names
// the program in the line it writes when its display is lost.
void InstallStopHandlers(std::string_view program);

// The signal of the first request to stop; 0 while none came.
int StopSignal();
inline bool StopRequested() {
    return StopSignal() != 0;
}

// What the program still does when its display is lost, before it ends: its last writes. Run on
// the program's thread, from inside whatever call of the display's library met the loss; it must
// not show anything. Answers the work it replaces; nullptr sets none.
using DisplayLossWork = void (*)();
DisplayLossWork SetDisplayLossWork(DisplayLossWork work);

// The display is lost (`what` says how, naming the display): the line, the work, the end with
// kDisplayLostStatus. Never returns; a loss met again during the work ends the program there.
[[noreturn]] void EndForLostDisplay(std::string_view what);

namespace detail {
// A descriptor that becomes readable at the first request to stop, whichever thread took the
// signal, for a wait to poll; -1 before InstallStopHandlers.
int StopWakeFd();
// A file being replaced begins and ends (committed or thrown away); a stop that must end the
// program at once waits for the end of it. Any thread may be stopped; only the program's own
// writes count.
void ReplaceWriteBegins();
void ReplaceWriteEnds();
// Installs the display's handlers of a connection that breaks or refuses a request (the X
// window system's), before the display's library opens a connection.
void WatchDisplayConnection();
}  // namespace detail

}  // namespace nv7::platform
