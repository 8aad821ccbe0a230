#pragma once
// The authored credits of the extra hall's pictures (worlddata/extra_credits.tsv).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kExtraCreditCount = 13;
// One caption line: the caption is 328 pixels wide, its letters 8 pixels a Big5 byte.
inline constexpr std::size_t kExtraCreditLineBytes = 40;

struct ExtraCreditRow {
    std::string title;   // UTF-8
    std::string title2;  // empty for a one-line title
    std::string author;
};

// Reads the table; every fault is reported in errors with its file and line. The rows are
// numbered 0-12 in order; every text converts to Big5 whole and fits one caption line; a title
// and an author are never empty.
bool ParseExtraCredits(std::string_view name, std::string_view text,
                       std::vector<ExtraCreditRow>& rows, std::vector<std::string>& errors);
bool LoadExtraCredits(const std::filesystem::path& folder, std::vector<ExtraCreditRow>& rows,
                      std::vector<std::string>& errors);
// The generated table `kExtraCredits` of the program (title, second line or nullptr, author).
std::string GenerateExtraCredits(const std::vector<ExtraCreditRow>& rows);

}  // namespace nv7::pack
