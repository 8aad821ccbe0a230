/*
 * Reads the tab-separated world tables into WorldTables and packs towns and routes into byte
 * records. For each table ParseWorldTable makes a TableReader, whose Split checks the header and
 * cuts the rows; the parser for that kind then converts the fields, reports problems through the
 * reader and carries on, so one run can list many errors. Rows with bad fields are mostly kept,
 * with defaults in those fields, so the tables are fit for use only after a true result.
 * LoadWorldTables must parse the towns before their start values, which are written into the town
 * rows.
 */
#include "tools/nv7pack/lib/world_tables.h"

#include "tools/nv7pack/lib/tsv_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace nv7::pack {

namespace {

// One table being read: its name for messages, the header's columns and the rows that follow.
class TableReader {
public:
    // Holds a view of the name and a reference to the list, so both must outlive the reader.
    TableReader(std::string_view name, std::vector<std::string>& errors)
        : name_(name), errors_(errors) {}

    void Error(int line, const std::string& text) {
        errors_.push_back(std::string(name_) + ":" + std::to_string(line) + ": " + text);
        ++errorCount_;
    }
    int ErrorCount() const { return errorCount_; }

    // Splits the text into lines of tab-separated fields; lines starting with '#' and blank
    // lines are skipped; the first remaining line is the header, checked against `columns`.
    bool Split(std::string_view text, const std::vector<std::string_view>& columns) {
        std::size_t at = 0;
        int lineNumber = 0;
        bool header = true;
        // The <= gives an empty text one pass and lets the empty piece after a final newline be
        // seen; at then moves past the size and the loop ends.
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(at, end - at);
            at = end + 1;
            ++lineNumber;
            // Removed before the blank test, so that an empty line of a file with CR LF endings is
            // still skipped as blank.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            // Skipped lines have already been counted, so the numbers in messages match the lines
            // of the file.
            if (line.empty() || line.front() == '#') continue;
            std::vector<std::string_view> fields;
            std::size_t from = 0;
            // Gives one field more than there are tabs: two tabs in a row make an empty field
            // between them, and a tab at the end makes an empty last one.
            while (true) {
                const std::size_t tab = line.find('\t', from);
                fields.push_back(line.substr(
                    from, tab == std::string_view::npos ? line.size() - from : tab - from));
                if (tab == std::string_view::npos) break;
                from = tab + 1;
            }
            if (header) {
                header = false;
                // Names and order must both match, because the parsers address fields by position.
                // On a mismatch no row is read at all.
                if (fields != columns) {
                    Error(lineNumber, "the header does not name the expected columns");
                    return false;
                }
                continue;
            }
            // A row of the wrong width is dropped, which lets the parsers index fields without
            // checks of their own. The ids after it then no longer match the row count and are
            // reported as well.
            if (fields.size() != columns.size()) {
                Error(lineNumber, "expected " + std::to_string(columns.size()) + " fields, found " +
                                      std::to_string(fields.size()));
                continue;
            }
            rows_.push_back({lineNumber, std::move(fields)});
        }
        // Reached with header still set when the text held nothing but blank lines and comments.
        if (header) Error(lineNumber, "no header line");
        return !header;
    }

    // The fields are views into the text given to Split, so that text must live as long as the
    // rows are in use.
    struct Row {
        int line;
        std::vector<std::string_view> fields;
    };
    const std::vector<Row>& Rows() const { return rows_; }

