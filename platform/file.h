#pragma once
// A plain file. Reads and writes report a short transfer as a failure; a file opened to be
// written replaces its old contents only when it is committed after every write succeeded.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace nv7::platform {

class File {
public:
    enum class Mode {
        Read,       // an existing file, read only
        ReadWrite,  // an existing file, changed in place
        Replace,    // a new file written to a temporary name, renamed over the old one on Commit
    };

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

    // For Mode::Replace: flushes, closes and renames the temporary file over the target; false
    // (and the old file untouched) when any write failed or any step fails.
    bool Commit();
    // Closes the file. A Replace file that was not committed is thrown away.
    void Close();

private:
    int fd_ = -1;
    Mode mode_ = Mode::Read;
    bool failed_ = false;
    std::filesystem::path target_;
    std::filesystem::path temp_;
};

// Reads a whole file; false when it cannot be opened or read completely.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out);
// Writes a whole file through Mode::Replace.
bool WriteWholeFile(const std::filesystem::path& path, const void* data, std::size_t size);

}  // namespace nv7::platform
