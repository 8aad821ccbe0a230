#include "base_edition/deck/deck_remarks.h"

#include <array>

#include "edition/edition.h"
#include "ui/text/message_window.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kOwnLinesPerson = 24;
// Persons 0-24 have a line of their own for a single or recreation room.
constexpr int kLastOwnRoomPerson = 24;

// A line of eight entries by the speaker's personality, or of four by the player's number for
// a hero; both tables are consecutive message ids.
struct SLineRange {
    int speakers;  // first id of the 8-entry table
    int heroes;    // first id of the 4-entry table
};

// The entry of a four-line table of consecutive ids for the hero being played.
int HeroLine(int first) {
    std::array<int, edition::kHeroCount> table{};
    for (int i = 0; i < edition::kHeroCount; ++i)
        table[static_cast<std::size_t>(i)] = first + i;
    return PickMessageForHero(table);
}

bool IsPersonNumber(int person) {
    return person >= 0 && person < edition::kPersonCount &&
           GetPersonTable().GetPersonRecord(person) != nullptr;
}

int PickLine(int person, SLineRange range) {
    if (GetPersonClass(person) == 0) {
        return HeroLine(range.heroes);
    }
    std::array<int, 9> table{};
    for (int i = 0; i < 8; ++i)
        table[static_cast<std::size_t>(i)] = range.speakers + i;
    table[8] = -1;
    return PickMessageForSpeaker(GetPersonTable().GetPersonRecord(person), table);
}

// The post lines by cabin kind: {battle, everyday}; a speakers' start of 0 means no line.
struct SPostLines {
    SLineRange battle;
    SLineRange everyday;
};
constexpr std::array<SPostLines, 21> kPostLines{{
    // message-range: 1712 1723
    // message-range: 1502 1513
    {{1712, 1720}, {1502, 1510}},  // 0 mast
    // message-range: 1700 1711
    // message-range: 1490 1501
    {{1700, 1708}, {1490, 1498}},  // 1 lookout
    // message-range: 1748 1759
    // message-range: 1538 1549
    {{1748, 1756}, {1538, 1546}},  // 2 deck
    // message-range: 1688 1699
    // message-range: 1478 1489
    {{1688, 1696}, {1478, 1486}},  // 3 survey
    // message-range: 1676 1687
    // message-range: 1466 1477
    {{1676, 1684}, {1466, 1474}},  // 4 helm
    {{0, 0}, {0, 0}},              // 5 captain's cabin: one table for everyone
    // message-range: 1664 1675
    // message-range: 1454 1465
    {{1664, 1672}, {1454, 1462}},  // 6 first mate
    // message-range: 1724 1735
    // message-range: 1514 1525
    {{1724, 1732}, {1514, 1522}},  // 7 sailors' room
    // message-range: 1736 1747
    // message-range: 1526 1537
    {{1736, 1744}, {1526, 1534}},  // 8 gun battery
    {{0, 0}, {0, 0}},              // 9 stores
    {{0, 0}, {0, 0}},              // 10 cargo hold
    {{0, 0}, {0, 0}},              // 11 rowers
    {{0, 0}, {0, 0}},              // 12 single room: by person
    // message-range: 1575 1586
    // message-range: 1365 1376
    {{1575, 1583}, {1365, 1373}},  // 13 carpenter
    // message-range: 1587 1598
    // message-range: 1377 1388
    {{1587, 1595}, {1377, 1385}},  // 14 sick bay
    // message-range: 1599 1610
    // message-range: 1389 1400
    {{1599, 1607}, {1389, 1397}},  // 15 kitchen
    {{0, 0}, {0, 0}},              // 16 recreation room: by person
    // message-range: 1612 1623
    // message-range: 1402 1413
    {{1612, 1620}, {1402, 1410}},  // 17 livestock
    // message-range: 1624 1635
    // message-range: 1414 1425
    {{1624, 1632}, {1414, 1422}},  // 18 chapel
    // message-range: 1636 1647
    // message-range: 1426 1437
    {{1636, 1644}, {1426, 1434}},  // 19 staff room
    // message-range: 1648 1659
    // message-range: 1438 1449
    {{1648, 1656}, {1438, 1446}},  // 20 purser
}};

