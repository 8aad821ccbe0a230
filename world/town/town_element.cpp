/*
 * Holds the table of towns and answers searches over it, by sea area, share, goods and route
 * links. The list searches run through one shared loop that skips towns not in use, writes town
 * numbers into the caller's span and returns how many it wrote. A new game first hands the route
 * network and the trade goods small query functions, which look a town up by number at each call,
 * and only then resets the towns. Saving and loading pass over the same members in the same order.
 */
#include "world/town/town_element.h"

#include "core/random.h"
#include "world/data/authored_world.h"
#include "world/force/force_element.h"
#include "world/routes/town_route.h"
#include "world/save/save_data_file.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr std::int32_t kNearDistance = 3333;

// Area 8 matches every town. A town without a culture also reports area 8, so a search for one of
// the areas 0-7 leaves it out.
bool InArea(const CTown& town, int area) {
    return area == kAnyArea || town.GetSeaAreaIndex() == area;
}

// The force none switches the share test off, so every town passes. CountTownsWithShare and the
// other searches that call GetShare directly have no such wildcard.
bool HasShareOf(const CTown& town, int force) {
    return force == edition::kForceNone || town.GetShare(force) > 0;
}

// SelectTowns with the test known to the compiler: the computer fleets ask for these lists every
// day, and a call through std::function for every town was most of what they cost.
template <typename Towns, typename Test>
int SelectWhere(const Towns& towns, std::span<int> out, const Test& test) {
    std::size_t count = 0;
    for (const CTown& town : towns) {
        // Tested before the write, so an empty span gives 0 and a full one ends the walk. With
        // room for 3 and 5 matching towns, the first 3 in table order are returned; a count equal
        // to the span's size may therefore mean a cut list.
        if (count == out.size()) break;
        if (town.IsInUse() && test(town)) out[count++] = town.GetIndex();
    }
    return static_cast<int>(count);
}

// What the route network and the trade goods ask of the towns.
void BindTownQueries() {
    SRouteTownQueries route;
    route.isInUse = [](int town) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        return t != nullptr && t->IsInUse();
    };
    route.getShare = [](int town, int force) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        return t != nullptr ? t->GetShare(force) : 0;
    };
    route.getSeaArea = [](int town) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        // A number outside the table gets the same answer as a town without a culture.
        return t != nullptr ? t->GetSeaAreaIndex() : kAnyArea;
    };
    route.getHeroForce = [] { return HeroForceIndex(); };
    BindRouteTownQueries(route);

    STradingItemContext goods;
    goods.townPlayerShare = [](int town) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        // Unlike the route network's share query above, this one also answers 0 for a town that is
        // not in use.
        return t != nullptr && t->IsInUse() ? t->GetPlayerShare() : 0;
    };
    goods.townAvailableProduct = [](int town, int slot) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        return t != nullptr ? t->GetProduct(slot, true) : edition::kTradeGoodNone;
    };
    goods.townProductGrade = [](int town, int slot) {
        const CTown* t = GetTownTable().GetTownRecord(town);
        return t != nullptr ? t->GetProductGrade(slot) : 6;
    };
    CTradingItemElement::SetContext(goods);
}

}  // namespace

CTownElement::CTownElement() {
    for (CTown& town : m_towns) {
        // A town without a built-in record keeps its default members. The span below takes its
        // length on trust, so a pointer returned here must have 132 readable bytes behind it.
        if (const std::uint8_t* bytes = GetBuiltInTownRecord(0, town.GetIndex())) {
            town.SetupFromFixed(
                ParseFixedTownRecord(std::span<const std::uint8_t, kFixedTownRecordBytes>(
                    bytes, kFixedTownRecordBytes)));
        }
    }
}

void CTownElement::NewGame(const SGameSeed& seed) {
    BindTownQueries();
    m_towns.NewGameAll(seed);
    m_adman.NewGame(seed);
}

bool CTownElement::Save(CSaveDataFile& file) {
    m_towns.SaveAll(file);
    m_adman.Save(file);
    return true;
}

