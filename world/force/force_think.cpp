// A computer force's monthly thinking: orders for its idle fleets by its strategy, and the
// schemes it sends against rivals, enemies and friends.

#include <array>

#include "core/random.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/force/force_strategy.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/scheme/scheme_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kForceNone = edition::kForceNone;
constexpr int kTownNone = edition::kTownNone;
// Forces from this number on never think (the last force of the enhanced table).
constexpr int kThinkingForceEnd = 24;
// Goodwill below which a rival sharing a town is declared war on or its alliance broken; a
// force allied against it with the hero's force bears it less.
constexpr int kRivalGoodwill = 20;
constexpr int kAllianceRivalGoodwill = 40;
// A declaration of war or the breaking of an alliance is due five days after it is sent.
constexpr int kRivalSchemeDays = 5;
// Rich forces that bribe and intrigue: money above this many times their total power.
constexpr std::int64_t kRichMoneyFactor = 200;
// Forces 15 and 16 raid the hero's towns in this sea area.
constexpr int kRaidArea = 4;
// Forces 0 and 6 court the forces homed at this town while they hold this sea area.
constexpr int kCourtedHome = 1;
constexpr int kCourtArea = 1;
constexpr int kCourtGoodwill = 45;
// Intrigue (skill 8) a leader needs to slander rivals.
constexpr int kIntrigueSkill = 8;
constexpr int kSlanderSkill = 200;
// A best friend this close is asked into an alliance.
constexpr int kAllianceGoodwill = 89;
// The hero pairings' goodwill mission needs goodwill of at most this.
constexpr int kPairingGoodwill = 35;

CForce* ForceRecord(int n) {
    return GetForceTable().GetForceRecord(n);
}

CFleet& PoolFleet(const SFleetPool& pool, int i) {
    return GetFleetTable().GetFleet(pool.fleets[static_cast<std::size_t>(i)]);
}

// A fleet not yet given an order that patrols, or stays in the town it was sent to.
bool IsIdle(const SFleetPool& pool, int i) {
    if (pool.used[static_cast<std::size_t>(i)]) return false;
    const CFleet& fleet = PoolFleet(pool, i);
    return fleet.GetOrder() == kOrderPatrol ||
           (fleet.GetOrder() == kOrderEnterPort && fleet.GetTownIndex() == fleet.GetOrderTarget());
}

// Every in-use town passing the test with the force; the count.
template <typename Test>
int TownsWhere(std::span<int> out, int force, Test test) {
    return GetTownTable().SelectTowns(out, [&](const CTown& town) { return test(town, force); });
}

// The rival of a shared town to work against: the first other holder, or the second when its
// goodwill towards the force is lower; none when the force holds the town alone.
int WeakerRival(const CTown& town, const CForce& force) {
    std::array<int, kInfluenceSlots> rivals{};
    const int count = town.ListShareRivals(force.GetIndex(), rivals, false);
    if (count <= 0) return kForceNone;
    if (count >= 2 && force.GetGoodwill(rivals[1]) < force.GetGoodwill(rivals[0])) return rivals[1];
    return rivals[0];
}

// Towns where the force holds a share beside others and that are not kept for the hero.
bool IsSharedTown(const CTown& town, int force) {
    std::array<int, kInfluenceSlots> rivals{};
    return !town.IsHeroRestricted() && town.GetShare(force) > 0 &&
           town.ListShareRivals(force, rivals, false) > 0;
}

// The hero's item set exists only in the enhanced edition.
#if NV7_EDITION == NV7_ENHANCED
bool HeroHoldsSetPiece(int area) {
    return area >= 0 && area < kSeaAreaCount && IsItemSetPieceHeld(area);
}
#else
bool HeroHoldsSetPiece(int) {
    return false;
}
#endif

// The thinking of one force for one month, step by step; a developing force may end it early.
class CForceThinking {
public:
    explicit CForceThinking(CForce& force) : m_force(force), m_self(force.GetIndex()) {
        m_pool.Fill(m_self);
        m_wars.Fill(m_self);
    }

    void Run() {
        if (m_force.GetStrategy() == kStrategyDevelop && !Develop()) return;
        if (m_force.GetHeadForceIndex() != kForceNone) return;
        if (m_force.GetStrategy() == kStrategyExpand) Expand();
        if (!m_force.IsMainForce()) ChallengeRivals();
        if (m_wars.count > 0) {
            WageWar();
            if (m_self == 3 || m_self == 4) Bribe();
        }
        SueHeroForPeace();
        RaidHeroTowns();
        CourtNeighbours();
        Slander();
        WarmToSetPieceHolder();
        SeekAlliance();
        if constexpr (edition::kIsEnhanced) HeroPairing();
    }

private:
    bool MoneyTest() const { return PassesSchemeMoneyTest(m_force); }
    bool Launch(const SSchemeLaunch& launch) { return LaunchForceScheme(m_force, launch); }

