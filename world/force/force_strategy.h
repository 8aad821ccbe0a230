#pragma once
// The tools of a computer force's strategy: the pool of its fleets that can be given orders this
// month, the list of its wars, the tests that pick towns to expand into or fight over, and the
// launch of a scheme by the force.

#include <array>
#include <cstdint>
#include <span>

#include "edition/edition.h"

namespace nv7 {

class CForce;
class CTown;

// A computer force spends 1000 on each scheme it sends out, and launches the paid ones only
// while it holds this much (the base edition's forces neither pay nor look at their money).
inline constexpr std::uint32_t kSchemeMoneyTest = 11000;
inline constexpr std::int64_t kSchemeCost = 1000;
// Scheme records 14-23 are the computer forces' own.
inline constexpr int kFirstForceScheme = 14;
inline constexpr int kForceSchemeEnd = 24;

// The force's fleets in use, each to be given at most one order in a month's thinking.
struct SFleetPool {
    std::array<int, edition::kFleetCount> fleets{};
    std::array<bool, edition::kFleetCount> used{};
    int size = 0;
    // Entries given an order in this pass.
    int count = 0;

    void Fill(int force);
    // Gives entry i's fleet the order towards the town and marks the entry used.
    void Assign(int i, int order, int town);
    // The first entry not yet used; -1 when none.
    int FirstFree() const;
    // A random entry not yet used; -1 (and no draw) when none.
    int RandomFree() const;
    bool HasFree() const { return count < size; }
};

// The forces at war with one force, in number order.
struct SWarList {
    std::array<int, edition::kForceCount> forces{};
    int count = 0;

    void Fill(int force);
    bool Contains(int force) const;
};

// The force has room in the town and a route neighbour in the town's sea area holds its share.
bool IsTownOpenForExpansion(const CTown& town, int force);
// The force holds a share and so does a force at war with it.
bool IsTownContested(const CTown& town, int force);
// A force at war with the force holds a share and a route neighbour (any area) holds the force's.
bool IsFrontierTown(const CTown& town, int force);
// Marks every force holding a share in a town where the force holds one (the force itself too).
void MarkForcesSharingTowns(int force, std::span<bool, edition::kForceCount> marks);

// A random entry of the first `count` of the list; `none` (and no draw) when the list is empty.
int PickRandom(std::span<const int> list, int count, int none);

// Whether the force may launch its paid schemes (the base edition's forces always may).
bool PassesSchemeMoneyTest(const CForce& force);
// Whether one of the computer forces' scheme records is free.
bool IsForceSchemeFree();

struct SSchemeLaunch {
    int kind = 0;
    int target = edition::kForceNone;
    // Days until it is carried out; below 0: 5 to 9 days, drawn at the launch.
    int days = -1;
    int town = edition::kTownNone;
    int third = edition::kForceNone;
    bool paid = true;
};
// Sets the scheme up in the first free record of the computer forces' own, with the force's
// leader as its agent, and makes the force pay for it (never in the base edition). Answers
// whether a record was set up; without one nothing is drawn or paid.
bool LaunchForceScheme(CForce& force, const SSchemeLaunch& launch);

}  // namespace nv7
