#include "platform/library.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_kind.h"
#include "platform/shared_object_check.h"

namespace nv7::platform {
namespace {

// The file's bytes; false with the system's reason (in the loader's words) when it cannot be
// read whole, or with a reason of ours when it is too large to be a library.
bool ReadLibraryFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                     std::string& why) {
    // Only a regular file is read, and what is not is never waited on (a named pipe would wait
    // for a writer).
    const int fd = OpenRegularFile(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errno == EISDIR || errno == EINVAL
                  ? std::string("not a file")
                  : std::string("cannot open shared object file: ") + std::strerror(errno);
        return false;
    }
    struct stat status {};
    bool ok = fstat(fd, &status) == 0;
    if (!ok) why = std::string("cannot read file data: ") + std::strerror(errno);
    if (ok && static_cast<std::uintmax_t>(status.st_size) > Library::kMaxFileSize) {
        why = "larger than a library can be";
        ok = false;
    }
    if (ok) bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = std::string("cannot read file data: ") +
                  (n < 0 ? std::strerror(errno) : "the file ended early");
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return ok;
}

}  // namespace

Library& Library::operator=(Library&& other) noexcept {
    if (this != &other) {
        Close();
        m_handle = other.m_handle;
        other.m_handle = nullptr;
    }
    return *this;
}

bool Library::Open(const std::filesystem::path& path) {
    Close();
    m_error.clear();
    // A path with a slash keeps dlopen from searching the system's folders for a file of the
    // same name.
    const std::filesystem::path full = path.has_parent_path() ? path : "./" / path;
    // Checked before the loader sees it: the loader maps what the file's headers say.
    std::vector<std::uint8_t> bytes;
    if (std::string unread; !ReadLibraryFile(full, bytes, unread)) {
        m_error = full.string() + ": " + unread;
        return false;
    }
    if (const std::string problem = SharedObjectProblem(bytes); !problem.empty()) {
        m_error = full.string() + ": damaged: " + problem;
        return false;
    }
    m_handle = dlopen(full.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char* why = dlerror();
        m_error = why ? why : "cannot be loaded";
        return false;
    }
    return true;
}

void Library::Close() {
    if (m_handle) dlclose(m_handle);
    m_handle = nullptr;
}

void* Library::FindSymbol(std::string_view name) {
    if (!m_handle) return nullptr;
    dlerror();
    void* address = dlsym(m_handle, std::string(name).c_str());
    if (!address) {
        const char* why = dlerror();
        m_error = why ? why : std::string(name) + ": no such export";
    }
    return address;
}

}  // namespace nv7::platform