    // Idle fleets trade with the home town's neighbours or buy influence there; with nowhere to
    // go the force may seek a ceasefire, patrol its home waters or slander a neighbour's holder.
    bool Develop() {
        const int home = m_force.GetHomeTownIndex();
        const CTownElement& towns = GetTownTable();
        std::array<int, edition::kTownCount> list{};
        for (int i = 0; i < m_pool.size; ++i) {
            if (!IsIdle(m_pool, i)) continue;
            int n = towns.ListNeighbourTownsWithShare(list, home, m_self, kAnyArea);
            if (n > 0) {
                m_pool.Assign(i, kOrderTrade, PickRandom(list, n, kTownNone));
                continue;
            }
            n = towns.ListNeighbourTownsWithRoom(list, home, m_self, kAnyArea);
            if (n > 0) {
                m_pool.Assign(i, kOrderContract, PickRandom(list, n, kTownNone));
                continue;
            }
            // The base edition's developing forces only trade and buy influence.
            if constexpr (edition::kIsBase) continue;
            const bool schemeReady = IsForceSchemeFree() && MoneyTest();
            if (schemeReady && m_wars.count > 0 && Random(10) == 0) {
                Launch({.kind = kSchemeCeasefire,
                        .target = PickRandom(m_wars.forces, m_wars.count, kForceNone),
                        .paid = false});
                return false;
            }
            const int area = m_force.GetHomeArea();
            const int waters = towns.ListNeighbourTownsInArea(list, home, area);
            if (Random(3) == 0 && waters > 0) {
                m_pool.Assign(i, kOrderPatrol, PickRandom(list, waters, kTownNone));
                return false;
            }
            if (schemeReady && Random(10) == 0 && waters > 0) {
                const int town = PickRandom(list, waters, kTownNone);
                const SInfluenceSlot* first = towns.GetTown(town).GetInfluenceEntry(0);
                if (first != nullptr) {
                    Launch({.kind = kSchemeSlander,
                            .target = first->force,
                            .town = town,
                            .paid = false});
                    return false;
                }
            }
        }
        return true;
    }