    // Writes out only on success, so a refused field leaves the caller's default in place.
    // Messages count fields from 1, while the field argument counts from 0.
    bool Int(const Row& row, std::size_t field, int low, int high, int& out) {
        const std::string_view text = row.fields[field];
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Comparing end with the end of the text refuses trailing characters: "12x" would
        // otherwise pass as 12.
        if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
            Error(row.line, "field " + std::to_string(field + 1) + " '" + std::string(text) +
                                "' is not a whole number from " + std::to_string(low) + " to " +
                                std::to_string(high));
            return false;
        }
        out = value;
        return true;
    }

    bool Degrees(const Row& row, std::size_t field, double limit, double& out) {
        // strtod needs a terminated string, which a view into the middle of a line is not, hence
        // the copy.
        const std::string text(row.fields[field]);
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        // Empty text needs its own test, because strtod then stops at the start, which is also the
        // end. The finite test is there for words such as "nan", which strtod accepts and which
        // would slip through the comparison with limit.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) ||
            std::fabs(value) > limit) {
            Error(row.line, "field " + std::to_string(field + 1) + " '" + text +
                                "' is not an angle within " + std::to_string(limit));
            return false;
        }
        out = value;
        return true;
    }

    // "a,b,c" of whole numbers (or "-" for an empty list) within low..high.
    bool IntList(const Row& row, std::size_t field, int low, int high, std::vector<int>& out) {
        out.clear();
        const std::string_view text = row.fields[field];
        if (text == "-") return true;
        std::size_t from = 0;
        // The <= makes a trailing comma count: "3,4," yields an empty third item, which is
        // refused. An empty field is refused in the same way, so an empty list has to be written
        // as "-". After a failure out still holds the items read before it.
        while (from <= text.size()) {
            std::size_t comma = text.find(',', from);
            if (comma == std::string_view::npos) comma = text.size();
            const std::string_view item = text.substr(from, comma - from);
            int value = 0;
            const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
            if (item.empty() || ec != std::errc() || end != item.data() + item.size() ||
                value < low || value > high) {
                Error(row.line, "list item '" + std::string(item) +
                                    "' is not a whole number from " + std::to_string(low) + " to " +
                                    std::to_string(high));
                return false;
            }
            out.push_back(value);
            from = comma + 1;
        }
        return true;
    }

    // Splits a field on a separator; "-" gives nothing.
    static std::vector<std::string_view> Items(std::string_view text, char separator) {
        // Unlike IntList, this takes an empty field as no items. A separator at the end still
        // yields an empty last item, left for the caller to refuse.
        std::vector<std::string_view> items;
        if (text == "-" || text.empty()) return items;
        std::size_t from = 0;
        while (from <= text.size()) {
            std::size_t at = text.find(separator, from);
            if (at == std::string_view::npos) at = text.size();
            items.push_back(text.substr(from, at - from));
            from = at + 1;
        }
        return items;
    }

    // The same test as Int but without a message, for parts of a field where the caller words the
    // error itself.
    static bool Number(std::string_view text, int low, int high, int& out) {
        int value = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
            value > high) {
            return false;
        }
        out = value;
        return true;
    }

private:
    std::string_view name_;
    std::vector<std::string>& errors_;
    std::vector<Row> rows_;
    int errorCount_ = 0;
};

// Rows are numbered 0..count-1 in order: the id column must say so.
bool CheckId(TableReader& reader, const TableReader::Row& row, int expected) {
    // Other tables refer to rows by number and the number is used as an index, so a gap or a swap
    // would quietly point them at the wrong row. The callers ignore the result, since the reported
    // error alone makes the table fail.
    int id = -1;
    if (!TableReader::Number(row.fields[0], 0, 1 << 20, id) || id != expected) {
        reader.Error(row.line, "id '" + std::string(row.fields[0]) + "' where " +
                                   std::to_string(expected) + " was expected");
        return false;
    }
    return true;
}

bool CheckCount(TableReader& reader, int count, int expected) {
    if (count != expected) {
        reader.Error(0, std::to_string(count) + " rows, expected " + std::to_string(expected));
        return false;
    }
    return true;
}

void ParseCultures(TableReader& reader, WorldTables& tables) {
    tables.cultures.clear();
    for (const auto& row : reader.Rows()) {
        CultureRow culture;
        // The expected id is the number of rows stored so far. The row is stored even when a field
        // fails, so one bad value does not put the later ids out of step.
        CheckId(reader, row, static_cast<int>(tables.cultures.size()));
        culture.name = std::string(row.fields[1]);
        reader.Int(row, 2, 0, 6, culture.seaArea);
        reader.Int(row, 3, 0, 7, culture.trait0);
        reader.Int(row, 4, 0, 7, culture.trait1);
        reader.Int(row, 5, 0, kWorldForceCount - 1, culture.ruler[0]);
        reader.Int(row, 6, 0, kWorldForceCount - 1, culture.ruler[1]);
        tables.cultures.push_back(std::move(culture));
    }
    CheckCount(reader, static_cast<int>(tables.cultures.size()), kWorldCultureCount);
}

