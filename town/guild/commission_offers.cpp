// The thirteen generators of a guild's commission offers, each with its chance and its
// candidates. Lists are counted before a pick: an empty list gives the generator up.

#include "edition/edition.h"

#if NV7_EDITION == NV7_ENHANCED

#include <algorithm>
#include <array>
#include <vector>

#include "core/random.h"
#include "town/facility_lists.h"
#include "town/guild/commissions.h"
#include "town/town_info.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kTreasureMap = 191;
constexpr int kTavern = 4;
constexpr int kPlaza = 0;
constexpr int kInn = 8;
constexpr int kExchange = 1;
// Pirate hunts look at the fleets before the sea creatures'.
constexpr int kLastHuntedFleet = 62;

// What the generators know of the moment: the guild's town, its sea area, and the power of the
// hero's force in that area and overall. The town is a reference to the game's record, not a copy.
struct SContext {
    const CTown& town;
    int area;
    int areaPower;
    int totalPower;
};

// One of the list at random; -1 when the list is empty.
int PickOne(const std::vector<int>& list) {
    if (list.empty()) return -1;
    return list[static_cast<std::size_t>(Random(static_cast<int>(list.size())))];
}

// True one time in n, so a larger n makes an offer rarer. Each call spends a random draw.
bool Chance(int n) {
    return Random(n) == 0;
}

std::vector<int> Towns(const CTownElement::TownPredicate& predicate) {
    std::array<int, edition::kTownCount> out{};
    const int count = GetTownTable().SelectTowns(out, predicate);
    return {out.begin(), out.begin() + count};
}

// The discovered towns in use of other sea areas that pass the test.
std::vector<int> DistantTowns(const SContext& c, bool (*test)(const CTown&)) {
    return Towns([&](const CTown& t) {
        return t.IsDiscovered() && t.GetSeaAreaIndex() != c.area && test(t);
    });
}

int PlayerLevel() {
    return GetPersonTable().GetPlayerPerson().GetLevel();
}

// The goods a town offers now (its available product slots).
bool Offers(const CTown& town, int good) {
    for (int s = 0; s < kProductSlots; ++s)
        if (town.GetProduct(s, true) == good) return true;
    return false;
}

// A good of the candidates and the amount: the amount's draw comes before the good's.
bool PickGoods(const std::vector<int>& goods, int& good, int& amount) {
    if (goods.empty()) return false;
    const int level = PlayerLevel();
    // The amount grows with the player's level. At level 30 the extra is 0 to 29, so the result
    // runs from 30 / 15 + 1 = 3 to 59 / 15 + 1 = 4.
    const int extra = Random(level);
    good = PickOne(goods);
    amount = (level + extra) / 15 + 1;
    return true;
}

// Needs a total power of 5000. Up to 9999 the offer is for a recommendation letter; from 10000 on
// it is for an introduction letter, provided the town's development is at least 5000, and
// otherwise still for a recommendation.
bool Letters(const SContext& c, CRequest& r) {
    if (!Chance(10) || c.totalPower < 5000) return false;
    if (c.totalPower < 10000 || c.town.GetDegree(kDevelopment) < 5000)
        r.SetGetRecommendationLetter();
    else
        r.SetGetIntroductionLetter();
    return true;
}

bool ExploreVillage(const SContext& c, CRequest& r) {
    if (!Chance(15)) return false;
    std::vector<int> villages;
    for (int v = 0; v < CVillageElement::kCount; ++v) {
        const CVillage& village = GetVillageTable().GetVillage(v);
        // A village's grade raises the power the hero needs in this area: grade 0 asks for 800,
        // grade 3 for (3 + 2) * 400 = 2000.
        if (village.GetSeaArea() == c.area && !village.IsKnown() &&
            c.areaPower >= (village.GetGrade() + 2) * 400)
            villages.push_back(v);
    }
    const int village = PickOne(villages);
    if (village < 0) return false;
    r.SetExploreVillage(village);
    return true;
}

// A pirate here is a commander with a fixed value of 0 whose fleet belongs to no force. Both
// passes of HuntPirates use this test.
bool IsPirateCommander(const CFleet& fleet) {
    const CPerson* commander = fleet.GetCommander();
    return commander != nullptr && fleet.GetForceIndex() == edition::kForceNone &&
           commander->GetFixedValue() == 0;
}

// Works in two passes. Fleets in use whose orders lead to a town of this sea area come first; only
// when there are none does it turn to fleets not in use, and then the area no longer matters.
bool HuntPirates(const SContext& c, CRequest& r) {
    if (!Chance(8) || c.areaPower < 1000) return false;
    std::vector<int> leaders;
    const CFleetElement& fleets = GetFleetTable();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        const CFleet& fleet = fleets.GetFleet(n);
        const CTown* target = GetTownTable().GetTownRecord(fleet.GetOrderTarget());
        if (fleet.IsInUse() && IsPirateCommander(fleet) && target != nullptr &&
            target->GetSeaAreaIndex() == c.area)
            leaders.push_back(fleet.GetCommanderIndex());
    }
    if (leaders.empty()) {
        for (int n = 0; n <= kLastHuntedFleet && n < edition::kFleetCount; ++n) {
            const CFleet& fleet = fleets.GetFleet(n);
            // The flag is tested besides the in-use state to keep commanders of wiped-out fleets
            // off the list.
            if (n != edition::kEventFleet && !fleet.IsInUse() && IsPirateCommander(fleet) &&
                !fleet.TestFlag(CFleet::kWipedOut))
                leaders.push_back(fleet.GetCommanderIndex());
        }
    }
    const int leader = PickOne(leaders);
    if (leader < 0) return false;
    r.SetHuntPirates(leader);
    // The offer counts only if the record is in use after the setter; otherwise
    // MakeCommissionOffer clears it.
    return r.IsInUse();
}

