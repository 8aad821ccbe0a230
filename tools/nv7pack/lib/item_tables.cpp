/*
 * Parses the authored tables into one ItemTables, checking fields row by row. LoadItemTables
 * fetches each file's text and hands it to the matching parser. Both parsers append to the
 * caller's error list and judge success by whether it grew, so messages left by earlier calls do
 * not make them fail. A bad row is reported and parsing goes on, so one run can show several
 * faults, and after a failure the tables may be partly filled.
 */
#include "tools/nv7pack/lib/item_tables.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;


// Kinds other than these two pass through unchanged, with no range check.
int BaseItemKind(int kind) {
    if (kind == 12) return 9;
    if (kind == 11) return 0;
    return kind;
}

bool ParseItemTable(std::string_view name, std::string_view text, ItemTables& tables,
                    std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    tables.items.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 12) {
            errors.push_back(Where(name, line) + "12 fields expected");
            return;
        }
        ItemRow row;
        int id = -1;
        // The number must equal the count of rows accepted so far, which makes an item's number
        // its index in the vector and rejects gaps and duplicates. A rejected row does not advance
        // the count: if item 5 is bad, item 6 meets a count of 5 and is reported too.
        bool ok =
            Number(f[0], 0, kWorldItemCount - 1, id) && id == static_cast<int>(tables.items.size());
        row.name = std::string(f[1]);
        ok = ok && !row.name.empty() && Big5Length(row.name) <= 23;
        ok = ok && Number(f[2], 0, kItemKindCount - 1, row.kind) &&
             Number(f[3], 0, 99999999, row.value) && Number(f[4], 0, 40000, row.x) &&
             Number(f[5], 0, 20000, row.y) && Number(f[6], 0, 8, row.seaArea) &&
             Number(f[7], 0, 24, row.post) && Number(f[8], 0, 255, row.effect);
        ok = ok && row.seaArea != 7;  // 0-6, or 8 for none
        // A dash keeps the row's default town of 98, which lies outside the range a number may
        // give.
        ok = ok && (f[9] == "-" || Number(f[9], 0, 96, row.town));
        ok = ok && Number(f[10], 0, 255, row.flags[0]) && Number(f[11], 0, 255, row.flags[1]);
        if (!ok) {
            errors.push_back(Where(name, line) +
                             "bad item row (numbers in order from 0, a name of "
                             "at most 23 Big5 bytes, fields in range)");
            return;
        }
        tables.items.push_back(std::move(row));
    });
    // A table that merely stops early has no bad row, so only this count catches it.
    if (tables.items.size() != kWorldItemCount)
        errors.push_back(std::string(name) + ": 208 items expected");
    return errors.size() == before;
}

bool ParseProofPlaces(std::string_view name, std::string_view text, ItemTables& tables,
                      std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    int rows = 0;
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        int proof = -1;
        if (f.size() != 2 || !Number(f[0], 0, kProofCount - 1, proof) || proof != rows) {
            errors.push_back(Where(name, line) + "proof number and places expected");
            return;
        }
        std::string_view rest = f[1];
        int count = 0;
        // Takes one pair per turn, split at single spaces; a double space gives an empty pair,
        // which has no comma and ends the loop. A ninth pair stays in rest, so too many places
        // fail just as too few do.
        while (!rest.empty() && count < kProofPlaceCount) {
            const std::size_t space = rest.find(' ');
            const std::string_view pair = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
            const std::size_t comma = pair.find(',');
            auto& place =
                tables
                    .proofPlaces[static_cast<std::size_t>(proof)][static_cast<std::size_t>(count)];
            if (comma == std::string_view::npos ||
                !Number(pair.substr(0, comma), 0, 40000, place[0]) ||
                !Number(pair.substr(comma + 1), 0, 20000, place[1])) {
                break;
            }
            ++count;
        }
        if (count != kProofPlaceCount || !rest.empty())
            errors.push_back(Where(name, line) + "eight places x,y expected");
        // A row with bad places still counts, so the proofs after it keep their expected numbers.
        ++rows;
    });
    if (rows != kProofCount) errors.push_back(std::string(name) + ": seven proofs expected");
    return errors.size() == before;
}

bool LoadItemTables(const std::filesystem::path& folder, ItemTables& tables,
                    std::vector<std::string>& errors) {
    auto read = [&](const char* file, std::string& text) {
        return ReadTableFile(folder / file, text, errors);
    };
    std::string items;
    std::string places;
    bool ok = read("items.tsv", items) && ParseItemTable("items.tsv", items, tables, errors);
    // The earlier result is joined last, so the places are read and checked even when the items
    // failed.
    ok = read("proof_places.tsv", places) &&
         ParseProofPlaces("proof_places.tsv", places, tables, errors) && ok;
    return ok;
}

}  // namespace nv7::pack
