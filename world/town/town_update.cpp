// The town update: new wants appear and spread, the missionary wanders and plants wants,
// conditions start, spread and end, price levels drift, investments turn into development,
// stocks are refilled, and at each month's end the rulers of towns are paid.

#include <array>

#include "core/random.h"
#include "core/ring_string.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/routes/town_route.h"
#include "world/save/save_data_file.h"
#include "world/town/town_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

// All three intervals divide tick 0, so the three jobs run together there and again every 1440
// ticks, in the order Update lists them.
constexpr std::uint32_t kRandomWantTicks = 480;
constexpr std::uint32_t kWantGrowthTicks = 96;
constexpr std::uint32_t kWantSpreadTicks = 144;
// Bounds the draws, so a table without a tradable good ends the search instead of looping forever.
constexpr int kGoodDraws = 2000;
constexpr int kRandomWantChance = 20;
constexpr int kGrowthLevel = 100;
// Both bounds are exclusive: wants at 71 to 119 spread, 70 and 120 do not. UpdatePriceLevels also
// uses the upper one as the point where a wanted good's price turns from rising to falling, so a
// change moves both.
constexpr int kSpreadMinLevel = 70;
constexpr int kSpreadMaxLevel = 120;
// Both bounds are inclusive, so a want at 21 to 159 is protected. SpreadWanted asks for level 20,
// which leaves a fresh want open to replacement until it grows.
constexpr int kOverwritableLow = 20;
constexpr int kOverwritableHigh = 160;
constexpr int kConditionEndingAge = 3;
constexpr int kWarCategory = 16;
// UpdatePriceLevels adds the rise in the month a shortage appears, and UpdateConditions takes the
// ease off when it ends. With unequal values a shortage would leave a net push on the level.
constexpr int kShortageEase = 50;
constexpr int kShortageRise = 50;
// The missionary travels with the hero's fleet: a player flag in this edition, while the
// missionary himself (person 74) sails in the fleet in the base edition.
constexpr std::uint32_t kMissionaryAboardFlag = 0x04;

// Chance (percent) that a want spreads to a town, by the town's trait 0.
constexpr std::array<int, 8> kSpreadChance = {10, 15, 20, 25, 30, 35, 40, 45};

// New conditions by sea area; 5 draws a shortage from the next table.
constexpr std::array<std::array<int, 10>, 7> kNewConditions = {{
    {0, 0, 0, 1, 1, 3, 3, 4, 4, 5},
    {0, 0, 0, 1, 1, 3, 3, 4, 4, 5},
    {0, 1, 1, 1, 2, 2, 2, 3, 4, 5},
    {0, 0, 0, 1, 1, 2, 2, 3, 4, 5},
    {0, 0, 1, 1, 2, 2, 2, 3, 4, 5},
    {0, 0, 1, 1, 2, 2, 2, 3, 4, 5},
    {1, 1, 1, 1, 2, 2, 3, 4, 5, 5},
}};
// Offsets added to kConditionFirstShortage, with rows in the same area order as kNewConditions.
// Repeated cells act as weights: four of the ten cells in the first row give offset 1.
constexpr std::array<std::array<int, 10>, 7> kShortages = {{
    {1, 1, 1, 1, 2, 2, 2, 4, 5, 6},
    {1, 1, 1, 1, 2, 2, 2, 4, 5, 6},
    {0, 0, 3, 3, 4, 4, 4, 5, 6, 6},
    {0, 1, 1, 1, 2, 2, 5, 5, 6, 6},
    {0, 0, 2, 2, 3, 3, 4, 4, 5, 6},
    {0, 0, 2, 3, 3, 4, 4, 5, 5, 6},
    {0, 0, 1, 1, 2, 2, 3, 3, 4, 6},
}};

using Targets = std::array<int, kPriceCategories>;