bool FindTreasure(const SContext& c, CRequest& r) {
    // No such offer is made unless the map's owner is Nowhere. This is tested before the chance,
    // so no random draw is spent on it.
    if (GetItemTable().GetItem(kTreasureMap).GetOwner().kind != SItemOwner::Nowhere) return false;
    if (!Chance(7)) return false;
    std::array<int, edition::kItemCount> lost{};
    const int count = ListLostItemsOfArea(lost, c.area);
    std::vector<int> items(lost.begin(), lost.begin() + count);
    if (items.empty()) {
        for (int i = 0; i < edition::kItemCount; ++i) {
            const CItem& item = GetItemTable().GetItem(i);
            // The value limit is about twenty times the area power: power 1000 lets items worth up
            // to 20019 through, since the division drops the remainder. Negative power is raised
            // to 0 first, because the cast to unsigned would turn it into a huge limit.
            if (item.GetSeaArea() == c.area && !item.IsReserved() && !item.IsFound() &&
                item.GetValue() / 20 <= static_cast<std::uint32_t>(std::max(c.areaPower, 0)))
                items.push_back(i);
        }
    }
    const int item = PickOne(items);
    if (item < 0) return false;
    r.SetFindTreasure(item);
    return true;
}

bool BuyTreasure(const SContext& c, CRequest& r) {
    if (!Chance(6)) return false;
    std::vector<int> items;
    for (int i = 0; i < edition::kItemCount; ++i) {
        const SItemOwner owner = GetItemTable().GetItem(i).GetOwner();
        if (owner.kind != SItemOwner::Town || owner.index == c.town.GetIndex()) continue;
        const CTown* holder = GetTownTable().GetTownRecord(owner.index);
        if (holder != nullptr && holder->IsCity() && holder->IsDiscovered()) items.push_back(i);
    }
    const int item = PickOne(items);
    if (item < 0) return false;
    r.SetBuyTreasure(item);
    // The target town is not passed to the setter, so it is read back from the record; without one
    // the offer fails.
    return r.GetTargetTown() != edition::kTownNone;
}

// Kinds 3-6 need a client: a sea area without templates of the kind gives the offer up.
bool WithClient(CRequest& r) {
    // Has to run after the setter, since it judges the template found in the filled record.
    if (r.GetTemplate() != kRequestTemplateNone) return true;
    r.Clear();
    return false;
}

bool TownsWithTavern(const SContext& c, int& town) {
    town = PickOne(DistantTowns(c, [](const CTown& t) { return t.HasFacility(kTavern); }));
    return town >= 0;
}

bool CatchCriminal(const SContext& c, CRequest& r) {
    int town = -1;
    if (!Chance(6) || !TownsWithTavern(c, town)) return false;
    r.SetCatchCriminal(town);
    return WithClient(r);
}

bool CollectDebt(const SContext& c, CRequest& r) {
    int town = -1;
    if (!Chance(6) || !TownsWithTavern(c, town)) return false;
    r.SetCollectDebt(town);
    return WithClient(r);
}

bool FindPerson(const SContext& c, CRequest& r) {
    if (!Chance(5)) return false;
    const int town = PickOne(DistantTowns(
        c, [](const CTown& t) { return t.HasFacility(kPlaza) || t.HasFacility(kInn); }));
    if (town < 0) return false;
    r.SetFindPerson(town);
    return WithClient(r);
}

bool Escort(const SContext& c, CRequest& r) {
    if (!Chance(4)) return false;
    const int town = PickOne(DistantTowns(c, [](const CTown&) { return true; }));
    if (town < 0) return false;
    r.SetEscort(town);
    return WithClient(r);
}

bool TransportTreasure(const SContext& c, CRequest& r) {
    if (!Chance(3)) return false;
    std::array<int, edition::kItemCount> held{};
    const int count = ListItemsByOwner(held, SItemOwner::Town, c.town.GetIndex());
    if (count == 0) return false;
    // The treasure is one that the guild's own town holds. It is drawn before the destination;
    // swapping the two picks would change what a given random sequence produces.
    const int item = held[static_cast<std::size_t>(Random(count))];
    const int here = c.town.GetIndex();
    const int area = c.area;
    // With 1000 power in this area the hero is sent to a city of another sea area, with less to
    // any city but this one. Neither case asks whether the city is discovered.
    const std::vector<int> towns =
        c.areaPower >= 1000
            ? Towns([&](const CTown& t) { return t.IsCity() && t.GetSeaAreaIndex() != area; })
            : Towns([&](const CTown& t) { return t.IsCity() && t.GetIndex() != here; });
    const int town = PickOne(towns);
    if (town < 0) return false;
    r.SetTransportTreasure(town, item);
    return true;
}

