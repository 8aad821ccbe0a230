#pragma once
// The authored items of worlddata/: the 208 items of both worlds and the candidate places of
// the seven proofs, read from their UTF-8 tables and checked.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kWorldItemCount = 208;
inline constexpr int kWorldItemNone = 209;
inline constexpr int kBaseItemCount = 174;
inline constexpr int kItemKindCount = 13;
inline constexpr int kProofCount = 7;
inline constexpr int kProofPlaceCount = 8;
// Start flags: lying in the world, and left out of placement and offers.
inline constexpr int kItemFlagInWorld = 0x01;
inline constexpr int kItemFlagReserved = 0x08;

struct ItemRow {
    std::string name;  // UTF-8
    int kind = 0;
    std::uint32_t value = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    int seaArea = 8;
    int post = 24;
    int effect = 0;
    int town = 98;
    std::array<int, 2> flags{};  // world 0, world 1
};

struct ItemTables {
    std::vector<ItemRow> items;  // kWorldItemCount
    std::array<std::array<std::array<std::int32_t, 2>, kProofPlaceCount>, kProofCount>
        proofPlaces{};
};

// Reads items.tsv and proof_places.tsv of a worlddata folder; faults go to errors as
// "file:line: text".
bool LoadItemTables(const std::filesystem::path& folder, ItemTables& tables,
                    std::vector<std::string>& errors);
bool ParseItemTable(std::string_view name, std::string_view text, ItemTables& tables,
                    std::vector<std::string>& errors);
bool ParseProofPlaces(std::string_view name, std::string_view text, ItemTables& tables,
                      std::vector<std::string>& errors);

// The base edition's kind of an item of the enhanced kinds: treasure maps (12) become its one map
// kind (9); the kinds it lacks beyond that (11) read as products.
int BaseItemKind(int kind);


}  // namespace nv7::pack
