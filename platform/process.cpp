#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/folders.h"
#include "platform/single_instance.h"

extern char** environ;

namespace nv7::platform {

namespace {

// The path of the program `fileName` beside the running executable; empty when the name is not
// a plain file name or no program of that name can be run there.
std::string ProgramBeside(std::string_view fileName) {
    // Only a name: a folder part could lead anywhere.
    if (fileName.empty() || fileName == "." || fileName == ".." ||
        fileName.find('/') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos) {
        return {};
    }
    std::string path = (ExecutableFolder() / std::string(fileName)).string();
    if (::access(path.c_str(), X_OK) != 0) return {};
    return path;
}

}  // namespace

bool StartProgramBeside(std::string_view fileName) {
    const std::string path = ProgramBeside(fileName);
    if (path.empty()) return false;

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    // A group of its own (group id 0: the new process's id).
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    std::string argument0 = path;
    char* const arguments[] = {argument0.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawn(&child, path.c_str(), nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    return failed == 0;
}

int RunProgramBeside(std::string_view fileName, const std::vector<std::string>& arguments) {
    std::string path = ProgramBeside(fileName);
    if (path.empty()) return -1;
    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // What this program wrote before must come out before what the other one writes.
    std::fflush(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

namespace {

// The number of live ChildrenEndWithProgram scopes and the process they were made in (a child
// compares its parent with it).
std::atomic<int> g_boundScopes{0};
std::atomic<pid_t> g_boundParent{0};

// Runs in every child forked from this process, before fork returns there.
void BindForkedChild() {
    if (g_boundScopes.load() == 0) return;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone between the fork and the line above.
    if (getppid() != g_boundParent.load()) _exit(1);
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// In the child: its answer goes to the pipe, nothing else anywhere; a crash ends it by its
// signal rather than through the handlers the program (or a sanitizer) set.
[[noreturn]] void RunChild(const std::function<std::string()>& body, int answerFd) {
    if (const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC); nowhere >= 0) {
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
    }
    for (const int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        std::signal(s, SIG_DFL);
    WriteAll(answerFd, body());
    close(answerFd);
    _exit(0);
}

}  // namespace

ChildrenEndWithProgram::ChildrenEndWithProgram() {
    static std::once_flag registered;
    std::call_once(registered, [] { pthread_atfork(nullptr, nullptr, &BindForkedChild); });
    g_boundParent.store(getpid());
    g_boundScopes.fetch_add(1);
}

ChildrenEndWithProgram::~ChildrenEndWithProgram() {
    g_boundScopes.fetch_sub(1);
}

ChildAnswer TryInChildProcess(const std::function<std::string()>& body, int limitSeconds) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return {false, std::string("no pipe: ") + std::strerror(errno)};
    pid_t child = -1;
    {
        const ChildrenEndWithProgram bound;
        child = fork();
    }
    if (child < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        return {false, std::string("no child process: ") + std::strerror(error)};
    }
    if (child == 0) {
        close(fds[0]);
        RunChild(body, fds[1]);
    }
    close(fds[1]);

    std::string answer;
    bool timedOut = false;
    int asks = detail::LaterStartWakeFd();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        // A later start asking meanwhile is answered: the program is alive
        // (platform/single_instance.h).
        pollfd waits[2] = {{fds[0], POLLIN, 0}, {asks, POLLIN, 0}};
        const int ready = poll(waits, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) continue;
        if (waits[1].revents != 0 && ((waits[1].revents & POLLIN) == 0 || !AnswerLaterStarts()))
            asks = -1;
        if (waits[0].revents == 0) continue;
        char buffer[512];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (timedOut)
        return {false, "it did not end within " + std::to_string(limitSeconds) + " seconds"};
    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        return {false, "it stopped with signal " + std::to_string(signal) + " (" +
                           strsignal(signal) + ")"};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, "it ended with status " + std::to_string(WEXITSTATUS(status))};
    return {true, answer};
}

}  // namespace nv7::platform