    // Once every town it holds is full, a force sends its traders to buy into new towns next to
    // its own; with none open it sours on the least liked of the forces it shares towns with.
    void Expand() {
        const CTownElement& towns = GetTownTable();
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = towns.GetTown(t);
            if (town.IsInUse() && town.GetShare(m_self) > 0 && town.CanGainShare(m_self, false))
                return;
        }
        std::array<int, edition::kTownCount> open{};
        const int count = TownsWhere(open, m_self, IsTownOpenForExpansion);
        if (count == 0) {
            const int h = Random(3);
            if (h == 0) return;
            const int rival = LeastLikedSharer();
            if (rival != kForceNone) m_force.AddGoodwill(rival, -h);
            return;
        }
        for (int i = 0; i < m_pool.size; ++i) {
            if (!m_pool.used[static_cast<std::size_t>(i)] &&
                PoolFleet(m_pool, i).GetOrder() == kOrderTrade)
                m_pool.Assign(i, kOrderContract, PickRandom(open, count, kTownNone));
        }
    }

    // The force sharing one of its towns with the lowest goodwill below 100 (the first on ties).
    int LeastLikedSharer() const {
        std::array<bool, edition::kForceCount> sharing{};
        MarkForcesSharingTowns(m_self, sharing);
        int best = kForceNone;
        int lowest = 100;
        for (int n = 0; n < edition::kForceCount; ++n) {
            if (n == m_self || !sharing[static_cast<std::size_t>(n)]) continue;
            const int goodwill = m_force.GetGoodwill(n);
            if (goodwill < lowest) {
                best = n;
                lowest = goodwill;
            }
        }
        return best;
    }

    // A lesser force declares war on a disliked rival in its towns, or breaks with an ally.
    void ChallengeRivals() {
        if (!MoneyTest()) return;
        const CTownElement& towns = GetTownTable();
        const CPerson* leader = m_force.GetLeader();
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = towns.GetTown(t);
            if (!town.IsInUse() || town.GetShare(m_self) <= 0) continue;
            std::array<int, kInfluenceSlots> rivals{};
            const int count = town.ListShareRivals(m_self, rivals, false);
            for (int k = 0; k < count; ++k) {
                const int rival = rivals[static_cast<std::size_t>(k)];
                const CForce* other = ForceRecord(rival);
                if (other == nullptr || m_force.IsAtWarWith(rival)) continue;
                const int limit =
                    rival == m_force.GetAllianceTarget() ? kAllianceRivalGoodwill : kRivalGoodwill;
                if (m_force.GetGoodwill(rival) >= limit) continue;
                const int relation = m_force.GetRelation(rival);
                if (relation == kRelationNormal && other->GetHeadForceIndex() != m_self &&
                    !SameGroup(leader, other->GetLeader())) {
                    Launch({.kind = kSchemeDeclareWar, .target = rival, .days = kRivalSchemeDays});
                } else if (relation == kRelationAllied) {
                    Launch(
                        {.kind = kSchemeBreakAlliance, .target = rival, .days = kRivalSchemeDays});
                }
            }
        }
    }

    static bool SameGroup(const CPerson* a, const CPerson* b) {
        return a != nullptr && b != nullptr && a->GetGroup() == b->GetGroup();
    }

    // Under expansion or a campaign the free fleets patrol the frontier and trade in the towns
    // contested with enemies, round after round until every fleet has its order.
    void WageWar() {
        const int strategy = m_force.GetStrategy();
        if (strategy != kStrategyExpand && strategy != kStrategyCampaign) return;
        std::array<int, edition::kTownCount> frontier{};
        const int frontierCount =
            strategy == kStrategyCampaign ? TownsWhere(frontier, m_self, IsFrontierTown) : 0;
        std::array<int, edition::kTownCount> contested{};
        const int contestedCount = TownsWhere(contested, m_self, IsTownContested);
        // A round that gives no order would give none the next time either.
        while (m_pool.HasFree()) {
            const int before = m_pool.count;
            if (frontierCount > 0) {
                const int i = m_pool.RandomFree();
                if (i >= 0)
                    m_pool.Assign(i, kOrderPatrol, PickRandom(frontier, frontierCount, kTownNone));
            }
            for (int k = 0; k < contestedCount && m_pool.HasFree(); ++k)
                m_pool.Assign(m_pool.FirstFree(), kOrderTrade,
                              contested[static_cast<std::size_t>(k)]);
            if (m_pool.count == before) break;
        }
    }

    // Forces 3 and 4, rich beyond their power, buy away a rival's share in a town they share.
    void Bribe() {
        if (!IsForceSchemeFree()) return;
        const int chance = edition::kIsBase ? 5 : 20;
        if (Random(chance) != 0) return;
        const std::int64_t power = m_force.GetTotalPower();
        if (static_cast<std::int64_t>(m_force.GetMoney()) <= kRichMoneyFactor * power ||
            !MoneyTest())
            return;
        std::array<int, edition::kTownCount> towns{};
        std::array<int, edition::kTownCount> rivals{};
        int count = 0;
        const CTownElement& table = GetTownTable();
        for (int t = 0; t < edition::kTownCount; ++t) {
            const CTown& town = table.GetTown(t);
            if (!town.IsInUse() || !IsSharedTown(town, m_self)) continue;
            towns[static_cast<std::size_t>(count)] = t;
            rivals[static_cast<std::size_t>(count)] = WeakerRival(town, m_force);
            ++count;
        }
        if (count == 0) return;
        const int pick = Random(count);
        Launch({.kind = kSchemeBribe,
                .target = rivals[static_cast<std::size_t>(pick)],
                .town = towns[static_cast<std::size_t>(pick)]});
    }

    // The great houses at war with the hero's force keep offering him a ceasefire.
    void SueHeroForPeace() {
        const int hero = HeroForceIndex();
        if (m_force.IsMainForce() && MoneyTest() && m_force.IsAtWarWith(hero))
            Launch({.kind = kSchemeCeasefire, .target = hero});
    }

    // Forces 15 and 16 at war with the hero's force send free fleets against the towns of their
    // area he holds without them.
    void RaidHeroTowns() {
        if (m_self != 15 && m_self != 16) return;
        const int hero = HeroForceIndex();
        if (!m_pool.HasFree() || !m_force.IsAtWarWith(hero) || Random(3) != 0) return;
        const CTownElement& towns = GetTownTable();
        for (int t = 0; t < edition::kTownCount && m_pool.HasFree(); ++t) {
            const CTown& town = towns.GetTown(t);
            if (town.IsInUse() && !town.IsHeroRestricted() && town.GetSeaAreaIndex() == kRaidArea &&
                town.HoldsShareWithout(hero, m_self))
                m_pool.Assign(m_pool.FirstFree(), kOrderAttackTown, t);
        }
    }

    // Force 0 and 6 at home in area 1 court the forces homed at town 1, or the hero's force once
    // it is strong in the area and not disliked.
    void CourtNeighbours() {
        if (m_self != 0 && m_self != 6) return;
        if (!MoneyTest() || m_force.GetHomeArea() != kCourtArea || !IsForceSchemeFree()) return;
        const int hero = HeroForceIndex();
        const CForce* heroForce = ForceRecord(hero);
        const bool heroWeak = heroForce == nullptr || heroForce->GetAreaPower(kCourtArea) == 0;
        if (m_force.IsAlliedWithHero() || heroWeak || m_force.GetGoodwill(hero) < kCourtGoodwill) {
            if (Random(20) != 0) return;
            std::array<int, edition::kForceCount> homed{};
            const int count = GetForceTable().ListForcesHomedAt(homed, kCourtedHome, m_self, hero);
            const int target = PickRandom(homed, count, kForceNone);
            if (target != kForceNone) Launch({.kind = kSchemeGoodwill, .target = target});
        } else if (Random(20) == 0) {
            Launch({.kind = kSchemeGoodwill, .target = hero});
        }
    }

    // A leader skilled in intrigue speaks ill of the rivals in the towns the force shares.
    void Slander() {
        if constexpr (edition::kIsEnhanced) {
            if (m_self == 20 || m_self == 21 || m_self == 23) return;
        }
        const CPerson* leader = m_force.GetLeader();
        if (leader == nullptr || leader->GetSkill(kIntrigueSkill) < kSlanderSkill) return;
        const int chance = edition::kIsBase ? 10 : 40;
        const CTownElement& towns = GetTownTable();
        for (int t = 0; t < edition::kTownCount; ++t) {
            if (!MoneyTest() || !IsForceSchemeFree()) return;
            const CTown& town = towns.GetTown(t);
            if (!town.IsInUse() || !IsSharedTown(town, m_self)) continue;
            if (Random(chance) == 0)
                Launch({.kind = kSchemeSlander, .target = WeakerRival(town, m_force), .town = t});
        }
    }

    // The force warms to a hero holding the set piece of its home waters.
    void WarmToSetPieceHolder() {
        const int area = m_force.GetHomeArea();
        if (m_force.GetHomeTownIndex() != kTownNone && HeroHoldsSetPiece(area))
            m_force.AddGoodwill(HeroForceIndex(), Random(4));
    }

    // A close friend is asked into an alliance against one of the force's enemies.
    void SeekAlliance() {
        if (!MoneyTest() || !IsForceSchemeFree()) return;
        const int friendForce = m_force.FindBestFriend();
        const CForce* other = ForceRecord(friendForce);
        if (other == nullptr || m_force.GetGoodwill(friendForce) <= kAllianceGoodwill ||
            m_force.GetRelation(friendForce) == kRelationAllied)
            return;
        std::array<int, edition::kForceCount> enemies{};
        const int count = m_force.ListWarEnemiesExcept(enemies, friendForce);
        for (int k = 0; k < count; ++k) {
            const int enemy = enemies[static_cast<std::size_t>(k)];
            if (other->GetRelation(enemy) == kRelationAllied) continue;
            Launch({.kind = kSchemeAlliance, .target = friendForce, .third = enemy});
            return;
        }
    }

    // Forces bound up in a hero's story seek peace with him, or his goodwill.
    void HeroPairing() {
        if (!MoneyTest() || !IsForceSchemeFree()) return;
        const int story = GetGameContext().CurrentHero();
        const bool paired = (story == 0 && m_self == 7) ||
                            (story == 1 && (m_self == 9 || m_self == 19)) ||
                            (story == 2 && m_self == 4);
        if (!paired) return;
        const int hero = HeroForceIndex();
        if (m_force.IsAtWarWith(hero)) {
            if (Random(5) == 0) Launch({.kind = kSchemeCeasefire, .target = hero});
        } else if (Random(5) == 0 && m_force.GetGoodwill(hero) <= kPairingGoodwill) {
            Launch({.kind = kSchemeGoodwill, .target = hero});
        }
    }

    CForce& m_force;
    const int m_self;
    SFleetPool m_pool;
    SWarList m_wars;
};

}  // namespace

void CForce::Think() {
    if (!IsInUse() || IsHeroForce() || GetIndex() >= kThinkingForceEnd) return;
    CForceThinking(*this).Run();
}

}  // namespace nv7
