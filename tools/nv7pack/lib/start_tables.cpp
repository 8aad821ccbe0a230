/*
 * Reads the starting persons, forces, fleets and base edition persons from tab-separated texts,
 * checks them, and packs them into fixed-size byte records printed as C++ arrays. The parsers
 * check one table at a time; rules that span tables, or need the towns, are checked afterwards in
 * a separate pass. Row position is identity throughout: the index in a vector is the number other
 * tables refer to, so the parsers insist on ids in order. The base edition's records are derived
 * from world 0, with persons, forces, towns, goods and ships translated to its own numbers. The
 * record builders index without checks and need complete tables.
 */
#include "tools/nv7pack/lib/start_tables.h"

#include <algorithm>
#include <sstream>

#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;

namespace {

// The counts are one above the highest number allowed and are passed as count - 1; the caps are
// themselves allowed values.
constexpr int kOrderCount = 12;
constexpr int kForceTypeCount = 4;
constexpr int kExperienceCap = 300000;
constexpr int kPortraitCount = 211;
constexpr int kCropCount = 7;
constexpr int kMapWidth = 40000;
constexpr int kMapHeight = 20000;
constexpr std::uint32_t kMoneyCap = 99999999;
constexpr int kAreaPowerCap = 9999;
constexpr int kDefaultGoodwill = 50;
// Relations a pair may start in: normal, allied, at war.
constexpr int kRelationKinds = 3;
constexpr int kHeroCount = 7;
// Indexed by the hero's person number. Entries 0-3 are tested in world 0 and 4-6 in world 1, so
// hero 4 must belong to force 20 there.
constexpr std::array<int, kHeroCount> kHeroForces{0, 2, 1, 3, 20, 13, 21};

// Whether the first line that is not a comment names exactly the expected columns.
bool HeaderIs(std::string_view text, std::string_view expected) {
    // Blank lines are passed over like comments. A text with no other line has no header and gives
    // false.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // The last line may lack its line break.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        return line == expected;
    }
    return false;
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        // Without a further separator the count is npos, which takes the rest of the text. An
        // empty text gives one empty item, and so does a trailing separator.
        items.push_back(text.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) return items;
        from = at + 1;
    }
}

// "-" or a number in range, giving `none` for "-".
template <class T>
bool OptionalNumber(std::string_view text, long long low, long long high, int none, T& out) {
    // The none value skips the range check, so it may lie outside low to high.
    if (text == "-") {
        out = static_cast<T>(none);
        return true;
    }
    return Number(text, low, high, out);
}

// A name part: "-" for none, else a text of at most `bytes` Big5 bytes.
bool NamePart(std::string_view text, std::size_t bytes, std::string& out) {
    if (text == "-") {
        out.clear();
        return true;
    }
    // The output is overwritten even when the check fails. An empty field is refused: an absent
    // part has to be written as "-".
    out = std::string(text);
    return !out.empty() && Big5Length(out) <= bytes;
}

// "-" or a comma list of at most `count` numbers in range.
template <std::size_t N>
bool NumberList(std::string_view text, long long low, long long high, std::array<int, N>& out,
                std::size_t& count) {
    count = 0;
    if (text == "-") return true;
    for (std::string_view item : SplitOn(text, ',')) {
        // The count is tested before the slot is touched, so an item too many is refused instead
        // of written past the array: for six attributes, the seventh. Slots that get no item keep
        // what the caller had in them.
        if (count == N || !Number(item, low, high, out[count])) return false;
        ++count;
    }
    return true;
}

