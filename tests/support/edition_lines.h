#pragma once
// The number of a line the shared code speaks, in the edition under test: the tests name the
// enhanced edition's number; the base edition's file holds the line elsewhere where its own
// number means another line (its exchange 188 lower, its plaza keeper's word on a good, its
// palace 238 lower, and the lines moved to free places of its file).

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

// Inn, sighting, village, encounter, battle and marksman lines whose base numbers are its deck's
// remarks, where the runs below do not hold them.
inline constexpr std::array<std::pair<int, int>, 47> kMovedDeckLines{{
    {1387, 1136}, {1388, 1137}, {1389, 1138}, {1390, 1139}, {1391, 1152}, {1405, 1135},
    {1410, 1153}, {1411, 1154}, {1463, 1080}, {1464, 1081}, {1465, 1082}, {1561, 1036},
    {1562, 1037}, {1563, 1038}, {1564, 1039}, {1565, 1040}, {1566, 1012}, {1567, 1013},
    {1574, 1014}, {1575, 286},  {1576, 287},  {1577, 288},  {1578, 289},  {1579, 290},
    {1580, 1083}, {1581, 1084}, {1730, 306},  {1731, 307},  {1732, 308},  {1733, 309},
    {1734, 310},  {1735, 1094}, {1736, 1307}, {1751, 26},   {1752, 27},   {1753, 28},
    {1754, 29},   {1755, 30},   {1756, 1195}, {1757, 1196}, {1758, 152},  {1759, 153},
    {1760, 154},  {1761, 155},  {1762, 1332}, {1763, 1333}, {1764, 1334},
}};

// The price offer, mutiny, fleet and scheme lines whose base numbers are its route map's prompts,
// its sea-area scene's refusals and its items' descriptions (a scheme line is one line there,
// named by the first id of its table).
inline constexpr std::array<std::pair<int, int>, 74> kMovedSharedLines{{
    {19, 92},     {579, 106},   {580, 109},   {581, 110},   {582, 115},   {583, 116},
    {584, 117},   {585, 122},   {586, 123},   {587, 124},   {588, 166},   {589, 170},
    {590, 178},   {591, 182},   {592, 184},   {593, 190},   {594, 194},   {595, 198},
    {596, 254},   {597, 255},   {598, 256},   {599, 257},   {2727, 200},  {2728, 224},
    {2729, 225},  {2730, 229},  {2731, 232},  {2732, 235},  {2733, 236},  {2734, 240},
    {2735, 284},  {2736, 293},  {2737, 294},  {2738, 296},  {2739, 313},  {2740, 314},
    {2741, 316},  {2742, 317},  {2743, 318},  {2744, 323},  {2745, 325},  {2746, 326},
    {2747, 334},  {2748, 342},  {2752, 345},  {2756, 349},  {2760, 350},  {2764, 351},
    {2769, 1861}, {2773, 2660}, {2778, 12},   {2782, 13},   {2786, 16},   {2790, 17},
    {2794, 258},  {2798, 259},  {2803, 889},  {2807, 903},  {2811, 904},  {2814, 923},
    {2818, 945},  {2821, 948},  {2824, 993},  {2828, 902},  {2833, 1023}, {2834, 1047},
    {2835, 1048}, {2836, 1049}, {2837, 1067}, {2838, 1071}, {2839, 1072}, {2840, 1073},
    {2841, 1102}, {2842, 1107},
}};

constexpr int BaseLineOf(int id) {
    for (const auto& [from, to] : kMovedSharedLines)
        if (from == id) return to;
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
    if (id >= 1346 && id <= 1368) return id - 238;
    if (id >= 1412 && id <= 1432) return id - 1150;
    if (id >= 1433 && id <= 1447) return id - 527;
    if (id >= 1448 && id <= 1462) return id - 1394;
    if (id >= 1515 && id <= 1521) return id - 316;
    if (id >= 1522 && id <= 1529) return id - 436;
    if (id >= 1530 && id <= 1537) return id - 231;
    if (id >= 1538 && id <= 1545) return id - 534;
    if (id >= 1546 && id <= 1553) return id - 562;
    if (id >= 1554 && id <= 1560) return id - 1308;
    if (id >= 1568 && id <= 1573) return id - 1491;
    if (id >= 1722 && id <= 1729) return id - 694;
    if (id >= 1737 && id <= 1744) return id - 550;
    if (id >= 1745 && id <= 1750) return id - 458;
    for (const auto& [from, to] : kMovedDeckLines)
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
