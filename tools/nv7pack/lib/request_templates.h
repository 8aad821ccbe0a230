#pragma once
// The authored client templates of the guild's requests (worlddata/request_templates.tsv).

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nv7::pack {

inline constexpr int kRequestTemplateCount = 100;
inline constexpr int kRequestTemplateAreas = 7;
inline constexpr std::size_t kRequestTemplateNameBytes = 17;  // in Big5, without the terminator
inline constexpr int kRequestTemplateBustUpMax = 210;

// Templates a pair of sea area and key must have: seven, the Mediterranean (area 1) eight.
inline constexpr int RequestTemplatesWanted(int area) {
    return area == 1 ? 8 : 7;
}

struct RequestTemplateRow {
    std::string name;  // UTF-8
    int seaArea = 0;
    int key = 0;
    int bustUp = 0;
};

// Reads the table; every fault is reported in errors with its file and line. The rows are
// numbered 0-99 in order, each name converts to Big5 whole and fits 17 bytes, and every pair of
// sea area and key has its number of templates.
bool ParseRequestTemplates(std::string_view name, std::string_view text,
                           std::vector<RequestTemplateRow>& rows, std::vector<std::string>& errors);
bool LoadRequestTemplates(const std::filesystem::path& folder,
                          std::vector<RequestTemplateRow>& rows, std::vector<std::string>& errors);

}  // namespace nv7::pack
