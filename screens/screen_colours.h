#pragma once
// The colours and tip settings the management screens share.

#include <algorithm>
#include <cstdint>

#include "ui/display/pixel_information.h"

namespace nv7 {

inline constexpr ColorRef kScreenWhite = MakeColorRef(255, 255, 255);
inline constexpr ColorRef kScreenRed = MakeColorRef(255, 0, 0);
inline constexpr ColorRef kScreenMagenta = MakeColorRef(255, 0, 255);
inline constexpr ColorRef kTipColour = MakeColorRef(0, 0, 0);
// The tip balloon's own layer value, passed through unchanged.
inline constexpr std::uint32_t kTipLayer = static_cast<std::uint32_t>(-4);

// A 32-bit money total shown as a signed number; the field's top half stops at the largest one.
inline std::int32_t ShownMoney(std::uint32_t value) {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(value, 0x7FFFFFFF));
}

}  // namespace nv7
