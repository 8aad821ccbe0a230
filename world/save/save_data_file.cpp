/*
 * Builds and reads a save slot as one byte image in memory: room for the header first, then the
 * fields in the order they are moved. On a save each typed write goes through Put, and CloseWrite
 * puts the finished header over the reserved front before anything reaches the disk. On a load the
 * header is judged first, and then typed reads walk the image through Take. Both directions
 * advance the same length and checksum, so the reader must ask for the same fields, with the same
 * types and order, as the writer. The mode decides which calls work.
 */
#include "world/save/save_data_file.h"

#include <algorithm>
#include <cstring>

#include "platform/folders.h"
#include "world/game_context.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

// Shifting the unsigned value puts the low byte first whatever the byte order of the machine: the
// 16-bit value -2 is 0xFFFE and is stored as FE FF.
template <class T>
void StoreLe(std::uint8_t* out, T value) {
    using U = std::make_unsigned_t<T>;
    const U u = static_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<std::uint8_t>(u >> (8 * i));
}

template <class T>
T LoadLe(const std::uint8_t* in) {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        u = static_cast<U>(u | (U{in[i]} << (8 * i)));
    return static_cast<T>(u);
}

// The value a field adds to the checksum: signed kinds sign-extended, unsigned zero-extended.
template <class T>
std::uint32_t SumValue(T value) {
    // The field's value is summed, not its bytes: a signed byte of -1 adds 0xFFFFFFFF, which
    // lowers the sum by 1, while an unsigned byte of 255 adds 255. Reading a field with the other
    // signedness therefore breaks the checksum although the bytes are the same.
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(value));
}

}  // namespace

CSaveDataFile::CSaveDataFile() : m_header(MakeHeaderTemplate(kSaveLayout)) {}

std::uint32_t CSaveDataFile::FormatVersion() const {
    return HeaderU32(m_header, kSaveLayout.versionOffset);
}

// --- Writing ---

void CSaveDataFile::OpenWriteMemory() {
    m_file.Close();
    m_header = MakeHeaderTemplate(kSaveLayout);
    m_length = 0;
    m_checksum = 0;
    m_damaged = false;
    m_refusal = Refusal::None;
    // Reserves the header's place with zeros so that body fields can be appended at once; the
    // length and checksum are known only at CloseWrite.
    m_data.assign(kSaveHeaderSize, 0);
    m_position = kSaveHeaderSize;
    m_toFile = false;
    m_name.clear();
    m_writeFailure = {};
    m_mode = kWriting;
}

bool CSaveDataFile::OpenWrite(std::string_view name) {
    OpenWriteMemory();
    // Closed again until the file is open, so that after a failure below every write is refused by
    // the mode check in Put.
    m_mode = kClosed;
    m_name = std::string(name);
    m_writeFailure = {platform::UserDataFolder() / m_name, 0};
    const auto path = platform::WritablePath(name, &m_writeFailure.error);
    if (!path) return false;
    m_writeFailure.path = *path;
    if (!m_file.Open(*path, platform::File::Mode::Replace)) {
        m_writeFailure.error = m_file.Error();
        return false;
    }
    m_writeFailure = {};
    m_path = *path;
    m_toFile = true;
    m_mode = kWriting;
    return true;
}

void CSaveDataFile::SetHeaderInfo(const SSaveSummary& s) {
    // Starts from the present header so that fields the summary does not carry keep their values.
    // Only m_header changes here; CloseWrite or WriteHeader copies it into the image.
    SSaveHeaderInfo info = ReadHeaderInfo(m_header, kSaveLayout);
    info.hero = static_cast<std::uint32_t>(s.hero);
    info.eventRevision = s.eventRevision;
    info.forcePower = s.forcePower;
    info.seaArea = static_cast<std::uint16_t>(s.seaArea);
    info.town = static_cast<std::uint16_t>(s.town);
    // Names end at their first NUL; without one, find gives npos and substr keeps the whole name.
    info.firstName = std::string(s.firstName.substr(0, s.firstName.find('\0')));
    info.middleName = std::string(s.middleName.substr(0, s.middleName.find('\0')));
    info.lastName = std::string(s.lastName.substr(0, s.lastName.find('\0')));
    info.saveCounter = s.saveCounter;
    info.level = s.level;
    WriteHeaderInfo(m_header, kSaveLayout, info);
}

void CSaveDataFile::SetFairFlag(bool fair) {
    SetHeaderU32(m_header, kSaveLayout.At(save_header::kFair), fair ? 1u : 0u);
}

bool CSaveDataFile::Put(const void* bytes, std::size_t size, std::uint32_t sumValue, int version) {
    // A field newer than the header's format version is skipped and counts as success, so callers
    // need no version test of their own. The default version 0 is never skipped.
    if (static_cast<std::uint32_t>(version) > FormatVersion()) return true;
    if (m_mode != kWriting) return false;
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    m_data.insert(m_data.end(), p, p + size);
    m_length += static_cast<std::uint32_t>(size);
    m_checksum += sumValue;
    return true;
}

bool CSaveDataFile::WriteU8(const std::uint8_t& v, int version) {
    return Put(&v, 1, SumValue(v), version);
}

