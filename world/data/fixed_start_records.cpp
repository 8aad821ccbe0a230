/*
 * Turns the raw bytes of fleet, person and force start records into range-checked structs and
 * keeps one set per world in a store that lives as long as the program. The first access fills the
 * store from the built-in tables. ReadWorldStartRecords later refills one world from those tables
 * and then lays over it each record the library gives, so a gap in the library leaves the built-in
 * record standing. The parse functions do the clamping for both sources, and the getters hand out
 * references into the store. CheckFixedStartRecords then tests the kept records against each other
 * and against a set of town records.
 */
#include "world/data/fixed_start_records.h"

#include <algorithm>

#include "world/data/authored_world.h"
#include "world/data/dll_manager.h"
#include "world/game_context.h"
#include "world/geometry.h"
#include "world/person/person.h"
#include "world/town/town.h"
#include "world/world_services.h"
#include "worlddata/start_tables.h"

namespace nv7 {

namespace {

constexpr int kOrderCount = 12;
// Replaces an order byte of 12 or more; it is also the default of SFixedFleetRecord::order, so the
// two must stay equal.
constexpr int kNoNamedOrder = 10;
constexpr int kForceTypeCount = 4;
constexpr std::uint8_t kFleetFlagMask = 0x1F;
constexpr std::uint32_t kMoneyCap = 99999999;
constexpr std::uint16_t kAreaPowerCap = 9999;
constexpr int kPortraitLast = 210;
constexpr int kPortraitStandIn = 170;
constexpr int kCropCount = 7;
constexpr int kCropStandIn = 1;
constexpr int kPersonalityCount = 9;
constexpr int kRandomZodiac = 13;

// 2 worlds of 69 fleets of 24 bytes make 3312 bytes. The table is flat, with world 1's rows
// directly after world 0's, so a table of another size would shift what GetBuiltInFleetRecord
// finds for world 1.
static_assert(sizeof generated::kFixedFleetRecordList ==
              sizeof(std::uint8_t) * kWorldCount * 69 * kFleetFixedBytes);
static_assert(sizeof generated::kBaseFixedFleetRecords[0] == kFleetFixedBytes);
static_assert(std::size(generated::kBaseFixedFleetRecords) == edition::base::kFleetCount);
static_assert(std::size(generated::kBaseFixedPersonRecords) == edition::base::kPersonCount);
static_assert(std::size(generated::kBaseFixedForceRecords) == edition::base::kForceCount);
// The name table has the enhanced edition's length in both editions. The two person maps run in
// opposite directions: one entry per base person, and one per enhanced person.
static_assert(std::size(generated::kPersonNames) == edition::enhanced::kPersonCount);
static_assert(std::size(generated::kBasePersonSources) == edition::base::kPersonCount);
static_assert(std::size(generated::kBasePersonOfWorldPerson) == edition::enhanced::kPersonCount);
static_assert(std::size(generated::kForceNames) == edition::enhanced::kForceCount);

// Rows shorter than seven are padded with 0, which is also a real entry (the third row ends in
// town 0). The end of a row can therefore not be found from its values.
constexpr std::array<std::array<int, 7>, 7> kHeroStartTowns{{
    {11, 12},
    {7, 10, 9, 8, 6},
    {2, 3, 5, 0},
    {54, 55, 85, 56, 57, 58},
    {58, 59, 60, 49, 52, 48, 93},
    {38, 39, 40, 41},
    {65, 66, 67, 68, 70},
}};
// Entries used in each row above; a town added to or removed from a row needs its count changed
// here too.
constexpr std::array<int, 7> kHeroStartTownCounts{2, 5, 4, 6, 7, 4, 5};

// Bytes are joined low byte first, whatever the host's byte order or the record's alignment: 0x10
// 0x27 gives 0x2710, which is 10000.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before its shift; otherwise a top byte of 0x80 or more would be shifted
// into the sign bit of an int.
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// An index of a table: itself when it is a record or the table's none value, else none.
std::uint8_t Index(int value, int count, int none) {
    // With a count of 100 and a none value of 255, 99 stays 99, 100 becomes 255 and 255 stays 255.
    // Users of the parsed field then need to test for the none value only.
    return static_cast<std::uint8_t>(value < count || value == none ? value : none);
}

struct WorldRecords {
    std::array<SFixedFleetRecord, edition::kFleetCount> fleets{};
    std::array<SFixedPersonRecord, edition::kPersonCount> persons{};
    std::array<SFixedForceRecord, edition::kForceCount> forces{};
};

// The null test comes first because a span of fixed extent N must cover N real bytes. Without a
// record, the result is the struct's default.
template <class Record, std::size_t N, class Parse>
Record ParseOrNone(const std::uint8_t* bytes, Parse parse) {
    if (bytes == nullptr) return Record{};
    return parse(std::span<const std::uint8_t, N>(bytes, N));
}

// Overwrites every record of the set, so nothing from an earlier read is left. In the base edition
// world 1 has no tables, and its records all become defaults.
void FillBuiltIn(int world, WorldRecords& records) {
    for (int n = 0; n < edition::kFleetCount; ++n) {
        records.fleets[static_cast<std::size_t>(n)] =
            ParseOrNone<SFixedFleetRecord, kFleetFixedBytes>(
                GetBuiltInFleetRecord(world, n), [](auto b) { return ParseFixedFleetRecord(b); });
    }
    for (int n = 0; n < edition::kPersonCount; ++n) {
        records.persons[static_cast<std::size_t>(n)] =
            ParseOrNone<SFixedPersonRecord, kPersonFixedBytes>(
                GetBuiltInPersonRecord(world, n), [](auto b) { return ParseFixedPersonRecord(b); });
    }
    for (int n = 0; n < edition::kForceCount; ++n) {
        records.forces[static_cast<std::size_t>(n)] =
            ParseOrNone<SFixedForceRecord, kForceFixedBytes>(
                GetBuiltInForceRecord(world, n),
                [n](auto b) { return ParseFixedForceRecord(b, n); });
    }
}

// Both worlds are filled once, on the first call. FillBuiltIn takes the set as an argument because
// calling Records from inside this initializer would enter the static's initialization again. Any
// world other than 1 shares the slot of world 0.
WorldRecords& Records(int world) {
    static std::array<WorldRecords, kWorldCount> all = [] {
        std::array<WorldRecords, kWorldCount> r{};
        for (int w = 0; w < kWorldCount; ++w)
            FillBuiltIn(w, r[static_cast<std::size_t>(w)]);
        return r;
    }();
    return all[static_cast<std::size_t>(world == 1 ? 1 : 0)];
}

std::string& Problem() {
    static std::string problem;
    return problem;
}

}  // namespace

const std::string& GetStartDataProblem() {
    return Problem();
}

// Hero 3 gives world 0, hero 4 world 1. The number is not range-tested, so a negative one also
// gives 0.
int WorldOfHero(int hero) {
    if constexpr (edition::kIsBase) return 0;
    return hero >= 4 ? 1 : 0;
}

// Layout: commander at 0, five ships at 1 to 5, x at 8, y at 12, single-byte fields from 16. Bytes
// 6, 7, 20 and 23 are not read.
SFixedFleetRecord ParseFixedFleetRecord(std::span<const std::uint8_t, kFleetFixedBytes> bytes) {
    const std::uint8_t* r = bytes.data();
    SFixedFleetRecord f;
    f.commander = Index(r[0], edition::kPersonCount, edition::kPersonNone);
    for (std::size_t place = 0; place < f.ships.size(); ++place)
        f.ships[place] = Index(r[1 + place], edition::kShipCount, edition::kShipNone);
    // Read as signed, so a value with its top bit set becomes negative and fails the range test.
    // Both coordinates must be on the map, or both stay 0; CheckFixedStartRecords takes the pair
    // 0, 0 as no position.
    const auto x = static_cast<std::int32_t>(U32(r + 8));
    const auto y = static_cast<std::int32_t>(U32(r + 12));
    // A position off the map is no position: in a town the fleet stands at its arrival point.
    if (x >= 0 && x < kMapWidth && y >= 0 && y < kMapHeight) {
        f.x = x;
        f.y = y;
    }
    f.town = Index(r[16], edition::kTownCount, edition::kTownNone);
    f.fatigue = std::min<std::uint8_t>(r[17], 100);
    f.order = r[18] < kOrderCount ? r[18] : static_cast<std::uint8_t>(kNoNamedOrder);
    f.target = Index(r[19], edition::kTownCount, edition::kTownNone);
    f.goods = Index(r[21], edition::kTradeGoodCount, edition::kTradeGoodNone);
    // Only the low five bits are kept: 0xE1 becomes 0x01.
    f.flags = r[22] & kFleetFlagMask;
    return f;
}

// Copies plain values out of the bytes, so the result does not depend on the library staying
// loaded. Bytes 0 to 11 are not read here; names come from GetFixedPersonName.
SFixedPersonRecord ParseFixedPersonRecord(std::span<const std::uint8_t, kPersonFixedBytes> bytes) {
    const std::uint8_t* r = bytes.data();
    SFixedPersonRecord p;
    p.firstExperience = std::min<std::uint32_t>(U32(r + 12), kExperienceCap);
    p.secondExperience = std::min<std::uint32_t>(U32(r + 16), kExperienceCap);
    for (std::size_t a = 0; a < p.attributes.size(); ++a)
        p.attributes[a] = std::min<std::uint8_t>(r[20 + a], 100);
    p.sex = r[26] == 1 ? 1 : 0;
    p.group = r[27];
    p.personality = r[28] < kPersonalityCount ? r[28] : 0;
    // Signs 0 to 11 are kept and everything else becomes 13, the value SFixedPersonRecord uses for
    // a sign derived from the person's number.
    p.zodiacSign = r[29] < 12 ? r[29] : static_cast<std::uint8_t>(kRandomZodiac);
    p.force = Index(r[30], edition::kForceCount, edition::kForceNone);
    // Unlike the other limits this one is inclusive: 210 is kept, 211 becomes 170.
    p.portrait = r[31] <= kPortraitLast ? r[31] : static_cast<std::uint8_t>(kPortraitStandIn);
    p.portraitCrop = r[32] < kCropCount ? r[32] : static_cast<std::uint8_t>(kCropStandIn);
    p.fixedValue = U32(r + 36);
    return p;
}

// `force` must be the record's own number, since it decides both the head force test and which
// pair values are read.
SFixedForceRecord ParseFixedForceRecord(std::span<const std::uint8_t, kForceFixedBytes> bytes,
                                        int force) {
    const std::uint8_t* r = bytes.data();
    SFixedForceRecord f;
    f.leader = Index(r[4], edition::kPersonCount, edition::kPersonNone);
    f.type = r[5] < kForceTypeCount ? r[5] : 0;
    f.homeTown = Index(r[6], edition::kTownCount, edition::kTownNone);
    // Amounts above the cap are cut to it, not rejected. The area powers below work alike: 10000
    // is kept as 9999.
    f.money = std::min(U32(r + 8), kMoneyCap);
    for (std::size_t area = 0; area < f.areaPower.size(); ++area)
        f.areaPower[area] = std::min(U16(r + 12 + 2 * area), kAreaPowerCap);
    // A force naming itself as its head gets none, so following the head force never leads
    // straight back to the same force.
    f.headForce = r[26] < edition::kForceCount && r[26] != force
                      ? r[26]
                      : static_cast<std::uint8_t>(edition::kForceNone);
    // The pair values live in the lower-numbered force's record, at the higher number.
    for (int other = force + 1; other < edition::kForceCount; ++other) {
        // For force 3 and other force 5, the relation is byte 32 and the goodwill byte 57. Slots
        // up to and including the force's own number stay 0, so a pair must be looked up with the
        // lower number first. Relations other than 0, 1, 2 and 4 become 0.
        const auto i = static_cast<std::size_t>(other);
        const std::uint8_t relation = r[27 + i];
        f.relations[i] = relation <= 2 || relation == 4 ? relation : 0;
        f.goodwill[i] = std::min<std::uint8_t>(r[52 + i], 100);
    }
    return f;
}

// Null stands for a world or number outside the tables, and in the base edition for world 1 as
// well. The enhanced table is flat, so the row is the world times the fleets per world, plus the
// fleet.
const std::uint8_t* GetBuiltInFleetRecord(int world, int fleet) {
    if (world != 0 && (edition::kIsBase || world != 1)) return nullptr;
    if (fleet < 0 || fleet >= edition::kFleetCount) return nullptr;
    if constexpr (edition::kIsBase) return generated::kBaseFixedFleetRecords[fleet];
    return generated::kFixedFleetRecordList[world * edition::enhanced::kFleetCount + fleet];
}

const std::uint8_t* GetBuiltInPersonRecord(int world, int person) {
    if (world != 0 && (edition::kIsBase || world != 1)) return nullptr;
    if (person < 0 || person >= edition::kPersonCount) return nullptr;
    if constexpr (edition::kIsBase) return generated::kBaseFixedPersonRecords[person];
    return generated::kFixedPersonRecordList[world * edition::enhanced::kPersonCount + person];
}

const std::uint8_t* GetBuiltInForceRecord(int world, int force) {
    if (world != 0 && (edition::kIsBase || world != 1)) return nullptr;
    if (force < 0 || force >= edition::kForceCount) return nullptr;
    if constexpr (edition::kIsBase) return generated::kBaseFixedForceRecords[force];
    return generated::kFixedForceRecordList[world * edition::enhanced::kForceCount + force];
}

// `library` should hold the same world as `world`, because its records go into that world's slot.
// References handed out earlier by the getters stay valid but show the new values afterwards.
std::string ReadWorldStartRecords(int world, CDllManager* library) {
    WorldRecords& records = Records(world);
    // Must come before the library is asked: it clears out what the last game's library gave, and
    // it supplies the fallback for each record this one lacks.
    FillBuiltIn(world, records);
    if constexpr (edition::kIsBase) {
        (void)library;
        Problem().clear();
        return {};
    } else {
        std::string& problem = Problem();
        problem.clear();
        if (library == nullptr) return problem;
        // A null library means none was wanted and leaves the problem empty. One that was passed
        // but is not loaded is reported, and the built-in records stay in use.
        if (!library->IsLoaded()) {
            problem =
                library->GetProblem().empty() ? "no world data library" : library->GetProblem();
            return problem;
        }
        // A record the library does not give keeps the built-in one.
        auto note = [&](const char* kind, int n) {
            // Only the first gap is kept, so the text names where trouble began; reading still
            // goes on through the remaining records.
            if (!problem.empty()) return;
            problem = std::string(kind) + " " + std::to_string(n) + ": " +
                      (library->GetProblem().empty() ? "not given" : library->GetProblem());
        };
        for (int n = 0; n < edition::kFleetCount; ++n) {
            if (const std::uint8_t* bytes = library->GetFixFleet(n)) {
                records.fleets[static_cast<std::size_t>(n)] = ParseFixedFleetRecord(
                    std::span<const std::uint8_t, kFleetFixedBytes>(bytes, kFleetFixedBytes));
            } else {
                note("fleet", n);
            }
        }
        for (int n = 0; n < edition::kPersonCount; ++n) {
            if (const std::uint8_t* bytes = library->GetFixPerson(n)) {
                records.persons[static_cast<std::size_t>(n)] = ParseFixedPersonRecord(
                    std::span<const std::uint8_t, kPersonFixedBytes>(bytes, kPersonFixedBytes));
            } else {
                note("person", n);
            }
        }
        for (int n = 0; n < edition::kForceCount; ++n) {
            if (const std::uint8_t* bytes = library->GetFixForce(n)) {
                records.forces[static_cast<std::size_t>(n)] = ParseFixedForceRecord(
                    std::span<const std::uint8_t, kForceFixedBytes>(bytes, kForceFixedBytes), n);
            } else {
                note("force", n);
            }
        }
        return problem;
    }
}

// The world is folded to 0 or 1 by Records, but the fleet number must already be in range, as for
// the two getters below.
const SFixedFleetRecord& GetWorldFleetRecord(int world, int fleet) {
    return Records(world).fleets[static_cast<std::size_t>(fleet)];
}

const SFixedPersonRecord& GetWorldPersonRecord(int world, int person) {
    return Records(world).persons[static_cast<std::size_t>(person)];
}

const SFixedForceRecord& GetWorldForceRecord(int world, int force) {
    return Records(world).forces[static_cast<std::size_t>(force)];
}

// The world follows the hero current at the time of the call, so a reference taken before a change
// of hero may belong to the other world.
const SFixedFleetRecord& GetFixedFleetRecord(int fleet) {
    return GetWorldFleetRecord(WorldOfHero(GetGameContext().CurrentHero()), fleet);
}

SFixedPersonName GetFixedPersonName(int person) {
    if (person < 0 || person >= edition::kPersonCount) return {};
    // The base edition's person n has the names of the authored person it is.
    const int authored = edition::kIsBase ? generated::kBasePersonSources[person] : person;
    const auto& name = generated::kPersonNames[authored];
    return {name.first, name.last, name.middle};
}

int PersonOfAuthoredNumber(int person) {
    // The limit is the enhanced count in both editions, because the argument is an authored number
    // and not one of the running edition.
    if (person < 0 || person >= edition::enhanced::kPersonCount) return edition::kPersonNone;
    if constexpr (edition::kIsBase) return generated::kBasePersonOfWorldPerson[person];
    return person;
}

std::string_view GetFixedForceName(int force) {
    if (force < 0 || force >= edition::kForceCount) return {};
    // Forces need no map between editions: base force n has the name at n.
    return generated::kForceNames[force];
}

std::span<const int> GetHeroStartTowns(int hero) {
    if (hero < 0 || hero >= edition::kHeroCount) return {};
    const auto h = static_cast<std::size_t>(hero);
    // The span is cut to the row's count, leaving out the padding zeros, and points into constant
    // tables, so it never expires.
    return std::span<const int>(kHeroStartTowns[h].data(),
                                static_cast<std::size_t>(kHeroStartTownCounts[h]));
}

namespace {

std::string Where(int world, const char* kind, int n) {
    return "world " + std::to_string(world) + " " + kind + " " + std::to_string(n) + ": ";
}

}  // namespace

// Checks the kept records, so after a new game has read a library, that library's values are what
// meet the built-in towns here.
void CheckFixedStartRecords(std::vector<std::string>& problems) {
    const int worlds = edition::kIsBase ? 1 : kWorldCount;
    for (int world = 0; world < worlds; ++world)
        CheckFixedStartRecords(world, GetBuiltInTownRecord, problems);
}

void CheckFixedStartRecords(int world, const TownRecordSource& townRecord,
                            std::vector<std::string>& problems) {
    std::array<STownFixedRecord, edition::kTownCount> towns{};
    for (int t = 0; t < edition::kTownCount; ++t) {
        if (const std::uint8_t* bytes = townRecord(world, t)) {
            towns[static_cast<std::size_t>(t)] = ParseFixedTownRecord(
                std::span<const std::uint8_t, kFixedTownRecordBytes>(bytes, kFixedTownRecordBytes));
        }
    }
    // Indexes without a test, so `town` must be a real town. The home town passed below qualifies,
    // because parsing leaves only real towns or none, and inPlay has ruled out none. A slot with a
    // share of 0 does not count as holding.
    auto holds = [&](int town, int force) {
        for (const SInfluenceSlot& slot : towns[static_cast<std::size_t>(town)].influence)
            if (slot.force == force && slot.share > 0) return true;
        return false;
    };
    // A force counts as in play when it has a home town; no separate flag exists. The range test
    // comes first because GetWorldForceRecord has none.
    auto inPlay = [&](int force) {
        return force >= 0 && force < edition::kForceCount &&
               GetWorldForceRecord(world, force).homeTown != edition::kTownNone;
    };
    auto forceOf = [&](int person) {
        return person >= 0 && person < edition::kPersonCount
                   ? static_cast<int>(GetWorldPersonRecord(world, person).force)
                   : edition::kForceNone;
    };
    for (int f = 0; f < edition::kForceCount; ++f) {
        const SFixedForceRecord& force = GetWorldForceRecord(world, f);
        // An out-of-play force has no home town to test, so it is only searched for leftover
        // shares, with one line per town, and the other rules are skipped.
        if (!inPlay(f)) {
            for (int t = 0; t < edition::kTownCount; ++t)
                if (holds(t, f))
                    problems.push_back(Where(world, "force", f) + "out of play but holds town " +
                                       std::to_string(t));
            continue;
        }
        if (!holds(force.homeTown, f))
            problems.push_back(Where(world, "force", f) + "holds no share in its home town");
        if (forceOf(force.leader) != f)
            problems.push_back(Where(world, "force", f) + "its leader is not one of its members");
    }
    for (int p = 0; p < edition::kPersonCount; ++p) {
        const int force = forceOf(p);
        if (force != edition::kForceNone && !inPlay(force))
            problems.push_back(Where(world, "person", p) + "belongs to a force out of play");
    }
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const SFixedFleetRecord& fleet = GetWorldFleetRecord(world, n);
        // A record with neither commander nor ships is an unused slot. With just one of the two it
        // is still checked.
        const bool empty = fleet.commander == edition::kPersonNone &&
                           std::all_of(fleet.ships.begin(), fleet.ships.end(),
                                       [](auto s) { return s == edition::kShipNone; });
        if (empty) continue;
        if (fleet.town == edition::kTownNone && fleet.x == 0 && fleet.y == 0)
            problems.push_back(Where(world, "fleet", n) + "neither in a town nor at sea");
        const int force = forceOf(fleet.commander);
        if (force != edition::kForceNone && !inPlay(force))
            problems.push_back(Where(world, "fleet", n) + "its commander's force is out of play");
    }
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        if (WorldOfHero(hero) != world) continue;
        // A hero's number is at once his person number and his fleet's number, so hero 2 must
        // command fleet 2. The first ship place is the flagship's.
        const SFixedFleetRecord& fleet = GetWorldFleetRecord(world, hero);
        const auto known = GetHeroStartTowns(hero);
        if (fleet.commander != hero || fleet.ships[0] == edition::kShipNone ||
            std::find(known.begin(), known.end(), fleet.town) == known.end())
            problems.push_back(Where(world, "fleet", hero) +
                               "the hero's fleet must be his, with a flagship, in a town he knows");
        if (forceOf(hero) != HeroForceOf(hero) || !inPlay(forceOf(hero)))
            problems.push_back(Where(world, "person", hero) + "not in his own force, in play");
    }
}

}  // namespace nv7