// Price-level targets by category, from runs of {last category, level}.
constexpr Targets MakeTargets(std::initializer_list<std::pair<int, int>> runs) {
    Targets targets{};
    int c = 0;
    for (const auto& [last, level] : runs) {
        // The category carries over from run to run, so runs must be listed in rising order and
        // the last must reach the final category; any left over would keep the target 0.
        for (; c <= last; ++c)
            targets[static_cast<std::size_t>(c)] = level;
    }
    return targets;
}

constexpr Targets kNormalTargets = MakeTargets({{18, 100}});
// Gives 120 to categories 0-4, 60 to 5-13, 200 to 14 and 60 to 15-18.
constexpr Targets kPlagueTargets = MakeTargets({{4, 120}, {13, 60}, {14, 200}, {18, 60}});
constexpr Targets kWarTargets = MakeTargets({{15, 150}, {16, 200}, {18, 150}});
constexpr Targets kFamineTargets = MakeTargets({{0, 180}, {4, 140}, {18, 80}});

// The categories restocked at the start of month m (1-12).
std::uint32_t RestockCategories(int m) {
    auto bits = [](std::initializer_list<int> categories) {
        std::uint32_t mask = 0;
        for (int c : categories)
            mask |= 1u << c;
        return mask;
    };
    // The four sets together cover all 19 categories. Month 3 is odd and a third month, so it
    // restocks 0-6, 8, 10, 11, 13, 14 and 17.
    std::uint32_t mask = bits({0, 1, 5, 8, 17});
    mask |= m % 2 == 1 ? bits({2, 3, 4, 11, 14}) : bits({7, 9, 12, 15, 16, 18});
    if (m % 3 == 0) mask |= bits({6, 10, 13});
    return mask;
}

// Gives -1 for a good outside the table, so the good of an empty wanted entry can be passed in
// too.
int CategoryOf(int good) {
    if (good < 0 || good >= edition::kTradeGoodCount) return -1;
    return GetTradingItemTable().GetTradingItem(good).category;
}

bool IsTradable(int good) {
    return good >= 0 && good < edition::kTradeGoodCount &&
           GetTradingItemTable().GetTradingItem(good).IsTradable();
}

bool MissionaryTravelsWithHero() {
    if constexpr (edition::kIsBase) {
        return SailsWithHeroFleet(edition::kMissionaryPerson);
    } else {
        return (GetPersonTable().GetPlayerPerson().GetPlayerFlags() & kMissionaryAboardFlag) != 0;
    }
}

}  // namespace

// ---- the missionary ----

void CAdman::NewGame(const SGameSeed& seed) {
    (void)seed;
    m_town = static_cast<std::uint8_t>(edition::kTownNone);
    m_good = static_cast<std::uint8_t>(edition::kTradeGoodNone);
}

void CAdman::SetTown(int town) {
    // The range is checked on the int, before narrowing: 256 would otherwise become town 0.
    const bool valid = town >= 0 && town < edition::kTownCount;
    m_town = static_cast<std::uint8_t>(valid ? town : edition::kTownNone);
}

void CAdman::SetGood(int good) {
    const bool valid = good >= 0 && good < edition::kTradeGoodCount;
    m_good = static_cast<std::uint8_t>(valid ? good : edition::kTradeGoodNone);
}

bool CAdman::PlaceWantedGood(int level) {
    CTown* town = GetTownTable().GetTownRecord(m_town);
    if (town == nullptr || m_good == edition::kTradeGoodNone) return false;
    // Since a good already wanted here is refused, trying the same town and good day after day
    // does not restart a running want.
    if (town->GetCondition() != kConditionNormal || town->HasProduct(m_good) ||
        town->FindWantedEntry(m_good) != kNoWantedEntry) {
        return false;
    }
    town->SetSecondWanted(m_good, level);
    return true;
}

bool CAdman::Transfer(CSaveDataFile& file) {
    bool ok = file.TransferIndex(m_town, edition::kTownCount, edition::kTownNone);
    // The call stands left of && so that the second index is transferred even when the first
    // fails; the other way round it would be skipped.
    ok = file.TransferIndex(m_good, edition::kTradeGoodCount, edition::kTradeGoodNone) && ok;
    return ok;
}

