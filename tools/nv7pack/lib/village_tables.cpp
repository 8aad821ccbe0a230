/*
 * Turns two tab-separated tables into village rows and per-culture price lists, checking each row
 * as it goes. LoadVillageTables reads a file and hands its text to the matching parser, which gets
 * the rows one by one from ForEachRow as split fields. Each parser clears and fills only its own
 * vector of the shared VillageTables. A bad row is reported and left out, and since an id must
 * equal the number of rows kept so far, the rows numbered after it are reported too.
 */
#include "tools/nv7pack/lib/village_tables.h"

#include <fstream>
#include <sstream>

#include "tools/nv7pack/lib/item_tables.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;

namespace {

// "a,b,c,d" of four whole numbers within 0..high.
bool Rectangle(std::string_view text, std::int32_t high, std::int32_t* out) {
    // The first three parts must end at a comma; the fourth is all that remains, so a fifth value
    // reaches Number together with its comma.
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',');
        const std::string_view part = i < 3 ? text.substr(0, comma) : text;
        if ((i < 3 && comma == std::string_view::npos) || !Number(part, 0, high, out[i]))
            return false;
        if (i < 3) text.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

bool ParseVillageTable(std::string_view name, std::string_view text, VillageTables& tables,
                       std::vector<std::string>& errors) {
    // The caller's list may already hold messages from other tables, so success means that this
    // call added none.
    const std::size_t before = errors.size();
    tables.villages.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        VillageRow row;
        int id = -1;
        // The field count is tested first: && stops there, which keeps f[1] to f[7] from being
        // read on a short row. The two rectangles land in covers[0..3] and covers[4..7].
        const bool ok = f.size() == 8 && Number(f[0], 0, kWorldVillageCount - 1, id) &&
                        id == static_cast<int>(tables.villages.size()) && !f[1].empty() &&
                        Big5Length(f[1]) <= 15 && Number(f[2], 0, 40000, row.x) &&
                        Number(f[3], 0, 20000, row.y) && Rectangle(f[4], 2500, row.covers.data()) &&
                        Rectangle(f[5], 2500, row.covers.data() + 4) &&
                        Number(f[6], 0, 6, row.seaArea) && Number(f[7], 0, 255, row.grade);
        if (!ok) {
            errors.push_back(Where(name, line) + "bad village row");
            return;
        }
        row.name = std::string(f[1]);
        tables.villages.push_back(std::move(row));
    });
    if (tables.villages.size() != kWorldVillageCount)
        errors.push_back(std::string(name) + ": 24 villages expected");
    return errors.size() == before;
}

bool ParseCulturePrices(std::string_view name, std::string_view text, VillageTables& tables,
                        std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    tables.prices.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        int id = -1;
        std::vector<std::uint16_t> prices;
        bool ok = f.size() == 2 && Number(f[0], 0, kCulturePriceCultures - 1, id) &&
                  id == static_cast<int>(tables.prices.size());
        // A row that has already failed gets an empty rest, so f[1] is not touched when it may not
        // exist.
        std::string_view rest = ok ? f[1] : std::string_view{};
        while (ok && !rest.empty()) {
            const std::size_t space = rest.find(' ');
            std::uint16_t price = 0;
            ok = Number(rest.substr(0, space), 1, 65535, price);
            prices.push_back(price);
            rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        }
        // A refused price was pushed as well, but ok is then false and the whole list is dropped
        // here.
        if (!ok || prices.size() != kCulturePriceCount) {
            errors.push_back(Where(name, line) + "culture number and 105 prices expected");
            return;
        }
        tables.prices.push_back(std::move(prices));
    });
    if (tables.prices.size() != kCulturePriceCultures)
        errors.push_back(std::string(name) + ": 21 cultures expected");
    return errors.size() == before;
}

bool LoadVillageTables(const std::filesystem::path& folder, VillageTables& tables,
                       std::vector<std::string>& errors) {
    auto read = [&](const char* file, std::string& text) {
        return ReadTableFile(folder / file, text, errors);
    };
    std::string villages;
    std::string prices;
    bool ok = read("villages.tsv", villages) &&
              ParseVillageTable("villages.tsv", villages, tables, errors);
    // The old ok stands last so that the prices are still read and checked after the villages
    // failed, and one run reports both.
    ok = read("culture_prices.tsv", prices) &&
         ParseCulturePrices("culture_prices.tsv", prices, tables, errors) && ok;
    return ok;
}

}  // namespace nv7::pack
