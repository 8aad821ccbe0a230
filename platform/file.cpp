#include "platform/file.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace nv7::platform {

namespace {

bool InGroup(gid_t group) {
    if (::getegid() == group) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    if (got <= 0) return false;
    groups.resize(static_cast<std::size_t>(got));
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether the mode of the file at `path` lets this process write it: true when there is no such
// regular file, else the write bit of the class the process falls in (owner, group, others),
// the superuser counted as the owner, so that a file without any write bit is kept whoever runs
// the program. Renaming over a file needs only the folder's permission, and the superuser may
// open any file for writing: neither would keep a read-only file otherwise.
bool ModeLetsWrite(const fs::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    const uid_t user = ::geteuid();
    if (user == 0 || user == st.st_uid) return (st.st_mode & S_IWUSR) != 0;
    if (InGroup(st.st_gid)) return (st.st_mode & S_IWGRP) != 0;
    return (st.st_mode & S_IWOTH) != 0;
}

}  // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept { *this = std::move(other); }

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
        mode_ = other.mode_;
        failed_ = other.failed_;
        error_ = other.error_;
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
    }
    return *this;
}

bool File::Open(const fs::path& path, Mode mode) {
    Close();
    mode_ = mode;
    failed_ = false;
    error_ = 0;
    // A file the user made read-only is kept.
    if (mode != Mode::Read && !ModeLetsWrite(path)) {
        error_ = EACCES;
        return false;
    }
    switch (mode) {
        case Mode::Read:
            fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            break;
        case Mode::ReadWrite:
            fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            break;
        case Mode::Replace: {
            target_ = path;
            // The temporary of an earlier write of this file that was stopped goes first.
            const std::string name = path.filename().string();
            RemoveReplaceLeftovers(path.parent_path(), std::span<const std::string>(&name, 1));
            std::string pattern = path.string() + ".XXXXXX";
            fd_ = ::mkstemp(pattern.data());
            if (fd_ >= 0) {
                temp_ = pattern;
                ::fchmod(fd_, 0644);
            }
            break;
        }
    }
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0) {
        error_ = errno;
        Close();
    } else if (!S_ISREG(st.st_mode)) {
        error_ = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        Close();
    }
    return fd_ >= 0;
}

bool File::Read(void* buffer, std::size_t size, std::size_t* done) {
    if (fd_ < 0) return false;
    std::size_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < size) {
        ssize_t n = ::read(fd_, bytes + total, size - total);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    if (done != nullptr) *done = total;
    return total == size;
}

bool File::Write(const void* buffer, std::size_t size, std::size_t* done) {
    if (fd_ < 0) return false;
    std::size_t total = 0;
    const auto* bytes = static_cast<const char*>(buffer);
    while (total < size) {
        ssize_t n = ::write(fd_, bytes + total, size - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && error_ == 0) error_ = errno;
        if (n <= 0) break;
        total += static_cast<std::size_t>(n);
    }
    if (done != nullptr) *done = total;
    if (total != size) failed_ = true;
    return total == size;
}

std::int64_t File::Seek(std::int64_t position) {
    if (fd_ < 0 || position < 0) return -1;
    return ::lseek(fd_, position, SEEK_SET);
}

std::int64_t File::Tell() const {
    if (fd_ < 0) return -1;
    return ::lseek(fd_, 0, SEEK_CUR);
}

std::int64_t File::Size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return -1;
    return st.st_size;
}

std::int64_t File::ModifiedTime() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool File::Commit() {
    if (fd_ < 0 || mode_ != Mode::Replace) return false;
    // Each step keeps the reason of the first that failed.
    auto step = [this](bool done) {
        if (!done && error_ == 0) error_ = errno;
        return done;
    };
    bool ok = !failed_ && step(::fsync(fd_) == 0);
    ok = step(::close(fd_) == 0) && ok;
    fd_ = -1;
    if (ok) ok = step(::rename(temp_.c_str(), target_.c_str()) == 0);
    if (!ok) ::unlink(temp_.c_str());
    temp_.clear();
    return ok;
}

void File::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (mode_ == Mode::Replace && !temp_.empty()) {
        ::unlink(temp_.c_str());
        temp_.clear();
    }
}

bool ReadWholeFile(const fs::path& path, std::string& out) {
    File file;
    if (!file.Open(path, File::Mode::Read)) return false;
    std::int64_t size = file.Size();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    return file.Read(out.data(), out.size());
}

bool WriteWholeFile(const fs::path& path, const void* data, std::size_t size, int* error) {
    File file;
    const bool written =
        file.Open(path, File::Mode::Replace) && file.Write(data, size) && file.Commit();
    if (!written && error != nullptr) *error = file.Error();
    return written;
}

void RemoveReplaceLeftovers(const fs::path& folder, std::span<const std::string> names) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() <= File::kTemporarySuffixLength) continue;
        const std::size_t stem = entry.size() - File::kTemporarySuffixLength;
        if (entry[stem] != '.') continue;
        bool random = true;
        for (std::size_t i = stem + 1; i < entry.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(entry[i]);
            random = random &&
                     ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
        }
        if (!random) continue;
        for (const std::string& name : names) {
            if (name.size() == stem && ::strncasecmp(entry.c_str(), name.c_str(), stem) == 0) {
                std::error_code ignored;
                if (it->is_regular_file(ignored)) fs::remove(it->path(), ignored);
                break;
            }
        }
    }
}

WriteProblem ClassifyWriteError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return WriteProblem::NoRoom;
        case EROFS:
        case EACCES:
        case EPERM:
            return WriteProblem::ReadOnly;
        default:
            return WriteProblem::Other;
    }
}

std::string DescribeError(int error) {
    if (error == 0) return "unknown error";
    return std::generic_category().message(error);
}

}  // namespace nv7::platform
