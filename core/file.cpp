/*
 * Turns names into paths and moves bytes through a plain file, an archive reader built on it, and
 * whole-file views held in memory. A plain file remembers whether it was opened for replacement,
 * because only then does closing commit anything. The archive reader checks its whole offset table
 * when opened, and the later lookups rely on that check. A view is filled when opened and, if
 * writable, saved in full when closed, so changes made in it reach the disk only then.
 */
#include "core/file.h"

#include <algorithm>
#include <string>

#include "platform/folders.h"

namespace fs = std::filesystem;

namespace nv7 {
namespace {

// Windows file times count 100 ns from 1601-01-01; this many lie before 1970-01-01.
constexpr std::int64_t kFileTimeAtUnixEpoch = 116444736000000000;

// Joining single bytes makes the result independent of the host's byte order and of alignment: 10
// 02 00 00 (hex) reads as 528.
std::uint32_t LoadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

fs::path ModulePath(std::string_view name) {
    const fs::path& folder = platform::GameFolder();
    if (auto found = platform::FindFileIn(folder, name)) return *found;
    // Not there (yet): the name's parts under the folder, refusing any that would climb out.
    fs::path path = folder;
    std::string part;
    // Ends one part of the name. Empty and "." parts add nothing, so "a//./b" becomes a/b under
    // the folder; ".." refuses the whole name.
    auto flush = [&]() {
        if (part == "..") return false;
        if (!part.empty() && part != ".") path /= part;
        part.clear();
        return true;
    };
    if (name.empty() || name.front() == '/' || name.front() == '\\') return {};
    for (char c : name) {
        if (c == '\0') return {};
        if (c == '/' || c == '\\') {
            if (!flush()) return {};
        } else {
            part.push_back(c);
        }
    }
    // No separator follows the last part, so it is added, or refused, here.
    if (!flush()) return {};
    return path;
}

// ---- CFile ----

bool CFile::OpenRead(const char* name) {
    // This comes before the null check, so a failed open also leaves the object closed.
    Discard();
    if (name == nullptr) return false;
    auto path = platform::FindGameFile(name);
    return path && OpenReadPath(*path);
}

bool CFile::OpenReadPath(const fs::path& path) {
    Discard();
    return file_.Open(path, platform::File::Mode::Read);
}

bool CFile::OpenWrite(const char* name) {
    Discard();
    if (name == nullptr) return false;
    auto path = platform::WritablePath(name);
    if (!path || !file_.Open(*path, platform::File::Mode::Replace)) return false;
    // Set only once the open has succeeded, since Close() takes it as the order to commit.
    writing_ = true;
    return true;
}

bool CFile::OpenReadWrite(const char* name) {
    Discard();
    if (name == nullptr) return false;
    // writing_ stays false here: the changes are made in place and Close() has nothing to commit.
    auto path = platform::FindFileIn(platform::UserDataFolder(), name);
    return path && file_.Open(*path, platform::File::Mode::ReadWrite);
}

bool CFile::Read(void* buffer, std::size_t size, std::uint32_t* done) {
    if (!file_.IsOpen() || (buffer == nullptr && size != 0)) return false;
    std::size_t moved = 0;
    bool ok = file_.Read(buffer, size, &moved);
    // Stored on failure as well, so the caller can see how far a short read got.
    if (done != nullptr) *done = static_cast<std::uint32_t>(moved);
    return ok;
}

bool CFile::Write(const void* buffer, std::size_t size, std::uint32_t* done) {
    if (!file_.IsOpen() || (buffer == nullptr && size != 0)) return false;
    std::size_t moved = 0;
    bool ok = file_.Write(buffer, size, &moved);
    if (done != nullptr) *done = static_cast<std::uint32_t>(moved);
    return ok;
}

std::int64_t CFile::Seek(std::int64_t position) {
    return file_.Seek(position);
}

std::int64_t CFile::GetSize() const {
    if (!file_.IsOpen()) return 0;
    // A negative size becomes 0; ReadTable() converts the result to unsigned, where -1 would pass
    // for a huge file.
    return std::max<std::int64_t>(file_.Size(), 0);
}

std::int64_t CFile::GetTime() const {
    std::int64_t ns = file_.ModifiedTime();
    // One second after the 1970 epoch is 1000000000 ns, which gives 10000000 + 116444736000000000
    // = 116444736010000000.
    return ns == 0 ? 0 : ns / 100 + kFileTimeAtUnixEpoch;
}

void CFile::Discard() {
    writing_ = false;
    file_.Close();
}

bool CFile::Close() {
    bool ok = true;
    // The commit has to come before the handle is closed, because closing alone throws the new
    // contents away.
    if (writing_ && file_.IsOpen()) ok = file_.Commit();
    writing_ = false;
    file_.Close();
    return ok;
}

// ---- CLnkFile ----

bool CLnkFile::Open(const char* name) {
    Close();
    return CFile::OpenRead(name) && ReadTable();
}

bool CLnkFile::OpenPath(const fs::path& path) {
    Close();
    return CFile::OpenReadPath(path) && ReadTable();
}

// Expects a freshly opened file positioned at its start. Every failure goes through Close(), and
// count_ is set last, so a rejected archive has no entries to look up.
bool CLnkFile::ReadTable() {
    const std::uint64_t size = static_cast<std::uint64_t>(GetSize());
    std::uint8_t head[kHeadSize];
    if (!Read(head, sizeof head)) {
        Close();
        return false;
    }
    // Held in 64 bits so that the size sum below cannot wrap for a count near the 32-bit top.
    // Three entries need 8 + 4 * 4 = 24 bytes.
    const std::uint64_t count = LoadLe32(head + 4);
    // The n + 1 offsets must fit the file before anything is allocated for them.
    if (kHeadSize + 4 * (count + 1) > size) {
        Close();
        return false;
    }
    std::vector<std::uint8_t> table(static_cast<std::size_t>(4 * (count + 1)));
    if (!Read(table.data(), table.size())) {
        Close();
        return false;
    }
    offsets_.resize(static_cast<std::size_t>(count + 1));
    for (std::size_t i = 0; i < offsets_.size(); ++i) {
        offsets_[i] = LoadLe32(table.data() + 4 * i);
        // Rising offsets keep the subtraction in GetEntrySize() from wrapping. Equal neighbours
        // are allowed and mean an empty entry: 20, 20, 50 gives sizes 0 and 30.
        if (offsets_[i] > size || (i > 0 && offsets_[i] < offsets_[i - 1])) {
            Close();
            return false;
        }
    }
    count_ = static_cast<std::uint32_t>(count);
    return true;
}

bool CLnkFile::Close() {
    count_ = 0;
    offsets_.clear();
    return CFile::Close();
}

std::uint32_t CLnkFile::GetEntryOffset(int i) const {
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_) return 0;
    return offsets_[static_cast<std::size_t>(i)];
}

std::uint32_t CLnkFile::GetEntrySize(int i) const {
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_) return 0;
    // The table has one offset more than there are entries, so i + 1 exists for the last entry
    // too.
    return offsets_[static_cast<std::size_t>(i) + 1] - offsets_[static_cast<std::size_t>(i)];
}