bool CTownElement::Load(CSaveDataFile& file) {
    // Must read in the order Save writes, towns first, or the second member would start at the
    // wrong place in the file.
    m_towns.LoadAll(file);
    m_adman.Load(file);
    return true;
}

CTown* CTownElement::GetTownRecord(int n) {
    return n >= 0 && n < edition::kTownCount ? &m_towns[n] : nullptr;
}

const CTown* CTownElement::GetTownRecord(int n) const {
    return n >= 0 && n < edition::kTownCount ? &m_towns[n] : nullptr;
}

int CTownElement::SelectTowns(std::span<int> out, const TownPredicate& predicate) const {
    return SelectWhere(m_towns, out, predicate);
}

int CTownElement::SelectTownsInArea(std::span<int> out, int area) const {
    return SelectWhere(m_towns, out, [area](const CTown& t) { return InArea(t, area); });
}

int CTownElement::CountTownsWithShare(int force, int area) const {
    int count = 0;
    for (const CTown& town : m_towns)
        if (town.IsInUse() && InArea(town, area) && town.GetShare(force) > 0) ++count;
    return count;
}

// The town `except` is left out, usually the one asking; a number outside the table leaves out
// none.
int CTownElement::ListTownsWithShare(std::span<int> out, int except, int force, int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return t.GetIndex() != except && InArea(t, area) && t.GetShare(force) > 0;
    });
}

int CTownElement::ListTownsSellingGood(std::span<int> out, int except, int force, int good,
                                       int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return t.GetIndex() != except && InArea(t, area) && HasShareOf(t, force) &&
               t.HasProduct(good);
    });
}

int CTownElement::ListTownsWantingGood(std::span<int> out, int except, int force, int good,
                                       int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return t.GetIndex() != except && InArea(t, area) && HasShareOf(t, force) &&
               t.FindWantedEntry(good) != kNoWantedEntry;
    });
}

int CTownElement::ListNeighbourTownsInArea(std::span<int> out, int town, int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return InArea(t, area) && AreRouteNeighbours(town, t.GetIndex());
    });
}

int CTownElement::ListNeighbourTownsWithShare(std::span<int> out, int town, int force,
                                              int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return InArea(t, area) && AreRouteNeighbours(town, t.GetIndex()) && t.GetShare(force) > 0;
    });
}

int CTownElement::ListNeighbourTownsWithRoom(std::span<int> out, int town, int force,
                                             int area) const {
    return SelectWhere(m_towns, out, [&](const CTown& t) {
        return InArea(t, area) && AreRouteNeighbours(town, t.GetIndex()) &&
               t.HasRoomForForce(force);
    });
}

bool CTownElement::ErodeInfluenceNear(int force, SWorldPoint point, int gainer) {
    bool changed = false;
    for (CTown& town : m_towns) {
        // ErodeShare stands before the `||` so that it runs for every near town; the other way
        // round, the first change would stop the remaining towns from being eroded.
        if (town.IsInUse() && IsTownNearPoint(town, point))
            changed = town.ErodeShare(force, gainer) || changed;
    }
    return changed;
}

int RandomTownInArea(int area) {
    std::array<int, edition::kTownCount> towns{};
    const int count = GetTownTable().SelectTownsInArea(towns, area);
    // Leaves before the draw, since an empty list has no valid index.
    if (count == 0) return edition::kTownNone;
    return towns[static_cast<std::size_t>(Random(count))];
}

int ListCitiesInArea(std::span<int> out, int area) {
    return GetTownTable().SelectTowns(
        out, [area](const CTown& t) { return t.IsCity() && InArea(t, area); });
}

// Each axis is compared separately, so the near zone is a square around the town's position, not a
// circle: a difference of 3333 on both axes is near, while 3334 on one and 0 on the other is not.
bool IsTownNearPoint(const CTown& town, SWorldPoint point) {
    const SWorldPoint d = AbsoluteMapDelta(town.GetPosition(), point);
    return d.x <= kNearDistance && d.y <= kNearDistance;
}

}  // namespace nv7
