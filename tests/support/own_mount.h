#pragma once
// A folder on a file system of the test's own: a small tmpfs (so that writes run out of room) or
// one made read-only, mounted in a child process that has user and mount namespaces of its own,
// so that no privilege is needed and nothing outside the child sees the mount.
//
// The child runs the test's body and hands back the text it answers and what it wrote to
// standard error; the parent checks them. Where the system allows no such namespaces (no user
// namespaces for unprivileged users) there is no answer, and the test is skipped.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace nv7::test {

struct OwnMountRun {
    std::string answer;  // what the body returned, or why the child failed
    std::string standardError;
};

namespace own_mount_detail {

// The child's exit status when it could not have its namespaces or its mount.
constexpr int kNoOwnMount = 77;

inline bool WriteProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A user namespace whose root is the test's own user, and a mount namespace whose mounts stay
// inside it.
inline bool EnterOwnNamespaces() {
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
    WriteProcFile("/proc/self/setgroups", "deny");  // absent on old kernels
    if (!WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1\n") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1\n")) {
        return false;
    }
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline std::string ReadFromStart(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        text.append(buffer, n);
    return text;
}

}  // namespace own_mount_detail

// Runs `body` in the child, after a tmpfs of `bytes` bytes has been mounted over `folder` there
// (the folder must exist). The body must not use the test framework's assertions: it answers in
// its text. Nothing when the namespaces or the mount cannot be had.
inline std::optional<OwnMountRun> RunOnOwnMount(const std::filesystem::path& folder,
                                                std::size_t bytes,
                                                const std::function<std::string()>& body) {
    std::FILE* answerFile = std::tmpfile();
    std::FILE* errorFile = std::tmpfile();
    if (answerFile == nullptr || errorFile == nullptr) return std::nullopt;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The child: never back into the test framework, never through the exit handlers.
        if (!own_mount_detail::EnterOwnNamespaces()) ::_exit(own_mount_detail::kNoOwnMount);
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            ::_exit(own_mount_detail::kNoOwnMount);
        ::dup2(::fileno(errorFile), STDERR_FILENO);
        const std::string answer = body();
        std::fflush(stderr);
        const bool written = ::write(::fileno(answerFile), answer.data(), answer.size()) ==
                             static_cast<ssize_t>(answer.size());
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    const bool waited = pid > 0 && ::waitpid(pid, &status, 0) == pid;
    OwnMountRun run;
    run.answer = own_mount_detail::ReadFromStart(answerFile);
    run.standardError = own_mount_detail::ReadFromStart(errorFile);
    std::fclose(answerFile);
    std::fclose(errorFile);
    if (!waited) return std::nullopt;
    if (WIFEXITED(status) && WEXITSTATUS(status) == own_mount_detail::kNoOwnMount)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.answer =
            "the child ended with status " + std::to_string(status) + " after: " + run.answer;
    }
    return run;
}

// Inside the body: makes the mount over `folder` read-only from now on.
inline bool MakeOwnMountReadOnly(const std::filesystem::path& folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

}  // namespace nv7::test
