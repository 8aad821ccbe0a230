#pragma once
// Files of the game: the path of a name in the game folder, the plain file class used for save
// files, the system data, event files and the ocean map, the uncompressed link archive, and the
// memory-mapped file classes.
//
// Reads find a name in any letter case, '\' or '/' between parts: first in the user data folder
// (where the program's own files are written), then in the game folder. Writes go to the user
// data folder through a temporary file that replaces the old one only when Close() commits it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"

namespace nv7 {

// The full path of `name` in the game folder (the existing file in whatever letter case it has,
// else the name as given under the folder); empty for a name that would leave the folder.
std::filesystem::path ModulePath(std::string_view name);

class CFile {
public:
    CFile() = default;
    // An open file is closed; a written file that was not committed by Close() is thrown away,
    // so the old file stays as it was.
    virtual ~CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    CFile(CFile&&) = default;
    CFile& operator=(CFile&&) = default;

    // Each open first throws away a write of this object that was not committed.
    // An existing data file of the game folder, for reading (never one of the user's folder:
    // see platform/folders.h).
    bool OpenRead(const char* name);
    bool OpenReadPath(const std::filesystem::path& path);
    // A new file in the user data folder, written to a temporary file that replaces the old one
    // when Close() commits it.
    bool OpenWrite(const char* name);
    // An existing file of the user data folder, changed in place.
    bool OpenReadWrite(const char* name);

    bool IsOpen() const { return file_.IsOpen(); }
    // Exactly `size` bytes or a failure: false when the file is not open (the out count is then
    // untouched) or fewer bytes were moved (the count moved is stored).
    bool Read(void* buffer, std::size_t size, std::uint32_t* done = nullptr);
    bool Write(const void* buffer, std::size_t size, std::uint32_t* done = nullptr);
    // Absolute position from the start; the new position, -1 on failure.
    std::int64_t Seek(std::int64_t position);
    // Size in bytes, 0 when not open.
    std::int64_t GetSize() const;
    // Last write time as a Windows file time (100 ns units since 1601), 0 when unknown.
    std::int64_t GetTime() const;
    // Closes the file. For a file opened with OpenWrite: true only when every write succeeded and
    // the new contents replaced the old file. True for other files.
    bool Close();

private:
    void Discard();

    platform::File file_;
    bool writing_ = false;
};

// The link archive: u32 (unread), u32 entry count n, n + 1 u32 offsets (entry i spans offset i
// to offset i + 1, absolute in the file), then the entries' data; little-endian.
class CLnkFile : public CFile {
public:
    static constexpr std::size_t kHeadSize = 8;

    // Opens the archive and reads its table; false when the file is missing or its table does
    // not fit the file, or the offsets go backward or past the end.
    bool Open(const char* name);
    bool OpenPath(const std::filesystem::path& path);
    bool Close();

    std::uint32_t GetCount() const { return count_; }
    // 0 for an index not below the count.
    std::uint32_t GetEntryOffset(int i) const;
    std::uint32_t GetEntrySize(int i) const;
    // Reads entry i into a buffer of at least its size; false for an index not below the count,
    // a buffer too small or a short read.
    bool ReadEntry(int i, std::span<std::uint8_t> buffer);
    bool ReadEntry(int i, std::vector<std::uint8_t>& out);

private:
    bool ReadTable();

    std::uint32_t count_ = 0;
    std::vector<std::uint32_t> offsets_;
};

// Memory-mapped files. No screen opens one; the view is the whole file held in memory, written
// back through the user data folder when a writable one is closed. A writable view is a file the
// program writes (read from the user data folder first); a read-only one is a data file of the
// game folder.
class iMMFile {
public:
    // The largest view accepted.
    static constexpr std::uint64_t kMaxViewSize = 256u << 20;

    iMMFile() = default;
    virtual ~iMMFile();
    iMMFile(const iMMFile&) = delete;
    iMMFile& operator=(const iMMFile&) = delete;

    // Opens `name` and makes a view of `maxSize` bytes (high and low halves; 0 = the file's
    // size). An existing file is read into the view; a larger view is zero past the file's end.
    bool Open(const char* name, std::uint32_t maxSizeHigh, std::uint32_t maxSizeLow);
    // Closes the view; a writable one is written back first (false when that fails).
    bool Close();

    bool IsMapped() const { return mapped_; }
    std::uint64_t GetFileSize() const { return fileSize_; }
    std::span<std::uint8_t> View() { return view_; }
    std::span<const std::uint8_t> View() const { return view_; }
    // Writes the file's bytes of the view to another file.
    bool WriteOut(CFile& file) const;

protected:
    enum class Creation { OpenAlways, OpenExisting, CreateAlways };
    iMMFile(bool writable, Creation creation) : writable_(writable), creation_(creation) {}

private:
    bool writable_ = true;
    Creation creation_ = Creation::OpenAlways;
    bool mapped_ = false;
    std::string name_;
    std::uint64_t fileSize_ = 0;
    std::vector<std::uint8_t> view_;
};

class iReadFile : public iMMFile {
public:
    iReadFile() : iMMFile(false, Creation::OpenExisting) {}
    bool Open(const char* name) { return iMMFile::Open(name, 0, 0); }
};

class iWriteFile : public iMMFile {
public:
    iWriteFile() : iMMFile(true, Creation::CreateAlways) {}
    using iMMFile::Open;
};

}  // namespace nv7
