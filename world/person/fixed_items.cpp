/*
 * Reads the generated item tables and returns copies, adapting each item's kind, town and flags to
 * the edition being built.
 */
#include "world/person/fixed_items.h"

#include "edition/edition.h"
#include "worlddata/item_tables.h"

namespace nv7 {

SFixedItemRecord GetFixedItemRecord(int world, int item) {
    // Bad numbers give a default-built record instead of reading past the table.
    if (world < 0 || world > 1 || item < 0 || item >= edition::kItemCount) return {};
    const auto& seed = generated::kItems[item];
    SFixedItemRecord r;
    r.name = seed.name;
    r.value = seed.value;
    r.x = seed.x;
    r.y = seed.y;
    r.seaArea = seed.seaArea;
    r.post = seed.post;
    r.effect = seed.effect;
    r.town = seed.town;
    if constexpr (edition::kIsBase) {
        // One world, and its bit 3 means lent: nothing starts lent.
        r.kind = seed.baseKind;
        // Town numbers this edition lacks become its none value.
        r.town = seed.town >= edition::kTownCount ? static_cast<std::uint8_t>(edition::kTownNone)
                                                  : seed.town;
        // Clears bit 3 and keeps the rest: 0x0D becomes 0x05.
        r.flags = static_cast<std::uint8_t>(seed.flags[0] & ~0x08);
    } else {
        r.kind = seed.kind;
        r.flags = seed.flags[world];
    }
    return r;
}

std::array<std::int32_t, 2> GetProofPlace(int proof, int place) {
    // Proofs run 0-6 and places 0-7; anything else gives {0, 0}.
    if (proof < 0 || proof >= 7 || place < 0 || place >= 8) return {0, 0};
    return {generated::kProofPlaces[proof][place][0], generated::kProofPlaces[proof][place][1]};
}

}  // namespace nv7
