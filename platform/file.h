#pragma once
// A plain file. Reads and writes report a short transfer as a failure; a file opened to be
// written replaces its old contents only when it is committed after every write succeeded.
// A failure keeps the system's reason (Error()), so that the player can be told why.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace nv7::platform {

class File {
public:
    enum class Mode {
        Read,       // an existing file, read only
        ReadWrite,  // an existing file, changed in place
        Replace,    // a new file written to a temporary name, renamed over the old one on Commit
    };
    // ReadWrite and Replace refuse (EACCES) a file whose mode does not let this process write
    // it: the write bit of its class (owner, group, others), the superuser's being the owner's.
    // A Replace file is written to a temporary beside the target (see TemporaryTarget) and,
    // committed, has the permission bits (0777) of the file it replaced; a new file those of any
    // program's new file (0666 less the umask).

    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;

    bool Open(const std::filesystem::path& path, Mode mode);
    bool IsOpen() const { return fd_ >= 0; }

    // Transfers exactly `size` bytes; false when fewer were moved (the count moved is in *done).
    bool Read(void* buffer, std::size_t size, std::size_t* done = nullptr);
    bool Write(const void* buffer, std::size_t size, std::size_t* done = nullptr);

    // Absolute position; -1 on failure.
    std::int64_t Seek(std::int64_t position);
    std::int64_t Tell() const;
    std::int64_t Size() const;
    // Last write time in nanoseconds since the epoch, 0 when unknown.
    std::int64_t ModifiedTime() const;

    // For Mode::Replace: flushes to the disk, closes and renames the temporary file over the
    // target; false (and the old file untouched) when any write failed or any step fails.
    bool Commit();
    // The system's error number of the first step that failed since Open (the open itself, a
    // transfer, the flush or the rename); 0 when none did, or a transfer merely fell short.
    int Error() const { return error_; }
    // Closes the file. A Replace file that was not committed is thrown away.
    void Close();

private:
    int fd_ = -1;
    Mode mode_ = Mode::Read;
    bool failed_ = false;
    int error_ = 0;
    std::filesystem::path target_;
    std::filesystem::path temp_;
};

// Reads a whole file; false when it cannot be opened or read completely (then *error, when given,
// gets the system's error number of the step that failed, 0 when the file merely fell short).
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, int* error = nullptr);
// Writes a whole file through Mode::Replace; on failure *error (when given) gets the system's
// error number of the step that failed.
bool WriteWholeFile(const std::filesystem::path& path, const void* data, std::size_t size,
                    int* error = nullptr);

// The temporary of a Replace write is named ".<name>.nv7-partial.XXXXXX" (XXXXXX six letters or
// digits) beside the file <name> it replaces: a name no person gives a file of his own, so that
// only these are ever taken for the program's leftovers.
// The name of the file that a temporary of this name would have replaced; nothing when `name` is
// not of a temporary's form.
std::optional<std::string_view> TemporaryTarget(std::string_view name);
// Whether `name` is the name of a temporary of a Replace write of the file `target` (the target's
// name in any letter case, as a written file of the user's folder may be spelt).
bool IsTemporaryOf(std::string_view name, std::string_view target);

// Removes what Replace writes of the named files left in the folder when the program was stopped
// before their Commit: the regular files (never a link) that are temporaries of any of the names.
void RemoveReplaceLeftovers(const std::filesystem::path& folder,
                            std::span<const std::string> names);

// A file that could not be written: where, and the system's error number.
struct WriteFailure {
    std::filesystem::path path;
    int error = 0;
};

// What a failed write means to the player.
enum class WriteProblem {
    NoRoom,    // the disk or the user's quota is full
    ReadOnly,  // the folder or file may not be written (read-only, no permission)
    Other,
};
WriteProblem ClassifyWriteError(int error);
// The system's text of an error number ("No space left on device"); "unknown error" for 0.
std::string DescribeError(int error);

}  // namespace nv7::platform