// ---- the update ----

void CTownElement::Update(const SCalendar& calendar) {
    const std::uint32_t ticks = calendar.ticks;
    if (ticks % kRandomWantTicks == 0) PlantRandomWant();
    if (ticks % kWantGrowthTicks == 0) GrowWants();
    if (calendar.IsFirstTickOfDay()) MoveMissionary();
    if (ticks % kWantSpreadTicks == 0) SpreadWants();
    if (calendar.IsFirstTickOfMonth()) {
        // Conditions go first so that the price levels already react to those that began, spread
        // or ended this month. A war begun here is still at age 1 when UpdatePriceLevels tests for
        // it.
        UpdateConditions();
        UpdatePriceLevels();
        DevelopAndRestock(calendar.month);
    }
    // Paid on the last tick, the income follows the condition the town has now, before the next
    // month's first tick can change it.
    if (calendar.IsLastTickOfMonth()) PayIncome();
}

void CTownElement::PlantRandomWant() {
    int number = edition::kTownNone;
    if constexpr (edition::kIsBase) {
        number = Random(edition::kTownCount);
    } else {
        number = RandomTownInArea(kAnyArea);
    }
    CTown* town = GetTownRecord(number);
    if (town == nullptr || town->GetCondition() != kConditionNormal ||
        !town->GetWantedEntry(0)->IsEmpty()) {
        return;
    }
    int good = 0;
    bool tradable = false;
    for (int draw = 0; draw < kGoodDraws && !tradable; ++draw) {
        good = Random(edition::kTradeGoodCount);
        tradable = IsTradable(good);
    }
    if (!tradable || Random(100) >= kRandomWantChance) return;
    if (town->HasProduct(good) || town->FindWantedEntry(good) != kNoWantedEntry) return;
    town->SetWanted(good, 1);
}

void CTownElement::GrowWants() {
    for (CTown& town : m_towns) {
        if (!town.IsInUse()) continue;
        for (int i = 0; i < kWantedEntries; ++i) {
            const SWantedEntry& entry = *town.GetWantedEntry(i);
            if (entry.IsEmpty()) continue;
            // The level picks the trait before the call changes it. The call may also end the
            // want, when the rise takes it past kWantedLevelMax.
            town.RaiseWantedLevel(i, town.GetWantedGrowth(entry.level < kGrowthLevel ? 0 : 1));
        }
    }
}

void CTownElement::MoveMissionary() {
    CAdman& adman = m_adman;
    // Town and good are settled before the planting is tried at the end, as PlaceWantedGood needs
    // both.
    if (MissionaryTravelsWithHero()) {
        const CFleet* hero = GetHeroFleet();
        adman.SetTown(hero != nullptr ? hero->GetTownIndex() : edition::kTownNone);
    } else if (adman.GetTownIndex() == edition::kTownNone) {
        adman.SetTown(RandomTownInArea(kAnyArea));
    } else if (Random(10) == 0) {
        std::array<int, edition::kTownCount> neighbours{};
        const int count = ListNeighbourTownsInArea(neighbours, adman.GetTownIndex(), kAnyArea);
        if (count > 0) adman.SetTown(neighbours[static_cast<std::size_t>(Random(count))]);
    }
    if (adman.GetGood() == edition::kTradeGoodNone) {
        std::array<int, edition::kTradeGoodCount> goods{};
        int count = 0;
        for (int g = 0; g < edition::kTradeGoodCount; ++g)
            if (IsTradable(g)) goods[static_cast<std::size_t>(count++)] = g;
        if (count > 0) adman.SetGood(goods[static_cast<std::size_t>(Random(count))]);
    } else if (Random(20) == 0) {
        // The good is only dropped here, so PlaceWantedGood plants nothing today and the next call
        // draws a new one.
        adman.SetGood(edition::kTradeGoodNone);
    }
    adman.PlaceWantedGood(Random(5) + 5);
}

