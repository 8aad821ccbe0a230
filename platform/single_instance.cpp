// The single instance on POSIX: flock on "<name>.lock" and a Unix stream socket "<name>.sock" in
// the first instance folder that can hold both. The request and the answer are fixed lines.
#include "platform/single_instance.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/file.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "platform/window_backend.h"

namespace nv7::platform {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kRequest = "nv7 raise\n";
constexpr std::string_view kAnswer = "ok\n";
// How long the holder waits for a connection's request before closing it.
constexpr std::uint32_t kRequestWait = 100;
// Connections one answering takes at most.
constexpr int kRequestsAtOnce = 4;
// Between two tries of a later start.
constexpr auto kRetryPause = std::chrono::milliseconds(50);

struct InstanceState {
    int lock = -1;
    int listener = -1;
    fs::path socketPath;
    std::uint32_t answerWait = kDefaultInstanceAnswerWait;
    // The thread that holds the instance, the only one that answers for the program (and never
    // in a child process forked from it).
    std::thread::id holder;
    pid_t holderProcess = 0;
};

InstanceState& State() {
    static InstanceState state;
    return state;
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string InstanceFileName(std::string_view name, const char* suffix) {
    return std::string(name) + suffix;
}

// Adds "FOLDER: REASON" to a list of the folders that could not serve.
void NoteProblem(std::string& problems, const fs::path& folder, std::string_view reason) {
    if (!problems.empty()) problems += "; ";
    problems += folder.string();
    problems += ": ";
    problems += reason;
}

// The lock file of `name` in `folder`, opened and tried: its descriptor, locked by this
// process; -1 when another holds the lock; nothing (with the reason in `problem`) when the
// folder cannot serve or the file cannot be made or locked.
std::optional<int> TryLockIn(const InstanceFolder& folder, std::string_view name,
                             std::string& problem) {
    if (!folder.problem.empty()) {
        problem = folder.problem;
        return std::nullopt;
    }
    const fs::path path = folder.path / InstanceFileName(name, ".lock");
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        problem = DescribeError(errno);
        return std::nullopt;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return -1;
    problem = DescribeError(error);
    return std::nullopt;
}

bool SocketAddress(const fs::path& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    return true;
}

// Reads exactly `want.size()` bytes within `milliseconds` and compares them; anything else,
// fewer bytes or other ones, is no match.
bool ReadLine(int fd, std::string_view want, std::uint32_t milliseconds) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    std::string got;
    while (got.size() < want.size()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() < 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buffer[16];
        const ssize_t n = recv(fd, buffer, std::min(sizeof buffer, want.size() - got.size()), 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) return false;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got == want;
}

bool Send(int fd, std::string_view line) {
    return send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size());
}

// Only a program of the same user may ask for the window.
bool FromSameUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == geteuid();
}

bool OnHoldersThread() {
    const InstanceState& s = State();
    return s.listener >= 0 && std::this_thread::get_id() == s.holder && getpid() == s.holderProcess;
}

// The pump's task.
void AnswerOnPump() {
    AnswerLaterStarts();
}

