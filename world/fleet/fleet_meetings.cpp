// Fleets that meet at sea on the world tick, away from the ocean scene: a fleet of the hero's
// force, a patrol or a pirate that comes within reach of another fleet identifies a wanderer or
// fights it out in an off-screen battle; the commanders of the hero's force say so.

#include <array>
#include <cstdint>

#include "world/battle/offscreen_battle.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

enum MeetingKind : int { kMeetWar = 0, kMeetPirates = 1, kMeetWanderer = 2, kMeetNothing = 3 };

// A fleet of the hero's force identifies a wanderer / meets pirates / attacks a fleet at war;
// a force's fleet attacks one of the hero's force.
constexpr std::array<int, 9> kIdentifiesLine{2650, -1, 2651, 2652, 2653, 2654, 2655, -1, 2656};
constexpr std::array<int, 9> kPiratesLine{2661, 2662, 2663, 2664, 2665, 2666, 2667, -1, 2668};
constexpr std::array<int, 9> kAttacksLine{2550, -1, -1, -1, 2551, 2552, 2553, -1, 2554};
constexpr std::array<int, 9> kAttackedLine{2555, -1, -1, -1, 2556, 2557, 2558, -1, 2559};

void Say(const CFleet& fleet, std::span<const int, 9> line, const std::string& name) {
    const int id = PickMessageForSpeaker(fleet.GetCommander(), line);
    const MessageArg args[] = {name};
    if (id != -1) GetPresenter().TalkMessage(fleet.GetCommanderIndex(), id, args);
}

// Within 95 map units on both axes (proximity class 0), x the short way round; inline, as the
// pair loop asks it of every fleet an attacker passes.
bool IsTouching(SWorldPoint a, SWorldPoint b) {
    int dx = a.x > b.x ? a.x - b.x : b.x - a.x;
    if (dx > kMapWidth / 2) dx = kMapWidth - dx;
    const int dy = a.y > b.y ? a.y - b.y : b.y - a.y;
    return dx < 96 && dy < 96;
}

std::string ForceName(const CFleet& fleet) {
    const CForce* force = fleet.GetForce();
    return force != nullptr ? force->GetName() : std::string();
}

}  // namespace

// What the meeting tests read beyond the fleets: the hero, his force, the person table and the
// fleets in the ocean scene's places.
struct SMeetingWorld {
    int hero = 0;
    int heroForce = edition::kForceNone;
    CPersonElement* persons = nullptr;
    std::array<bool, edition::kFleetCount> inOcean{};

    static SMeetingWorld Read() {
        SMeetingWorld world;
        world.hero = GetGameContext().CurrentHero();
        world.heroForce = HeroForceIndex();
        world.persons = &GetPersonTable();
        const CFleetElement& fleets = GetFleetTable();
        for (int i = 0; i < kOceanFleetSlots; ++i) {
            const int fleet = fleets.GetOceanSlot(i).fleet;
            if (fleet >= 0 && fleet < edition::kFleetCount)
                world.inOcean[static_cast<std::size_t>(fleet)] = true;
        }
        return world;
    }
    // The force of the fleet's commander, as CFleet::GetForceIndex reads it.
    int ForceOf(const CFleet& fleet) const {
        const CPerson* commander = persons->GetPersonRecord(fleet.GetCommanderIndex(), hero);
        return commander != nullptr ? commander->GetForce() : edition::kForceNone;
    }
    bool IsHeroForce(const CFleet& fleet) const {
        const int force = ForceOf(fleet);
        return force != edition::kForceNone && force == heroForce;
    }
    bool IsInOceanScene(const CFleet& fleet) const {
        const int n = fleet.GetIndex();
        return n >= 0 && n < edition::kFleetCount && inOcean[static_cast<std::size_t>(n)];
    }
};

bool CFleet::CanAttackOthers() const {
    return CanAttackOthers(SMeetingWorld::Read());
}

// In use, at sea, not retreating, of the hero's force or a patrol or a pirate, and not in the
// ocean scene; the tests that read the record alone first.
bool CFleet::CanAttackOthers(const SMeetingWorld& world) const {
    const int order = GetOrder();
    return CFleet::IsInUse() && IsAtSea() && order != kOrderRetreat &&
           (order == kOrderPatrol || order == kOrderPiracy || world.IsHeroForce(*this)) &&
           !world.IsInOceanScene(*this);
}

bool CFleet::CanBeAttacked() const {
    return CanBeAttacked(SMeetingWorld::Read());
}

bool CFleet::CanBeAttacked(const SMeetingWorld& world) const {
    return CFleet::IsInUse() && GetOrder() != kOrderRetreat && !world.IsInOceanScene(*this);
}

namespace {

int MeetingKind(const CFleet& attacker, const CFleet& other, const SMeetingWorld& world) {
    const int force = world.ForceOf(attacker);
    if (force == edition::kForceNone)
        return attacker.GetOrder() == kOrderPiracy && world.IsHeroForce(other) ? kMeetPirates
                                                                               : kMeetNothing;
    const int otherForce = world.ForceOf(other);
    if (otherForce == edition::kForceNone) {
        if (force != world.heroForce) return kMeetNothing;
        if (other.GetOrder() == kOrderPiracy) return kMeetPirates;
        if (other.GetOrder() == kOrderWander && !other.TestFlag(CFleet::kKnown))
            return kMeetWanderer;
        return kMeetNothing;
    }
    if (otherForce != force && GetForceTable().GetForce(force).IsAtWarWith(otherForce))
        return kMeetWar;
    return kMeetNothing;
}

}  // namespace

