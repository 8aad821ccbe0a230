#pragma once
// Values that differ between the enhanced edition (nv7zt) and the base edition (nv7).
//
// Code built into one program sees nv7::edition::kName for its own edition; tools that write
// data for either edition name the form they want: nv7::edition::enhanced::kName or
// nv7::edition::base::kName. The table itself is limits.def.

#include <cstdint>
#include <string_view>

#define NV7_ENHANCED 1
#define NV7_BASE 2

namespace nv7::edition {

enum class Edition { Enhanced, Base };

namespace enhanced {
#define NV7_LIMIT(name, type, enhancedValue, baseValue) inline constexpr type name = enhancedValue;
#include "edition/limits.def"
#undef NV7_LIMIT
}  // namespace enhanced

namespace base {
#define NV7_LIMIT(name, type, enhancedValue, baseValue) inline constexpr type name = baseValue;
#include "edition/limits.def"
#undef NV7_LIMIT
}  // namespace base

#if defined(NV7_EDITION)
#if NV7_EDITION == NV7_ENHANCED
inline constexpr Edition kEdition = Edition::Enhanced;
#elif NV7_EDITION == NV7_BASE
inline constexpr Edition kEdition = Edition::Base;
#else
#error "NV7_EDITION must be NV7_ENHANCED or NV7_BASE"
#endif
inline constexpr bool kIsBase = kEdition == Edition::Base;
inline constexpr bool kIsEnhanced = kEdition == Edition::Enhanced;

#define NV7_LIMIT(name, type, enhancedValue, baseValue) \
    inline constexpr type name = kIsBase ? base::name : enhanced::name;
#include "edition/limits.def"
#undef NV7_LIMIT
#endif

}  // namespace nv7::edition