bool TransportGoods(const SContext& c, CRequest& r) {
    if (!Chance(3)) return false;
    const int area = c.area;
    // Below 1000 power in this area the trade stays within it; from 1000 on it goes to discovered
    // towns of other areas. The destination needs an exchange in both cases.
    const std::vector<int> towns =
        c.areaPower >= 1000
            ? DistantTowns(c, [](const CTown& t) { return t.HasFacility(kExchange); })
            : Towns([&](const CTown& t) {
                  return t.GetSeaAreaIndex() == area && t.HasFacility(kExchange);
              });
    const int target = PickOne(towns);
    if (target < 0) return false;
    const CTown& targetTown = GetTownTable().GetTown(target);
    std::vector<int> goods;
    // The goods come from the same list of towns as the destination. A good the destination itself
    // offers is dropped, and each good is listed once, so being sold in many towns does not make
    // it likelier.
    for (const int t : towns) {
        const CTown& town = GetTownTable().GetTown(t);
        for (int s = 0; s < kProductSlots; ++s) {
            const int good = town.GetProduct(s, true);
            if (good < 0 || good >= edition::kTradeGoodCount || Offers(targetTown, good) ||
                std::find(goods.begin(), goods.end(), good) != goods.end())
                continue;
            goods.push_back(good);
        }
    }
    int good = 0, amount = 0;
    if (!PickGoods(goods, good, amount)) return false;
    r.SetTransportGoods(target, good, amount);
    return true;
}

bool DeliverDocuments(const SContext& c, CRequest& r) {
    if (!Chance(2)) return false;
    std::array<int, edition::kTownCount> cities{};
    const int count = ListCitiesInArea(cities, c.area);
    bool undiscovered = false;
    for (int i = 0; i < count; ++i)
        undiscovered |= !GetTownTable().GetTown(cities[static_cast<std::size_t>(i)]).IsDiscovered();
    const int here = c.town.GetIndex();
    const int area = c.area;
    // While this area has an undiscovered city the errand stays inside it, though the city drawn
    // may be a known one. Once all are discovered it leads to another area.
    const std::vector<int> towns =
        undiscovered
            ? Towns([&](const CTown& t) {
                  return t.IsCity() && t.GetSeaAreaIndex() == area && t.GetIndex() != here;
              })
            : Towns([&](const CTown& t) { return t.IsCity() && t.GetSeaAreaIndex() != area; });
    const int town = PickOne(towns);
    if (town < 0) return false;
    r.SetDeliverDocuments(town);
    return true;
}

// The one generator without a chance test: it fails only when no good fits. A good fits if this
// town does not offer it, the fleet carries none, and some town offers it, within this sea area
// below 10000 area power and anywhere from there on.
bool BuyGoods(const SContext& c, CRequest& r) {
    const bool nearOnly = c.areaPower < 10000;
    const CFleet* fleet = GetHeroFleet();
    std::vector<int> goods;
    for (int good = 0; good < edition::kTradeGoodCount; ++good) {
        if (Offers(c.town, good) || (fleet != nullptr && fleet->CountCargo(good) > 0)) continue;
        const int area = c.area;
        const bool somewhere =
            !Towns([&](const CTown& t) {
                 return (!nearOnly || t.GetSeaAreaIndex() == area) && Offers(t, good);
             }).empty();
        if (somewhere) goods.push_back(good);
    }
    int good = 0, amount = 0;
    if (!PickGoods(goods, good, amount)) return false;
    r.SetBuyGoods(good, amount);
    return true;
}

using Generator = bool (*)(const SContext&, CRequest&);
// The position is the generator's number less one: 1 runs Letters and 13 runs BuyGoods, so
// reordering the entries renumbers them for callers.
constexpr std::array<Generator, kOfferGenerators> kGenerators{
    Letters,        ExploreVillage,   HuntPirates, FindTreasure, BuyTreasure,
    CatchCriminal,  CollectDebt,      FindPerson,  Escort,       TransportTreasure,
    TransportGoods, DeliverDocuments, BuyGoods};

}  // namespace

bool MakeCommissionOffer(int generator, CRequest& record) {
    const CTown* town = GetCurrentTown();
    // With no current town, or a number outside the table, the record is left untouched, unlike
    // after a failed generator.
    if (town == nullptr || generator < 1 || generator > kOfferGenerators) return false;
    const CForce& hero = GetForceTable().GetForce(HeroForceIndex());
    const SContext context{*town, town->GetSeaAreaIndex(),
                           hero.GetAreaPower(town->GetSeaAreaIndex()), hero.GetTotalPower()};
    const bool made = kGenerators[static_cast<std::size_t>(generator - 1)](context, record);
    // Some generators can fail after writing to the record, so it is cleared here for all of them.
    if (!made) record.Clear();
    return made;
}

}  // namespace nv7

#endif
