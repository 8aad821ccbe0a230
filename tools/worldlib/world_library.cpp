// A world data library (World0.DLL or World1.DLL, by NV7_WORLD): the fixed start records of
// fleets, persons, forces, items and towns of one world, answered by five exported look-ups.
// Each look-up takes an index and returns the address of the record, or none outside the table.
#include <cstdint>
#include <cstring>

#include "worlddata/item_tables.h"
#include "worlddata/start_tables.h"
#include "worlddata/world_tables.h"

#ifndef NV7_WORLD
#error "NV7_WORLD (0 or 1) names the world this library holds"
#endif

namespace {

constexpr int kWorld = NV7_WORLD;
constexpr int kFleetCount = 69;
constexpr int kPersonCount = 235;
constexpr int kForceCount = 25;
constexpr int kItemCount = 208;
constexpr int kTownCount = 97;

void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Items: the records and their names in one block, so that each record can name its text by
// its offset from the record.
struct ItemBlock {
    std::uint8_t records[kItemCount][24];
    char names[kItemCount][24];
};

const ItemBlock& Items() {
    static const ItemBlock block = [] {
        ItemBlock b{};
        for (int i = 0; i < kItemCount; ++i) {
            const auto& seed = nv7::generated::kItems[i];
            const std::size_t length = std::strlen(seed.name);
            std::memcpy(b.names[i], seed.name, length < 23 ? length : 23);
            std::uint8_t* r = b.records[i];
            const auto offset =
                reinterpret_cast<const char*>(b.names[i]) - reinterpret_cast<const char*>(r);
            PutU32(r, static_cast<std::uint32_t>(static_cast<std::int32_t>(offset)));
            PutU32(r + 4, seed.value);
            PutU32(r + 8, static_cast<std::uint32_t>(seed.x));
            PutU32(r + 12, static_cast<std::uint32_t>(seed.y));
            r[16] = seed.kind;
            r[17] = seed.seaArea;
            r[18] = seed.post;
            r[19] = seed.effect;
            r[20] = seed.town;
            r[21] = seed.flags[kWorld];
        }
        return b;
    }();
    return block;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const void* GetFixFleetProc(std::int32_t index) {
    return index >= 0 && index < kFleetCount
               ? nv7::generated::kFixedFleetRecordList[kWorld * kFleetCount + index]
               : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixPersonProc(std::int32_t index) {
    return index >= 0 && index < kPersonCount
               ? nv7::generated::kFixedPersonRecordList[kWorld * kPersonCount + index]
               : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixForceProc(std::int32_t index) {
    return index >= 0 && index < kForceCount
               ? nv7::generated::kFixedForceRecordList[kWorld * kForceCount + index]
               : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixItemProc(std::int32_t index) {
    return index >= 0 && index < kItemCount ? Items().records[index] : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixTownProc(std::int32_t index) {
    return index >= 0 && index < kTownCount ? nv7::generated::kFixedTownRecords[kWorld][index]
                                            : nullptr;
}

}  // extern "C"