bool CLnkFile::ReadEntry(int i, std::span<std::uint8_t> buffer) {
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_) return false;
    const std::uint32_t size = GetEntrySize(i);
    if (buffer.size() < size) return false;
    // Seek() returns the position reached, so a -1 also fails this comparison.
    if (Seek(GetEntryOffset(i)) != GetEntryOffset(i)) return false;
    return Read(buffer.data(), size);
}

bool CLnkFile::ReadEntry(int i, std::vector<std::uint8_t>& out) {
    out.clear();
    if (i < 0 || static_cast<std::uint32_t>(i) >= count_) return false;
    out.resize(GetEntrySize(i));
    if (!ReadEntry(i, std::span<std::uint8_t>(out))) {
        out.clear();
        return false;
    }
    return true;
}

// ---- iMMFile ----

iMMFile::~iMMFile() {
    // A writable view is saved even if its owner never called Close(), but the result of the save
    // is then lost.
    Close();
}

bool iMMFile::Open(const char* name, std::uint32_t maxSizeHigh, std::uint32_t maxSizeLow) {
    Close();
    if (name == nullptr) return false;
    // A high half of 1 with a low half of 0 is 4294967296 bytes, which the limit below refuses.
    const std::uint64_t maxSize = (std::uint64_t{maxSizeHigh} << 32) | maxSizeLow;
    std::vector<std::uint8_t> contents;
    // CreateAlways skips the old contents, so its view starts as zeros.
    if (creation_ != Creation::CreateAlways) {
        // A writable view is a file the program writes (the route cache); a read-only one is
        // the game's data.
        auto path = writable_ ? platform::FindWrittenFile(name) : platform::FindGameFile(name);
        if (path) {
            std::string bytes;
            if (!platform::ReadWholeFile(*path, bytes) || bytes.size() > kMaxViewSize) return false;
            contents.assign(bytes.begin(), bytes.end());
        } else if (creation_ == Creation::OpenExisting) {
            return false;
        }
    }
    // With maxSize 0 and nothing read this is 0 and the open fails, so a new file needs an
    // explicit size.
    const std::uint64_t viewSize = maxSize == 0 ? contents.size() : maxSize;
    // An empty view cannot be mapped, and a read-only view cannot grow the file.
    if (viewSize == 0 || viewSize > kMaxViewSize) return false;
    if (!writable_ && viewSize > contents.size()) return false;
    contents.resize(static_cast<std::size_t>(viewSize), 0);
    view_ = std::move(contents);
    fileSize_ = viewSize;
    name_ = name;
    mapped_ = true;
    return true;
}

bool iMMFile::Close() {
    // Lets Open() and the destructor call this freely, and keeps a view from being saved twice.
    if (!mapped_) return true;
    bool ok = true;
    if (writable_) {
        auto path = platform::WritablePath(name_);
        ok = path && platform::WriteWholeFile(*path, view_.data(), view_.size());
    }
    // The view is dropped even when the save failed, so a caller that gets false cannot try again
    // from it.
    mapped_ = false;
    view_.clear();
    view_.shrink_to_fit();
    fileSize_ = 0;
    name_.clear();
    return ok;
}

bool iMMFile::WriteOut(CFile& file) const {
    // The target must already be open for writing, and committing it is left to the caller.
    if (!mapped_) return false;
    return file.Write(view_.data(), static_cast<std::size_t>(fileSize_));
}

}  // namespace nv7
