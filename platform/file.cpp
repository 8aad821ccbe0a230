#include "platform/file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/file_kind.h"
#include "platform/stop.h"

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

// A temporary's name: "." + the target's name + kTemporaryMark + kRandomLength letters or digits.
constexpr std::string_view kTemporaryMark = ".nv7-partial.";
constexpr std::size_t kRandomLength = 6;
constexpr std::string_view kRandomLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool SameLettersAnyCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// Makes the temporary of a Replace write of `target` beside it: always a new file of this
// process (O_EXCL), never an existing one and never through a link. A new file gets `mode` less
// the umask (and the folder's default access list) from the system, as any program's new file.
// Its descriptor, or -1 with errno set.
int MakeTemporary(const fs::path& target, mode_t mode, fs::path& made) {
    const std::string stem = (target.parent_path() / ("." + target.filename().string())).string() +
                             std::string(kTemporaryMark);
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[kRandomLength];
        ssize_t got = 0;
        do {
            got = ::getrandom(random, sizeof random, 0);
        } while (got < 0 && errno == EINTR);
        if (got != static_cast<ssize_t>(sizeof random)) {
            if (got >= 0) errno = EIO;
            return -1;
        }
        std::string name = stem;
        for (const unsigned char r : random)
            name += kRandomLetters[r % kRandomLetters.size()];
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            made = name;
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

}  // namespace

std::optional<std::string_view> TemporaryTarget(std::string_view name) {
    if (name.size() <= 1 + kTemporaryMark.size() + kRandomLength || name[0] != '.')
        return std::nullopt;
    const std::size_t mark = name.size() - kRandomLength - kTemporaryMark.size();
    if (name.substr(mark, kTemporaryMark.size()) != kTemporaryMark) return std::nullopt;
    const std::string_view random = name.substr(mark + kTemporaryMark.size());
    if (random.find_first_not_of(kRandomLetters) != std::string_view::npos) return std::nullopt;
    return name.substr(1, mark - 1);
}

bool IsTemporaryOf(std::string_view name, std::string_view target) {
    const std::optional<std::string_view> of = TemporaryTarget(name);
    return of && SameLettersAnyCase(*of, target);
}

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
    // A file opened as it stands is opened only when it is a regular file, never waited on (a
    // named pipe, a device or a folder fails with EINVAL or EISDIR).
    switch (mode) {
        case Mode::Read:
            fd_ = OpenRegularFile(path, O_RDONLY | O_CLOEXEC);
            break;
        case Mode::ReadWrite:
            fd_ = OpenRegularFile(path, O_RDWR | O_CLOEXEC);
            break;
        case Mode::Replace: {
            target_ = path;
            // The temporary of an earlier write of this file that was stopped goes first.
            const std::string name = path.filename().string();
            RemoveReplaceLeftovers(path.parent_path(), std::span<const std::string>(&name, 1));
            // The new file keeps the permission bits of the file it replaces (a slot the player
            // made private stays private). Only the bits 0777: a set-user or set-group bit is
            // not carried onto contents its owner never gave it, as the system drops them from
            // a file another writes. The temporary is the owner's alone until then.
            struct stat old {};
            const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
            fd_ = MakeTemporary(path, replacing ? 0600 : 0666, temp_);
            // A file system without permission bits of its own (FAT) may refuse the change: the
            // file is written all the same, as any program's file there.
            if (fd_ >= 0 && replacing) (void)::fchmod(fd_, old.st_mode & 0777);
            break;
        }
    }
    if (fd_ < 0) {
        error_ = errno;
        return false;
    }
    // Until it is committed or thrown away, a stop waits for it (platform/stop.h).
    if (mode == Mode::Replace) detail::ReplaceWriteBegins();
    return true;
}

bool File::Read(void* buffer, std::size_t size, std::size_t* done) {
    if (fd_ < 0) return false;
    std::size_t total = 0;
    auto* bytes = static_cast<char*>(buffer);
    while (total < size) {
        ssize_t n = ::read(fd_, bytes + total, size - total);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && error_ == 0) error_ = errno;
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
    detail::ReplaceWriteEnds();
    return ok;
}

void File::Close() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (mode_ == Mode::Replace) {
        if (!temp_.empty()) ::unlink(temp_.c_str());
        temp_.clear();
        detail::ReplaceWriteEnds();
    }
}

bool ReadWholeFile(const fs::path& path, std::string& out, int* error) {
    File file;
    bool read = file.Open(path, File::Mode::Read);
    if (read) {
        const std::int64_t size = file.Size();
        if (size < 0) {
            if (error != nullptr) *error = errno;
            return false;
        }
        out.resize(static_cast<std::size_t>(size));
        read = file.Read(out.data(), out.size());
    }
    if (!read && error != nullptr) *error = file.Error();
    return read;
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
        const bool ours = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return IsTemporaryOf(entry, name);
        });
        std::error_code ignored;
        // A temporary is a regular file made by the program: a link of that name is not one.
        if (ours && it->symlink_status(ignored).type() == fs::file_type::regular)
            fs::remove(it->path(), ignored);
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