struct SConditionLines {
    SLineRange range;
    int own;  // person 24's line
};

}  // namespace

int PostLine(int person, bool inBattle) {
    if (!IsPersonNumber(person)) return kNoLine;
    const int kind = GetFleetTable().GetPlayerFleetData().GetCabinKindOfPerson(person);
    if (kind == 5) {
        // The captain's cabin has four lines, chosen by the player's number for everyone.
        // message-range: 1660 1663
        // message-range: 1450 1453
        return HeroLine(inBattle ? 1660 : 1450);
    }
    // A single or recreation room: a line of the person's own. Only persons 0-24 have one; the
    // numbers after theirs are other rooms' lines, so anybody else says nothing there.
    // message-range: 1550 1574
    // message-range: 1340 1364
    if (kind == 12 || kind == 16)
        return person <= kLastOwnRoomPerson ? (inBattle ? 1550 : 1340) + person : kNoLine;
    // message-range: 1611 1611
    // message-range: 1401 1401
    if (kind == 15 && person == kOwnLinesPerson) return inBattle ? 1611 : 1401;
    if (kind < 0 || kind >= static_cast<int>(kPostLines.size())) return kNoLine;
    const SPostLines& lines = kPostLines[static_cast<std::size_t>(kind)];
    const SLineRange range = inBattle ? lines.battle : lines.everyday;
    if (range.speakers == 0) return kNoLine;
    return PickLine(person, range);
}

// The condition and mood lines: tired, wounded, dying, sick, in high spirits, displeased,
// confused, each an 8-entry table, a hero's 4-entry table and person 24's own line.
// message-range: 1760 1850
int ConditionLine(int person) {
    if (!IsPersonNumber(person)) return kNoLine;
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    SConditionLines lines{};
    switch (record->GetCondition()) {
        case 1:
            lines = {{1760, 1768}, 1772};
            break;
        case 2:
        case 3:
            lines = {{1773, 1781}, 1785};
            break;
        case 4:
            lines = {{1799, 1807}, 1811};
            break;
        case 5:
            lines = {{1786, 1794}, 1798};
            break;
        case 0:
        case 6:
            switch (record->GetMood()) {
                case 0:
                    lines = {{1812, 1820}, 1824};
                    break;
                case 4:
                    lines = {{1825, 1833}, 1837};
                    break;
                case 5:
                    lines = {{1838, 1846}, 1850};
                    break;
                default:
                    return kNoLine;
            }
            break;
        default:
            return kNoLine;
    }
    if (person == kOwnLinesPerson) return lines.own;
    return PickLine(person, lines.range);
}

// message-range: 1851 1856
int ComplainerLine(int person) {
    switch (person) {
        case 6:
            return 1856;
        case 11:
            return 1854;
        case 14:
            return 1852;
        case 15:
            return 1851;
        case 20:
            return 1855;
        case 22:
            return 1853;
        default:
            return kNoLine;
    }
}

bool IsComplainerPerson(int person) {
    return ComplainerLine(person) != kNoLine;
}

int ConditionMarkerMask(int person) {
    if (!IsPersonNumber(person)) return 0;
    const CPerson* record = GetPersonTable().GetPersonRecord(person);
    int mask = 0;
    switch (record->GetCondition()) {
        case 1:
            mask |= 0x01;
            break;
        case 2:
            mask |= 0x02;
            break;
        case 3:
            mask |= 0x04;
            break;
        case 5:
            mask |= 0x08;
            break;
        default:
            break;
    }
    if (record->GetMood() == 0) mask |= 0x10;
    if (record->GetMood() == 5) mask |= 0x20;
    return mask;
}

int CaptainQuestionLine() {
    return HeroLine(1857);
}

int CaptainAnswerLine(bool somebodyQualifies) {
    return HeroLine(somebodyQualifies ? 1862 : 1866);
}

}  // namespace nv7::base
