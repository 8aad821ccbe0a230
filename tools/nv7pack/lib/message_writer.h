#pragma once
// The message file mesfile.nv7 and the program's table of where each message starts, both made
// from the same texts.
//
// The texts of an edition are kept in worlddata/messages/<edition>.txt, UTF-8, one message per
// line: "ID<TAB>TEXT", ids counting up from 0 with none missing; in TEXT "\n", "\t" and "\\"
// stand for a line break, a tab and a backslash. Blank lines and lines starting with '#' are
// skipped.
//
// In a block each message is its Big5 text and a terminating zero, padded with zeros to a
// multiple of four bytes; the last message of a block is padded to the block's size.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/nv7pack/lib/byte_writer.h"

namespace nv7::pack {

struct MessageGeometry {
    std::string_view edition;  // "enhanced" or "base": also the name of the texts file
    int messageCount = 0;
    struct Block {
        std::uint32_t firstMessage;
        std::uint32_t size;
    };
    std::vector<Block> blocks;  // without the closing (0, 0) row
    // Messages that must start at a given offset of their block.
    std::vector<std::pair<int, std::uint32_t>> fixedOffsets;
};

MessageGeometry EnhancedMessageGeometry();
MessageGeometry BaseMessageGeometry();

// Parses a texts file; false with a reason (naming the line) when it does not hold exactly the
// messages 0 to count - 1 in order.
bool ParseMessageTexts(std::string_view file, int count, std::vector<std::string>& texts,
                       std::string& error);

// One problem for each message whose text the code page cannot hold, naming the file and the
// message: FILE: message ID "TEXT" holds ...
std::vector<std::string> UnencodableMessages(std::string_view file,
                                             std::span<const std::string> texts);

struct MessageFile {
    std::vector<Bytes> blocks;           // unpacked, each exactly its row's size
    std::vector<std::uint32_t> offsets;  // per message, its offset in its block
};

// Lays out Big5 texts in the geometry's blocks; false with a reason when a text does not fit.
bool LayOutMessages(const MessageGeometry& geometry, std::span<const std::string> big5Texts,
                    MessageFile& out, std::string& error);

// Reads worlddata/messages/<edition>.txt below `worlddata`, converts it to Big5 and lays it out;
// a text the code page cannot hold is refused (UnencodableMessages, one line each in `error`).
bool BuildMessageFile(const std::filesystem::path& worlddata, const MessageGeometry& geometry,
                      MessageFile& out, std::string& error);

// The LW2 pack of the blocks (literal table ordered by byte frequency).
Bytes WriteMessagePack(const MessageFile& file);

// C++ source defining `enhanced::kMessageOffsets` and `base::kMessageOffsets`.
std::string MessageOffsetsSource(const MessageFile& enhanced, const MessageFile& base);

}  // namespace nv7::pack
