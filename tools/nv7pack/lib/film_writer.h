#pragma once
// Animation entries of EVA.NV7 as the game reads them: a 32-byte header (magic, four counts,
// four offsets) and the lists of picture commands, captions, music and sound-effect records,
// each record led by its length in 4-byte units.

#include <cstdint>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

class FilmWriter {
public:
    static constexpr std::uint32_t kMagic = 0x01004145;

    // Base-edition captions are short: start, end and the text from offset 8.
    explicit FilmWriter(bool baseCaptions = false) : baseCaptions_(baseCaptions) {}

    // A picture command; its 32-bit arguments from offset 8, padded to `least` bytes.
    void Command(int opcode, int start, int end, const std::vector<std::int64_t>& args = {},
                 std::size_t least = 8);
    // A command with 16-bit arguments from offset 8 (the wave, the strip push, the sweep).
    void Command16(int opcode, int start, int end, const std::vector<int>& args16,
                   const std::vector<std::int64_t>& args32, std::size_t least);
    void Caption(int first, int last, int x, int y, int height, int showKind, int showLength,
                 int hideKind, int hideLength, std::string_view text);
    void Music(int code, int frame, int value);
    void Effect(int code, int frame, int value, int second = 0);

    Bytes Entry() const;

private:
    static Bytes Record(Bytes b);
    bool baseCaptions_;
    std::vector<Bytes> commands_, captions_, music_, effects_;
};

}  // namespace nv7::pack
