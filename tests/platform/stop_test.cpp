// The system's requests to stop and the loss of the display, each in a child process that takes
// the handlers as a program does: the first request is the quit every loop and wait sees, the
// second (or a program that has not ended when the time given is up) ends it at once with
// 128 + the signal, after the file being replaced; a lost display ends it with its own status,
// its line and its last work.
#include "platform/stop.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/window.h"
#include "support/temp_folder.h"

namespace nv7 {
namespace {

namespace fs = std::filesystem;

// Only a child that hangs is stopped by this; it never decides a case.
constexpr int kHangLimitSeconds = 600;

struct ChildEnd {
    int status = -1;     // the exit status; -1 when a signal ended it or it hung
    std::string errors;  // its standard error
};

// Runs `body` in a child process with the stop handlers of a program named "tester" installed;
// `body` ends the child (_exit) or returns, which ends it with 0. `started`, when given, runs in
// the parent once the child reported that it is ready (its body called ReportReady).
int g_readyFd = -1;
void ReportReady() {
    (void)!write(g_readyFd, "r", 1);
}

ChildEnd RunChild(const std::function<void()>& body,
                  const std::function<void(pid_t)>& started = nullptr) {
    int errors[2];
    int ready[2];
    if (pipe(errors) != 0 || pipe(ready) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(errors[0]);
        close(ready[0]);
        dup2(errors[1], STDERR_FILENO);
        g_readyFd = ready[1];
        platform::InstallStopHandlers("tester");
        body();
        std::fflush(nullptr);
        _exit(0);
    }
    close(errors[1]);
    close(ready[1]);
    if (started) {
        char c = 0;
        if (read(ready[0], &c, 1) == 1) started(child);
    }
    close(ready[0]);
    ChildEnd end;
    const std::time_t deadline = std::time(nullptr) + kHangLimitSeconds;
    char buffer[256];
    for (;;) {
        pollfd wait{errors[0], POLLIN, 0};
        if (std::time(nullptr) > deadline) {
            kill(child, SIGKILL);
            break;
        }
        if (poll(&wait, 1, 100) <= 0) continue;
        const ssize_t n = read(errors[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        end.errors.append(buffer, static_cast<std::size_t>(n));
    }
    close(errors[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) end.status = WEXITSTATUS(status);
    return end;
}

TEST(Stop, TheFirstRequestIsTheQuitTheSecondEndsAtOnce) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const ChildEnd end = RunChild([signal] {
            platform::UseHeadlessWindow();
            // Delivered once, as the system's quit, through the window's event filter (a
            // recording notes it there).
            static int quits = 0;
            platform::SetWindowEventFilter([](const platform::ScriptedEvent& e) {
                if (e.kind == platform::ScriptedEventKind::Quit) ++quits;
                return true;
            });
            if (!platform::PumpEvents()) _exit(10);
            std::raise(signal);
            if (platform::StopSignal() != signal) _exit(11);
            if (platform::PumpEvents() || platform::PumpEvents() || quits != 1) _exit(12);
            std::raise(SIGTERM);
            _exit(13);
        });
        EXPECT_EQ(end.status, 128 + signal) << end.errors;
    }
}

TEST(Stop, AWaitInProgressEndsWhenTheSystemAsksAndTheProgramEndsItself) {
    const ChildEnd end = RunChild(
        [] {
            ReportReady();
            platform::Sleep(kHangLimitSeconds * 1000);
            _exit(platform::StopSignal() == SIGTERM ? 0 : 20);
        },
        [](pid_t child) {
            // The request comes while the child waits, or just before it: either way its wait
            // ends. Were it not to end, the time given would end the child with 143.
            kill(child, SIGTERM);
        });
    EXPECT_EQ(end.status, 0) << end.errors;
}

TEST(Stop, AWaitAfterTheRequestDoesNotWait) {
    const ChildEnd end = RunChild([] {
        std::raise(SIGTERM);
        // Were it to wait, the time given would end the child with 143.
        platform::Sleep(kHangLimitSeconds * 1000);
        _exit(0);
    });
    EXPECT_EQ(end.status, 0) << end.errors;
}

TEST(Stop, AProgramThatDoesNotEndIsEndedWhenItsTimeIsUp) {
    const ChildEnd end = RunChild([] {
        std::raise(SIGINT);
        for (;;)
            pause();
    });
    EXPECT_EQ(end.status, 128 + SIGINT) << end.errors;
}

TEST(Stop, EndingAtOnceWaitsForTheFileBeingReplaced) {
    test::TempFolder folder;
    const fs::path path = folder.Path() / "savedata.nv7";
    std::ofstream(path) << "old contents";
    const ChildEnd end = RunChild([&path] {
        platform::File file;
        if (!file.Open(path, platform::File::Mode::Replace)) _exit(30);
        if (!file.Write("new", 3)) _exit(31);
        std::raise(SIGTERM);
        std::raise(SIGTERM);
        // Still here: the file is written to its end, then the program ends.
        if (!file.Write(" contents", 9)) _exit(32);
        file.Commit();
        _exit(33);
    });
    EXPECT_EQ(end.status, 128 + SIGTERM) << end.errors;
    std::stringstream contents;
    contents << std::ifstream(path).rdbuf();
    EXPECT_EQ(contents.str(), "new contents");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
        EXPECT_FALSE(platform::TemporaryTarget(entry.path().filename().string()))
            << "a temporary was left beside the file: " << entry.path();

    // A file thrown away counts the same; with none in flight the end comes at once.
    EXPECT_EQ(RunChild([&path] {
                  {
                      platform::File file;
                      if (!file.Open(path, platform::File::Mode::Replace)) _exit(30);
                      std::raise(SIGHUP);
                      std::raise(SIGHUP);
                  }
                  _exit(34);
              }).status,
              128 + SIGHUP);
    EXPECT_EQ(RunChild([] {
                  std::raise(SIGTERM);
                  std::raise(SIGINT);
                  _exit(35);
              }).status,
              128 + SIGTERM);
}

TEST(Stop, AHangUpOrInterruptIgnoredAtTheStartStaysIgnored) {
    const ChildEnd end = RunChild([] {
        // As nohup starts a program: installed again over the ignored signals.
        std::signal(SIGHUP, SIG_IGN);
        std::signal(SIGINT, SIG_IGN);
        platform::InstallStopHandlers("tester");
        std::raise(SIGHUP);
        std::raise(SIGINT);
        _exit(platform::StopSignal() == 0 ? 0 : 40);
    });
    EXPECT_EQ(end.status, 0) << end.errors;
}

TEST(Stop, ALostDisplayEndsWithItsLineItsWorkOnceAndItsStatus) {
    const ChildEnd end = RunChild([] {
        platform::SetDisplayLossWork([] {
            std::fprintf(stderr, "the last work\n");
            // Lost again during the work: the end comes there, the work not run twice.
            platform::EndForLostDisplay("again");
        });
        platform::EndForLostDisplay("the connection to the display :9 broke");
    });
    EXPECT_EQ(end.status, platform::kDisplayLostStatus);
    EXPECT_EQ(end.errors,
              "tester: the connection to the display :9 broke: tester ends\nthe last work\n");

    // A helper process forked from the program (a desktop's message box) ends quietly.
    const ChildEnd helper = RunChild([] {
        platform::SetDisplayLossWork([] { std::fprintf(stderr, "the last work\n"); });
        const pid_t forked = fork();
        if (forked == 0) platform::EndForLostDisplay("the helper's display");
        int status = 0;
        waitpid(forked, &status, 0);
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 50);
    });
    EXPECT_EQ(helper.status, platform::kDisplayLostStatus);
    EXPECT_EQ(helper.errors, "");
}

}  // namespace
}  // namespace nv7
