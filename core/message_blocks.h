#pragma once
// The block table of the message file mesfile.nv7, for each edition: one row per block (an entry
// of the LW2 pack) in block order, giving the number of the first message in the block and the
// block's size in bytes once unpacked, then a (0, 0) row. A block holds the messages from its
// first one up to the first one of the next block.
//
// The table is the edition's geometry and is built into the program; the offsets of the messages
// inside their blocks follow the texts and are generated from worlddata/messages/.

#include <array>
#include <cstdint>

#include "edition/edition.h"

namespace nv7 {

// The enhanced edition keeps its rows in 16 bits, the base edition in 32.
template <class T>
struct SMessageBlock {
    T firstMessage;
    T size;
};

inline constexpr std::uint32_t kMessageBlockCapacity = 4096;

namespace edition::enhanced {
inline constexpr std::array<SMessageBlock<std::uint16_t>, 38> kMessageBlocks = {{
    {0, 4088},    {140, 4032},  {203, 4092},  {284, 4072},  {458, 4056},  {586, 4092},
    {740, 4060},  {819, 4064},  {947, 4060},  {1082, 4088}, {1209, 4088}, {1329, 4068},
    {1464, 4084}, {1600, 4072}, {1760, 4088}, {1943, 4080}, {2134, 4064}, {2241, 4080},
    {2367, 4056}, {2514, 4092}, {2676, 4024}, {2838, 4092}, {2966, 4080}, {3126, 4072},
    {3284, 4084}, {3430, 4076}, {3545, 4080}, {3612, 4060}, {3676, 4088}, {3774, 4092},
    {3885, 4072}, {3935, 3948}, {3945, 3704}, {3955, 3888}, {3965, 3956}, {3984, 4092},
    {4026, 124},  {0, 0},
}};
}  // namespace edition::enhanced

namespace edition::base {
inline constexpr std::array<SMessageBlock<std::uint32_t>, 24> kMessageBlocks = {{
    {0, 4080},    {134, 4064},  {267, 4088},  {401, 4072},  {534, 4056},  {668, 4092},
    {801, 4060},  {935, 4076},  {1068, 4084}, {1202, 4068}, {1335, 4088}, {1469, 4052},
    {1602, 4080}, {1736, 4072}, {1869, 4064}, {2003, 4088}, {2136, 4076}, {2270, 4092},
    {2403, 4060}, {2537, 4084}, {2670, 4072}, {2804, 4068}, {2937, 3032}, {0, 0},
}};
}  // namespace edition::base

static_assert(edition::enhanced::kMessageBlocks.size() ==
              edition::enhanced::kMessageBlockCount + 1);
static_assert(edition::base::kMessageBlocks.size() == edition::base::kMessageBlockCount + 1);

}  // namespace nv7
