#pragma once
// The plain rules of the sea battle that need no scene: how fast a unit turns, how a computer
// flagship chooses its target and the heading its tactic asks for, how far a gun reaches and
// whether a target lies in one of its arcs, what a landed shell hits, and the chances of the
// close fight. The battle's steps (sea/battle/ocean_battle.h) are built from them.

#include <cstdint>

#include "sea/ocean/ship_steering.h"
#include "sea/ocean/voyage_talk.h"
#include "world/geometry.h"

namespace nv7 {

class CMobileShip;
class CPerson;
class CSeaViewSink;

// An enemy slot of the ocean holds the sea creatures (its commander is the creature marker).
bool IsCreatureBattle();
// The unit's speaker for the post says the line; nothing when nobody speaks for it.
void UnitSays(CSeaViewSink* view, const CMobileShip& unit, int post, const VoyageLine& line,
              VoyageArgs args = {});

// The squared map distance between two fine positions (x the short way round).
std::int64_t FineDistanceSq(SWorldPoint a, SWorldPoint b);

// ---- movement and tactics ----
// The sea creature that slips away when boarded (and loads its gun like a ship).
inline constexpr int kSlipperyCreatureType = 38;
// Speed base of sea creature types 34-37 (0 for any other type).
int GetCreatureSpeedBase(int shipType);
// The heading that takes the unit straight away from the hero's fleet.
SDirection FleeHeading(const CMobileShip& unit);
// The unit of the fleet's ships 0-4 in action that the choice picks: the flagship, the one with
// the lowest durability, or the one nearest to the point (fine units); none when there is none.
CMobileShip* PickFlagshipTarget(int fleet);
CMobileShip* PickWeakestTarget(int fleet);
CMobileShip* PickNearestTarget(int fleet, SWorldPoint point);
CMobileShip* PickTarget(int choice, int fleet, SWorldPoint point);

// What a tactic needs to know: the direction D from the unit to its target, the squared map
// distance, the unit's own gun range and the target's heading.
struct STacticView {
    std::uint8_t direction = 0;
    std::int64_t distanceSq = 0;
    int range = 0;
    std::uint8_t targetHeading = 0;
};
std::uint8_t TacticBroadside(const STacticView& v);
std::uint8_t TacticChase(const STacticView& v);
std::uint8_t TacticStandOff(const STacticView& v);
std::uint8_t TacticCloseAndTurn(const STacticView& v);
// The default tactic; its escape turns the slot's tactic to 4 (`escaped` set).
std::uint8_t TacticKeepOrRun(const STacticView& v, bool& escaped);
// The desired heading of tactic 0-3 or the default (4 and above; may set `tactic` to 4).
std::uint8_t DesiredHeading(std::uint8_t& tactic, const STacticView& v);
// The heading tried at round i (1 .. 2N - 1) of the way round land from the old heading:
// +1, -1, +2, -2, ... added to the previous try.
std::uint8_t LandTryHeading(std::uint8_t old, int i);

// ---- gunnery ----
// The reach of a gun of range R for the gunner's accuracy.
int GunReach(int range, int accuracy);
// The reach of the unit's own gun: its type's range for the accuracy of its gunner post.
int UnitGunReach(const CMobileShip& unit);
// Gun power for a shot at relative direction A ((direction to target - heading) mod 256):
// broadside abeam, the bow or stern gun ahead or astern when fitted; 0 when no gun bears.
int ArcPower(int relative, int gunPower, int broadsideFactor, bool bowGun, bool sternGun);
// Squared hit radius by size class.
int GetHitRadiusSq(int sizeClass);
// The sailors a hit kills: min(draw, sailors - 1) (the base edition keeps no floor).
int HitSailorLoss(int draw, int sailors);
// The cabin kind a wound on the hero's flagship strikes for a draw 0-99.
int WoundedCabinKind(int draw);

// First experience for a shot fired, a hit and a critical hit: on the hero's flagship for the
// seated crew by cabin kind, else for the captain of the hero's force or the commander.
void AwardFiringExperience(const CMobileShip& unit);
void AwardHitExperience(const CMobileShip& unit);
void AwardCriticalExperience(const CMobileShip& unit);

// A sea hazard's effects on a person: upset (unwell and confused) or injured.
void UpsetCrewMember(CPerson& person);
void InjureCrewMember(CPerson& person);

// ---- boarding ----
// The same for a boarding and for a sinking.
void AwardBoardingExperience(const CMobileShip& unit);
void AwardSinkingExperience(const CMobileShip& unit);
// The bound of a duel's draw: 10 - |difference of the two swordsmanships| / 100, at least 1.
int DuelDrawBound(int skillA, int skillB);
// Sailors a side loses to a lost duel: (500 - leadership) x sailors / 500, at most the sailors.
int DuelSailorLoss(int leadership, int sailors);
// The player's duelist for a boarding: the best living swordsman of the boarding officers'
// room, else of the deck crew, else the player.
int ChooseBoardingDuelist();
// The boarding value of the hero's flagship's crew.
int GetPlayerBoardingValue();
// The contact of this world tick: unit A of slot t mod 4, ship (t / 4) mod 5, and the first
// opposing unit it touches.
bool FindBoardingContact(CMobileShip*& a, CMobileShip*& b);

}  // namespace nv7