// Low byte first, whatever the machine's own order: 9999 is 0x270F and is stored as 0F 27. Bits
// above the sixteenth are dropped.
void PutU16(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Low byte first as well: 99999999 is 0x05F5E0FF and becomes FF E0 F5 05.
void PutU32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Rows of a per-world table come in order: world 0's numbers from 0, then world 1's.
bool InOrder(int world, int id, const std::array<int, kWorldCount>& counts) {
    // The counts are the rows accepted so far. Once world 1 has a row, a further row for world 0
    // is refused; whether world 0 was complete is left to the count check after reading.
    if (world == 0) return counts[1] == 0 && id == counts[0];
    return id == counts[1];
}

std::string Text(int world, const char* kind, int n) {
    return "world " + std::to_string(world) + " " + kind + " " + std::to_string(n) + ": ";
}

// The base edition's numbering keeps the heroes, and every person its world 0 forces in play
// and its fleets name.
void CheckBasePersons(const StartTables& tables, std::vector<std::string>& errors) {
    // Returns without a message on a wrong count, because the parser has reported it and the
    // lookups below index by base number.
    if (tables.basePersons.size() != kBasePersonCount) return;
    const auto& forces = tables.forces[0];
    for (int hero = 0; hero < kBaseHeroCount; ++hero) {
        // A hero has the same number in both numberings.
        if (tables.basePersons[static_cast<std::size_t>(hero)].person != hero)
            errors.push_back("base person " + std::to_string(hero) + ": not hero " +
                             std::to_string(hero));
    }
    for (int f = 0; f < kBaseForceCount; ++f) {
        const ForceRow& force = forces[static_cast<std::size_t>(f)];
        // A force without a home town is out of play, so its leader may be missing from the base
        // persons.
        if (force.home != kWorldTownNone && BasePersonOf(tables, force.leader) == kBasePersonNone)
            errors.push_back(Text(0, "force", f) + "its leader is none of the base persons");
    }
    for (int n = 0; n < kBaseFleetCount; ++n) {
        const int commander = tables.fleets[0][static_cast<std::size_t>(n)].commander;
        if (commander != kStartPersonNone && BasePersonOf(tables, commander) == kBasePersonNone)
            errors.push_back(Text(0, "fleet", n) + "its commander is none of the base persons");
    }
}

bool HoldsShare(const WorldTables& world, int worldNumber, int town, int force) {
    // A slot that names the force with a share of 0 does not count as holding the town.
    for (const TownInfluence& slot : world.towns[static_cast<std::size_t>(town)]
                                         .start[static_cast<std::size_t>(worldNumber)]
                                         .influence)
        if (slot.force == force && slot.share > 0) return true;
    return false;
}

bool HoldsAnyShare(const WorldTables& world, int worldNumber, int force) {
    for (std::size_t town = 0; town < world.towns.size(); ++town)
        if (HoldsShare(world, worldNumber, static_cast<int>(town), force)) return true;
    return false;
}

int BaseForce(int force) {
    // Anything at or above the base count, a world force the base edition lacks, becomes the base
    // edition's own none value.
    return force < kBaseForceCount ? force : kBaseForceNone;
}
int BaseTown(int town) {
    return town < kBaseTownCount ? town : kBaseTownNone;
}
int BaseGood(int good) {
    return good < kBaseTradeGoodCount ? good : kBaseTradeGoodNone;
}
// The base edition keeps ships 100-198 and takes the creatures 202-205 as its ships 199-202.
int BaseShip(int ship) {
    // So 202 becomes 199 and 205 becomes 202, while 199-201 and 206 have no counterpart and give
    // none.
    if (ship <= 198) return ship;
    if (ship >= 202 && ship <= 205) return ship - 3;
    return kBaseShipNone;
}

// Sums, per sea area, what the force's shares in the first `towns` towns are worth in the given
// world. The limit lets the base edition count its own towns only, so a force can be weaker there
// than in the full world.
std::array<int, kStartSeaAreas> AreaPowers(const WorldTables& world, int worldNumber, int force,
                                           int towns) {
    std::array<int, kStartSeaAreas> powers{};
    for (int town = 0; town < towns && town < static_cast<int>(world.towns.size()); ++town) {
        const TownRow& row = world.towns[static_cast<std::size_t>(town)];
        // A town reaches its sea area through its culture. A town whose culture or area is out of
        // range is left out of the sum, so neither index can leave its array.
        if (row.culture < 0 || row.culture >= static_cast<int>(world.cultures.size())) continue;
        const int area = world.cultures[static_cast<std::size_t>(row.culture)].seaArea;
        if (area < 0 || area >= kStartSeaAreas) continue;
        const TownStart& start = row.start[static_cast<std::size_t>(worldNumber)];
        for (const TownInfluence& slot : start.influence) {
            if (slot.force != force) continue;
            auto& power = powers[static_cast<std::size_t>(area)];
            // A share of 40 in a town with development 1000 and armament 1000 adds 40 * 3000 /
            // 2000 = 60. The division drops the fraction slot by slot, and the cap is applied
            // after each addition, which also keeps the sum within the two bytes it gets in the
            // record.
            power =
                std::min(kAreaPowerCap,
                         power + slot.share * (start.development + start.armament + 1000) / 2000);
        }
    }
    return powers;
}

using ForceRecord = std::array<std::uint8_t, kFixedForceRecordBytes>;

// Leader, home, head and force count come as arguments instead of from the row, because the base
// edition passes translated numbers into the same layout. Money, type and the pair values are
// taken from the row unchanged.
ForceRecord ForceBytes(const ForceRow& row, int force,
                       const std::array<int, kStartSeaAreas>& powers, int leader, int home,
                       int head, int forceCount) {
    // Zeroed first, so the bytes that nothing below sets are 0 in the output.
    ForceRecord r{};
    r[4] = static_cast<std::uint8_t>(leader);
    r[5] = static_cast<std::uint8_t>(row.type);
    r[6] = static_cast<std::uint8_t>(home);
    PutU32(&r[8], row.money);
    // Area n starts at byte 12 + 2n, so area 3 takes bytes 18 and 19.
    for (int area = 0; area < kStartSeaAreas; ++area)
        PutU16(&r[static_cast<std::size_t>(12 + 2 * area)],
               static_cast<std::uint32_t>(powers[static_cast<std::size_t>(area)]));
    r[26] = static_cast<std::uint8_t>(head);
    // A pair's values live in the record of its lower-numbered force.
    for (int other = force + 1; other < forceCount; ++other) {
        // Relation and goodwill use the other force's number as offset: for forces 2 and 5, record
        // 2 holds them in bytes 32 and 57, and record 5 keeps 0 in its slots for force 2. With
        // fewer forces the offsets stay the same and the upper slots remain 0.
        r[static_cast<std::size_t>(27 + other)] =
            static_cast<std::uint8_t>(row.relation[static_cast<std::size_t>(other)]);
        r[static_cast<std::size_t>(52 + other)] =
            static_cast<std::uint8_t>(row.goodwill[static_cast<std::size_t>(other)]);
    }
    return r;
}

template <std::size_t N>
void WriteRecords(std::ostringstream& out, const char* name,
                  const std::vector<std::array<std::uint8_t, N>>& records) {
    out << "inline constexpr std::uint8_t " << name << "[" << records.size() << "][" << N
        << "] = {\n";
    for (std::size_t i = 0; i < records.size(); ++i) {
        out << "    {";
        // The cast to int matters, as a stream would print a std::uint8_t as a character.
        for (std::size_t j = 0; j < N; ++j)
            out << (j ? "," : "") << static_cast<int>(records[i][j]);
        out << "},  // " << i << "\n";
    }
    out << "};\n\n";
}

}  // namespace

