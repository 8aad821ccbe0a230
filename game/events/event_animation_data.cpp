/*
 * Checks the raw bytes of an animation entry and turns them into lists of record offsets. Parse
 * takes the counts and list offsets from the header, and WalkList steps through a list by the
 * length word that opens each record, with a callback giving the least size the record needs.
 * Records are not copied, so the offsets mean something only together with the stored bytes.
 */
#include "game/events/event_animation_data.h"

#include <algorithm>
#include <cstring>

namespace nv7 {

namespace {

constexpr std::size_t kCaptionTextOffset = 24;
constexpr std::size_t kBaseCaptionTextOffset = 8;
constexpr std::size_t kMusicRecordSize = 8;
constexpr std::size_t kEffectRecordSize = 10;

// Walks `count` records from `first`; each must lie inside the entry and hold at least
// `least` bytes (and, for `textAt` > 0, a text ending inside it).
bool WalkList(const SEventAnimationData& data, std::size_t first, int count,
              std::size_t (*least)(const SEventAnimationData&, std::size_t), std::size_t textAt,
              std::vector<std::size_t>& out, bool stopQuietly) {
    const std::size_t size = data.bytes.size();
    std::size_t at = first;
    for (int i = 0; i < count; ++i) {
        // A quiet stop returns true and keeps the records found so far, which is how base captions
        // end without refusing the entry.
        if (at + 2 > size) return stopQuietly;
        const std::size_t length = std::size_t{data.U16(at)} * 4;
        // The length word counts 4-byte units, so 7 means 28 bytes. The callback runs last because
        // the command one reads the opcode at offset 2, which lies inside the record once the
        // length is non-zero and fits.
        if (length == 0 || length > size - at || length < least(data, at)) return stopQuietly;
        // The callback has already asked for textAt + 1 bytes, so the search covers at least one
        // byte.
        if (textAt > 0 &&
            std::memchr(data.bytes.data() + at + textAt, 0, length - textAt) == nullptr)
            return stopQuietly;
        out.push_back(at);
        at += length;
    }
    return true;
}

}  // namespace

std::size_t EventAnimationCommandSize(int opcode) {
    switch (opcode) {
        case 1:
            return 12;
        case 4:
            return 28;
        case 5:
        case 6:
            return 44;
        case 7:
        case 8:
            return 72;
        case 9:
        case 10:
            return 48;
        case 11:
        case 12:
            return 44;
        case 13:
            return 16;
        // An opcode without a case needs 8 bytes, so an unknown one does not refuse the entry by
        // itself.
        default:
            return 8;
    }
}

std::uint16_t SEventAnimationData::U16(std::size_t offset) const {
    // Past the end the value is 0, so a U32 with two bytes left gives its low half and a zero high
    // half.
    if (offset + 2 > bytes.size()) return 0;
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

std::uint32_t SEventAnimationData::U32(std::size_t offset) const {
    return U16(offset) | (std::uint32_t{U16(offset + 2)} << 16);
}

bool SEventAnimationData::Parse(std::vector<std::uint8_t> entry, bool baseCaptions) {
    bytes = std::move(entry);
    commands.clear();
    captions.clear();
    music.clear();
    effects.clear();
    if (bytes.size() < kHeaderSize || U32(0) != kMagic) return false;
    const auto commandSize = [](const SEventAnimationData& d, std::size_t at) {
        return EventAnimationCommandSize(d.U16(at + 2));
    };
    const auto captionSize = [](const SEventAnimationData&, std::size_t) {
        return kCaptionTextOffset + 1;
    };
    const auto baseCaptionSize = [](const SEventAnimationData&, std::size_t) {
        return kBaseCaptionTextOffset + 1;
    };
    const auto musicSize = [](const SEventAnimationData&, std::size_t) { return kMusicRecordSize; };
    const auto effectSize = [](const SEventAnimationData&, std::size_t) {
        return kEffectRecordSize;
    };
    if (!WalkList(*this, U32(16), U16(8), commandSize, 0, commands, false)) return false;
    const bool captionsOk = baseCaptions ? WalkList(*this, U32(20), U16(10), baseCaptionSize,
                                                    kBaseCaptionTextOffset, captions, true)
                                         : WalkList(*this, U32(20), U16(10), captionSize,
                                                    kCaptionTextOffset, captions, false);
    if (!captionsOk) return false;
    return WalkList(*this, U32(24), U16(12), musicSize, 0, music, false) &&
           WalkList(*this, U32(28), U16(14), effectSize, 0, effects, false);
}

}  // namespace nv7