void ParseRuins(TableReader& reader, WorldTables& tables) {
    tables.ruins.clear();
    for (const auto& row : reader.Rows()) {
        CheckId(reader, row, static_cast<int>(tables.ruins.size()));
        if (row.fields[1].empty()) reader.Error(row.line, "a ruin needs a name");
        tables.ruins.emplace_back(row.fields[1]);
    }
    CheckCount(reader, static_cast<int>(tables.ruins.size()), kWorldRuinCount);
}

// "0-8,10,11": facility numbers and ranges.
bool ParseFacilities(TableReader& reader, const TableReader::Row& row, std::string_view text,
                     std::uint32_t& mask) {
    // Bit f stands for facility f: "0-8,10,11" gives 0x1FF | 0x400 | 0x800 = 0xDFF. An item that
    // fails leaves the bits of those before it set.
    mask = 0;
    for (const std::string_view item : TableReader::Items(text, ',')) {
        const std::size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        const bool ok =
            dash == std::string_view::npos
                ? TableReader::Number(item, 0, kWorldFacilityCount - 1, first)
                : TableReader::Number(item.substr(0, dash), 0, kWorldFacilityCount - 1, first) &&
                      TableReader::Number(item.substr(dash + 1), 0, kWorldFacilityCount - 1, last);
        // A single number is treated as a range of one, so the check and the loop below serve both
        // forms.
        if (dash == std::string_view::npos) last = first;
        // Also refuses a range written backwards, such as "8-3", which would otherwise set no bits
        // and go unnoticed.
        if (!ok || last < first) {
            reader.Error(row.line, "facility '" + std::string(item) + "' is not 0-11 or a range");
            return false;
        }
        for (int f = first; f <= last; ++f)
            mask |= 1u << f;
    }
    return true;
}

void ParseTowns(TableReader& reader, WorldTables& tables) {
    tables.towns.clear();
    for (const auto& row : reader.Rows()) {
        TownRow town;
        CheckId(reader, row, static_cast<int>(tables.towns.size()));
        town.name = std::string(row.fields[1]);
        if (town.name.empty()) reader.Error(row.line, "a town needs a name");
        // Only "city" changes the row; "port" keeps the default, and any other word is reported.
        if (row.fields[2] == "city") {
            town.city = true;
        } else if (row.fields[2] != "port") {
            reader.Error(row.line, "kind '" + std::string(row.fields[2]) + "' is not port or city");
        }
        reader.Int(row, 3, 0, kWorldCultureCount - 1, town.culture);
        double lat = 0;
        double lon = 0;
        double arrLat = 0;
        double arrLon = 0;
        // The position is set only when both angles are good, so a town never gets half a point.
        // The longitude is not examined once the latitude has failed.
        if (reader.Degrees(row, 4, 89.9, lat) && reader.Degrees(row, 5, 180.0, lon)) {
            town.position = {MapXFromLongitude(lon), MapYFromLatitude(lat)};
        }
        if (reader.Degrees(row, 6, 89.9, arrLat) && reader.Degrees(row, 7, 180.0, arrLon)) {
            town.arrival = {MapXFromLongitude(arrLon), MapYFromLatitude(arrLat)};
        }
        // With "-" the field keeps the default from TownRow.
        if (row.fields[8] != "-") reader.Int(row, 8, 0, kWorldRuinCount - 1, town.ruins);
        const auto products = TableReader::Items(row.fields[9], ',');
        if (products.size() > 5) reader.Error(row.line, "more than five products");
        // A sixth product has been reported above and is not parsed, so the list never grows past
        // the five entries a town record has room for.
        for (std::size_t i = 0; i < products.size() && i < 5; ++i) {
            const auto parts = TableReader::Items(products[i], '/');
            TownProduct product;
            // The part count is tested first, as parts[1] and parts[2] may not exist. A bad
            // product is left out and the others are still read.
            if (parts.size() != 3 ||
                !TableReader::Number(parts[0], 0, kWorldTradeGoodCount - 1, product.good) ||
                !TableReader::Number(parts[1], 0, 9999, product.development) ||
                !TableReader::Number(parts[2], 0, 255, product.quantity)) {
                reader.Error(row.line, "product '" + std::string(products[i]) +
                                           "' is not good/development/quantity");
                continue;
            }
            town.products.push_back(product);
        }
        ParseFacilities(reader, row, row.fields[10], town.facilities);
        tables.towns.push_back(std::move(town));
    }
    CheckCount(reader, static_cast<int>(tables.towns.size()), kWorldTownCount);
}