// The holder of the lock listens; a socket file already there was left behind. False (with the
// reason in `problem`) when it cannot.
bool Listen(const fs::path& path, std::string& problem) {
    InstanceState& s = State();
    sockaddr_un address;
    if (!SocketAddress(path, address)) {
        problem = "the path of its socket is too long";
        return false;
    }
    unlink(path.c_str());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, kRequestsAtOnce) != 0) {
        problem = "cannot listen on its socket: " + DescribeError(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    s.listener = fd;
    s.socketPath = path;
    s.holder = std::this_thread::get_id();
    s.holderProcess = getpid();
    detail::AddPumpTask(AnswerOnPump);
    return true;
}

int Connect(const fs::path& path) {
    sockaddr_un address;
    if (!SocketAddress(path, address)) return -1;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Where a start stands after trying the instance folders in order.
struct Settled {
    bool holds = false;                  // it holds the lock and listens beside it
    std::optional<fs::path> heldSocket;  // another holds the lock: the socket beside it
};

// Takes the lock, and listens beside it, in the first instance folder that can hold both, unless
// another program holds the lock in a folder before that one. Neither: `problems` says why each
// folder could not serve.
Settled Settle(std::string_view name, std::string& problems) {
    InstanceState& s = State();
    for (std::size_t place = 0;; ++place) {
        const std::optional<InstanceFolder> folder = InstanceFolderAt(place);
        if (!folder) return {};
        std::string problem;
        const std::optional<int> lock = TryLockIn(*folder, name, problem);
        if (lock && *lock < 0) return {false, folder->path / InstanceFileName(name, ".sock")};
        if (lock) {
            // A lock nobody could ask about would only tell a later start that this one hangs:
            // the folder serves only when the socket is made as well.
            if (Listen(folder->path / InstanceFileName(name, ".sock"), problem)) {
                s.lock = *lock;
                return {true, std::nullopt};
            }
            close(*lock);
        }
        NoteProblem(problems, folder->path, problem);
    }
}

}  // namespace

InstanceClaim ClaimSingleInstance(std::string_view name, std::string* why) {
    InstanceState& s = State();
    if (s.lock >= 0) return InstanceClaim::First;
    if (!IsPlainName(name)) {
        if (why != nullptr) *why = "\"" + std::string(name) + "\" is no plain file name";
        return InstanceClaim::Unavailable;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(s.answerWait);
    for (;;) {
        std::string problems;
        const Settled settled = Settle(name, problems);
        if (settled.holds) return InstanceClaim::First;
        if (!settled.heldSocket) {
            if (why != nullptr) *why = problems;
            return InstanceClaim::Unavailable;
        }
        // Held: ask its holder. No socket yet, or no answer yet, is tried again until the
        // deadline (the holder may be starting, or ending and about to let go of the lock).
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return InstanceClaim::NoAnswer;
        if (const int connection = Connect(*settled.heldSocket); connection >= 0) {
            const bool yes =
                Send(connection, kRequest) &&
                ReadLine(connection, kAnswer, static_cast<std::uint32_t>(left.count()));
            close(connection);
            if (yes) return InstanceClaim::RaisedOther;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
}

void ReleaseSingleInstance() {
    InstanceState& s = State();
    detail::RemovePumpTask(AnswerOnPump);
    if (s.listener >= 0) {
        close(s.listener);
        unlink(s.socketPath.c_str());
    }
    s.listener = -1;
    s.socketPath.clear();
    s.holder = {};
    s.holderProcess = 0;
    // The lock file stays: removing it could let two programs lock two different files.
    if (s.lock >= 0) close(s.lock);
    s.lock = -1;
}

bool AnswerLaterStarts() {
    InstanceState& s = State();
    if (!OnHoldersThread()) return false;
    bool asked = false;
    for (int i = 0; i < kRequestsAtOnce && s.listener >= 0; ++i) {
        const int connection = accept4(s.listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection < 0) break;
        asked = true;
        if (FromSameUser(connection) && ReadLine(connection, kRequest, kRequestWait)) {
            RaiseMainWindow();
            // A message box in a window of its own stays above the window it belongs to.
            detail::RaiseMessageBoxWindow();
            Send(connection, kAnswer);
        }
        close(connection);
    }
    return asked;
}

bool HoldsSingleInstance() {
    return State().lock >= 0;
}

void SetInstanceAnswerWait(std::uint32_t milliseconds) {
    State().answerWait = milliseconds;
}

int ConnectToInstance(std::string_view name, std::string_view request) {
    if (!IsPlainName(name)) return -1;
    for (std::size_t place = 0;; ++place) {
        const std::optional<InstanceFolder> folder = InstanceFolderAt(place);
        if (!folder) return -1;
        std::string problem;
        const std::optional<int> lock = TryLockIn(*folder, name, problem);
        if (!lock) continue;
        if (*lock >= 0) {
            // Free here: nobody to ask in this folder.
            close(*lock);
            continue;
        }
        const int connection = Connect(folder->path / InstanceFileName(name, ".sock"));
        if (connection >= 0 && !Send(connection, request.empty() ? kRequest : request)) {
            close(connection);
            return -1;
        }
        return connection;
    }
}

bool ReadInstanceAnswer(int connection, std::uint32_t milliseconds) {
    if (connection < 0) return false;
    const bool yes = ReadLine(connection, kAnswer, milliseconds);
    close(connection);
    return yes;
}

namespace detail {

int LaterStartWakeFd() {
    return OnHoldersThread() ? State().listener : -1;
}

}  // namespace detail

}  // namespace nv7::platform