bool ParsePersonTable(std::string_view name, std::string_view text, StartTables& tables,
                      std::vector<std::string>& errors) {
    // Success is judged by growth of the shared list, so faults that earlier tables left in it do
    // not count against this one.
    const std::size_t before = errors.size();
    tables.persons.clear();
    if (!HeaderIs(text,
                  "id\tfirst\tlast\tmiddle\tsex\tgroup\tpersonality\tzodiac\tforce0\tforce1\t"
                  "attributes\texp1\texp2\tportrait\tcrop\tfixed\tnote")) {
        errors.push_back(std::string(name) + ": the header does not name the expected columns");
        return false;
    }
    // A return in here ends one row only. A refused row is not stored, so the next ids no longer
    // match the stored count and are reported too.
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 17) {
            errors.push_back(Where(name, line) + "17 fields expected");
            return;
        }
        PersonRow row;
        int id = -1;
        // The checks are chained with &&, so the first failure stops the rest and the row gets a
        // single message for whatever is wrong with it.
        bool ok = Number(f[0], 0, kStartPersonCount - 1, id) &&
                  id == static_cast<int>(tables.persons.size());
        // "-" would pass as a name part, so the first name needs its own test for being empty.
        ok = ok && NamePart(f[1], kPersonNamePartBytes, row.first) && !row.first.empty() &&
             NamePart(f[2], kPersonNamePartBytes, row.last) &&
             NamePart(f[3], kPersonNamePartBytes, row.middle);
        // The zodiac runs from 0 to 13 with 12 left out.
        ok = ok && Number(f[4], 0, 1, row.sex) && Number(f[5], 0, 255, row.group) &&
             Number(f[6], 0, 8, row.personality) && Number(f[7], 0, 13, row.zodiac) &&
             row.zodiac != 12;
        ok = ok && OptionalNumber(f[8], 0, kWorldForceCount - 1, kWorldForceNone, row.force[0]) &&
             OptionalNumber(f[9], 0, kWorldForceCount - 1, kWorldForceNone, row.force[1]);
        std::size_t count = 0;
        // The list helper also accepts fewer numbers, so the count is compared to insist on
        // exactly six.
        ok = ok && NumberList(f[10], 0, 100, row.attributes, count) && count == 6;
        ok = ok && Number(f[11], 0, kExperienceCap, row.firstExperience) &&
             Number(f[12], 0, kExperienceCap, row.secondExperience) &&
             Number(f[13], 0, kPortraitCount - 1, row.portrait) &&
             Number(f[14], 0, kCropCount - 1, row.crop) &&
             Number(f[15], 0, 0xFFFFFFFFLL, row.fixedValue);
        if (!ok) {
            errors.push_back(Where(name, line) +
                             "bad person row (numbers in order from 0, a first name and name "
                             "parts of at most 16 Big5 bytes, fields in range)");
            return;
        }
        tables.persons.push_back(std::move(row));
    });
    // Counts the stored rows, so one refused row also brings this message.
    if (tables.persons.size() != kStartPersonCount)
        errors.push_back(std::string(name) + ": 235 persons expected");
    return errors.size() == before;
}

