/*
 * Reads the trade goods from their table, checks them and writes them out as a C++ array. A good
 * is known by its position, so the parser insists on ids that run from 0 without gaps. Faults are
 * gathered in the error list, and the result is true only if this table added none.
 * GenerateGoodsTable trusts the ranges checked here to fit the narrow integer types it declares.
 */
#include "tools/nv7pack/lib/goods_tables.h"

#include <sstream>

#include "tools/nv7pack/lib/item_tables.h"
#include "tools/nv7pack/lib/tsv_rows.h"

namespace nv7::pack {

using tsv::ForEachRow;
using tsv::Number;
using tsv::Where;

bool ParseGoodsTable(std::string_view name, std::string_view text, std::vector<GoodRow>& goods,
                     std::vector<std::string>& errors) {
    const std::size_t before = errors.size();
    goods.clear();
    ForEachRow(text, [&](int line, const std::vector<std::string_view>& f) {
        if (f.size() != 7) {
            errors.push_back(Where(name, line) + "7 fields expected");
            return;
        }
        GoodRow row;
        int id = -1;
        int tradable = 0;
        // The name is stored before the checks because the condition below measures it in Big5
        // bytes, not in UTF-8 ones.
        row.name = std::string(f[1]);
        // The program keeps a name in 16 bytes with its terminating zero.
        const bool ok =
            Number(f[0], 0, kWorldGoodCount - 1, id) && id == static_cast<int>(goods.size()) &&
            !row.name.empty() && Big5Length(row.name) <= 15 &&
            Number(f[2], 0, kGoodCategoryCount - 1, row.category) &&
            Number(f[3], 1, 65535, row.price) && Number(f[4], 0, 65535, row.gradeStep) &&
            (f[5] == "-" || Number(f[5], 0, kWorldItemCount - 1, row.openingItem)) &&
            Number(f[6], 0, 1, tradable);
        // A row refused here is not added, so the ids after it no longer match the count and are
        // reported as well.
        if (!ok) {
            errors.push_back(Where(name, line) +
                             "bad good row (numbers in order from 0, a name of at most 15 Big5 "
                             "bytes, fields in range)");
            return;
        }
        row.tradable = tradable != 0;
        // Only a step back is a fault: categories 2, 2, 4 pass, while 4 followed by 3 does not.
        // Unlike the checks above, this one and the next keep the row, so the numbering of later
        // rows still holds.
        if (!goods.empty() && row.category < goods.back().category) {
            errors.push_back(Where(name, line) + "goods are grouped by category in good order");
        }
        // A "-" in the table leaves openingItem at kNoOpeningItem, and such a good could never
        // become tradable.
        if (!row.tradable && row.openingItem == kNoOpeningItem) {
            errors.push_back(Where(name, line) +
                             "a good not traded from the start needs an item "
                             "that opens it");
        }
        goods.push_back(std::move(row));
    });
    if (goods.size() != kWorldGoodCount)
        errors.push_back(std::string(name) + ": 105 goods expected");
    return errors.size() == before;
}

bool LoadGoodsTable(const std::filesystem::path& folder, std::vector<GoodRow>& goods,
                    std::vector<std::string>& errors) {
    std::string text;
    return ReadTableFile(folder / "trade_goods.tsv", text, errors) &&
           ParseGoodsTable("trade_goods.tsv", text, goods, errors);
}

std::string GenerateGoodsTable(const std::vector<GoodRow>& goods) {
    std::ostringstream out;
    // The comment, the struct and the values must keep the same field order, since the rows are
    // initialized by position. The row number is added as a comment to each line.
    out << "// Name, standard price, category, opening item (" << kNoOpeningItem
        << " none), grade step, flags (bit 0 tradable).\n"
           "struct STradeGoodSeed {\n    const char* name;\n    std::uint16_t standardPrice;\n"
           "    std::uint8_t category;\n    std::uint8_t openingItem;\n"
           "    std::uint16_t gradeStep;\n    std::uint8_t flags;\n};\n"
           "inline constexpr STradeGoodSeed kTradeGoods["
        << goods.size() << "] = {\n";
    for (std::size_t i = 0; i < goods.size(); ++i) {
        const GoodRow& g = goods[i];
        out << "    {" << Literal(g.name) << ", " << g.price << ", " << g.category << ", "
            << g.openingItem << ", " << g.gradeStep << ", " << (g.tradable ? 1 : 0) << "},  // "
            << i << "\n";
    }
    out << "};\n";
    return out.str();
}

}  // namespace nv7::pack
