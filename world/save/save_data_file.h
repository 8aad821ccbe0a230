#pragma once
// The writer and reader of one save slot: a 256-byte header and a body of typed little-endian
// fields. Every field moved is counted into a running length and an additive checksum that the
// header records and a load compares.
//
// The body is kept in memory: a load reads the whole file first, so that a short or damaged
// file cannot leave a half-read stream behind; a save is written to a temporary file that
// replaces the slot only when every write succeeded.
//
// Save and Load code can share one path through Transfer(), which writes or reads by the mode;
// TransferIndex() also checks, on a load, that an index read lies in its table or is the none
// value, and otherwise marks the file damaged.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/file.h"
#include "world/save/save_header.h"

namespace nv7 {

// The summary a save puts into its header for the slot list.
struct SSaveSummary {
    int hero = 0;
    std::uint32_t eventRevision = 0;
    std::uint32_t forcePower = 0;
    int seaArea = 0;
    int town = 0;
    std::string_view firstName;
    std::string_view middleName;
    std::string_view lastName;
    std::uint32_t saveCounter = 0;
    std::uint32_t level = 0;
};

class CSaveDataFile {
public:
    enum Mode { kReading = 0, kWriting = 1, kPeeked = 2, kClosed = 3 };
    // Why an open for reading refused the file.
    enum class Refusal { None, Unreadable, Foreign, Version, Revision, Hero };

    // Upper bound of a slot file; anything longer is not a save.
    static constexpr std::size_t kMaxFileSize = 16u << 20;

    CSaveDataFile();
    CSaveDataFile(const CSaveDataFile&) = delete;
    CSaveDataFile& operator=(const CSaveDataFile&) = delete;

    Mode GetMode() const { return m_mode; }

    // --- Writing ---
    // Prepares a save into the user data folder's file `name`; false when it cannot be created
    // (WriteFailure() tells why).
    bool OpenWrite(std::string_view name);
    // Prepares a save that stays in memory (Bytes() after CloseWrite).
    void OpenWriteMemory();
    void SetHeaderInfo(const SSaveSummary& summary);
    void SetFairFlag(bool fair);
    bool WriteU8(const std::uint8_t& value, int version = 0);
    bool WriteS8(const std::int8_t& value, int version = 0);
    bool WriteS16(const std::int16_t& value, int version = 0);
    bool WriteU16(const std::uint16_t& value, int version = 0);
    bool WriteS32(const std::int32_t& value, int version = 0);
    bool WriteU32(const std::uint32_t& value, int version = 0);
    // Completes the header and writes the file, flushed to the disk; false when any write, the
    // flush or the rename failed (the old slot is then untouched; WriteFailure() tells why).
    bool CloseWrite();

    // --- Reading ---
    // Opens a slot file for loading (user data folder first, then the game folder). The header
    // must carry the signature, this edition's format version, a hero that can be played and,
    // when checkRevision is set, the current revision of that hero's event file.
    bool OpenRead(std::string_view name, bool checkRevision = true);
    // The same on a file image in memory.
    bool OpenReadBytes(std::vector<std::uint8_t> bytes, bool checkRevision = true);
    Refusal GetRefusal() const { return m_refusal; }
    bool ReadU8(std::uint8_t& value, int version = 0);
    bool ReadS8(std::int8_t& value, int version = 0);
    bool ReadS16(std::int16_t& value, int version = 0);
    bool ReadU16(std::uint16_t& value, int version = 0);
    bool ReadS32(std::int32_t& value, int version = 0);
    bool ReadU32(std::uint32_t& value, int version = 0);
    // The body read so far matches the header's length and checksum.
    bool CheckIntegrity() const;
    void CloseRead();
    // Writes the (changed) header back into the slot that was opened for reading, or that
    // CloseWrite wrote; the file is replaced whole. False when it was opened from memory or the
    // write failed (WriteFailure() tells why).
    bool WriteHeader();
    // The file and the reason of the last write that failed.
    const platform::WriteFailure& WriteFailure() const { return m_writeFailure; }

    // --- Slot list ---
    bool PeekHeader(std::string_view name);
    void EndPeek();

    // --- Both directions ---
    bool IsWriting() const { return m_mode == kWriting; }
    bool IsReading() const { return m_mode == kReading; }
    bool Transfer(std::uint8_t& v, int version = 0) {
        return IsWriting() ? WriteU8(v, version) : ReadU8(v, version);
    }
    bool Transfer(std::int8_t& v, int version = 0) {
        return IsWriting() ? WriteS8(v, version) : ReadS8(v, version);
    }
    bool Transfer(std::int16_t& v, int version = 0) {
        return IsWriting() ? WriteS16(v, version) : ReadS16(v, version);
    }
    bool Transfer(std::uint16_t& v, int version = 0) {
        return IsWriting() ? WriteU16(v, version) : ReadU16(v, version);
    }
    bool Transfer(std::int32_t& v, int version = 0) {
        return IsWriting() ? WriteS32(v, version) : ReadS32(v, version);
    }
    bool Transfer(std::uint32_t& v, int version = 0) {
        return IsWriting() ? WriteU32(v, version) : ReadU32(v, version);
    }
    // An index field: on a load, a value that is neither below `count` nor `none` marks the
    // file damaged (the value is kept as read; the load is then refused as a whole).
    template <class T>
    bool TransferIndex(T& v, int count, int none, int version = 0) {
        const bool ok = Transfer(v, version);
        if (IsReading()) CheckIndex(static_cast<long long>(v), count, none);
        return ok;
    }
    void CheckIndex(long long value, long long count, long long none);
    void MarkDamaged() { m_damaged = true; }
    // A field read on this load was out of range.
    bool IsDamaged() const { return m_damaged; }

    // Header and counters.
    const SaveHeaderBytes& Header() const { return m_header; }
    SaveHeaderBytes& Header() { return m_header; }
    SSaveHeaderInfo HeaderInfo() const { return ReadHeaderInfo(m_header, kSaveLayout); }
    std::uint32_t BodyLength() const { return m_length; }
    std::uint32_t Checksum() const { return m_checksum; }
    std::uint32_t FormatVersion() const;
    // The whole file image after CloseWrite, or the one opened for reading.
    const std::vector<std::uint8_t>& Bytes() const { return m_data; }

private:
    bool Put(const void* bytes, std::size_t size, std::uint32_t sumValue, int version);
    bool Take(void* bytes, std::size_t size, int version);
    template <class T, class Sum>
    bool ReadValue(T& value, int version);
    bool AcceptHeader(bool checkRevision);

    Mode m_mode = kClosed;
    Refusal m_refusal = Refusal::None;
    SaveHeaderBytes m_header{};
    std::uint32_t m_length = 0;
    std::uint32_t m_checksum = 0;
    bool m_damaged = false;
    bool m_toFile = false;
    std::vector<std::uint8_t> m_data;  // the file image: header place, then the body
    std::size_t m_position = 0;
    std::filesystem::path m_path;
    std::string m_name;  // the slot's file name when it was opened by name
    platform::File m_file;
    platform::WriteFailure m_writeFailure;
};

}  // namespace nv7
