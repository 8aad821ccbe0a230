#pragma once
// The number of a line the shared code speaks, in the edition under test: the tests name the
// enhanced edition's number; the base edition's file holds the line elsewhere where its own
// number means another line (its exchange 188 lower, its plaza keeper's word on a good, and the
// lines moved to free places of its file).

#include <array>
#include <utility>
#include <vector>

#include "edition/edition.h"

namespace nv7::test {

// Battle and hazard lines whose base numbers are its deck duel's and rat hunt's.
inline constexpr std::array<std::pair<int, int>, 67> kMovedBattleLines{{
    {1900, 741},  {1901, 742},  {1902, 743},  {1903, 744},  {1904, 745},  {1905, 746},
    {1906, 747},  {1907, 748},  {1908, 749},  {1909, 750},  {1910, 751},  {1911, 752},
    {1912, 753},  {1913, 754},  {1914, 755},  {1915, 756},  {1916, 757},  {1917, 758},
    {1918, 759},  {1919, 760},  {1920, 761},  {1921, 789},  {2034, 790},  {2035, 791},
    {2036, 792},  {2037, 793},  {2038, 794},  {2047, 795},  {2048, 796},  {2049, 797},
    {2050, 798},  {2051, 799},  {2052, 800},  {2053, 801},  {2084, 802},  {2369, 803},
    {2370, 804},  {2371, 805},  {2372, 821},  {2373, 822},  {2374, 823},  {2375, 824},
    {2376, 825},  {2377, 862},  {2378, 863},  {2379, 864},  {2380, 865},  {2381, 866},
    {2382, 867},  {2383, 868},  {2384, 869},  {2385, 870},  {2386, 871},  {2387, 1875},
    {2388, 1876}, {2389, 1877}, {2390, 1878}, {2391, 1879}, {2392, 1880}, {2393, 2069},
    {2394, 2070}, {2395, 2330}, {2396, 2331}, {2397, 2332}, {2398, 517},  {2399, 518},
    {2400, 519},
}};

constexpr int BaseLineOf(int id) {
    if (id >= 884 && id <= 928) return id - 188;
    if (id >= 612 && id <= 636) return id + 1906;
    if (id >= 637 && id <= 658) return id + 1823;
    if (id >= 659 && id <= 673) return id + 1454;
    if (id >= 674 && id <= 693) return id + 1196;
    if (id >= 727 && id <= 729) return id - 117;
    if (id >= 806 && id <= 810) return id - 119;
    if (id >= 12 && id <= 18) return id + 2048;
    if (id >= 20 && id <= 28) return id + 2116;
    if (id >= 126 && id <= 132) return id + 1797;
    if (id == 253) return 1930;
    if (id == 979 || id == 980) return id + 1088;
    for (const auto& [from, to] : kMovedBattleLines)
        if (from == id) return to;
    return id;
}

constexpr int EditionLine(int id) {
    return edition::kIsBase ? BaseLineOf(id) : id;
}

inline std::vector<int> EditionLines(std::vector<int> ids) {
    for (int& id : ids)
        id = EditionLine(id);
    return ids;
}

}  // namespace nv7::test