bool ParseInfluence(TableReader& reader, const TableReader::Row& row, std::string_view text,
                    std::vector<TownInfluence>& out) {
    out.clear();
    // Adds up the shares as they are accepted. A sum below 100 is allowed: 60 and 30 pass, while
    // 60 and 50 make 110 and are refused.
    int total = 0;
    for (const std::string_view item : TableReader::Items(text, ',')) {
        const std::size_t colon = item.find(':');
        TownInfluence influence;
        if (colon == std::string_view::npos ||
            !TableReader::Number(item.substr(0, colon), 0, kWorldForceCount - 1, influence.force) ||
            !TableReader::Number(item.substr(colon + 1), 1, 100, influence.share)) {
            reader.Error(row.line, "influence '" + std::string(item) + "' is not force:share");
            return false;
        }
        // Compares with the holders accepted so far, which is enough to find a force named twice,
        // since each new item is checked against all earlier ones.
        for (const auto& other : out) {
            if (other.force == influence.force) {
                reader.Error(row.line, "a force holds two shares in one town");
                return false;
            }
        }
        total += influence.share;
        out.push_back(influence);
    }
    if (out.size() > 3 || total > 100) {
        reader.Error(row.line, "at most three holders whose shares add up to at most 100");
        return false;
    }
    return true;
}

void ParseTownStart(TableReader& reader, WorldTables& tables) {
    // Counts rows by hand, because this table adds no rows of its own: row n fills in the start
    // values of town n, which must have been parsed already.
    int count = 0;
    for (const auto& row : reader.Rows()) {
        CheckId(reader, row, count);
        // Guards the index below when the town table failed or is shorter. The row is still
        // counted, so the ids after it are compared with the right number.
        if (count >= static_cast<int>(tables.towns.size())) {
            reader.Error(row.line, "a start row for a town that towns.tsv does not list");
            ++count;
            continue;
        }
        TownRow& town = tables.towns[static_cast<std::size_t>(count)];
        for (int world = 0; world < kWorldCount; ++world) {
            // Each world has four columns after the id: world 0 uses fields 1 to 4 and world 1
            // fields 5 to 8.
            const std::size_t base = 1 + static_cast<std::size_t>(world) * 4;
            TownStart& start = town.start[static_cast<std::size_t>(world)];
            // Starts at 1, so a town whose flag cannot be read counts as in use; the table fails
            // in that case anyway.
            int inUse = 1;
            reader.Int(row, base, 0, 1, inUse);
            start.inUse = inUse != 0;
            reader.Int(row, base + 1, 0, 9999, start.development);
            reader.Int(row, base + 2, 0, 9999, start.armament);
            ParseInfluence(reader, row, row.fields[base + 3], start.influence);
        }
        ++count;
    }
    CheckCount(reader, count, kWorldTownCount);
}

void ParseJunctions(TableReader& reader, WorldTables& tables) {
    tables.junctions.clear();
    for (const auto& row : reader.Rows()) {
        WorldPoint point;
        CheckId(reader, row, static_cast<int>(tables.junctions.size()));
        // Only x and y are taken; the lat and lon columns must be present for the header to match,
        // but their contents are not read.
        reader.Int(row, 1, 0, 39999, point.x);
        reader.Int(row, 2, 0, 19999, point.y);
        tables.junctions.push_back(point);
    }
    CheckCount(reader, static_cast<int>(tables.junctions.size()), kWorldJunctionCount);
}

