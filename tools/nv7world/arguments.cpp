/*
 * Turns one command-line argument into a number or a refusal: the whole text must convert and the
 * value must lie within its bounds, otherwise the caller gets nullopt and a sentence in why that
 * quotes the argument.
 */
#include "tools/nv7world/arguments.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace nv7::world_tool {

namespace {

std::string Quoted(std::string_view what, std::string_view text) {
    std::string out(what);
    out.append(" '").append(text).append("'");
    return out;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, std::string_view what, double low,
                                  double high, std::string& why) {
    std::string_view digits = text;
    // from_chars takes a leading minus but no plus, so one plus is dropped first: "+12.5" gives
    // 12.5.
    if (digits.starts_with('+')) digits.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer gives "12x" away.
    // It also reads "inf" and "nan", and a nan would pass both range comparisons below.
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() ||
        !std::isfinite(value)) {
        why = Quoted(what, text) + " is not a number";
        return std::nullopt;
    }
    if (value < low || value > high) {
        char range[64];
        std::snprintf(range, sizeof range, " is outside %g to %g", low, high);
        why = Quoted(what, text) + range;
        return std::nullopt;
    }
    return value;
}

std::optional<double> ParseLongitude(std::string_view text, std::string& why) {
    return ParseNumber(text, "longitude", -180.0, 180.0, why);
}

std::optional<double> ParseLatitude(std::string_view text, std::string& why) {
    return ParseNumber(text, "latitude", -90.0, 90.0, why);
}

std::optional<int> ParseWholeNumber(std::string_view text, std::string_view what, int low, int high,
                                    std::string& why) {
    int value = 0;
    // No plus is dropped here, so "+4" is refused, as are "4.5" and a value too big for int.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
        value > high) {
        why = Quoted(what, text) + " is not a whole number from " + std::to_string(low) + " to " +
              std::to_string(high);
        return std::nullopt;
    }
    return value;
}

}  // namespace nv7::world_tool