void CTownElement::SpreadWants() {
    std::array<int, edition::kTownCount> neighbours{};
    for (CTown& from : m_towns) {
        if (!from.IsInUse()) continue;
        // Only the first entry spreads. It is copied, so changes made to town records in the loop
        // cannot alter what is being spread.
        const SWantedEntry want = *from.GetWantedEntry(0);
        if (want.IsEmpty() || want.level <= kSpreadMinLevel || want.level >= kSpreadMaxLevel)
            continue;
        const int count = ListNeighbourTownsInArea(neighbours, from.GetIndex(), kAnyArea);
        for (int n = 0; n < count; ++n) {
            CTown& to = m_towns[neighbours[static_cast<std::size_t>(n)]];
            const SWantedEntry& own = *to.GetWantedEntry(0);
            // A want of its own that is still growing is never overwritten.
            const bool open =
                own.IsEmpty() || own.level <= kOverwritableLow || own.level >= kOverwritableHigh;
            if (to.GetCondition() != kConditionNormal ||
                to.GetCultureIndex() != from.GetCultureIndex() || !open) {
                continue;
            }
            const int trait = to.GetCultureTrait(0);
            const int chance = trait >= 0 && trait < static_cast<int>(kSpreadChance.size())
                                   ? kSpreadChance[static_cast<std::size_t>(trait)]
                                   : 0;
            // Trait 3 gives a chance of 25 percent. The new want asks for level 20, below the
            // spreading range, so it does not travel on in the same pass.
            if (Random(100) < chance && !to.HasProduct(want.good)) to.SpreadWanted(want.good);
        }
    }
}

void CTownElement::UpdateConditions() {
    std::array<int, edition::kTownCount> troubled{};
    int count = 0;
    for (CTown& town : m_towns) {
        if (!town.IsInUse() || town.GetCondition() == kConditionNormal) continue;
        const int condition = town.GetCondition();
        // A shortage is lifted at the first monthly update that finds it, so it never reaches the
        // troubled list and does not spread.
        if (condition >= kConditionFirstShortage) {
            town.ResetCondition();
            town.LowerPriceLevel(GetShortageCategory(condition), kShortageEase);
        } else if (town.GetConditionAge() >= kConditionEndingAge && Random(3) == 0) {
            town.ResetCondition();
            if (condition == kConditionWar) town.SetPriceLevel(kWarCategory, 80);
        } else {
            // A condition set at age 1 reaches age 3 after two updates and faces the one-in-three
            // chance from then on. At age 7 AgeCondition ends it for certain, so it lasts at most
            // seven updates.
            town.AgeCondition();
        }
        if (town.GetCondition() != kConditionNormal)
            troubled[static_cast<std::size_t>(count++)] = town.GetIndex();
    }
    if (count > 0) {
        const CTown& source = m_towns[troubled[static_cast<std::size_t>(Random(count))]];
        std::array<std::uint8_t, kRouteNeighbourCapacity> neighbours{};
        const int n = GetTownRoute().GetNeighbours(source.GetIndex(), neighbours);
        // A town without a route has no neighbour to pass its trouble to.
        CTown* next =
            n > 0 ? GetTownRecord(neighbours[static_cast<std::size_t>(Random(n))]) : nullptr;
        // A neighbour already in the same condition is left alone, since setting it again would
        // put its age back to 1 and prolong it. A different condition is replaced.
        if (next != nullptr && next->GetCondition() != source.GetCondition())
            next->SetCondition(source.GetCondition(), 1);
    }
    if (Random(10) == 0) {
        CTown* town = GetTownRecord(RandomTownInArea(kAnyArea));
        const int area = town != nullptr ? town->GetSeaAreaIndex() : kAnyArea;
        if (area < 0 || area >= static_cast<int>(kNewConditions.size())) return;
        int condition =
            kNewConditions[static_cast<std::size_t>(area)][static_cast<std::size_t>(Random(10))];
        if (condition == kConditionFirstShortage) {
            condition +=
                kShortages[static_cast<std::size_t>(area)][static_cast<std::size_t>(Random(10))];
        }
        town->SetCondition(condition, 1);
    }
}

