// The rules of the message file mesfile.nv7: a pack of the edition's blocks, each as large once
// unpacked as the edition's table says (the offsets of the messages built into the program
// count on it), and each readable.
#include <array>
#include <span>
#include <string>

#include "core/lw2.h"
#include "core/message_blocks.h"
#include "tools/nv7world/validate.h"

namespace nv7::world_tool {

namespace {

constexpr const char* kMessageFile = "mesfile.nv7";

// The constructor of a span from an array would take all N rows, so the length is given by hand: a
// table of 4 rows yields the 3 that describe blocks. The span points into the table and copies
// nothing.
template <class Row, std::size_t N>
std::span<const Row> BlockRows(const std::array<Row, N>& table) {
    return std::span<const Row>(table.data(), N - 1);  // without the closing (0, 0) row
}

template <class Row>
void CheckBlocks(LW2& pack, std::span<const Row> blocks, std::vector<std::string>& problems) {
    const std::string file = kMessageFile;
    // A wrong count does not end the check; the blocks both sides have are still compared. With 3
    // blocks in the pack and 5 in the table, this gives one message and the loop visits blocks 0
    // to 2.
    if (pack.GetEntryCount() != static_cast<int>(blocks.size())) {
        problems.push_back(file + ": " + std::to_string(pack.GetEntryCount()) +
                           " blocks, the edition has " + std::to_string(blocks.size()));
    }
    int unreadable = 0;
    for (std::size_t b = 0; b < blocks.size() && static_cast<int>(b) < pack.GetEntryCount(); ++b) {
        const int block = static_cast<int>(b);
        // The entry is tested before it is read, and a block that unpacks to nothing counts as
        // unreadable too.
        if (!pack.IsValidEntry(block) || pack.ReadEntry(block).empty()) {
            // The counter runs on past the five blocks named, so 8 unreadable ones give five
            // messages and a closing "3 more such blocks".
            if (unreadable++ < 5) {
                problems.push_back(file + ": block " + std::to_string(b) +
                                   " cannot be read (the file is cut or damaged)");
            }
            continue;
        }
        const std::uint32_t size = pack.GetEntrySize(block);
        if (size != blocks[b].size) {
            problems.push_back(file + ": block " + std::to_string(b) + " holds " +
                               std::to_string(size) + " bytes, the edition's table " +
                               std::to_string(blocks[b].size));
        }
    }
    if (unreadable > 5)
        problems.push_back(file + ": " + std::to_string(unreadable - 5) + " more such blocks");
}

void CheckMessageFile(const WorldUnderTest& world, std::vector<std::string>& problems) {
    LW2 pack;
    if (!pack.Open(kMessageFile)) {
        problems.push_back(std::string(kMessageFile) + ": missing, or no pack");
        return;
    }
    if (world.IsBase()) {
        CheckBlocks(pack, BlockRows(edition::base::kMessageBlocks), problems);
    } else {
        CheckBlocks(pack, BlockRows(edition::enhanced::kMessageBlocks), problems);
    }
}

}  // namespace

std::span<const ValidationRule> MessageValidationRules() {
    // No edition is named here because CheckMessageFile picks the table by edition itself.
    static const std::array<ValidationRule, 1> rules = {{{"message file", CheckMessageFile}}};
    return rules;
}

}  // namespace nv7::world_tool
