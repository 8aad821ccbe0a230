#pragma once
// The numbers of nv7world's command lines. A number must be the whole argument, finite and in
// its range; a refused one comes back as none with the reason, and the command ends with 2.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nv7::world_tool {

// A decimal number from `low` to `high` (what: the argument's name, for the reason).
std::optional<double> ParseNumber(std::string_view text, std::string_view what, double low,
                                  double high, std::string& why);
std::optional<double> ParseLongitude(std::string_view text, std::string& why);
std::optional<double> ParseLatitude(std::string_view text, std::string& why);
// A whole number from `low` to `high`.
std::optional<int> ParseWholeNumber(std::string_view text, std::string_view what, int low, int high,
                                    std::string& why);

// The largest map picture drawn: the whole world at 4 pixels a cell (150 MB of RGB).
inline constexpr std::int64_t kMaxPicturePixels = 50'000'000;

}  // namespace nv7::world_tool
