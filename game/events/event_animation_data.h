#pragma once
// One animation entry of EVA.NV7, checked: a header of four counts and four offsets, then four
// lists of records (picture commands, captions, music, sound effects), each record starting
// with its own length in 4-byte units. An entry is accepted only when every record lies inside
// it and is long enough for what it holds, and every caption text ends inside its record; any
// fault refuses the whole entry, as a wrong magic does. Base captions are the exception: their
// list simply ends at a record of length 0 or one running past the entry.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace nv7 {

struct SEventAnimationData {
    static constexpr std::uint32_t kMagic = 0x01004145;
    static constexpr std::size_t kHeaderSize = 32;

    std::vector<std::uint8_t> bytes;
    // The offsets of the records of each list, in list order.
    std::vector<std::size_t> commands;
    std::vector<std::size_t> captions;
    std::vector<std::size_t> music;
    std::vector<std::size_t> effects;

    // Takes the entry's bytes; false when the entry is refused.
    bool Parse(std::vector<std::uint8_t> entry, bool baseCaptions);

    std::uint16_t U16(std::size_t offset) const;
    std::int16_t S16(std::size_t offset) const { return static_cast<std::int16_t>(U16(offset)); }
    std::uint32_t U32(std::size_t offset) const;
    std::int32_t S32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
    // The zero-terminated text at the offset (checked to end inside its record).
    const char* Text(std::size_t offset) const {
        return reinterpret_cast<const char*>(bytes.data() + offset);
    }
};

// The least length in bytes of a picture command of the opcode.
std::size_t EventAnimationCommandSize(int opcode);

}  // namespace nv7
