#pragma once
// World updates of event scripts: one 32-bit word makes one change (bits 28-31 the kind): an
// event flag, an item, a person joining or leaving the hero, a ship, the clock, a person's
// values, the hero's fleet, a fleet, a force, a town, a scheme or an event counter.
//
// Every number that names a table entry is checked first; a word whose numbers lie outside
// their tables changes nothing. Arithmetic is done wide and kept within the game's bounds.

#include <cstdint>

namespace nv7 {

class CEventData;

enum UpdateKind : int {
    kUpdateFlag = 0,
    kUpdateItemInWorld = 1,
    kUpdateJoinOrLeave = 2,
    kUpdateItemGained = 3,
    kUpdateShip = 4,
    kUpdateTime = 5,
    kUpdatePerson = 6,
    kUpdateHeroFleet = 7,
    kUpdateFleet = 8,
    kUpdateForce = 9,
    kUpdateTown = 10,
    kUpdateScheme = 11,
    kUpdateCounter = 12,
};

// Messages of the updates: a person's item (person, item), an item gained (item), a person who
// joined (full name).
inline constexpr int kPersonItemMessage = 343;
inline constexpr int kItemGainedMessage = 366;
inline constexpr int kJoinedMessage = 367;

// Bits 3-15 as a signed 13-bit number, times 10 to the power of bits 0-2.
long long DecodeSignedScaledNumber(std::uint32_t word);

class SEventUpdateData {
public:
    explicit SEventUpdateData(std::uint32_t word) : m_word(word) {}

    // Carries the change out: 1 when a change was made, 0 for a word that changes nothing.
    int Apply(CEventData& data) const;
    // The base edition's town update: sub-kind 0 changes a force's share, sub-kind 1 a wanted
    // good; 1 when a share was changed.
    int ApplyTownUpdate() const;

private:
    int Bits(int from, int count) const {
        return static_cast<int>((m_word >> from) & ((1u << count) - 1));
    }
    int ApplyItem() const;
    int ApplyShip() const;
    int ApplyTime() const;
    int ApplyPerson() const;
    int ApplyHeroFleet() const;
    int ApplyFleet() const;
    int ApplyFleetShip(int fleet) const;
    int ApplyForce() const;
    int ApplyTown() const;
    int ApplyTownCondition() const;
    int ApplyScheme() const;
    int ApplyCounter(CEventData& data) const;

    std::uint32_t m_word;
};

// Joining the hero: the person's force becomes the hero's, his familiarity at least 2, he takes
// a free seat of the cabin kind when one is named and free, his life is his base value, and
// sound effect 48 and message 367 tell it. False when the person cannot join.
bool JoinHero(int person, int cabinKind);
// Leaving the hero: his seat is emptied, or the ship he captains in the hero's fleet is left at
// the home town, or the fleets he commands are disbanded; then he belongs to no force.
bool LeaveHero(int person);

}  // namespace nv7
