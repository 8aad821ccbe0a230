#pragma once
// The 256-byte header of a save slot and the signature shared with the system data.
//
// The header parse takes the edition's layout as a value, so tools built for one edition read
// the slots of either.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "edition/edition.h"

namespace nv7 {

inline constexpr int kSaveHeaderSize = 256;
inline constexpr int kSaveNameBytes = 20;  // each name field of the header, terminator included

using SaveHeaderBytes = std::array<std::uint8_t, kSaveHeaderSize>;

// Where one edition keeps the header's fields.
struct SSaveLayout {
    std::string_view signature;
    int signatureCompared;  // bytes of the signature a file must match
    std::uint32_t formatVersion;
    int versionOffset;  // the fields after the version follow it in the same order
    int heroCount;

    // Offset of a field given by its place in the enhanced edition's header.
    constexpr int At(int enhancedOffset) const { return enhancedOffset - 16 + versionOffset; }
};

inline constexpr SSaveLayout kEnhancedSaveLayout{
    edition::enhanced::kSaveSignature, edition::enhanced::kSaveSignatureCompared,
    edition::enhanced::kSaveFormatVersion, edition::enhanced::kSaveVersionOffset,
    edition::enhanced::kHeroCount};
inline constexpr SSaveLayout kBaseSaveLayout{
    edition::base::kSaveSignature, edition::base::kSaveSignatureCompared,
    edition::base::kSaveFormatVersion, edition::base::kSaveVersionOffset,
    edition::base::kHeroCount};
#if defined(NV7_EDITION)
inline constexpr SSaveLayout kSaveLayout = edition::kIsBase ? kBaseSaveLayout : kEnhancedSaveLayout;
#endif

// The summary fields of a header.
struct SSaveHeaderInfo {
    std::uint32_t formatVersion = 0;
    std::uint32_t totalLength = 0;  // body bytes + 256
    std::uint32_t checksum = 0;
    std::uint32_t fair = 0;
    std::uint32_t hero = 0;
    std::uint32_t eventRevision = 0;
    std::uint32_t forcePower = 0;
    std::uint16_t seaArea = 0;
    std::uint16_t town = 0;
    std::string firstName;  // Big5, at most 19 bytes
    std::string middleName;
    std::string lastName;
    std::uint32_t saveCounter = 0;
    std::uint32_t level = 0;
};

// The first signatureCompared bytes of the data equal the layout's signature.
bool SignatureMatches(std::span<const std::uint8_t> data, const SSaveLayout& layout);

// A header holding the signature and format version and nothing else.
SaveHeaderBytes MakeHeaderTemplate(const SSaveLayout& layout);

SSaveHeaderInfo ReadHeaderInfo(const SaveHeaderBytes& header, const SSaveLayout& layout);
// Writes every field of the info but the signature; names are cut to 19 bytes and terminated.
void WriteHeaderInfo(SaveHeaderBytes& header, const SSaveLayout& layout,
                     const SSaveHeaderInfo& info);

// Little-endian access to header fields.
std::uint32_t HeaderU32(const SaveHeaderBytes& header, int offset);
void SetHeaderU32(SaveHeaderBytes& header, int offset, std::uint32_t value);

// Header offsets in the enhanced edition's places (pass them through SSaveLayout::At).
namespace save_header {
inline constexpr int kVersion = 16;
inline constexpr int kLength = 20;
inline constexpr int kChecksum = 24;
inline constexpr int kFair = 28;
inline constexpr int kHero = 32;
inline constexpr int kRevision = 36;
inline constexpr int kForcePower = 40;
inline constexpr int kSeaArea = 44;
inline constexpr int kTown = 46;
inline constexpr int kFirstName = 48;
inline constexpr int kMiddleName = 68;
inline constexpr int kLastName = 88;
inline constexpr int kSaveCounter = 108;
inline constexpr int kLevel = 112;
}  // namespace save_header

}  // namespace nv7
