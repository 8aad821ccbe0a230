/*
 * Builds wider numbers from one-byte appends, the low half first in the le forms and the high half
 * first in the be forms, so U16le(0x1234) adds 34 12.
 */
#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

void ByteWriter::U16le(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
}

void ByteWriter::U32le(std::uint32_t v) {
    U16le(v);
    U16le(v >> 16);
}

void ByteWriter::U16be(std::uint32_t v) {
    U8(v >> 8);
    U8(v);
}

void ByteWriter::U32be(std::uint32_t v) {
    U16be(v >> 16);
    U16be(v);
}

void ByteWriter::Append(std::span<const std::uint8_t> bytes) {
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Append(std::string_view text) {
    out_.insert(out_.end(), text.begin(), text.end());
}

void ByteWriter::Fill(std::uint8_t value, std::size_t count) { out_.insert(out_.end(), count, value); }

// at() throws std::out_of_range when one of the four bytes lies past the end, so a patch does not
// grow the buffer.
void ByteWriter::PatchU32le(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.at(offset + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void ByteWriter::PatchU32be(std::size_t offset, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_.at(offset + i) = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace nv7::pack