void ParseBaseJunctions(TableReader& reader, WorldTables& tables) {
    tables.baseJunctions.clear();
    for (const auto& row : reader.Rows()) {
        NamedJunction junction;
        CheckId(reader, row, static_cast<int>(tables.baseJunctions.size()));
        junction.name = std::string(row.fields[1]);
        // The program keeps a junction's name in a short text field.
        if (junction.name.empty() || Big5Length(junction.name) > 15) {
            reader.Error(row.line, "a junction needs a name of at most 15 Big5 bytes");
        }
        reader.Int(row, 2, 0, 39999, junction.point.x);
        reader.Int(row, 3, 0, 19999, junction.point.y);
        // Where a junction had to move, the place it was given: kept for the record only.
        std::vector<int> given;
        // Checked but not stored. Both numbers share the limit of x, so a given y is not held to
        // the tighter range of the junction's own y.
        if (!reader.IntList(row, 6, 0, 39999, given) || (!given.empty() && given.size() != 2)) {
            reader.Error(row.line, "given is '-' or x,y");
        }
        tables.baseJunctions.push_back(std::move(junction));
    }
    CheckCount(reader, static_cast<int>(tables.baseJunctions.size()), kBaseJunctionCount);
}

// Serves both route tables. The towns and junctions arguments are the sizes of the tables that the
// numbers refer to, so a number valid in one set may be refused in the other.
void ParseRoutes(TableReader& reader, std::vector<RouteRow>& routes, int count, int towns,
                 int junctions) {
    routes.clear();
    for (const auto& row : reader.Rows()) {
        RouteRow route;
        CheckId(reader, row, static_cast<int>(routes.size()));
        reader.Int(row, 1, 0, towns - 1, route.townA);
        reader.Int(row, 2, 0, towns - 1, route.townB);
        if (route.townA == route.townB) reader.Error(row.line, "a segment joins a town to itself");
        if (reader.IntList(row, 3, 0, junctions - 1, route.junctions) &&
            route.junctions.size() > 4) {
            reader.Error(row.line, "more than four junctions");
            // Cut to the four junctions that a packed route can hold; the error above has already
            // failed the table.
            route.junctions.resize(4);
        }
        routes.push_back(std::move(route));
    }
    CheckCount(reader, static_cast<int>(routes.size()), count);
}

struct TableFile {
    WorldTableKind kind;
    std::string_view file;
};

// Towns must come before TownStart, whose parser writes into the town rows. The other tables are
// checked against fixed counts and do not depend on this order.
constexpr TableFile kTableFiles[] = {
    {WorldTableKind::Cultures, "cultures.tsv"},
    {WorldTableKind::Ruins, "ruins.tsv"},
    {WorldTableKind::Towns, "towns.tsv"},
    {WorldTableKind::TownStart, "town_start.tsv"},
    {WorldTableKind::Junctions, "junctions.tsv"},
    {WorldTableKind::Routes, "routes.tsv"},
    {WorldTableKind::BaseRoutes, "base_routes.tsv"},
    {WorldTableKind::BaseJunctions, "base_junctions.tsv"},
};

// Written byte by byte, low byte first, so the result depends neither on the machine's byte order
// nor on the alignment of at. Bits above the sixteenth are dropped.
void PutU16(std::uint8_t* at, int value) {
    at[0] = static_cast<std::uint8_t>(value & 0xff);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
}

void PutU32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xff);
}

}  // namespace

// Longitude 0 lies at x 20000 and a degree is 111.1 units, so -180 gives 2 and 180 gives 39998,
// inside the 0 to 39999 allowed for junctions.
std::int32_t MapXFromLongitude(double longitude) {
    return static_cast<std::int32_t>(std::lround(20000.0 + longitude * 111.1));
}

