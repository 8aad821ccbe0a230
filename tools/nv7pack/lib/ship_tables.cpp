/*
 * Turns two tab-separated texts into checked ship tables and prints those tables as C++ source. A
 * text is split into rows first, then fields are read by position through one reader per table,
 * which adds faults to the caller's list and counts its own. Parsing goes on after a fault so that
 * one run reports as much as it can, and success means that the count stayed at zero. The printing
 * step checks nothing, so it relies on both parses having succeeded.
 */
#include "tools/nv7pack/lib/ship_tables.h"

#include "tools/nv7pack/lib/tsv_rows.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace nv7::pack {

namespace {

// The fields are views into the text given to Split, which must outlive the rows. The line number
// starts at 1 and counts comments and blank lines too.
struct Row {
    int line = 0;
    std::vector<std::string_view> fields;
};

// Gives one item more than there are separators, empty ones included: "a,,b" gives three items,
// and an empty text gives one empty item.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(separator, from);
        items.push_back(text.substr(from, at == std::string_view::npos ? text.npos : at - from));
        if (at == std::string_view::npos) break;
        from = at + 1;
    }
    return items;
}

// The error list may already hold faults of another file, so success is judged by this reader's
// own count. The name and the list are held by reference and must outlive the reader.
class Reader {
public:
    Reader(std::string_view name, std::vector<std::string>& errors)
        : name_(name), errors_(errors) {}

    void Error(int line, const std::string& text) {
        errors_.push_back(std::string(name_) + ":" + std::to_string(line) + ": " + text);
        ++count_;
    }
    int Errors() const { return count_; }

    // Tab-separated lines; '#' lines and blank lines skipped; the first line left is the header.
    std::vector<Row> Split(std::string_view text, const std::vector<std::string_view>& columns) {
        std::vector<Row> rows;
        bool header = true;
        int number = 0;
        for (std::string_view line : SplitOn(text, '\n')) {
            ++number;
            // Without this, a file with CRLF line ends would fail the header comparison and carry
            // a stray character in its last field.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.empty() || line.front() == '#') continue;
            auto fields = SplitOn(line, '\t');
            if (header) {
                header = false;
                // Names, order and number must all match, since the callers address fields by
                // index alone.
                if (fields != columns) {
                    Error(number, "the header does not name the expected columns");
                    return {};
                }
                continue;
            }
            // The row is dropped but its id stays unused, so the rows after it fail the callers'
            // order check as well.
            if (fields.size() != columns.size()) {
                Error(number, "expected " + std::to_string(columns.size()) + " fields");
                continue;
            }
            rows.push_back({number, std::move(fields)});
        }
        if (header) Error(number, "no header line");
        return rows;
    }

    bool Int(const Row& row, std::size_t field, long long low, long long high, long long& out) {
        return Number(row, row.fields[field], low, high, out);
    }
    // Reads through long long and narrows only after the range check, so the range a caller passes
    // has to fit T. On failure the target keeps its old value.
    template <class T>
    bool Int(const Row& row, std::size_t field, long long low, long long high, T& out) {
        long long value = 0;
        if (!Int(row, field, low, high, value)) return false;
        out = static_cast<T>(value);
        return true;
    }

