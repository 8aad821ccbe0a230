#pragma once
// Appending numbers and bytes to a growing buffer, in either byte order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nv7::pack {

using Bytes = std::vector<std::uint8_t>;

class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}

    void U8(std::uint32_t v) { out_.push_back(static_cast<std::uint8_t>(v)); }
    void U16le(std::uint32_t v);
    void U32le(std::uint32_t v);
    void U16be(std::uint32_t v);
    void U32be(std::uint32_t v);
    void Append(std::span<const std::uint8_t> bytes);
    void Append(std::string_view text);
    void Fill(std::uint8_t value, std::size_t count);
    // Overwrites four bytes at `offset` (which must already exist).
    void PatchU32le(std::size_t offset, std::uint32_t v);
    void PatchU32be(std::size_t offset, std::uint32_t v);
    std::size_t Size() const { return out_.size(); }

private:
    Bytes& out_;
};

}  // namespace nv7::pack
