#pragma once
// The cabin kinds of a ship's 31 cabin positions (mast, lookout, deck, captain's cabin, gun
// battery, holds ...) with the skill a person works with in each and the least value of it he
// needs to be posted there, and the sixteen ship posts (captain ... deck crew) each worked in
// one cabin kind. Persons, the player's fleet data and the deck screens share the table.

#include <cstdint>
#include <string_view>

namespace nv7 {

// The skill byte of a cabin kind that needs no skill (its seat does not depend on equipment).
inline constexpr int kCabinNoSkill = 11;
inline constexpr int kShipPostCount = 16;
// The answer for a cabin kind that belongs to no post.
inline constexpr int kNoShipPost = 17;

// Ship posts.
inline constexpr int kPostCaptain = 0;
inline constexpr int kPostFirstMate = 1;
inline constexpr int kPostCook = 12;
inline constexpr int kPostKeeper = 14;

struct SCabinKind {
    std::string_view name;
    std::uint8_t skill = kCabinNoSkill;
    std::uint16_t requiredValue = 0;
};

// The record of cabin kind 0-22; none for any other number (23 and 24 included).
const SCabinKind* GetCabinKind(int kind);
// The cabin kind of ship post 0-15; 24 (no cabin) for any other number.
int ShipPostToCabinKind(int post);
// The ship post of a cabin kind; kNoShipPost for kinds without a post and any other number.
int CabinKindToShipPost(int kind);
// 0 for the kinds that take no person (stores, cargo, rowers, the two extras and 24); else 1.
int IsStaffedCabinKind(int kind);
// The name of ship post 0-15; none outside.
const char* GetShipPostName(int post);

}  // namespace nv7
