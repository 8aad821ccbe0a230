// The built-in fixed records of the trade goods.
//
// The goods of the age-of-sail trade, grouped by category in index order. The prices, grade steps,
// opening items and starting flags are this program's own first values; the authored world data
// refines them. The base edition knows the goods marked for it, numbered in the same order.

#include <array>

#include "world/trading_item.h"

namespace nv7 {
namespace {

// A row's place in kGoods is the good's number in the enhanced edition. Inserting a row therefore
// renumbers every good after it there, and in the base edition as well when the new row is marked
// for it.
struct SGoodsRow {
    STradingItemFixed record;
    // Read only while the tables are built at compile time; the finished tables hold the records
    // without it.
    bool inBaseEdition;
};

// name, standard price, category, opening item (209 none), grade step, flags (bit 0 tradable),
// whether the base edition has it.
constexpr SGoodsRow kGoods[] = {
    {{"小麥", 1100, 0, 209, 500, 1}, true},         // 0
    {{"大麥", 1000, 0, 209, 400, 1}, true},         // 1
    {{"稻米", 1200, 0, 209, 500, 1}, true},         // 2
    {{"玉米", 1050, 0, 209, 400, 1}, true},         // 3
    {{"馬鈴薯", 1000, 0, 209, 300, 1}, true},       // 4
    {{"乳酪", 1600, 0, 209, 700, 1}, true},         // 5
    {{"醃肉", 1500, 0, 209, 600, 1}, true},         // 6
    {{"鹹魚", 1300, 0, 209, 500, 1}, true},         // 7
    {{"橄欖油", 1700, 0, 209, 700, 1}, true},       // 8
    {{"椰子", 1150, 0, 209, 400, 1}, true},         // 9
    {{"椰棗", 1400, 0, 209, 600, 1}, true},         // 10
    {{"砂糖", 2000, 1, 209, 900, 1}, true},         // 11
    {{"蜂蜜", 1800, 1, 3, 1000, 0}, true},          // 12
    {{"食鹽", 1200, 1, 209, 500, 1}, true},         // 13
    {{"醋", 1300, 1, 209, 500, 1}, true},           // 14
    {{"醬油", 1600, 1, 209, 700, 1}, true},         // 15
    {{"糖蜜", 1500, 1, 209, 600, 1}, true},         // 16
    {{"海參", 4200, 2, 209, 1400, 1}, true},        // 17
    {{"魚翅", 5200, 2, 209, 1500, 1}, true},        // 18
    {{"燕窩", 6500, 2, 4, 1700, 1}, true},          // 19
    {{"魚子醬", 6000, 2, 5, 1600, 0}, true},        // 20
    {{"松露", 5600, 2, 5, 1600, 0}, false},         // 21
    {{"胡椒", 3200, 3, 209, 1100, 1}, true},        // 22
    {{"肉桂", 3600, 3, 209, 1200, 1}, true},        // 23
    {{"丁香", 4400, 3, 209, 1400, 1}, true},        // 24
    {{"肉豆蔻", 4800, 3, 209, 1500, 1}, true},      // 25
    {{"薑", 2400, 3, 209, 900, 1}, true},           // 26
    {{"香草", 5400, 3, 7, 1700, 0}, true},          // 27
    {{"番紅花", 6200, 3, 6, 1800, 1}, true},        // 28
    {{"辣椒", 2200, 3, 209, 800, 1}, true},         // 29
    {{"小豆蔻", 4000, 3, 209, 1300, 1}, true},      // 30
    {{"茶葉", 3000, 4, 209, 1100, 1}, true},        // 31
    {{"咖啡", 3400, 4, 209, 1200, 1}, true},        // 32
    {{"可可", 3300, 4, 8, 1200, 1}, true},          // 33
    {{"菸草", 2800, 4, 209, 1000, 1}, true},        // 34
    {{"葡萄酒", 2600, 5, 209, 1000, 1}, true},      // 35
    {{"蘭姆酒", 2300, 5, 209, 900, 1}, true},       // 36
    {{"白蘭地", 3800, 5, 10, 1300, 1}, true},       // 37
    {{"紹興酒", 2500, 5, 209, 900, 1}, true},       // 38
    {{"金", 9500, 6, 209, 1900, 1}, true},          // 39
    {{"銀", 7000, 6, 209, 1600, 1}, true},          // 40
    {{"白金", 9000, 6, 9, 1900, 0}, true},          // 41
    {{"瓷器", 5000, 7, 209, 1500, 1}, true},        // 42
    {{"漆器", 4500, 7, 209, 1400, 1}, true},        // 43
    {{"玻璃器皿", 4200, 7, 0, 1300, 1}, true},      // 44
    {{"陶器", 2600, 7, 209, 900, 1}, true},         // 45
    {{"鐘錶", 7500, 7, 11, 1800, 0}, true},         // 46
    {{"棉花", 1800, 8, 209, 700, 1}, true},         // 47
    {{"羊毛", 2000, 8, 209, 800, 1}, true},         // 48
    {{"亞麻", 1700, 8, 209, 700, 1}, true},         // 49
    {{"生絲", 4000, 8, 209, 1300, 1}, true},        // 50
    {{"絲綢", 5500, 9, 209, 1600, 1}, true},        // 51
    {{"棉布", 2400, 9, 209, 900, 1}, true},         // 52
    {{"毛織品", 2900, 9, 209, 1000, 1}, true},      // 53
    {{"亞麻布", 2500, 9, 209, 900, 1}, true},       // 54
    {{"天鵝絨", 5200, 9, 1, 1500, 1}, true},        // 55
    {{"印花棉布", 3100, 9, 209, 1100, 1}, true},    // 56
    {{"蕾絲", 4600, 9, 2, 1400, 1}, true},          // 57
    {{"象牙", 6800, 10, 13, 1700, 1}, true},        // 58
    {{"毛皮", 4400, 10, 209, 1300, 1}, true},       // 59
    {{"鴕鳥羽毛", 4800, 10, 209, 1400, 1}, true},   // 60
    {{"香水", 5800, 10, 209, 1600, 1}, true},       // 61
    {{"麝香", 8000, 11, 12, 1800, 0}, true},        // 62
    {{"乳香", 4600, 11, 209, 1400, 1}, true},       // 63
    {{"龍涎香", 8800, 11, 12, 1900, 0}, true},      // 64
    {{"檀香", 4200, 11, 209, 1300, 1}, true},       // 65
    {{"珊瑚", 5000, 12, 209, 1500, 1}, true},       // 66
    {{"珍珠", 7200, 12, 13, 1700, 1}, true},        // 67
    {{"琥珀", 5600, 12, 209, 1500, 1}, true},       // 68
    {{"玳瑁", 4800, 12, 209, 1400, 1}, true},       // 69
    {{"玻璃珠", 2000, 12, 209, 800, 1}, true},      // 70
    {{"螺鈿", 3800, 12, 209, 1200, 1}, true},       // 71
    {{"貝殼", 1600, 12, 209, 600, 1}, false},       // 72
    {{"鑽石", 9500, 13, 14, 1900, 1}, true},        // 73
    {{"紅寶石", 9200, 13, 14, 1900, 0}, true},      // 74
    {{"藍寶石", 8800, 13, 209, 1800, 1}, true},     // 75
    {{"綠寶石", 8600, 13, 17, 1800, 1}, true},      // 76
    {{"翡翠", 8000, 13, 209, 1700, 1}, true},       // 77
    {{"瑪瑙", 5000, 13, 209, 1400, 1}, false},      // 78
    {{"人參", 7000, 14, 209, 1700, 1}, true},       // 79
    {{"大黃", 3600, 14, 209, 1200, 1}, true},       // 80
    {{"金雞納樹皮", 5400, 14, 18, 1500, 1}, true},  // 81
    {{"樟腦", 3200, 14, 209, 1100, 1}, true},       // 82
    {{"牛黃", 8400, 14, 15, 1800, 0}, true},        // 83
    {{"靛藍", 3400, 15, 209, 1100, 1}, true},       // 84
    {{"胭脂蟲", 5000, 15, 209, 1500, 1}, true},     // 85
    {{"蘇木", 2600, 15, 209, 900, 1}, true},        // 86
    {{"茜草", 2200, 15, 209, 800, 1}, true},        // 87
    {{"明礬", 1800, 15, 209, 700, 1}, true},        // 88
    {{"骨螺紫", 7800, 15, 16, 1800, 0}, true},      // 89
    {{"刀劍", 3600, 16, 209, 1200, 1}, true},       // 90
    {{"火槍", 5200, 16, 209, 1500, 1}, true},       // 91
    {{"大砲", 7600, 16, 209, 1800, 1}, true},       // 92
    {{"火藥", 3000, 16, 209, 1000, 1}, true},       // 93
    {{"鐵礦石", 1500, 17, 209, 600, 1}, true},      // 94
    {{"銅礦石", 2000, 17, 209, 700, 1}, true},      // 95
    {{"錫", 2400, 17, 209, 800, 1}, true},          // 96
    {{"鉛", 1600, 17, 209, 600, 1}, true},          // 97
    {{"硫磺", 2200, 17, 209, 800, 1}, true},        // 98
    {{"水銀", 5400, 17, 19, 1500, 1}, false},       // 99
    {{"木材", 1200, 18, 209, 500, 1}, true},        // 100
    {{"皮革", 2200, 18, 209, 800, 1}, true},        // 101
    {{"肥皂", 1900, 18, 209, 700, 1}, true},        // 102
    {{"紙張", 2100, 18, 209, 800, 1}, true},        // 103
    {{"鯨油", 2800, 18, 19, 1000, 0}, false},       // 104
};

// The array takes its length from its rows, now 105. With fewer rows than the edition's count the
// copy below would read past the end, and with more the last goods would be left out unnoticed.
static_assert(std::size(kGoods) == edition::enhanced::kTradeGoodCount);

// Copies the record of each row and drops the edition mark, so a good keeps its row number.
constexpr std::array<STradingItemFixed, edition::enhanced::kTradeGoodCount> MakeEnhancedTable() {
    std::array<STradingItemFixed, edition::enhanced::kTradeGoodCount> table{};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = kGoods[i].record;
    return table;
}

// Packs the marked rows together in order, which closes the gap each unmarked row leaves. Rows 0
// to 20 keep their numbers; row 21 is unmarked, so row 22 becomes good 21. Row 72 is skipped as
// well, so row 73 becomes good 71, and row 103 ends up as good 99, the last. A base number is thus
// not an index into kGoods.
constexpr std::array<STradingItemFixed, edition::base::kTradeGoodCount> MakeBaseTable() {
    std::array<STradingItemFixed, edition::base::kTradeGoodCount> table{};
    std::size_t n = 0;
    for (const SGoodsRow& row : kGoods) {
        if (!row.inBaseEdition) continue;
        // Surplus marked rows are dropped here instead of being written past the end, which would
        // not be a valid constant expression. The assertion on the count further down then reports
        // the mismatch in plain terms.
        if (n < table.size()) table[n] = row.record;
        ++n;
    }
    return table;
}

// Both tables are built whichever edition is compiled, so a wrong row count stops the build of
// either one.
constexpr auto kEnhancedTable = MakeEnhancedTable();
constexpr auto kBaseTable = MakeBaseTable();

// Counts the marked rows separately, because MakeBaseTable returns only the table and cannot tell
// whether it was filled exactly. Of the 105 rows, 21, 72, 78, 99 and 104 are unmarked, which
// leaves 100.
constexpr std::size_t CountBaseGoods() {
    std::size_t n = 0;
    for (const SGoodsRow& row : kGoods)
        n += row.inBaseEdition ? 1 : 0;
    return n;
}
// Too few marked rows would leave value-initialised records at the end of the base table, and too
// many would lose the last goods. Changing a row's mark therefore means changing the base
// edition's count with it.
static_assert(CountBaseGoods() == edition::base::kTradeGoodCount);

// The two tables are arrays of different lengths and so different types. The return type is
// deduced from the branch that is kept, which lets one function return either; an ordinary if
// would give two conflicting types.
template <bool kBase>
constexpr const auto& SelectTable() {
    if constexpr (kBase) {
        return kBaseTable;
    } else {
        return kEnhancedTable;
    }
}

}  // namespace

// The span refers to a table with static storage, so it stays valid until the program ends and the
// caller owns nothing. Its length is part of its type: the build fails if kTradingItemCount
// differs from the size of the selected table. Indices are the numbers of the edition being built,
// so pepper (胡椒) is 22 in the enhanced edition and 21 in the base edition.
std::span<const STradingItemFixed, kTradingItemCount> GetFixedTradingItems() {
    return SelectTable<edition::kIsBase>();
}

}  // namespace nv7