void CTownElement::UpdatePriceLevels() {
    for (CTown& town : m_towns) {
        if (!town.IsInUse()) continue;
        const int condition = town.GetCondition();
        switch (condition) {
            case kConditionWar:
                if (town.GetConditionAge() == 1) {
                    town.SetPriceLevel(kWarCategory, 150);
                } else {
                    town.DriftPriceLevels(kWarTargets);
                }
                town.DriftPriceLevels(kFamineTargets);
                break;
            case kConditionPlague:
                town.DriftPriceLevels(kPlagueTargets);
                break;
            case kConditionFamine:
                town.DriftPriceLevels(kFamineTargets);
                break;
            case kConditionBoom:
                for (int c = 0; c < kPriceCategories; ++c)
                    town.RaisePriceLevel(c, Random(2) + 4);
                break;
            case kConditionRecession:
                for (int c = 0; c < kPriceCategories; ++c)
                    town.LowerPriceLevel(c, Random(2) + 2);
                break;
            case kConditionNormal:
                town.DriftPriceLevels(kNormalTargets);
                break;
            default:
                town.RaisePriceLevel(GetShortageCategory(condition), kShortageRise);
                break;
        }
        for (int i = 0; i < kWantedEntries; ++i) {
            const SWantedEntry& entry = *town.GetWantedEntry(i);
            const int category = CategoryOf(entry.good);
            if (entry.IsEmpty() || category < 0) continue;
            if (entry.level < kSpreadMaxLevel) {
                // Trait 0 at 3 gives a rise of 7 to 11. Past the turning point the fall is 0 up to
                // trait 1; the added 1 there lets the draw include the trait itself and keeps its
                // bound above zero for trait 0.
                town.RaisePriceLevel(category, town.GetCultureTrait(0) + Random(5) + 4);
            } else {
                town.LowerPriceLevel(category, Random(town.GetCultureTrait(1) + 1));
            }
        }
    }
}

void CTownElement::DevelopAndRestock(int month) {
    // RestockCategories counts months from 1, hence the added 1; without it the odd and even
    // groups would swap.
    const std::uint32_t categories = RestockCategories(month + 1);
    for (CTown& town : m_towns) {
        if (!town.IsInUse()) continue;
        town.ProcessInvestments();
        town.RestockByCategory(categories);
    }
}

void CTownElement::PayIncome() {
    // Summed per force first, so a ruler of several towns gets one payment and the hero one
    // message.
    std::array<std::int64_t, edition::kForceCount> income{};
    for (const CTown& town : m_towns) {
        const int ruler = town.GetRulingForce();
        if (!town.IsInUse() || ruler < 0 || ruler >= edition::kForceCount) continue;
        // Each town is rounded down on its own: development 505 gives 50, 75 in a boom and 25 in a
        // recession, and two towns at 15 pay 2 together, not 3.
        std::int64_t amount = town.GetDegree(kDevelopment) / 10;
        if (town.GetCondition() == kConditionBoom) amount = amount * 3 / 2;
        if (town.GetCondition() == kConditionRecession) amount /= 2;
        income[static_cast<std::size_t>(ruler)] += amount;
    }
    const int hero = HeroForceIndex();
    for (int f = 0; f < edition::kForceCount; ++f) {
        const std::int64_t amount = income[static_cast<std::size_t>(f)];
        if (amount <= 0) continue;
        CForce& force = GetForceTable().GetForce(f);
        if (f == hero) {
            const MessageArg args[] = {
                force.GetName(),
                std::string_view(FullWidthNumber(static_cast<std::int32_t>(amount)))};
            GetPresenter().ShowMessageId(kMessageIncome, args);
        }
        force.AddMoney(amount);
    }
}

}  // namespace nv7
