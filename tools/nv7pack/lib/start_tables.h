#pragma once
// The authored start data of worlddata/: the 235 persons (persons.tsv), the 25 forces of each
// world (forces.tsv), the 69 fleets of each world (fleets.tsv) and the base edition's numbering
// of its persons (base_persons.tsv), read from their UTF-8 tables, checked, and turned into the
// 40-, 80- and 24-byte fixed records of the world data libraries and the program's built-in
// tables (the base edition's from world 0, in its own numbers).

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tools/nv7pack/lib/world_tables.h"

namespace nv7::pack {

inline constexpr int kStartPersonCount = 235;
inline constexpr int kStartPersonNone = 236;
inline constexpr int kStartFleetCount = 69;
inline constexpr int kStartShipCount = 207;
inline constexpr int kStartShipNone = 208;
inline constexpr int kFirstFixedShip = 100;
inline constexpr int kStartSeaAreas = 7;
inline constexpr int kFixedFleetRecordBytes = 24;
inline constexpr int kFixedPersonRecordBytes = 40;
inline constexpr int kFixedForceRecordBytes = 80;
// The longest name part of a person and the longest force name, in Big5 bytes.
inline constexpr std::size_t kPersonNamePartBytes = 16;
inline constexpr std::size_t kForceNameBytes = 18;
// The base edition's tables: the first records of world 0, with its own none values.
inline constexpr int kBaseHeroCount = 4;
inline constexpr int kBasePersonCount = 204;
inline constexpr int kBasePersonNone = 205;
inline constexpr int kBaseForceCount = 20;
inline constexpr int kBaseForceNone = 21;
inline constexpr int kBaseFleetCount = 56;
// The base edition's event fleet (the enhanced edition's is 62): a free record at the start,
// whatever world 0 keeps under that number, so that a sea creature or an event's fleet never
// takes over a fleet in play.
inline constexpr int kBaseEventFleet = 37;
inline constexpr int kWorldEventFleet = 62;
inline constexpr int kBaseTownNone = 87;
inline constexpr int kBaseShipNone = 204;
inline constexpr int kBaseTradeGoodCount = 100;
inline constexpr int kBaseTradeGoodNone = 101;

// Fleet flags of the fixed record.
inline constexpr int kStartFleetFree = 0x01;
inline constexpr int kStartFleetKnown = 0x02;
inline constexpr int kStartFleetAtSea = 0x08;

struct PersonRow {
    std::string first;  // UTF-8; empty when absent
    std::string last;
    std::string middle;
    int sex = 0;
    int group = 0;
    int personality = 0;
    int zodiac = 13;
    std::array<int, kWorldCount> force{kWorldForceNone, kWorldForceNone};
    std::array<int, 6> attributes{};
    std::uint32_t firstExperience = 0;
    std::uint32_t secondExperience = 0;
    int portrait = 0;
    int crop = 0;
    std::uint32_t fixedValue = 0;
};

struct ForceRow {
    std::string name;  // UTF-8
    int type = 0;
    int leader = kStartPersonNone;
    int home = kWorldTownNone;
    std::uint32_t money = 0;
    int head = kWorldForceNone;
    // The pair values with every force, both ways (the record keeps those above its number).
    std::array<int, kWorldForceCount> relation{};
    std::array<int, kWorldForceCount> goodwill{};
};

struct FleetRow {
    int commander = kStartPersonNone;
    std::array<int, 5> ships{kStartShipNone, kStartShipNone, kStartShipNone, kStartShipNone,
                             kStartShipNone};
    bool placed = false;  // false: a record that stands for no fleet ("-")
    int town = kWorldTownNone;
    WorldPoint point;  // at sea; (0, 0) in a town
    int fatigue = 0;
    int order = 10;
    int target = kWorldTownNone;
    int good = kWorldTradeGoodNone;
    int flags = 0;
};

// A base person's force: his world 0 force when the base edition has it, none, or the force given.
inline constexpr int kBaseKeepsWorldForce = -1;

// One person of the base edition: the person of persons.tsv he is, and his force.
struct BasePersonRow {
    int person = kStartPersonNone;
    int force = kBaseKeepsWorldForce;
};

struct StartTables {
    std::vector<PersonRow> persons;                         // kStartPersonCount
    std::array<std::vector<ForceRow>, kWorldCount> forces;  // kWorldForceCount each
    std::array<std::vector<FleetRow>, kWorldCount> fleets;  // kStartFleetCount each
    std::vector<BasePersonRow> basePersons;                 // kBasePersonCount
};

// Reads persons.tsv, forces.tsv and fleets.tsv of a worlddata folder; faults go to errors as
// "file:line: text".
bool LoadStartTables(const std::filesystem::path& folder, StartTables& tables,
                     std::vector<std::string>& errors);
bool ParsePersonTable(std::string_view name, std::string_view text, StartTables& tables,
                      std::vector<std::string>& errors);
bool ParseForceTable(std::string_view name, std::string_view text, StartTables& tables,
                     std::vector<std::string>& errors);
bool ParseFleetTable(std::string_view name, std::string_view text, StartTables& tables,
                     std::vector<std::string>& errors);
// base_persons.tsv: rows of base number, person, count, force and role; every base number once,
// each person at most once.
bool ParseBasePersonTable(std::string_view name, std::string_view text, StartTables& tables,
                          std::vector<std::string>& errors);

// The base edition's number of a person of persons.tsv; kBasePersonNone when it has none.
int BasePersonOf(const StartTables& tables, int person);

// What the tables must agree on with each other and with the towns' start state: a force in
// play has its home town among the towns where it holds a share, and a force out of play holds
// none; a force's leader and a fleet's commander belong to it; persons belong only to forces in
// play; the heroes' fleets lie in towns of their own worlds; the base edition keeps its heroes
// as 0-3, and every leader of its forces in play and every commander of its fleets is one of its
// persons.
void CheckStartTables(const StartTables& tables, const WorldTables& world,
                      std::vector<std::string>& errors);

// The power of a force in each sea area at the start: over the towns of the area where it
// holds a share, share x (development + armament + 1000) / 2000.
std::array<int, kStartSeaAreas> StartAreaPowers(const WorldTables& world, int worldNumber,
                                                int force);

// The fixed records of world 0 or 1.
std::array<std::uint8_t, kFixedFleetRecordBytes> BuildFixedFleetRecord(const StartTables& tables,
                                                                       int world, int fleet);
std::array<std::uint8_t, kFixedPersonRecordBytes> BuildFixedPersonRecord(const StartTables& tables,
                                                                         int world, int person);
std::array<std::uint8_t, kFixedForceRecordBytes> BuildFixedForceRecord(const StartTables& tables,
                                                                       const WorldTables& world,
                                                                       int worldNumber, int force);
// The base edition's records: those of world 0 in its own person numbers (base_persons.tsv), with
// every other number outside its smaller tables made its none value (its creatures 202-205 are
// its ships 199-202). Person n is the base edition's person n.
std::array<std::uint8_t, kFixedFleetRecordBytes> BuildBaseFixedFleetRecord(
    const StartTables& tables, int fleet);
std::array<std::uint8_t, kFixedPersonRecordBytes> BuildBaseFixedPersonRecord(
    const StartTables& tables, int person);
std::array<std::uint8_t, kFixedForceRecordBytes> BuildBaseFixedForceRecord(
    const StartTables& tables, const WorldTables& world, int force);

// The C++ text of the built-in start tables (records of both worlds and of the base edition,
// the base edition's person numbering both ways, person and force names).
std::string GenerateStartTables(const StartTables& tables, const WorldTables& world);

}  // namespace nv7::pack
