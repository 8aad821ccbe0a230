/*
 * Builds the label lists for the demo pictures from the worlddata tables and keeps them in one
 * process-wide holder. UseWorldData fills a separate WorldNames first and moves it into the holder
 * only after both rounds of errors came out empty, so a failed call leaves the earlier names in
 * place. Names hands out a reference to that holder, whose contents a later successful
 * UseWorldData replaces.
 */
#include "tools/demodata/world_names.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "tools/nv7pack/lib/big5_text.h"
#include "tools/nv7pack/lib/goods_tables.h"
#include "tools/nv7pack/lib/item_tables.h"
#include "tools/nv7pack/lib/ship_tables.h"
#include "tools/nv7pack/lib/start_tables.h"
#include "tools/nv7pack/lib/world_tables.h"

namespace nv7::demodata {
namespace {

WorldNames& Held() {
    static WorldNames names;
    return names;
}

bool Report(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        std::fprintf(stderr, "%s\n", e.c_str());
    return errors.empty();
}

}  // namespace

bool UseWorldData(const std::filesystem::path& folder) {
    WorldNames names;
    std::vector<std::string> errors;
    pack::WorldTables world;
    pack::LoadWorldTables(folder, world, errors);
    std::vector<pack::GoodRow> goods;
    pack::LoadGoodsTable(folder, goods, errors);
    pack::StartTables start;
    pack::LoadStartTables(folder, start, errors);
    pack::ShipTables ships;
    pack::LoadShipTables(folder, ships, errors);
    pack::ItemTables items;
    pack::LoadItemTables(folder, items, errors);
    // Ends the call when a table did not load; past this point the error list is empty, so the
    // second report prints nothing twice.
    if (!Report(errors)) return false;
    // The labels are Big5: a name the code page cannot hold is refused (the tables' reading
    // refuses it first).
    auto big5 = [&](const char* table, std::size_t row, std::string_view utf8) {
        std::string refusal;
        std::optional<std::string> text = pack::ToBig5(utf8, &refusal);
        if (!text)
            errors.push_back(std::string(table) + ": row " + std::to_string(row) + ": " + refusal);
        // A refused name still yields an empty entry, which keeps the row numbers of later
        // messages right until the second report ends the call.
        return text.value_or(std::string());
    };
    for (const pack::TownRow& town : world.towns) {
        names.towns.push_back(big5("towns.tsv", names.towns.size(), town.name));
        names.townCultures.push_back(town.culture);
        names.cities.push_back(town.city);
    }
    for (const pack::CultureRow& culture : world.cultures)
        names.cultures.push_back(big5("cultures.tsv", names.cultures.size(), culture.name));
    for (const pack::GoodRow& good : goods)
        names.goods.push_back(big5("trade_goods.tsv", names.goods.size(), good.name));
    for (const pack::ShipTypeRow& type : ships.types)
        names.shipTypes.push_back(big5("ship_types.tsv", names.shipTypes.size(), type.name));
    for (const pack::PersonRow& person : start.persons)
        names.persons.push_back(big5("persons.tsv", names.persons.size(), person.first));
    // Each row's person number is looked up in names.persons, so this loop must follow the one
    // that fills it; a number outside the list gives an empty name.
    for (const pack::BasePersonRow& row : start.basePersons)
        names.basePersons.push_back(NameOr(names.persons, row.person, ""));
    for (std::size_t p = 0; p < start.persons.size(); ++p) {
        const auto portrait = static_cast<std::size_t>(start.persons[p].portrait);
        if (portrait >= names.portraits.size()) names.portraits.resize(portrait + 1);
        // The first person in table order keeps a portrait: if persons 2 and 5 both wear portrait
        // 7, the list grows to 8 entries and entry 7 holds person 2's name.
        if (names.portraits[portrait].empty()) names.portraits[portrait] = names.persons[p];
    }
    for (const pack::ItemRow& item : items.items)
        names.items.push_back(big5("items.tsv", names.items.size(), item.name));
    for (const std::string& ruin : world.ruins)
        names.ruins.push_back(big5("ruins.tsv", names.ruins.size(), ruin));
    if (!Report(errors)) return false;
    Held() = std::move(names);
    return true;
}

const WorldNames& Names() {
    return Held();
}

std::string NameOr(const std::vector<std::string>& list, int n, const std::string& fallback) {
    return n >= 0 && n < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n)]
                                                       : fallback;
}

}  // namespace nv7::demodata