bool CSaveDataFile::WriteS8(const std::int8_t& v, int version) {
    const auto b = static_cast<std::uint8_t>(v);
    return Put(&b, 1, SumValue(v), version);
}

bool CSaveDataFile::WriteS16(const std::int16_t& v, int version) {
    std::uint8_t b[2];
    StoreLe(b, v);
    return Put(b, 2, SumValue(v), version);
}

bool CSaveDataFile::WriteU16(const std::uint16_t& v, int version) {
    std::uint8_t b[2];
    StoreLe(b, v);
    return Put(b, 2, SumValue(v), version);
}

bool CSaveDataFile::WriteS32(const std::int32_t& v, int version) {
    std::uint8_t b[4];
    StoreLe(b, v);
    return Put(b, 4, SumValue(v), version);
}

bool CSaveDataFile::WriteU32(const std::uint32_t& v, int version) {
    std::uint8_t b[4];
    StoreLe(b, v);
    return Put(b, 4, SumValue(v), version);
}

bool CSaveDataFile::CloseWrite() {
    if (m_mode != kWriting) return false;
    // m_length counts the body only, while the header records the whole file: a body of 10 bytes
    // after the 256-byte header gives 266.
    SetHeaderU32(m_header, kSaveLayout.At(save_header::kLength), m_length + kSaveHeaderSize);
    SetHeaderU32(m_header, kSaveLayout.At(save_header::kChecksum), m_checksum);
    std::memcpy(m_data.data(), m_header.data(), kSaveHeaderSize);
    m_mode = kClosed;
    if (!m_toFile) return true;
    m_toFile = false;
    const bool written = m_file.Write(m_data.data(), m_data.size());
    // Commit runs only after a complete write, and the error is fetched before Close.
    const bool committed = written && m_file.Commit();
    if (!committed) m_writeFailure = {m_path, m_file.Error()};
    m_file.Close();
    return committed;
}

// --- Reading ---

bool CSaveDataFile::AcceptHeader(bool checkRevision) {
    m_refusal = Refusal::None;
    if (m_data.size() < kSaveHeaderSize) {
        // A file shorter than its header is read as far as it goes: its signature decides
        // whether it is foreign.
        m_header.fill(0);
        std::copy(m_data.begin(), m_data.end(), m_header.begin());
        m_refusal = SignatureMatches(m_data, kSaveLayout) ? Refusal::Unreadable : Refusal::Foreign;
        return false;
    }
    std::memcpy(m_header.data(), m_data.data(), kSaveHeaderSize);
    const SSaveHeaderInfo info = ReadHeaderInfo(m_header, kSaveLayout);
    // The signature comes first because the other fields mean nothing in a foreign file. The hero
    // is checked before the revision because it is passed on to look up that hero's event file.
    if (!SignatureMatches(m_header, kSaveLayout)) {
        m_refusal = Refusal::Foreign;
    } else if (info.formatVersion != kSaveLayout.formatVersion) {
        m_refusal = Refusal::Version;
    } else if (info.hero >= static_cast<std::uint32_t>(kSaveLayout.heroCount)) {
        m_refusal = Refusal::Hero;
    } else if (checkRevision && info.eventRevision != GetGameContext().EventFileRevision(
                                                          static_cast<int>(info.hero))) {
        m_refusal = Refusal::Revision;
    }
    return m_refusal == Refusal::None;
}

bool CSaveDataFile::OpenReadBytes(std::vector<std::uint8_t> bytes, bool checkRevision) {
    m_file.Close();
    m_mode = kClosed;
    m_length = 0;
    m_checksum = 0;
    m_damaged = false;
    m_toFile = false;
    m_path.clear();
    m_name.clear();
    m_data = std::move(bytes);
    m_position = kSaveHeaderSize;
    if (!AcceptHeader(checkRevision)) {
        // Drops the refused image, but the refusal reason and the header read stay available to
        // the caller.
        m_data.clear();
        return false;
    }
    m_mode = kReading;
    return true;
}

namespace {

// Reads a whole file of at most `limit` bytes.
bool ReadBounded(const std::filesystem::path& path, std::size_t limit,
                 std::vector<std::uint8_t>& out) {
    platform::File file;
    if (!file.Open(path, platform::File::Mode::Read)) return false;
    const std::int64_t size = file.Size();
    // The size is checked before the buffer grows, so an oversized file costs no memory. An empty
    // file passes here and is refused later by AcceptHeader as too short.
    if (size < 0 || static_cast<std::uint64_t>(size) > limit) return false;
    out.resize(static_cast<std::size_t>(size));
    return out.empty() || file.Read(out.data(), out.size());
}

}  // namespace

bool CSaveDataFile::OpenRead(std::string_view name, bool checkRevision) {
    m_mode = kClosed;
    // Stands when the file is not found, too long or fails to read; past that point AcceptHeader
    // sets the reason.
    m_refusal = Refusal::Unreadable;
    const auto path = platform::FindWrittenFile(name);
    std::vector<std::uint8_t> bytes;
    if (!path || !ReadBounded(*path, kMaxFileSize, bytes)) return false;
    if (!OpenReadBytes(std::move(bytes), checkRevision)) return false;
    // Set only now because OpenReadBytes clears both; WriteHeader needs the name to find the slot
    // again.
    m_path = *path;
    m_name = std::string(name);
    return true;
}

