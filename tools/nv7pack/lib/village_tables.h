#pragma once
// The authored villages and culture prices of worlddata/ (villages.tsv, culture_prices.tsv).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kWorldVillageCount = 24;
inline constexpr int kCulturePriceCount = 105;
inline constexpr int kCulturePriceCultures = 21;

struct VillageRow {
    std::string name;  // UTF-8
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::array<std::int32_t, 8> covers{};  // two rectangles x, y, width, height in 16-unit steps
    int seaArea = 0;
    int grade = 0;
};

struct VillageTables {
    std::vector<VillageRow> villages;                // kWorldVillageCount
    std::vector<std::vector<std::uint16_t>> prices;  // per culture, kCulturePriceCount
};

bool LoadVillageTables(const std::filesystem::path& folder, VillageTables& tables,
                       std::vector<std::string>& errors);
bool ParseVillageTable(std::string_view name, std::string_view text, VillageTables& tables,
                       std::vector<std::string>& errors);
bool ParseCulturePrices(std::string_view name, std::string_view text, VillageTables& tables,
                        std::vector<std::string>& errors);

}  // namespace nv7::pack