bool ParseForceTable(std::string_view name, std::string_view text, StartTables& tables,
                     std::vector<std::string>& errors) {
    // Works in two passes. The rows are stored first and their pair values set aside; only when
    // both worlds have all their forces are the pairs written, because a pair reaches into the
    // rows of two forces.
    const std::size_t before = errors.size();
    for (auto& list : tables.forces)
        list.clear();
    if (!HeaderIs(text, "id\tworld\tname\ttype\tleader\thome\tmoney\thead\trelations\tnote")) {
        errors.push_back(std::string(name) + ": the header does not name the expected columns");
        return false;
    }
    // Pair values as written, checked against each other once all rows are read.
    struct Pair {
        int line;
        int world;
        int a;
        int b;
        int relation;
        int goodwill;
    };
    std::vector<Pair> pairs;
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 10) {
            errors.push_back(Where(name, line) + "10 fields expected");
            return;
        }
        ForceRow row;
        int id = -1;
        int world = -1;
        // Taken afresh for each row, since the lists grow as rows are accepted.
        const std::array<int, kWorldCount> counts{static_cast<int>(tables.forces[0].size()),
                                                  static_cast<int>(tables.forces[1].size())};
        bool ok = Number(f[0], 0, kWorldForceCount - 1, id) &&
                  Number(f[1], 0, kWorldCount - 1, world) && InOrder(world, id, counts);
        row.name = std::string(f[2]);
        ok = ok && !row.name.empty() && Big5Length(row.name) <= kForceNameBytes;
        // The final test keeps a force from being its own head; a head higher up in the numbering
        // is allowed, as its existence does not depend on the reading order.
        ok = ok && Number(f[3], 0, kForceTypeCount - 1, row.type) &&
             Number(f[4], 0, kStartPersonCount - 1, row.leader) &&
             OptionalNumber(f[5], 0, kWorldTownCount - 1, kWorldTownNone, row.home) &&
             Number(f[6], 0, kMoneyCap, row.money) &&
             OptionalNumber(f[7], 0, kWorldForceCount - 1, kWorldForceNone, row.head) &&
             row.head != id;
        // On the row of force 2, "5:2:10" sets relation 2 and goodwill 10 with force 5. The other
        // number must be the higher one, so a pair has just one row where it can be written.
        if (ok && f[8] != "-") {
            for (std::string_view item : SplitOn(f[8], ' ')) {
                const auto parts = SplitOn(item, ':');
                Pair pair{line, world, id, -1, 0, 0};
                ok = ok && parts.size() == 3 &&
                     Number(parts[0], id + 1, kWorldForceCount - 1, pair.b) &&
                     Number(parts[1], 0, kRelationKinds - 1, pair.relation) &&
                     Number(parts[2], 0, 100, pair.goodwill);
                if (ok) pairs.push_back(pair);
            }
        }
        if (!ok) {
            errors.push_back(
                Where(name, line) +
                "bad force row (numbers in order, world 0 then world 1; a name of at "
                "most 18 Big5 bytes; fields in range; relations as "
                "other:relation:goodwill with the other force's number above this one)");
            return;
        }
        // Pairs that no row mentions keep this goodwill. It has to be filled in before the pass
        // below, which overwrites the entries of the written pairs.
        row.goodwill.fill(kDefaultGoodwill);
        tables.forces[static_cast<std::size_t>(world)].push_back(std::move(row));
    });
    for (int world = 0; world < kWorldCount; ++world) {
        // Returns at once, because the passes below index both worlds by force number and would
        // run past a shorter list.
        if (tables.forces[static_cast<std::size_t>(world)].size() != kWorldForceCount) {
            errors.push_back(std::string(name) + ": 25 forces expected in world " +
                             std::to_string(world));
            return false;
        }
    }
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const Pair& p = pairs[i];
        // Only earlier pairs are compared, so a duplicate is reported once against each earlier
        // one, at the line of the later.
        for (std::size_t j = 0; j < i; ++j) {
            if (pairs[j].world == p.world && pairs[j].a == p.a && pairs[j].b == p.b)
                errors.push_back(Where(name, p.line) + "the pair with force " +
                                 std::to_string(p.b) + " is written twice");
        }
        auto& forces = tables.forces[static_cast<std::size_t>(p.world)];
        // Written in both directions, so later code may look a pair up from either side without
        // sorting the numbers.
        for (const auto& [self, other] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
            forces[static_cast<std::size_t>(self)].relation[static_cast<std::size_t>(other)] =
                p.relation;
            forces[static_cast<std::size_t>(self)].goodwill[static_cast<std::size_t>(other)] =
                p.goodwill;
        }
    }
    // The generated list of force names is taken from world 0 alone, so a different name in world
    // 1 would be lost.
    for (std::size_t id = 0; id < kWorldForceCount; ++id) {
        if (tables.forces[0][id].name != tables.forces[1][id].name)
            errors.push_back(std::string(name) + ": force " + std::to_string(id) +
                             " has another name in world 1 (the name is the program's own)");
    }
    return errors.size() == before;
}

