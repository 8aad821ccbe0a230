/*
 * Turns the generated ship tables into the built-in ship types and fixed ships of the running
 * edition, and checks that the result keeps the rules the game needs. Types and Ships each build
 * one array on first use, passing every design through Convert; the two lookups check the number
 * and hand out pointers into those arrays, which last as long as the program. Ships also renumbers
 * creatures and captains, since the tables use the enhanced edition's numbers. ValidateShipData
 * reads everything back through the lookups, so it tests the converted data and not the raw
 * tables.
 */
#include "world/ship/ship_data.h"

#include <iterator>

#include "edition/edition.h"
#include "world/data/fixed_start_records.h"
#include "world/ship/ship_title.h"
#include "worlddata/world_tables.h"

namespace nv7 {
namespace {

// The authored tables hold the enhanced edition's records; the base edition keeps types 0-37,
// ships 100-198, and takes the creatures of types 34-37 as its ships 199-202, their captains in
// its own person numbers.
constexpr int kAuthoredFirstCreatureShip = 202;
constexpr int kAuthoredNoCaptain = 236;
constexpr int kSeaAreaCount = 8;

// Type numbers are the same in the tables and in the edition, so spare rows at the end do no harm.
// The ship table has to match the enhanced count exactly, because Ships finds its rows by enhanced
// ship number.
static_assert(std::size(generated::kFixedShipTypes) >= edition::kShipTypeCount);
static_assert(std::size(generated::kFixedShips) ==
              static_cast<std::size_t>(edition::enhanced::kShipCount - kFirstFixedShip));

SBuiltInShipDesign Convert(const generated::SFixedShipDesign& in) {
    SBuiltInShipDesign out;
    for (int m = 0; m < kMastCount; ++m)
        out.rigs[static_cast<std::size_t>(m)] = in.rigs[m];
    out.fittings = in.fittings;
    for (int p = 0; p < kCabinPositionCount; ++p) {
        const int kind = in.cabins[p];
        // Any kind from kFixedNoCabinKind upward means an empty position in the tables; all of
        // them become the single value kNoCabinKind, which the rest of the game compares against.
        out.cabins[static_cast<std::size_t>(p)] =
            static_cast<std::uint8_t>(kind >= kFixedNoCabinKind ? kNoCabinKind : kind);
    }
    out.gunType = in.gunType;
    return out;
}

const std::array<SBuiltInShipType, edition::kShipTypeCount>& Types() {
    // Built by the first call and never changed afterwards, so a pointer from GetBuiltInShipType
    // can be kept.
    static const auto types = [] {
        std::array<SBuiltInShipType, edition::kShipTypeCount> all{};
        for (int t = 0; t < edition::kShipTypeCount; ++t) {
            const auto& in = generated::kFixedShipTypes[t];
            all[static_cast<std::size_t>(t)] = {in.name,    in.sizeClass,       in.durability,
                                                in.value,   Convert(in.design), in.yardLevel,
                                                in.areaMask};
        }
        return all;
    }();
    return types;
}

const std::array<SBuiltInShip, edition::kShipCount - kFirstFixedShip>& Ships() {
    static const auto ships = [] {
        std::array<SBuiltInShip, edition::kShipCount - kFirstFixedShip> all{};
        for (int s = kFirstFixedShip; s < edition::kShipCount; ++s) {
            // Fleet ships have the same number in both numberings, while creature ships are
            // shifted as a block. In the base edition, where creatures start at 199, ship 199
            // reads authored ship 202 and ship 202 reads authored ship 205; authored ships 199-201
            // are passed over.
            const int authored =
                s < FirstCreatureShip() ? s : s - FirstCreatureShip() + kAuthoredFirstCreatureShip;
            const auto& in = generated::kFixedShips[authored - kFirstFixedShip];
            // The none value has to be caught before the translation, as it is a marker and not a
            // person's number.
            const int captain = in.captain == kAuthoredNoCaptain
                                    ? edition::kPersonNone
                                    : PersonOfAuthoredNumber(in.captain);
            all[static_cast<std::size_t>(s - kFirstFixedShip)] = {in.name, captain, in.type,
                                                                  Convert(in.design)};
        }
        return all;
    }();
    return ships;
}

std::string Line(int number, const char* text) {
    return std::to_string(number) + ": " + text;
}

// An extra lateen sail is set on a square-rigged mast: the remodelling screens offer it only
// there and take it away when the mast becomes lateen, and the ship list has no picture of a
// lateen mast carrying one.
bool HasLateenMastWithExtraLateenSail(const SBuiltInShipDesign& design) {
    // The square and extra lateen bits count only on a mast that is present; leftover bits on an
    // absent mast are ignored.
    for (const std::uint8_t rig : design.rigs)
        if ((rig & kRigPresent) != 0 && (rig & kRigSquare) == 0 && (rig & kRigExtraLateen) != 0)
            return true;
    return false;
}

}  // namespace

// Creature ships are the last ships of the edition, one for each type from kFirstCreatureType up.
// In the base edition that is 203 - (38 - 34) = 199.
int FirstCreatureShip() {
    return edition::kShipCount - (edition::kShipTypeCount - kFirstCreatureType);
}

const SBuiltInShipType* GetBuiltInShipType(int type) {
    if (type < 0 || type >= edition::kShipTypeCount) return nullptr;
    return &Types()[static_cast<std::size_t>(type)];
}

const SBuiltInShip* GetBuiltInShip(int ship) {
    if (ship < kFirstFixedShip || ship >= edition::kShipCount) return nullptr;
    return &Ships()[static_cast<std::size_t>(ship - kFirstFixedShip)];
}

// Adds to the list and never clears it, so several checks can share one. The lookups are
// dereferenced without a null test, so each loop has to stay inside the edition's type and ship
// ranges.
void ValidateShipData(std::vector<std::string>& problems) {
    for (int t = 0; t < kModelShipCount; ++t) {
        const SBuiltInShip& model = *GetBuiltInShip(kFirstModelShip + t);
        const SBuiltInShipType& type = *GetBuiltInShipType(t);
        const int ship = kFirstModelShip + t;
        if (model.type != t) problems.push_back(Line(ship, "is not the model of its type"));
        if (model.design.rigs != type.design.rigs ||
            model.design.fittings != type.design.fittings ||
            model.design.cabins != type.design.cabins ||
            model.design.gunType != type.design.gunType)
            problems.push_back(Line(ship, "is not built as its type's design"));
        if (model.captain != edition::kPersonNone)
            problems.push_back(Line(ship, "a shipyard model has a captain"));
        // The number in this line is the type's, while the lines above give the ship's; for type 5
        // they would read 5 and 105.
        if (type.value == 0) problems.push_back(Line(t, "a ship type has no value"));
    }
    for (int t = kFirstCreatureType; t < edition::kShipTypeCount; ++t) {
        const SBuiltInShipType& type = *GetBuiltInShipType(t);
        // A value or a sea area would put the hull among the ships that can be bought, so both
        // must be zero.
        if (type.value != 0 || type.areaMask != 0)
            problems.push_back(Line(t, "a creature or special hull is for sale"));
        const SBuiltInShip& ship = *GetBuiltInShip(FirstCreatureShip() + t - kFirstCreatureType);
        if (ship.type != t)
            problems.push_back(Line(FirstCreatureShip() + t - kFirstCreatureType,
                                    "is not the creature of its type"));
    }
    // The shipyard models 100-133 are covered here too, as the range runs from the first fixed
    // ship to the last one before the creatures.
    for (int s = kFirstFixedShip; s < FirstCreatureShip(); ++s) {
        if (GetBuiltInShip(s)->type >= kFirstCreatureType)
            problems.push_back(Line(s, "a fleet ship is a creature"));
    }
    for (int t = 0; t < edition::kShipTypeCount; ++t)
        if (HasLateenMastWithExtraLateenSail(GetBuiltInShipType(t)->design))
            problems.push_back(Line(t, "a ship type's lateen mast carries an extra lateen sail"));
    for (int s = kFirstFixedShip; s < edition::kShipCount; ++s)
        if (HasLateenMastWithExtraLateenSail(GetBuiltInShip(s)->design))
            problems.push_back(Line(s, "a ship's lateen mast carries an extra lateen sail"));
    // The screens add the mark after a name themselves.
    for (int s = kFirstFixedShip; s < edition::kShipCount; ++s) {
        const std::string name = GetBuiltInShip(s)->name;
        // ShipTitle normally makes the name longer. An unchanged length means it added no mark,
        // which is taken as the name already carrying one.
        if (ShipTitle(name).size() == name.size())
            problems.push_back(Line(s, "a ship's name ends in the mark the screens add"));
    }
    // Only areas that some culture lies in need a shipyard type; a culture with an area number of
    // 8 or more is left out, which also keeps the index inside the array.
    bool areaHasTowns[kSeaAreaCount] = {};
    for (const auto& culture : generated::kCultures)
        if (culture.seaArea < kSeaAreaCount) areaHasTowns[culture.seaArea] = true;
    for (int area = 0; area < kSeaAreaCount; ++area) {
        if (!areaHasTowns[area]) continue;
        bool sold = false;
        // Bit n of areaMask stands for sea area n, and the shift binds tighter than the &. A mask
        // of 5 (binary 101) means the type is built in areas 0 and 2.
        for (int t = 0; t < edition::kShipTypeCount; ++t)
            sold = sold || (GetBuiltInShipType(t)->areaMask >> area & 1) != 0;
        if (!sold) problems.push_back(Line(area, "no ship type is built in this sea area"));
    }
}

}  // namespace nv7