bool CSaveDataFile::Take(void* bytes, std::size_t size, int version) {
    if (static_cast<std::uint32_t>(version) > FormatVersion()) return false;
    if (m_mode != kReading) return false;
    // The subtraction cannot wrap: reading starts at the header's end, which AcceptHeader has
    // checked, and the position never passes the image's end.
    if (m_data.size() - m_position < size) {
        // The file ends inside this field: nothing more can be read from it.
        m_position = m_data.size();
        return false;
    }
    std::memcpy(bytes, m_data.data() + m_position, size);
    m_position += size;
    m_length += static_cast<std::uint32_t>(size);
    return true;
}

template <class T, class Sum>
bool CSaveDataFile::ReadValue(T& value, int version) {
    // A field newer than the file leaves the caller's value as it was, so that value serves as the
    // default. Take would report failure for it, hence the test before the call.
    if (static_cast<std::uint32_t>(version) > FormatVersion()) return true;
    std::uint8_t b[sizeof(T)];
    if (!Take(b, sizeof(T), version)) return false;
    value = LoadLe<T>(b);
    m_checksum += SumValue(static_cast<Sum>(value));
    return true;
}

bool CSaveDataFile::ReadU8(std::uint8_t& v, int version) {
    return ReadValue<std::uint8_t, std::uint8_t>(v, version);
}
bool CSaveDataFile::ReadS8(std::int8_t& v, int version) {
    return ReadValue<std::int8_t, std::int8_t>(v, version);
}
bool CSaveDataFile::ReadS16(std::int16_t& v, int version) {
    return ReadValue<std::int16_t, std::int16_t>(v, version);
}
bool CSaveDataFile::ReadU16(std::uint16_t& v, int version) {
    return ReadValue<std::uint16_t, std::uint16_t>(v, version);
}
bool CSaveDataFile::ReadS32(std::int32_t& v, int version) {
    return ReadValue<std::int32_t, std::int32_t>(v, version);
}
bool CSaveDataFile::ReadU32(std::uint32_t& v, int version) {
    return ReadValue<std::uint32_t, std::uint32_t>(v, version);
}

void CSaveDataFile::CheckIndex(long long value, long long count, long long none) {
    // With 10 entries and 255 as none, 9 and 255 pass and 10 marks the file. The mark is only ever
    // set here, so one bad index lasts until the next open.
    if ((value < 0 || value >= count) && value != none) m_damaged = true;
}

bool CSaveDataFile::CheckIntegrity() const {
    const SSaveHeaderInfo info = ReadHeaderInfo(m_header, kSaveLayout);
    // Compares what has been read so far, so it is meaningful only after the last field: a
    // recorded length of 266 needs exactly 10 body bytes read. The sum is widened to 64 bits so
    // that it cannot wrap. Damage marked by CheckIndex is not considered here.
    return static_cast<std::uint64_t>(m_length) + kSaveHeaderSize == info.totalLength &&
           m_checksum == info.checksum;
}

void CSaveDataFile::CloseRead() {
    m_mode = kClosed;
    m_file.Close();
}

bool CSaveDataFile::WriteHeader() {
    // The name is empty after an in-memory open, which leaves no slot to write to. The mode is not
    // tested, so this works after CloseRead and CloseWrite, both of which keep the image.
    if (m_name.empty() || m_data.size() < kSaveHeaderSize) return false;
    // The program writes only into the user data folder: a slot read from the game folder is
    // written there, where later reads find it first.
    m_writeFailure = {platform::UserDataFolder() / m_name, 0};
    const auto path = platform::WritablePath(m_name, &m_writeFailure.error);
    if (!path) return false;
    m_writeFailure.path = *path;
    std::memcpy(m_data.data(), m_header.data(), kSaveHeaderSize);
    if (!platform::WriteWholeFile(*path, m_data.data(), m_data.size(), &m_writeFailure.error))
        return false;
    m_writeFailure = {};
    return true;
}

// --- Slot list ---

bool CSaveDataFile::PeekHeader(std::string_view name) {
    m_mode = kClosed;
    const auto path = platform::FindWrittenFile(name);
    if (!path) return false;
    platform::File file;
    if (!file.Open(*path, platform::File::Mode::Read)) return false;
    // Read into a local copy, so a failed peek leaves the member header unchanged.
    SaveHeaderBytes header{};
    // Format version and event revision are not tested, so a slot that OpenRead would refuse for
    // either can still be peeked.
    if (!file.Read(header.data(), header.size()) || !SignatureMatches(header, kSaveLayout) ||
        ReadHeaderInfo(header, kSaveLayout).hero >=
            static_cast<std::uint32_t>(kSaveLayout.heroCount)) {
        return false;
    }
    m_header = header;
    m_mode = kPeeked;
    return true;
}

void CSaveDataFile::EndPeek() {
    m_mode = kClosed;
}

}  // namespace nv7
