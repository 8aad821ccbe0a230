#pragma once
// The fixed start records of fleets, persons and forces: the 24-, 40- and 80-byte records a
// world data library answers (or, without one, the same records built into the program; the
// base edition has only those), read field by field into checked records, and kept for the
// whole game. Built-in texts: person and force names.
//
// A library is outside input: every index, count and text in its records is checked as it is
// read, and a value out of range takes the none value of its field.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "edition/edition.h"
#include "world/person/fixed_person_record.h"

namespace nv7 {

class CDllManager;

inline constexpr int kWorldCount = 2;
inline constexpr int kFleetFixedBytes = 24;
inline constexpr int kPersonFixedBytes = 40;
inline constexpr int kForceFixedBytes = 80;
inline constexpr int kFixedSeaAreas = 7;

struct SFixedFleetRecord {
    std::uint8_t commander = static_cast<std::uint8_t>(edition::kPersonNone);
    std::array<std::uint8_t, 5> ships{static_cast<std::uint8_t>(edition::kShipNone),
                                      static_cast<std::uint8_t>(edition::kShipNone),
                                      static_cast<std::uint8_t>(edition::kShipNone),
                                      static_cast<std::uint8_t>(edition::kShipNone),
                                      static_cast<std::uint8_t>(edition::kShipNone)};
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint8_t town = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t fatigue = 0;
    std::uint8_t order = 10;
    std::uint8_t target = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint8_t goods = static_cast<std::uint8_t>(edition::kTradeGoodNone);
    std::uint8_t flags = 0x01;  // free: the record stands for no fleet
};

struct SFixedForceRecord {
    std::uint8_t leader = static_cast<std::uint8_t>(edition::kPersonNone);
    std::uint8_t type = 0;
    std::uint8_t homeTown = static_cast<std::uint8_t>(edition::kTownNone);
    std::uint32_t money = 0;
    std::array<std::uint16_t, kFixedSeaAreas> areaPower{};
    std::uint8_t headForce = static_cast<std::uint8_t>(edition::kForceNone);
    std::array<std::uint8_t, edition::kForceCount> relations{};
    std::array<std::uint8_t, edition::kForceCount> goodwill{};
};

// The world whose start data a hero plays: 1 for heroes 4-6, else 0 (the base edition has one).
int WorldOfHero(int hero);

// Reads a record as a library answers it; every field is checked (see above). `index` is the
// record's own number where a field refers to it (a force's head force cannot be itself).
SFixedFleetRecord ParseFixedFleetRecord(std::span<const std::uint8_t, kFleetFixedBytes> bytes);
SFixedPersonRecord ParseFixedPersonRecord(std::span<const std::uint8_t, kPersonFixedBytes> bytes);
SFixedForceRecord ParseFixedForceRecord(std::span<const std::uint8_t, kForceFixedBytes> bytes,
                                        int force);

// The records built into the program for world 0 or 1 (the base edition: its own, world 0's);
// none outside the tables.
const std::uint8_t* GetBuiltInFleetRecord(int world, int fleet);
const std::uint8_t* GetBuiltInPersonRecord(int world, int person);
const std::uint8_t* GetBuiltInForceRecord(int world, int force);

// Reads the start records of a world: from the library when one is loaded (a record the
// library does not give, for want of the export or of the index, is taken from the built-in
// table, and the library's problem is noted), else from the built-in tables. Kept until the
// world's next new game. Returns the problems noted (empty when there were none).
std::string ReadWorldStartRecords(int world, CDllManager* library);

// What went wrong with the library the last time start records were read: a library that did
// not load or a record it did not give; empty when nothing did (or no library was asked).
const std::string& GetStartDataProblem();

// The kept start records of world 0 or 1 (the built-in ones until a new game read them).
const SFixedFleetRecord& GetWorldFleetRecord(int world, int fleet);
const SFixedPersonRecord& GetWorldPersonRecord(int world, int person);
const SFixedForceRecord& GetWorldForceRecord(int world, int force);

// The start record of a fleet of the world of the hero being played, kept for the whole game
// (the fleet tick reads it again); no range test.
const SFixedFleetRecord& GetFixedFleetRecord(int fleet);

// The built-in names: a person's three parts (first, last, middle; an absent part is empty) and
// a force's name, in Big5; no range test.
struct SFixedPersonName {
    std::string_view first;
    std::string_view last;
    std::string_view middle;
};
SFixedPersonName GetFixedPersonName(int person);

// The edition's number of a person that the authored tables number (the enhanced edition's
// numbers): itself in the enhanced edition, the base edition's number of the same person there
// (the person none when the base edition has no such person). Fixed tables shared by both
// editions, such as the towns' facility keepers and the ships' captains, name persons so.
int PersonOfAuthoredNumber(int person);
std::string_view GetFixedForceName(int force);

// The rules the start records must keep for the world to run (checked by nv7world validate
// and the tests): persons of forces in play only, every force in play holding a share in its
// home town and led by one of its members, fleets placed in existing towns or at sea, and each
// hero's fleet in a town he knows at the start. Problems are added as lines.
//
// The kept records of the world are checked against its fixed town records as `townRecord`
// gives them (132 bytes a town; none for a town it does not give): nv7world passes those of a
// game folder's library. Without it, every world of the edition against the built-in towns.
using TownRecordSource = std::function<const std::uint8_t*(int world, int town)>;
void CheckFixedStartRecords(int world, const TownRecordSource& townRecord,
                            std::vector<std::string>& problems);
void CheckFixedStartRecords(std::vector<std::string>& problems);

// The towns each hero knows at the start; empty for a number that is no hero.
std::span<const int> GetHeroStartTowns(int hero);

}  // namespace nv7