// The equator lies at y 10000 and y grows southwards, hence the minus: latitude 89.9 gives 12 and
// -89.9 gives 19988.
std::int32_t MapYFromLatitude(double latitude) {
    return static_cast<std::int32_t>(std::lround(10000.0 - latitude * 111.1));
}

bool ParseWorldTable(WorldTableKind kind, std::string_view name, std::string_view text,
                     WorldTables& tables, std::vector<std::string>& errors) {
    // A fresh reader for each call, so the result at the end speaks for this table alone, whatever
    // errors already holds.
    TableReader reader(name, errors);
    // Each kind has an exact header, and its parser runs only when Split accepts it. After a wrong
    // header the part of tables for that kind is left as it was.
    switch (kind) {
        case WorldTableKind::Cultures:
            if (reader.Split(text,
                             {"id", "name", "sea_area", "trait0", "trait1", "ruler0", "ruler1"})) {
                ParseCultures(reader, tables);
            }
            break;
        case WorldTableKind::Ruins:
            if (reader.Split(text, {"id", "name"})) ParseRuins(reader, tables);
            break;
        case WorldTableKind::Towns:
            if (reader.Split(text, {"id", "name", "kind", "culture", "lat", "lon", "arr_lat",
                                    "arr_lon", "ruins", "products", "facilities"})) {
                ParseTowns(reader, tables);
            }
            break;
        case WorldTableKind::TownStart:
            if (reader.Split(text, {"id", "in_use0", "dev0", "arm0", "influence0", "in_use1",
                                    "dev1", "arm1", "influence1"})) {
                ParseTownStart(reader, tables);
            }
            break;
        case WorldTableKind::Junctions:
            if (reader.Split(text, {"id", "x", "y", "lat", "lon"})) ParseJunctions(reader, tables);
            break;
        case WorldTableKind::Routes:
            if (reader.Split(text, {"id", "town_a", "town_b", "junctions"})) {
                ParseRoutes(reader, tables.routes, kWorldRouteCount, kWorldTownCount,
                            kWorldJunctionCount);
            }
            break;
        case WorldTableKind::BaseRoutes:
            // The header is the same as for the other route table, so the columns cannot tell the
            // two files apart; only the limits passed on differ.
            if (reader.Split(text, {"id", "town_a", "town_b", "junctions"})) {
                ParseRoutes(reader, tables.baseRoutes, kBaseRouteCount, kBaseTownCount,
                            kBaseJunctionCount);
            }
            break;
        case WorldTableKind::BaseJunctions:
            if (reader.Split(text, {"id", "name", "x", "y", "lat", "lon", "given"})) {
                ParseBaseJunctions(reader, tables);
            }
            break;
    }
    return reader.ErrorCount() == 0;
}

bool LoadWorldTables(const std::filesystem::path& folder, WorldTables& tables,
                     std::vector<std::string>& errors) {
    bool ok = true;
    for (const TableFile& table : kTableFiles) {
        std::string text;
        if (!ReadTableFile(folder / table.file, text, errors)) {
            ok = false;
            // Goes on to the next file, so that one unreadable table does not hide errors in the
            // rest.
            continue;
        }
        // The call stands left of && so that it runs even after an earlier table has failed.
        ok = ParseWorldTable(table.kind, table.file, text, tables, errors) && ok;
    }
    return ok;
}