int GetMeetingKind(const CFleet& attacker, const CFleet& other) {
    return MeetingKind(attacker, other, SMeetingWorld::Read());
}

void AnnounceMeeting(const CFleet& attacker, const CFleet& other, int kind) {
    const CPerson* ours = attacker.GetCommander();
    const CPerson* theirs = other.GetCommander();
    if (ours == nullptr || theirs == nullptr) return;
    if (attacker.IsHeroForceFleet()) {
        if (kind == kMeetWanderer)
            Say(attacker, kIdentifiesLine, theirs->GetFirstName());
        else if (kind == kMeetPirates)
            Say(attacker, kPiratesLine, theirs->GetFirstName());
        else if (kind == kMeetWar && other.GetForce() != nullptr)
            Say(attacker, kAttacksLine, ForceName(other));
    } else if (other.IsHeroForceFleet()) {
        if (kind == kMeetPirates)
            Say(other, kPiratesLine, ours->GetFirstName());
        else if (attacker.GetForce() != nullptr)
            Say(other, kAttackedLine, ForceName(attacker));
    }
}

void CFleetElement::RunMeetings() {
    const int hero = GetGameContext().CurrentHero();
    SMeetingWorld world = SMeetingWorld::Read();
    // The fleets by strips of 100 map units from west to east: a fleet within 95 units of an
    // attacker lies in its strip or one beside it. The hero's fleet and the event fleet are never
    // met. Read afresh after a battle, which may send a beaten leader's fleet home.
    constexpr int kStrip = 100;
    constexpr int kStrips = kMapWidth / kStrip;
    static_assert(kMapWidth % kStrip == 0, "every position on the map lies in a whole strip");
    // A fleet's number fits a byte: the lists take little to clear.
    static_assert(edition::kFleetCount <= INT8_MAX, "a fleet's number fits the lists");
    std::array<std::int8_t, kStrips> firstInStrip;
    std::array<std::int8_t, edition::kFleetCount> nextInStrip;
    const auto stripOf = [](std::int32_t x) {
        // A position on the map needs no wrapping (and no signed remainders).
        if (x >= 0 && x < kMapWidth)
            return static_cast<int>(static_cast<std::uint32_t>(x) / kStrip);
        return ((x / kStrip) % kStrips + kStrips) % kStrips;
    };
    const auto readPlaces = [&] {
        firstInStrip.fill(-1);
        for (int n = edition::kFleetCount - 1; n >= 0; --n) {
            if (n == hero || n == kEventFleet) continue;
            const int strip = stripOf(m_fleets[n].CFleet::GetPosition().x);
            nextInStrip[static_cast<std::size_t>(n)] =
                firstInStrip[static_cast<std::size_t>(strip)];
            firstInStrip[static_cast<std::size_t>(strip)] = static_cast<std::int8_t>(n);
        }
    };
    // The fleets that may attack, in fleet order; the places are read only when there is one.
    std::array<int, edition::kFleetCount> attackers;
    int attackerCount = 0;
    for (int o = 0; o < edition::kFleetCount; ++o)
        if (o != hero && o != kEventFleet && m_fleets[o].CanAttackOthers(world))
            attackers[static_cast<std::size_t>(attackerCount++)] = o;
    if (attackerCount == 0) return;
    readPlaces();
    // What a battle may change: the ocean scene's fleets, which the tests read. Until the first
    // battle nothing they read has changed since the list of attackers was made.
    bool fought = false;
    std::array<int, edition::kFleetCount> near;
    for (int a = 0; a < attackerCount; ++a) {
        const int o = attackers[static_cast<std::size_t>(a)];
        CFleet& attacker = m_fleets[o];
        // An earlier battle may have taken the fleet out of the fight.
        if (fought && !attacker.CanAttackOthers(world)) continue;
        // The fleets after `after` touching the attacker, in fleet order (each strip's list is
        // in fleet order; the three are merged as they are read).
        const auto gatherAfter = [&](int after) {
            const SWorldPoint here = attacker.CFleet::GetPosition();
            const int strip = stripOf(here.x);
            int found = 0;
            for (const int s : {strip - 1, strip, strip + 1}) {
                for (int t = firstInStrip[static_cast<std::size_t>((s + kStrips) % kStrips)];
                     t >= 0; t = nextInStrip[static_cast<std::size_t>(t)]) {
                    if (t <= after || t == o ||
                        !IsTouching(here, m_fleets[t].CFleet::GetPosition()))
                        continue;
                    int at = found++;
                    for (; at > 0 && near[static_cast<std::size_t>(at - 1)] > t; --at)
                        near[static_cast<std::size_t>(at)] = near[static_cast<std::size_t>(at - 1)];
                    near[static_cast<std::size_t>(at)] = t;
                }
            }
            return found;
        };
        int nearCount = gatherAfter(-1);
        for (int i = 0; i < nearCount; ++i) {
            const int t = near[static_cast<std::size_t>(i)];
            CFleet& other = m_fleets[t];
            if (!other.CanBeAttacked(world)) continue;
            const int kind = MeetingKind(attacker, other, world);
            if (kind == kMeetNothing) continue;
            AnnounceMeeting(attacker, other, kind);
            if (kind == kMeetWanderer) {
                other.SetKnown(true);
                continue;
            }
            ResolveFleetBattle(attacker, other);
            fought = true;
            world = SMeetingWorld::Read();
            if (!attacker.CanAttackOthers(world)) break;
            readPlaces();
            nearCount = gatherAfter(t);
            i = -1;
        }
    }
}

}  // namespace nv7
