/*
 * Sorts paths by the file type in their stat mode, once by path alone and once on a descriptor
 * already open. The second test asks the descriptor, not the path, so the file judged is the very
 * one the caller gets even if the path is replaced meanwhile.
 */
#include "platform/file_kind.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace nv7::platform {

std::string NotAFileKind(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISFIFO(st.st_mode)) return "a named pipe";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "a device";
    if (S_ISSOCK(st.st_mode)) return "a socket";
    return "a special file";
}

int OpenRegularFile(const std::filesystem::path& path, int flags) {
    // Opened without waiting: a named pipe would hold the open until a writer came, a device
    // until it is ready.
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    int error = 0;
    if (::fstat(fd, &st) != 0) {
        error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    } else if (const int now = ::fcntl(fd, F_GETFL);
               now == -1 || ::fcntl(fd, F_SETFL, now & ~O_NONBLOCK) == -1) {
        error = errno;
    }
    if (error == 0) return fd;
    ::close(fd);
    // Set again after close, which may overwrite errno, so the caller sees the reason for the
    // refusal.
    errno = error;
    return -1;
}

}  // namespace nv7::platform