std::array<std::uint8_t, kFixedTownRecordSize> BuildFixedTownRecord(const WorldTables& tables,
                                                                    std::span<const GoodRow> goods,
                                                                    int world, int town) {
    // Starts as all zeros, so every byte not written below stays 0.
    std::array<std::uint8_t, kFixedTownRecordSize> record{};
    // Uses at() here and for the world, so a number out of range throws instead of reading past
    // the rows.
    const TownRow& row = tables.towns.at(static_cast<std::size_t>(town));
    const TownStart& start = row.start.at(static_cast<std::size_t>(world));
    std::uint8_t* r = record.data();
    PutU32(r + 20, static_cast<std::uint32_t>(row.position.x));
    PutU32(r + 24, static_cast<std::uint32_t>(row.position.y));
    PutU32(r + 28, static_cast<std::uint32_t>(row.arrival.x));
    PutU32(r + 32, static_cast<std::uint32_t>(row.arrival.y));
    r[36] = row.city ? 1 : 0;
    r[37] = static_cast<std::uint8_t>(row.culture);
    r[38] = static_cast<std::uint8_t>(row.ruins);
    // Fixed product entries, then the start product slots: a producer asks half the standard
    // price, and a good the town is developed enough for starts with a full stock.
    for (int i = 0; i < 5; ++i) {
        // Both groups hold five entries of six bytes: the fixed ones fill 40 to 69 and the slots
        // 96 to 125, right up to the fields at 70 and 126.
        std::uint8_t* fixed = r + 40 + 6 * i;
        std::uint8_t* slot = r + 96 + 6 * i;
        if (i < static_cast<int>(row.products.size())) {
            const TownProduct& product = row.products[static_cast<std::size_t>(i)];
            fixed[0] = static_cast<std::uint8_t>(product.good);
            PutU16(fixed + 2, product.development);
            fixed[4] = static_cast<std::uint8_t>(product.quantity);
            // A good without a row in goods leaves the slot's price at 0.
            if (product.good >= 0 && product.good < static_cast<int>(goods.size())) {
                // The division rounds down, so 75 gives 37, and the lower limit keeps a price of 1
                // from becoming 0. The cap below makes the result fit its 16 bits.
                const int price =
                    std::max(1, goods[static_cast<std::size_t>(product.good)].price / 2);
                PutU16(slot + 2, static_cast<std::uint16_t>(std::min(price, 0xffff)));
            }
            // Below the needed level the stock stays 0: a good that needs 500 starts empty in a
            // town at 400, though its price is set.
            if (product.development <= start.development) {
                slot[4] = static_cast<std::uint8_t>(product.quantity);
            }
        } else {
            // Needed because 0 is the number of a real good, so an entry left at zero would read
            // as that good.
            fixed[0] = static_cast<std::uint8_t>(kWorldTradeGoodNone);
        }
    }
    PutU16(r + 70, start.inUse ? 1 : 0);
    PutU32(r + 72, row.facilities);
    for (int i = 0; i < 3; ++i) {
        // Three pairs of force and share fill bytes 76 to 81. Free places get kWorldForceNone, as
        // force 0 is a valid holder.
        const bool held = i < static_cast<int>(start.influence.size());
        r[76 + 2 * i] = static_cast<std::uint8_t>(
            held ? start.influence[static_cast<std::size_t>(i)].force : kWorldForceNone);
        r[77 + 2 * i] = static_cast<std::uint8_t>(
            held ? start.influence[static_cast<std::size_t>(i)].share : 0);
    }
    PutU16(r + 82, start.development);
    PutU16(r + 84, start.armament);
    // No pending investments (88, 92); no wanted goods; normal condition (12), age 0.
    r[126] = static_cast<std::uint8_t>(kWorldTradeGoodNone);
    r[128] = static_cast<std::uint8_t>(kWorldTradeGoodNone);
    r[130] = 12;
    return record;
}

// Lays out the two towns and then four junction places, one byte each, so the numbers must fit in
// 0 to 255. The caller chooses none, which has to be a value that no junction of its table uses.
// Towns 3 and 7 by way of junction 12, with none 255, give 3, 7, 12, 255, 255, 255.
std::array<std::uint8_t, kPackedRouteSize> BuildPackedRoute(const RouteRow& route, int none) {
    std::array<std::uint8_t, kPackedRouteSize> packed{};
    packed[0] = static_cast<std::uint8_t>(route.townA);
    packed[1] = static_cast<std::uint8_t>(route.townB);
    for (int i = 0; i < 4; ++i) {
        packed[2 + i] = static_cast<std::uint8_t>(i < static_cast<int>(route.junctions.size())
                                                      ? route.junctions[static_cast<std::size_t>(i)]
                                                      : none);
    }
    return packed;
}

}  // namespace nv7::pack