    bool Number(const Row& row, std::string_view text, long long low, long long high,
                long long& out) {
        long long value = 0;
        // The whole field must be consumed, so "12a", " 12" and "+12" are refused. A number too
        // large for long long comes back as an error code, not as a wrapped value.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < low ||
            value > high) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about a text
            // literal joined in front of a std::string with operator+.
            std::string message(1, '\'');
            message.append(text).append("' is not a whole number from ");
            message.append(std::to_string(low)).append(" to ").append(std::to_string(high));
            Error(row.line, message);
            return false;
        }
        out = value;
        return true;
    }

    bool Name(const Row& row, std::size_t field, std::size_t maxBytes, std::string& out) {
        const std::string_view text = row.fields[field];
        // The limit applies to the Big5 length, while the stored name keeps the file's UTF-8:
        // three Chinese characters are 6 bytes for the check and 9 in the string.
        if (text.empty() || Big5Length(text) > maxBytes) {
            Error(row.line, "name '" + std::string(text) + "' is empty or longer than " +
                                std::to_string(maxBytes) + " bytes");
            return false;
        }
        out = std::string(text);
        return true;
    }

    bool Cabins(const Row& row, std::size_t field, std::array<int, kCabinPositions>& out) {
        const auto items = SplitOn(row.fields[field], ',');
        if (items.size() != kCabinPositions) {
            Error(row.line, "expected 31 cabin kinds");
            return false;
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            long long kind = 0;
            // Stops at the first bad kind, leaving the earlier entries already written; the
            // caller's error count keeps such a row from passing.
            if (!Number(row, items[i], 0, 23, kind)) return false;
            out[i] = static_cast<int>(kind);
        }
        return true;
    }

    bool Design(const Row& row, std::size_t rig0, std::size_t fittings, std::size_t cabins,
                std::size_t gun, ShipDesign& out) {
        // The call stands before "&& ok" in these steps, so a bad field does not keep the later
        // ones from being checked and reported.
        bool ok = true;
        for (int m = 0; m < 3; ++m)
            ok = Int(row, rig0 + static_cast<std::size_t>(m), 0, 15, out.rigs[m]) && ok;
        ok = Int(row, fittings, 0, 0x1ff, out.fittings) && ok;
        ok = Cabins(row, cabins, out.cabins) && ok;
        // A field that fails the range check leaves g at 0, so the message about type 6 appears
        // only for a real 6.
        long long g = 0;
        if (Int(row, gun, 0, 7, g) && g != 6) {
            out.gunType = static_cast<int>(g);
        } else {
            if (g == 6) Error(row.line, "gun type 6 does not exist");
            ok = false;
        }
        return ok;
    }

private:
    std::string_view name_;
    std::vector<std::string>& errors_;
    int count_ = 0;
};

// Follows the member order of SFixedShipDesign in the generated text; the caller writes the braces
// around the whole design.
void WriteDesign(std::ostringstream& out, const ShipDesign& design) {
    out << "{" << design.rigs[0] << ", " << design.rigs[1] << ", " << design.rigs[2] << "}, "
        << design.fittings << ", {";
    for (std::size_t i = 0; i < design.cabins.size(); ++i)
        out << (i ? "," : "") << design.cabins[i];
    out << "}, " << design.gunType;
}

}  // namespace

bool ParseShipTypes(std::string_view name, std::string_view text, ShipTables& tables,
                    std::vector<std::string>& errors) {
    Reader reader(name, errors);
    const auto rows =
        reader.Split(text, {"id", "name", "size", "durability", "value", "rig0", "rig1", "rig2",
                            "fittings", "cabins", "gun", "yard", "areas"});
    tables.types.clear();
    for (const Row& row : rows) {
        ShipTypeRow type;
        long long id = -1;
        // The id must equal the number of rows kept so far. After a gap, as in 0, 1, 3, 4, the
        // rows 3 and 4 are both refused because 2 is still awaited.
        if (!reader.Int(row, 0, 0, 1000, id) || id != static_cast<long long>(tables.types.size())) {
            reader.Error(row.line, "ids must run 0, 1, 2, ... in order");
            continue;
        }
        // The results are ignored on purpose: a fault is counted in the reader and fails the parse
        // at the end, while the row is still kept so that the ids after it stay in step.
        reader.Name(row, 1, kShipTypeNameBytes, type.name);
        reader.Int(row, 2, 0, 2, type.sizeClass);
        reader.Int(row, 3, 1, 0xffff, type.durability);
        reader.Int(row, 4, 0, 0xffffffffLL, type.value);
        reader.Design(row, 5, 8, 9, 10, type.design);
        reader.Int(row, 11, 0, 0xffff, type.yardLevel);
        // "-" leaves the mask at 0; "0,2,7" gives 1 + 4 + 128 = 133. Naming an area twice sets the
        // same bit again.
        if (row.fields[12] != "-") {
            for (std::string_view area : SplitOn(row.fields[12], ',')) {
                long long a = 0;
                if (reader.Number(row, area, 0, 7, a)) type.areaMask |= 1 << a;
            }
        }
        tables.types.push_back(std::move(type));
    }
    if (tables.types.size() != kWorldShipTypeCount)
        reader.Error(0, std::to_string(tables.types.size()) + " types, expected 39");
    return reader.Errors() == 0;
}

