#include "platform/stop.h"

#include <SDL.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>

namespace nv7::platform {
namespace {

// Everything here is read by signal handlers, which may run on any thread of the program, and by
// a display handler during the program's end: lock-free atomics and plain arrays only, nothing
// with a destructor.
std::atomic<int> g_stopSignal{0};
// Files being replaced by the program now, and the status to end with once there are none.
std::atomic<int> g_replaceWrites{0};
std::atomic<int> g_pendingEnd{0};
std::atomic<DisplayLossWork> g_lossWork{nullptr};
std::atomic<bool> g_endingForLoss{false};
std::atomic<pid_t> g_programProcess{0};
// Readable from the first request on, whichever thread the signal came to, for waits to poll.
std::atomic<int> g_wakeFd{-1};
char g_program[64] = "the program";

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
                  std::atomic<DisplayLossWork>::is_always_lock_free,
              "the stop's state is read by signal handlers");

constexpr int kStopSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Ends the program with `status` now, or, while a file is being replaced, as soon as it is done
// (ReplaceWriteEnds). Safe in a signal handler.
void EndAtOnce(int status) {
    g_pendingEnd.store(status);
    if (g_replaceWrites.load() == 0) _exit(status);
}

extern "C" void OnStopSignal(int signal) {
    const int savedErrno = errno;
    if (signal == SIGALRM) {
        // The time given to the first request has run out.
        if (const int first = g_stopSignal.load(); first != 0) EndAtOnce(128 + first);
    } else if (int first = 0; g_stopSignal.compare_exchange_strong(first, signal)) {
        alarm(kStopGraceSeconds);
        const std::uint64_t one = 1;
        if (const int wake = g_wakeFd.load(); wake >= 0) (void)!write(wake, &one, sizeof one);
    } else {
        EndAtOnce(128 + first);
    }
    errno = savedErrno;
}

}  // namespace

void InstallStopHandlers(std::string_view program) {
    const std::size_t length = std::min(program.size(), sizeof g_program - 1);
    std::copy_n(program.data(), length, g_program);
    g_program[length] = '\0';
    g_programProcess.store(getpid());
    if (g_wakeFd.load() < 0) g_wakeFd.store(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    // SDL would take SIGINT and SIGTERM for a quit event that only its pump delivers; the program
    // keeps them, so that a wait that pumps nothing, or the end itself, is stopped as well.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int s : kStopSignals)
        sigaddset(&action.sa_mask, s);
    sigaddset(&action.sa_mask, SIGALRM);
    action.sa_flags = SA_RESTART;
    for (const int s : kStopSignals) {
        // A program started to ignore the terminal's hang-up or interrupt (nohup, a job in the
        // background of a script) keeps ignoring it, as every program does.
        struct sigaction old {};
        if (s != SIGTERM && sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(s, &action, nullptr);
    }
    sigaction(SIGALRM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    detail::WatchDisplayConnection();
}

int StopSignal() {
    return g_stopSignal.load();
}

DisplayLossWork SetDisplayLossWork(DisplayLossWork work) {
    return g_lossWork.exchange(work);
}

void EndForLostDisplay(std::string_view what) {
    // A helper process forked from the program (the desktop's message box) ends quietly: the
    // program itself says it and does the work.
    const pid_t owner = g_programProcess.load();
    const bool program = owner == 0 || owner == getpid();
    if (g_endingForLoss.exchange(true) || !program) _exit(kDisplayLostStatus);
    std::fprintf(stderr, "%s: %.*s: %s ends\n", g_program, static_cast<int>(what.size()),
                 what.data(), g_program);
    if (const DisplayLossWork work = g_lossWork.exchange(nullptr)) work();
    std::fflush(nullptr);
    _exit(kDisplayLostStatus);
}

namespace detail {

int StopWakeFd() {
    return g_wakeFd.load();
}

void ReplaceWriteBegins() {
    g_replaceWrites.fetch_add(1);
}

void ReplaceWriteEnds() {
    if (g_replaceWrites.fetch_sub(1) != 1) return;
    if (const int status = g_pendingEnd.load(); status != 0) _exit(status);
}

}  // namespace detail

}  // namespace nv7::platform