bool ParseFleetTable(std::string_view name, std::string_view text, StartTables& tables,
                     std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    for (auto& list : tables.fleets)
        list.clear();
    if (!HeaderIs(
            text,
            "id\tworld\tcommander\tships\tplace\tfatigue\torder\ttarget\tgoods\tflags\tnote")) {
        errors.push_back(std::string(name) + ": the header does not name the expected columns");
        return false;
    }
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 11) {
            errors.push_back(Where(name, line) + "11 fields expected");
            return;
        }
        FleetRow row;
        int id = -1;
        int world = -1;
        const std::array<int, kWorldCount> counts{static_cast<int>(tables.fleets[0].size()),
                                                  static_cast<int>(tables.fleets[1].size())};
        bool ok = Number(f[0], 0, kStartFleetCount - 1, id) &&
                  Number(f[1], 0, kWorldCount - 1, world) && InOrder(world, id, counts);
        ok = ok && OptionalNumber(f[2], 0, kStartPersonCount - 1, kStartPersonNone, row.commander);
        std::size_t ships = 0;
        // The number of ships is kept because a fleet without ships is judged differently below.
        ok = ok && NumberList(f[3], kFirstFixedShip, kStartShipCount - 1, row.ships, ships);
        const std::string_view place = f[4];
        if (ok && place != "-") {
            row.placed = true;
            const auto xy = SplitOn(place, ',');
            // Two parts are a point on the map and a lone number is a town: "1200,340" is at sea,
            // "17" lies in town 17. Only the lone number sets the town.
            if (xy.size() == 2) {
                ok = Number(xy[0], 0, kMapWidth - 1, row.point.x) &&
                     Number(xy[1], 0, kMapHeight - 1, row.point.y);
            } else {
                ok = Number(place, 0, kWorldTownCount - 1, row.town);
            }
        }
        ok = ok && Number(f[5], 0, 100, row.fatigue) &&
             Number(f[6], 0, kOrderCount - 1, row.order) &&
             OptionalNumber(f[7], 0, kWorldTownCount - 1, kWorldTownNone, row.target) &&
             OptionalNumber(f[8], 0, kWorldTradeGoodCount - 1, kWorldTradeGoodNone, row.good);
        if (ok && f[9] != "-") {
            // Flags may come in any order, and repeating one changes nothing. An unknown word
            // refuses the row, so a misspelt flag is not silently lost.
            for (std::string_view flag : SplitOn(f[9], ',')) {
                if (flag == "free") {
                    row.flags |= kStartFleetFree;
                } else if (flag == "known") {
                    row.flags |= kStartFleetKnown;
                } else if (flag == "sea") {
                    row.flags |= kStartFleetAtSea;
                } else {
                    ok = false;
                }
            }
        }
        // A fleet with a commander or ships stands somewhere; at sea exactly when it has no town.
        const bool atSea = row.placed && row.town == kWorldTownNone;
        // The flag is compared in both directions: a point without "sea" is refused, and so is
        // "sea" with a town or with no place at all. A row placed at "-" passes only when it has
        // neither commander nor ships.
        ok = ok && (row.placed || (row.commander == kStartPersonNone && ships == 0)) &&
             ((row.flags & kStartFleetAtSea) != 0) == atSea;
        if (!ok) {
            errors.push_back(Where(name, line) +
                             "bad fleet row (numbers in order, world 0 then world 1; up to five "
                             "fixed ships 100-206; a town or x,y on the map, - only for a record "
                             "without commander and ships; flag sea exactly for a fleet at sea; "
                             "fields in range)");
            return;
        }
        tables.fleets[static_cast<std::size_t>(world)].push_back(row);
    });
    for (int world = 0; world < kWorldCount; ++world) {
        if (tables.fleets[static_cast<std::size_t>(world)].size() != kStartFleetCount)
            errors.push_back(std::string(name) + ": 69 fleets expected in world " +
                             std::to_string(world));
    }
    return errors.size() == before;
}

bool ParseBasePersonTable(std::string_view name, std::string_view text, StartTables& tables,
                          std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    tables.basePersons.clear();
    if (!HeaderIs(text, "id\tperson\tcount\tforce\trole")) {
        errors.push_back(std::string(name) + ": the header does not name the expected columns");
        return false;
    }
    // Marks the persons already given a base number. No person can have two, which makes the
    // lookup from person to base number unambiguous.
    std::vector<bool> taken(kStartPersonCount, false);
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 5) {
            errors.push_back(Where(name, line) + "5 fields expected");
            return;
        }
        int id = -1;
        int first = -1;
        int count = 0;
        BasePersonRow row;
        // A row covers a run of persons: id 10, person 30 and count 3 make persons 30-32 the base
        // persons 10-12, and the next row must start at 13. The count is limited so that the run
        // ends within both numberings.
        bool ok = Number(f[0], 0, kBasePersonCount - 1, id) &&
                  id == static_cast<int>(tables.basePersons.size()) &&
                  Number(f[1], 0, kStartPersonCount - 1, first) &&
                  Number(f[2], 1, kBasePersonCount - id, count) &&
                  first + count <= kStartPersonCount && !f[4].empty();
        // "=" leaves the force at its initial value; a number or "-" sets it for the whole run.
        if (ok && f[3] != "=")
            ok = OptionalNumber(f[3], 0, kBaseForceCount - 1, kBaseForceNone, row.force);
        // Testing ok first stops at the first person already taken, and also keeps a row with bad
        // numbers from indexing the list.
        for (int i = 0; ok && i < count; ++i)
            ok = !taken[static_cast<std::size_t>(first + i)];
        if (!ok) {
            errors.push_back(Where(name, line) +
                             "bad base person row (base numbers in order from 0, persons of "
                             "persons.tsv each taken once, a force 0-19, = or -, and a role)");
            return;
        }
        // Marks and stores only after the whole run has passed, so a refused row leaves no trace
        // in the list of taken persons.
        for (int i = 0; i < count; ++i) {
            taken[static_cast<std::size_t>(first + i)] = true;
            row.person = first + i;
            tables.basePersons.push_back(row);
        }
    });
    if (tables.basePersons.size() != kBasePersonCount)
        errors.push_back(std::string(name) + ": 204 base persons expected");
    return errors.size() == before;
}

