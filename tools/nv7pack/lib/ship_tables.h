#pragma once
// The authored ship types and fixed ships of worlddata/ (ship_types.tsv, ships.tsv): read,
// checked, and written out as the built-in tables the program starts every game from.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kWorldShipTypeCount = 39;
inline constexpr int kWorldFixedShipFirst = 100;
inline constexpr int kWorldFixedShipCount = 107;  // ships 100-206
inline constexpr int kCabinPositions = 31;
inline constexpr int kShipNameBytes = 18;      // Big5 bytes of a ship's name
inline constexpr int kShipTypeNameBytes = 16;  // Big5 bytes of a type's name

struct ShipDesign {
    std::array<int, 3> rigs{};
    int fittings = 0;
    std::array<int, kCabinPositions> cabins{};
    int gunType = 7;
};

struct ShipTypeRow {
    std::string name;  // UTF-8
    int sizeClass = 0;
    int durability = 0;
    std::uint32_t value = 0;
    ShipDesign design;
    int yardLevel = 0;
    int areaMask = 0;
};

struct FixedShipRow {
    std::string name;  // UTF-8
    int captain = 236;
    int type = 0;
    ShipDesign design;
};

struct ShipTables {
    std::vector<ShipTypeRow> types;   // kWorldShipTypeCount
    std::vector<FixedShipRow> ships;  // kWorldFixedShipCount, ships 100-206 in order
};


// Reads ship_types.tsv and ships.tsv of a worlddata folder; every fault goes to errors as
// "file:line: text".
bool LoadShipTables(const std::filesystem::path& folder, ShipTables& tables,
                    std::vector<std::string>& errors);
bool ParseShipTypes(std::string_view name, std::string_view text, ShipTables& tables,
                    std::vector<std::string>& errors);
bool ParseFixedShips(std::string_view name, std::string_view text, ShipTables& tables,
                     std::vector<std::string>& errors);

// The C++ text of the built-in ship tables (namespace nv7::generated).
std::string GenerateShipTables(const ShipTables& tables);

}  // namespace nv7::pack
