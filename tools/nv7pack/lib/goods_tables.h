#pragma once
// The authored trade goods of worlddata/ (trade_goods.tsv), read from their UTF-8 table and
// checked.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kWorldGoodCount = 105;
// The base edition knows the first 100 goods, numbered alike.
inline constexpr int kBaseGoodCount = 100;
inline constexpr int kGoodCategoryCount = 19;
inline constexpr int kNoOpeningItem = 209;

struct GoodRow {
    std::string name;  // UTF-8
    int category = 0;
    int price = 0;
    int gradeStep = 0;
    int openingItem = kNoOpeningItem;
    bool tradable = true;
};

// Reads trade_goods.tsv of a worlddata folder; faults go to errors as "file:line: text".
bool LoadGoodsTable(const std::filesystem::path& folder, std::vector<GoodRow>& goods,
                    std::vector<std::string>& errors);
// The same from text; the name is for the messages.
bool ParseGoodsTable(std::string_view name, std::string_view text, std::vector<GoodRow>& goods,
                     std::vector<std::string>& errors);

// The generated C++ of the goods' fixed records (the struct and the table), for the built-in
// tables.
std::string GenerateGoodsTable(const std::vector<GoodRow>& goods);

}  // namespace nv7::pack