int BasePersonOf(const StartTables& tables, int person) {
    // The index found is the base number. The search runs through the list on every call, which is
    // cheap enough at this size.
    for (std::size_t n = 0; n < tables.basePersons.size(); ++n)
        if (tables.basePersons[n].person == person) return static_cast<int>(n);
    return kBasePersonNone;
}

bool LoadStartTables(const std::filesystem::path& folder, StartTables& tables,
                     std::vector<std::string>& errors) {
    auto read = [&](const char* file, std::string& text) {
        return ReadTableFile(folder / file, text, errors);
    };
    std::string persons;
    std::string forces;
    std::string fleets;
    std::string basePersons;
    // A table is parsed only if its file was read, but a fault in one does not stop the next. With
    // "&& ok" at the end of the later steps, a single run reports the faults of all four.
    bool ok =
        read("persons.tsv", persons) && ParsePersonTable("persons.tsv", persons, tables, errors);
    ok = read("forces.tsv", forces) && ParseForceTable("forces.tsv", forces, tables, errors) && ok;
    ok = read("fleets.tsv", fleets) && ParseFleetTable("fleets.tsv", fleets, tables, errors) && ok;
    ok = read("base_persons.tsv", basePersons) &&
         ParseBasePersonTable("base_persons.tsv", basePersons, tables, errors) && ok;
    return ok;
}

void CheckStartTables(const StartTables& tables, const WorldTables& world,
                      std::vector<std::string>& errors) {
    // Incomplete tables end the check without a message, so a caller must also look at the result
    // of loading. Everything below indexes by number and depends on these sizes.
    if (tables.persons.size() != kStartPersonCount || world.towns.size() != kWorldTownCount) return;
    for (int w = 0; w < kWorldCount; ++w) {
        const auto& forces = tables.forces[static_cast<std::size_t>(w)];
        const auto& fleets = tables.fleets[static_cast<std::size_t>(w)];
        if (forces.size() != kWorldForceCount || fleets.size() != kStartFleetCount) return;
        // A force is in play when it has a home town. The range test comes first so that a none
        // value cannot index the list.
        auto inPlay = [&](int force) {
            return force >= 0 && force < kWorldForceCount &&
                   forces[static_cast<std::size_t>(force)].home != kWorldTownNone;
        };
        auto forceOf = [&](int person) {
            return tables.persons[static_cast<std::size_t>(person)]
                .force[static_cast<std::size_t>(w)];
        };
        for (int f = 0; f < kWorldForceCount; ++f) {
            const ForceRow& force = forces[static_cast<std::size_t>(f)];
            if (force.home == kWorldTownNone) {
                // Shares and home town must agree: a force out of play may hold nothing anywhere,
                // while one in play must hold part of its home town.
                if (HoldsAnyShare(world, w, f))
                    errors.push_back(Text(w, "force", f) + "holds a share but has no home town");
                continue;
            }
            if (!HoldsShare(world, w, force.home, f))
                errors.push_back(Text(w, "force", f) + "holds no share in its home town");
            if (forceOf(force.leader) != f)
                errors.push_back(Text(w, "force", f) + "its leader belongs to another force");
            // Relation 2 is war. Looking it up from the serving force works for a head with a
            // higher or a lower number, because the parser wrote the pair on both sides.
            if (force.head != kWorldForceNone &&
                (!inPlay(force.head) || force.relation[static_cast<std::size_t>(force.head)] == 2))
                errors.push_back(Text(w, "force", f) + "serves a head force out of play or at war");
        }
        for (int p = 0; p < kStartPersonCount; ++p) {
            const int force = forceOf(p);
            // A person may belong to no force, but not to one that is out of play in this world.
            if (force != kWorldForceNone && !inPlay(force))
                errors.push_back(Text(w, "person", p) + "belongs to a force out of play");
        }
        for (int n = 0; n < kStartFleetCount; ++n) {
            const FleetRow& fleet = fleets[static_cast<std::size_t>(n)];
            // Fleets 0-6 are set aside for the heroes of the same numbers: such a fleet may have
            // no commander, but not a different one.
            if (n < kHeroCount && fleet.commander != kStartPersonNone && fleet.commander != n)
                errors.push_back(Text(w, "fleet", n) + "a hero's fleet is commanded by another");
        }
        // The base edition has world 0 only, so its persons are checked once.
        if (w == 0) CheckBasePersons(tables, errors);
        // The heroes of this world belong to their own forces.
        for (int hero = w == 0 ? 0 : 4; hero < (w == 0 ? 4 : kHeroCount); ++hero) {
            // World 0 tests heroes 0-3 and world 1 tests 4-6; a hero's force in the other world is
            // not tested here.
            if (forceOf(hero) != kHeroForces[static_cast<std::size_t>(hero)] ||
                !inPlay(forceOf(hero)))
                errors.push_back(Text(w, "person", hero) + "a hero outside his force");
        }
    }
}

