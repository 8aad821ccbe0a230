// A world data library (World0.DLL or World1.DLL, by NV7_WORLD): the fixed start records of
// fleets, persons, forces, items and towns of one world, answered by five exported look-ups.
// Each look-up takes an index and returns the address of the record, or none outside the table.
#include <array>
#include <cstdint>
#include <cstring>

#include "worlddata/item_tables.h"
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

// Fleets, persons and forces hold placeholder records until their tables are authored: nobody
// commands, nothing is owned, every reference is its table's none value.
const auto& Fleets() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 24>, kFleetCount> t{};
        for (auto& r : t) {
            r[0] = 236;
            for (int s = 1; s <= 5; ++s)
                r[static_cast<std::size_t>(s)] = 208;
            r[16] = 98;
            r[19] = 98;
            r[21] = 106;
            r[22] = 1;
        }
        return t;
    }();
    return table;
}

const auto& Persons() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 40>, kPersonCount + 1> t{};
        for (auto& r : t) {
            for (int a = 20; a < 26; ++a)
                r[static_cast<std::size_t>(a)] = 30;
            r[29] = 13;
            r[30] = 26;
        }
        return t;
    }();
    return table;
}

const auto& Forces() {
    static const auto table = [] {
        std::array<std::array<std::uint8_t, 80>, kForceCount> t{};
        for (auto& r : t) {
            r[4] = 236;
            r[6] = 98;
            r[26] = 26;
        }
        return t;
    }();
    return table;
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) const void* GetFixFleetProc(std::int32_t index) {
    return index >= 0 && index < kFleetCount ? Fleets()[static_cast<std::size_t>(index)].data()
                                             : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixPersonProc(std::int32_t index) {
    return index >= 0 && index <= kPersonCount ? Persons()[static_cast<std::size_t>(index)].data()
                                               : nullptr;
}

__attribute__((visibility("default"))) const void* GetFixForceProc(std::int32_t index) {
    return index >= 0 && index < kForceCount ? Forces()[static_cast<std::size_t>(index)].data()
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
