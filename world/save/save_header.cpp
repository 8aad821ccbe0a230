/*
 * Converts a slot's raw header bytes to and from SSaveHeaderInfo, one byte at a time, so the
 * result depends on neither the machine's byte order nor alignment. ReadHeaderInfo and
 * WriteHeaderInfo go through the same fields and pass each offset through SSaveLayout::At, which
 * lets one set of constants serve both editions; a field added to one function belongs in the
 * other. Offsets are not checked, so they must leave room for the whole field inside the header.
 */
#include "world/save/save_header.h"

#include <algorithm>

namespace nv7 {

namespace {

// Low byte first: the bytes 0x34 0x12 give 0x1234.
std::uint16_t U16At(const SaveHeaderBytes& h, int offset) {
    return static_cast<std::uint16_t>(h[offset] | (h[offset + 1] << 8));
}

void SetU16At(SaveHeaderBytes& h, int offset, std::uint16_t v) {
    h[offset] = static_cast<std::uint8_t>(v);
    h[offset + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A name field: the bytes before the first zero, never more than the field less its terminator.
std::string NameAt(const SaveHeaderBytes& h, int offset) {
    std::string name;
    for (int i = 0; i < kSaveNameBytes - 1 && h[offset + i] != 0; ++i) {
        name.push_back(static_cast<char>(h[offset + i]));
    }
    return name;
}

void SetNameAt(SaveHeaderBytes& h, int offset, std::string_view name) {
    // Clearing the whole field first removes the tail of a longer earlier name and guarantees the
    // terminator, because the loop below never writes the last byte. A name of 25 bytes keeps its
    // first 19.
    std::fill_n(h.begin() + offset, kSaveNameBytes, std::uint8_t{0});
    for (int i = 0; i < kSaveNameBytes - 1 && i < static_cast<int>(name.size()); ++i) {
        // Stops at a zero inside the name, as NameAt would when reading it back.
        if (name[i] == '\0') break;
        h[offset + i] = static_cast<std::uint8_t>(name[i]);
    }
}

}  // namespace

bool SignatureMatches(std::span<const std::uint8_t> data, const SSaveLayout& layout) {
    const auto n = static_cast<std::size_t>(layout.signatureCompared);
    // Both sides must hold at least n bytes, or the comparison would run past the end of the
    // shorter one.
    if (data.size() < n || layout.signature.size() < n) return false;
    return std::equal(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n),
                      layout.signature.begin(),
                      [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
}

std::uint32_t HeaderU32(const SaveHeaderBytes& h, int offset) {
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would be
    // shifted into the sign bit.
    return static_cast<std::uint32_t>(h[offset]) |
           (static_cast<std::uint32_t>(h[offset + 1]) << 8) |
           (static_cast<std::uint32_t>(h[offset + 2]) << 16) |
           (static_cast<std::uint32_t>(h[offset + 3]) << 24);
}

void SetHeaderU32(SaveHeaderBytes& h, int offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        h[offset + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The signature is copied without a bound and must fit the header. The remaining fields are zero,
// which reads back as empty names and zero numbers.
SaveHeaderBytes MakeHeaderTemplate(const SSaveLayout& layout) {
    SaveHeaderBytes h{};
    std::copy(layout.signature.begin(), layout.signature.end(), h.begin());
    SetHeaderU32(h, layout.versionOffset, layout.formatVersion);
    return h;
}

SSaveHeaderInfo ReadHeaderInfo(const SaveHeaderBytes& h, const SSaveLayout& l) {
    namespace f = save_header;
    SSaveHeaderInfo info;
    info.formatVersion = HeaderU32(h, l.At(f::kVersion));
    // At moves an offset by the distance between the editions' version fields: with a
    // versionOffset of 20, kLength goes from 20 to 24.
    info.totalLength = HeaderU32(h, l.At(f::kLength));
    info.checksum = HeaderU32(h, l.At(f::kChecksum));
    info.fair = HeaderU32(h, l.At(f::kFair));
    info.hero = HeaderU32(h, l.At(f::kHero));
    info.eventRevision = HeaderU32(h, l.At(f::kRevision));
    info.forcePower = HeaderU32(h, l.At(f::kForcePower));
    // Sea area and town are two bytes each and lie side by side at 44 and 46; a 32-bit access to
    // the first would take in the second.
    info.seaArea = U16At(h, l.At(f::kSeaArea));
    info.town = U16At(h, l.At(f::kTown));
    info.firstName = NameAt(h, l.At(f::kFirstName));
    info.middleName = NameAt(h, l.At(f::kMiddleName));
    info.lastName = NameAt(h, l.At(f::kLastName));
    info.saveCounter = HeaderU32(h, l.At(f::kSaveCounter));
    info.level = HeaderU32(h, l.At(f::kLevel));
    return info;
}

void WriteHeaderInfo(SaveHeaderBytes& h, const SSaveLayout& l, const SSaveHeaderInfo& info) {
    namespace f = save_header;
    // The version comes from the info, where it defaults to 0, so an info built from scratch must
    // have it set or it replaces the one from MakeHeaderTemplate.
    SetHeaderU32(h, l.At(f::kVersion), info.formatVersion);
    SetHeaderU32(h, l.At(f::kLength), info.totalLength);
    SetHeaderU32(h, l.At(f::kChecksum), info.checksum);
    SetHeaderU32(h, l.At(f::kFair), info.fair);
    SetHeaderU32(h, l.At(f::kHero), info.hero);
    SetHeaderU32(h, l.At(f::kRevision), info.eventRevision);
    SetHeaderU32(h, l.At(f::kForcePower), info.forcePower);
    SetU16At(h, l.At(f::kSeaArea), info.seaArea);
    SetU16At(h, l.At(f::kTown), info.town);
    SetNameAt(h, l.At(f::kFirstName), info.firstName);
    SetNameAt(h, l.At(f::kMiddleName), info.middleName);
    SetNameAt(h, l.At(f::kLastName), info.lastName);
    SetHeaderU32(h, l.At(f::kSaveCounter), info.saveCounter);
    SetHeaderU32(h, l.At(f::kLevel), info.level);
}

}  // namespace nv7