std::array<int, kStartSeaAreas> StartAreaPowers(const WorldTables& world, int worldNumber,
                                                int force) {
    // Uses the full town count, so the figures equal those stored in the world's force records.
    return AreaPowers(world, worldNumber, force, kWorldTownCount);
}

std::array<std::uint8_t, kFixedFleetRecordBytes> BuildFixedFleetRecord(const StartTables& tables,
                                                                       int world, int fleet) {
    const FleetRow& row =
        tables.fleets[static_cast<std::size_t>(world)][static_cast<std::size_t>(fleet)];
    // Starts from zeros, so bytes 6, 7 and 20 stay 0. The ships take bytes 1-5, and the map point
    // takes two four-byte fields from byte 8.
    std::array<std::uint8_t, kFixedFleetRecordBytes> r{};
    r[0] = static_cast<std::uint8_t>(row.commander);
    for (std::size_t place = 0; place < row.ships.size(); ++place)
        r[1 + place] = static_cast<std::uint8_t>(row.ships[place]);
    PutU32(&r[8], static_cast<std::uint32_t>(row.point.x));
    PutU32(&r[12], static_cast<std::uint32_t>(row.point.y));
    r[16] = static_cast<std::uint8_t>(row.town);
    r[17] = static_cast<std::uint8_t>(row.fatigue);
    r[18] = static_cast<std::uint8_t>(row.order);
    r[19] = static_cast<std::uint8_t>(row.target);
    r[21] = static_cast<std::uint8_t>(row.good);
    r[22] = static_cast<std::uint8_t>(row.flags);
    return r;
}

std::array<std::uint8_t, kFixedPersonRecordBytes> BuildFixedPersonRecord(const StartTables& tables,
                                                                         int world, int person) {
    const PersonRow& row = tables.persons[static_cast<std::size_t>(person)];
    std::array<std::uint8_t, kFixedPersonRecordBytes> r{};
    PutU32(&r[12], row.firstExperience);
    PutU32(&r[16], row.secondExperience);
    // The six attributes fill bytes 20-25, directly before the next field, so a seventh would be
    // overwritten.
    for (std::size_t a = 0; a < row.attributes.size(); ++a)
        r[20 + a] = static_cast<std::uint8_t>(row.attributes[a]);
    r[26] = static_cast<std::uint8_t>(row.sex);
    r[27] = static_cast<std::uint8_t>(row.group);
    r[28] = static_cast<std::uint8_t>(row.personality);
    r[29] = static_cast<std::uint8_t>(row.zodiac);
    // The force is the only field that differs between the two worlds; the rest of a person's
    // record is the same in both.
    r[30] = static_cast<std::uint8_t>(row.force[static_cast<std::size_t>(world)]);
    r[31] = static_cast<std::uint8_t>(row.portrait);
    r[32] = static_cast<std::uint8_t>(row.crop);
    PutU32(&r[36], row.fixedValue);
    return r;
}

std::array<std::uint8_t, kFixedForceRecordBytes> BuildFixedForceRecord(const StartTables& tables,
                                                                       const WorldTables& world,
                                                                       int worldNumber, int force) {
    const ForceRow& row =
        tables.forces[static_cast<std::size_t>(worldNumber)][static_cast<std::size_t>(force)];
    return ForceBytes(row, force, AreaPowers(world, worldNumber, force, kWorldTownCount),
                      row.leader, row.home, row.head, kWorldForceCount);
}

std::array<std::uint8_t, kFixedFleetRecordBytes> BuildBaseFixedFleetRecord(
    const StartTables& tables, int fleet) {
    // Builds the world 0 record and then translates it in place, so the offsets used here must
    // follow those of BuildFixedFleetRecord. The event fleet has another number in the base
    // edition, so its record is fetched from the world's own place for it.
    auto r = BuildFixedFleetRecord(tables, 0, fleet == kBaseEventFleet ? kWorldEventFleet : fleet);
    // Reads the world's person number from the byte before replacing it. A commander who is not
    // among the base persons becomes none.
    r[0] = static_cast<std::uint8_t>(BasePersonOf(tables, r[0]));
    for (std::size_t place = 1; place <= 5; ++place)
        r[place] = static_cast<std::uint8_t>(BaseShip(r[place]));
    r[16] = static_cast<std::uint8_t>(BaseTown(r[16]));
    r[19] = static_cast<std::uint8_t>(BaseTown(r[19]));
    r[21] = static_cast<std::uint8_t>(BaseGood(r[21]));
    return r;
}

std::array<std::uint8_t, kFixedPersonRecordBytes> BuildBaseFixedPersonRecord(
    const StartTables& tables, int person) {
    const BasePersonRow& row = tables.basePersons[static_cast<std::size_t>(person)];
    auto r = BuildFixedPersonRecord(tables, 0, row.person);
    // A force set in the base table wins. Otherwise the person's world 0 force is carried over if
    // the base edition has it: force 13 stays, force 22 becomes none.
    r[30] =
        static_cast<std::uint8_t>(row.force == kBaseKeepsWorldForce ? BaseForce(r[30]) : row.force);
    return r;
}