bool ParseFixedShips(std::string_view name, std::string_view text, ShipTables& tables,
                     std::vector<std::string>& errors) {
    Reader reader(name, errors);
    const auto rows = reader.Split(text, {"id", "name", "captain", "type", "fittings", "rig0",
                                          "rig1", "rig2", "cabins", "gun"});
    tables.ships.clear();
    for (const Row& row : rows) {
        FixedShipRow ship;
        long long id = -1;
        // The first ship must be 100, and its place in the vector is its id minus 100.
        if (!reader.Int(row, 0, 0, 1000, id) ||
            id != kWorldFixedShipFirst + static_cast<long long>(tables.ships.size())) {
            reader.Error(row.line, "ids must run 100, 101, 102, ... in order");
            continue;
        }
        reader.Name(row, 1, kShipNameBytes, ship.name);
        reader.Int(row, 2, 0, 236, ship.captain);
        reader.Int(row, 3, 0, kWorldShipTypeCount - 1, ship.type);
        // The columns differ from those of the ship types: here the fittings stand before the
        // rigs, so they are field 4 and not 8.
        reader.Design(row, 5, 4, 8, 9, ship.design);
        tables.ships.push_back(std::move(ship));
    }
    if (tables.ships.size() != kWorldFixedShipCount)
        reader.Error(0, std::to_string(tables.ships.size()) + " ships, expected 107");
    return reader.Errors() == 0;
}

bool LoadShipTables(const std::filesystem::path& folder, ShipTables& tables,
                    std::vector<std::string>& errors) {
    std::string types;
    std::string ships;
    // Both files are tried before giving up, and the tables stay untouched if either cannot be
    // read. After that both are parsed, even when the first has faults.
    bool ok = ReadTableFile(folder / "ship_types.tsv", types, errors);
    ok = ReadTableFile(folder / "ships.tsv", ships, errors) && ok;
    if (!ok) return false;
    ok = ParseShipTypes("ship_types.tsv", types, tables, errors);
    return ParseFixedShips("ships.tsv", ships, tables, errors) && ok;
}

std::string GenerateShipTables(const ShipTables& tables) {
    std::ostringstream out;
    // The rows below are positional, so these members and the output order must change together.
    // Brace initialisation refuses a constant too large for its member, so a range widened in the
    // parsers may need a wider type here. The text brings no include, so the std integer types
    // must be declared before it.
    out << "namespace nv7::generated {\n\n"
           "struct SFixedShipDesign {\n    std::uint8_t rigs[3];\n    std::uint16_t fittings;\n"
           "    std::uint8_t cabins[31];\n    std::uint8_t gunType;\n};\n"
           "struct SFixedShipType {\n    const char* name;\n    std::uint8_t sizeClass;\n"
           "    std::uint16_t durability;\n    std::uint32_t value;\n    SFixedShipDesign design;\n"
           "    std::uint16_t yardLevel;\n    std::uint8_t areaMask;\n};\n"
           "struct SFixedShip {\n    const char* name;\n    std::uint8_t captain;\n"
           "    std::uint8_t type;\n    SFixedShipDesign design;\n};\n\n";
    out << "inline constexpr SFixedShipType kFixedShipTypes[" << tables.types.size() << "] = {\n";
    for (std::size_t i = 0; i < tables.types.size(); ++i) {
        const ShipTypeRow& t = tables.types[i];
        out << "    {" << Literal(t.name) << ", " << t.sizeClass << ", " << t.durability << ", "
            << t.value << "u, {";
        WriteDesign(out, t.design);
        out << "}, " << t.yardLevel << ", " << t.areaMask << "},  // " << i << "\n";
    }
    out << "};\n\ninline constexpr SFixedShip kFixedShips[" << tables.ships.size() << "] = {\n";
    for (std::size_t i = 0; i < tables.ships.size(); ++i) {
        const FixedShipRow& s = tables.ships[i];
        out << "    {" << Literal(s.name) << ", " << s.captain << ", " << s.type << ", {";
        WriteDesign(out, s.design);
        // The trailing comment gives the ship's id, so the first entry is marked 100.
        out << "}},  // " << kWorldFixedShipFirst + static_cast<int>(i) << "\n";
    }
    out << "};\n\n}  // namespace nv7::generated\n";
    return out.str();
}

}  // namespace nv7::pack