std::array<std::uint8_t, kFixedForceRecordBytes> BuildBaseFixedForceRecord(
    const StartTables& tables, const WorldTables& world, int force) {
    const ForceRow& row = tables.forces[0][static_cast<std::size_t>(force)];
    // Powers are counted over the base edition's towns, and pair values are written only up to its
    // last force. A home town or head that it lacks becomes none, while money and type stay as in
    // world 0.
    return ForceBytes(row, force, AreaPowers(world, 0, force, kBaseTownCount),
                      BasePersonOf(tables, row.leader), BaseTown(row.home), BaseForce(row.head),
                      kBaseForceCount);
}

std::string GenerateStartTables(const StartTables& tables, const WorldTables& world) {
    std::ostringstream out;
    out << "// Generated by nv7starttables from worlddata/; edit the tables there, not this file.\n"
           "#pragma once\n\n#include <cstdint>\n\nnamespace nv7::generated {\n\n";
    std::vector<std::array<std::uint8_t, kFixedFleetRecordBytes>> fleets;
    std::vector<std::array<std::uint8_t, kFixedPersonRecordBytes>> persons;
    std::vector<std::array<std::uint8_t, kFixedForceRecordBytes>> forces;
    // Both worlds go into one list, world 0 first, so a record's index is its world times the
    // count plus its number: with 69 fleets, fleet 5 of world 1 is entry 74, and with 25 forces,
    // force 3 of world 1 is entry 28.
    for (int w = 0; w < kWorldCount; ++w) {
        for (int n = 0; n < kStartFleetCount; ++n)
            fleets.push_back(BuildFixedFleetRecord(tables, w, n));
        for (int n = 0; n < kStartPersonCount; ++n)
            persons.push_back(BuildFixedPersonRecord(tables, w, n));
        for (int n = 0; n < kWorldForceCount; ++n)
            forces.push_back(BuildFixedForceRecord(tables, world, w, n));
    }
    out << "// World 0 (heroes 0-3), then world 1 (heroes 4-6).\n";
    WriteRecords(out, "kFixedFleetRecordList", fleets);
    WriteRecords(out, "kFixedPersonRecordList", persons);
    WriteRecords(out, "kFixedForceRecordList", forces);
    // The lists are used again for the base edition, so they have to be emptied after the world
    // records are written out.
    fleets.clear();
    persons.clear();
    forces.clear();
    for (int n = 0; n < kBaseFleetCount; ++n)
        fleets.push_back(BuildBaseFixedFleetRecord(tables, n));
    for (int n = 0; n < kBasePersonCount; ++n)
        persons.push_back(BuildBaseFixedPersonRecord(tables, n));
    for (int n = 0; n < kBaseForceCount; ++n)
        forces.push_back(BuildBaseFixedForceRecord(tables, world, n));
    out << "// The base edition's: the first records of world 0 in its own numbers.\n";
    WriteRecords(out, "kBaseFixedFleetRecords", fleets);
    WriteRecords(out, "kBaseFixedPersonRecords", persons);
    WriteRecords(out, "kBaseFixedForceRecords", forces);

    out << "// The person of the tables (and of the names below) each base person is, and the "
           "base\n"
           "// number of each person of the tables ("
        << kBasePersonNone << " none).\ninline constexpr std::uint8_t kBasePersonSources["
        << kBasePersonCount << "] = {";
    // A new line starts after every 16 numbers. Position n holds the world person that base person
    // n is.
    for (std::size_t n = 0; n < tables.basePersons.size(); ++n)
        out << (n % 16 ? " " : "\n    ") << tables.basePersons[n].person << ",";
    out << "\n};\ninline constexpr std::uint8_t kBasePersonOfWorldPerson[" << kStartPersonCount
        << "] = {";
    // The reverse of the array above: looking up a base person's source here leads back to the
    // same base number.
    for (int p = 0; p < kStartPersonCount; ++p)
        out << (p % 16 ? " " : "\n    ") << BasePersonOf(tables, p) << ",";
    out << "\n};\n\n";

    out << "struct SPersonNameSeed {\n    const char* first;\n    const char* last;\n"
           "    const char* middle;\n};\n"
           "inline constexpr SPersonNameSeed kPersonNames["
        << kStartPersonCount << "] = {\n";
    // Follows the order of the person records, so one person number serves for both the names and
    // the records. A missing name part is written as an empty text.
    for (std::size_t i = 0; i < tables.persons.size(); ++i) {
        const PersonRow& p = tables.persons[i];
        out << "    {" << Literal(p.first) << ", " << Literal(p.last) << ", " << Literal(p.middle)
            << "},  // " << i << "\n";
    }
    out << "};\n\ninline constexpr const char* kForceNames[" << kWorldForceCount << "] = {\n";
    // World 0 stands for both worlds here, which holds because the parser refuses forces whose
    // names differ between them.
    for (const ForceRow& f : tables.forces[0])
        out << "    " << Literal(f.name) << ",\n";
    out << "};\n\n}  // namespace nv7::generated\n";
    return out.str();
}

}  // namespace nv7::pack
