/*
 * Decides what the plaza's stalls sell, what is said there, and what the purser's and missionary's
 * actions do to the town. The keeper's talk about a good is built in all editions, the rest in the
 * enhanced one. Support and hand-out come as pairs: a Can function tests whether the action may be
 * offered, and the action itself repeats just part of those tests, so the Can function has to be
 * asked first. The parts meet in the current town's wanted entries, price levels and condition,
 * which one action changes and later talk and stall goods read. Movement goes through the
 * CPlazaStage passed in.
 */
#include "town/plaza/plaza_rules.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/random.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "town/facility_dialogue.h"
#include "town/facility_lists.h"
#include "town/facility_talk.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "town/town_screens.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/force/force_element.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/town/culture_element.h"
#include "world/town/request_element.h"
#include "world/town/request_template.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr int kPlazaFacility = 0;

bool IsGood(int good) {
    return good >= 0 && good < edition::kTradeGoodCount;
}

int GoodCategory(int good) {
    // The -1 equals no real category, so loads with a number outside the table are passed over
    // when categories are compared from 0 up.
    return IsGood(good) ? GetTradingItemTable().GetTradingItem(good).category : -1;
}

void PlazaKeeperSays(int id, TalkArgs args = {}) {
    PersonSays(FacilityKeeper(kPlazaFacility), id, args);
}

// The keeper's lines on a good: the base edition numbers them 610-612 and 687-691 where this
// edition's stand at 727-729 and 806-810.
constexpr int kGoodSellsWell = edition::kIsBase ? 610 : 727;
constexpr int kGoodInDemand = edition::kIsBase ? 611 : 728;
constexpr int kGoodBuyersAbout = edition::kIsBase ? 612 : 729;
constexpr int kKindSellsBadly = edition::kIsBase ? 687 : 806;
constexpr int kGoodSellsBadly = edition::kIsBase ? 688 : 807;
constexpr int kAnythingSells = edition::kIsBase ? 689 : 808;
constexpr int kGoodSellsFairly = edition::kIsBase ? 690 : 809;
constexpr int kEveryoneBuys = edition::kIsBase ? 691 : 810;

}  // namespace

// The wanted level falls into four bands: 135 and up, 75-134, 25-74 and below 25. Two lines share
// each band evenly; some name the good, some speak of its kind or of trade in general.
void KeeperTalkAboutGood(int good) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr || !IsGood(good)) return;
    const int level = town->GetWantedLevel(good);
    const std::string_view name = GoodName(good);
    if (level >= 135) {
        if (Random(2) == 0)
            PlazaKeeperSays(kAnythingSells);
        else
            PlazaKeeperSays(kGoodInDemand, {name});
    } else if (level >= 75) {
        if (Random(2) == 0)
            PlazaKeeperSays(kEveryoneBuys);
        else
            PlazaKeeperSays(kGoodSellsFairly, {name});
    } else if (level >= 25) {
        PlazaKeeperSays(Random(2) == 0 ? kGoodSellsWell : kGoodBuyersAbout, {name});
    } else if (Random(2) == 0) {
        // The kind's name can be null, and the message needs a string, so an empty one stands in.
        const char* kind = GetTradingItemKindName(GoodCategory(good));
        PlazaKeeperSays(kKindSellsBadly, {kind != nullptr ? kind : ""});
    } else {
        PlazaKeeperSays(kGoodSellsBadly, {name});
    }
}

#if NV7_EDITION == NV7_ENHANCED

namespace {

constexpr int kNoGood = edition::kTradeGoodNone;
// Development needed for the first to fifth stall, in rising order.
constexpr std::array<int, 5> kStallDevelopment = {0, 2000, 3000, 5000, 7000};
constexpr int kGiftOdds = 10000;
constexpr int kGiftMessage = 366;
// The two %s take a number from 1 to 10 and the gift's name, in that order; ShopTalk must pass
// them so.
constexpr const char* kGiftLine = "你正好是第%s萬名的客人，\n當作是紀念，送給你%s，\n歡迎再來呦。";

constexpr std::array<int, 9> kPurserAsks = {818, -1, 819, 820, 821, 822, 823, -1, 824};
constexpr std::array<int, 9> kPurserBids = {825, 826, 827, 828, 829, 830, 831, -1, 832};
constexpr std::array<int, 9> kMissionaryAsks = {733, 734, 735, -1, 736, 737, 738, 739, 740};
constexpr std::array<int, 9> kMissionaryGives = {741, 742, 743, 744, 745, 746, 747, 748, 749};
constexpr int kSupportEffect = 1;

// Hands out a shared empty entry in place of null, so callers can read good, level and IsEmpty
// without a test of their own.
const SWantedEntry& Wanted(const CTown& town, int i) {
    static const SWantedEntry kEmpty{};
    const SWantedEntry* entry = town.GetWantedEntry(i);
    return entry != nullptr ? *entry : kEmpty;
}

CPlayerPerson& Player() {
    return GetPersonTable().GetPlayerPerson();
}

// The town's shares are all given out and every other holder keeps no more than its home
// fleets there: a bid could win nothing.
bool SharesLockedByHomeFleets(const CTown& town) {
    // Below 100 there is still free share to win, so nothing is locked.
    if (town.GetTotalShare() != 100) return false;
    std::array<int, 3> forces{};
    const int n = town.ListShareForces(forces);
    for (int i = 0; i < n; ++i) {
        const int force = forces[static_cast<std::size_t>(i)];
        // One rival with more share than home fleets is enough to make a bid worthwhile: share 40
        // with 5 home fleets leaves something to take.
        if (force != HeroForceIndex() && town.GetShare(force) > town.CountHomeFleets(force))
            return false;
    }
    return true;
}

int HeroAreaPower(const CTown& town) {
    const int hero = HeroForceIndex();
    if (hero < 0 || hero >= edition::kForceCount) return 0;
    return GetForceTable().GetForce(hero).GetAreaPower(town.GetSeaAreaIndex());
}

}  // namespace

void CPlazaStage::PassDays(int n) {
    // Without a scene the days simply do not pass.
    if (scene_ != nullptr) scene_->PassDays(n);
}

int PlazaCultureSet() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return 0;
    switch (town->GetCultureIndex()) {
        case 8:
        case 9:
        case 12:
            return 1;
        case 14:
        case 15:
            return 2;
        case 16:
            return 3;
        case 18:
            return 4;
        default:
            return 0;
    }
}

// Counts the thresholds reached: 3500 reaches 0, 2000 and 3000 and gives 3 stalls. The lower bound
// keeps one stall even for a negative value.
int PlazaStallCount(int development) {
    int n = 0;
    for (const int from : kStallDevelopment)
        if (development >= from) ++n;
    return std::max(n, 1);
}

// Uses no random numbers: the same stall k, offset d, town state and date give the same good, so
// the shop does not change its wares when asked twice. A default good is worked out first, then
// the town's wanted entries may replace it by a neighbour or by the wanted good itself.
int ShopGood(int k, int d) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr || k < 0 || k >= kPlazaStallCount) return kNoGood;
    const int t = GetCurrentTownIndex();
    const int c = town->GetCultureIndex();
    const int a = town->GetDegree(1);
    const SDate date(GetWorld().GetTickCount());
    const int month = date.month + 1;
    const int day = date.day + 1;
    const int years = static_cast<int>(GetWorld().GetTickCount() / kTicksPerYear);
    int r = 0;
    // Each stall has its own stretch of the goods table: 0-20, 21-37, 49-74, 38-57 and 75-99. For
    // stall 0, town 30 and d = 2 give 33 % 21 = 12.
    switch (k) {
        case 0:
            r = (t + d + 1) % 21;
            break;
        case 1:
            r = (a + d) % 17 + 21;
            break;
        case 2:
            r = (c + d + 2) % 26 + 49;
            break;
        case 3:
            r = (t + d + 3) % 20 + 38;
            break;
        default:
            r = d % 25 + 75;
            break;
    }
    // A neighbour of a wanted good in the table, when it is of the same category.
    const auto neighbour = [&](int seed, int good) {
        // Shifts the wanted good by -5 to +5: good 40 with seed 30 gives 8 + 40 - 5 = 43. A result
        // outside the table or in another category leaves r untouched and reports false.
        const int f = seed % 11 + good - 5;
        if (!IsGood(f) || GoodCategory(f) != GoodCategory(good)) return false;
        r = f;
        return true;
    };
    const SWantedEntry& w0 = Wanted(*town, 0);
    const SWantedEntry& w1 = Wanted(*town, 1);
    if (!w0.IsEmpty() && !w1.IsEmpty()) {
        // The second entry's neighbour goes first; the first entry's is tried just when that one
        // fails.
        if (!neighbour((day % 4 + 2) * k + a + d, w1.good))
            neighbour((month % 4 + 2) * k + years + d, w0.good);
        // The wanted good itself appears when the percentage falls under 4 * level + 10: level 10
        // means under 50, and from level 23 on (102) it is certain. The second entry is tested
        // first and so wins when both would pass. The 11 * k spreads the stalls over different
        // percentages.
        if ((t + month + d + 11 * k) % 100 < 4 * w1.level + 10) return w1.good;
        if ((day + month + d + 11 * k) % 100 < 4 * w0.level + 10) return w0.good;
        return r;
    }
    if (!w0.IsEmpty() || !w1.IsEmpty()) {
        // With one entry filled, its place does not matter: whichever is not empty takes both
        // roles, with a seed of its own for the percentage.
        const SWantedEntry& w = w0.IsEmpty() ? w1 : w0;
        neighbour((day % 4 + 2) * k + a + d, w.good);
        return (t + a + d + 11 * k) % 100 < 4 * w.level + 10 ? w.good : r;
    }
    return r;
}

int ConditionTalkId(const CTown& town) {
    switch (town.GetCondition()) {
        case 0:
            return 758;
        case 1:
            return 759;
        case 2:
            return 760;
        case 3:
            return 761;
        case 4:
            return 762;
        case kConditionNormal:
            return 732;
        default:
            return 763;
    }
}

int CultureTalkId(const CTown& town) {
    // Two blocks of lines, 21 apart, indexed by culture. Culture 8 gives 772 where the player
    // holds a share and 793 where he holds none; a culture number above 20 would run from the
    // first block into the second.
    return (town.GetPlayerShare() != 0 ? 764 : 785) + town.GetCultureIndex();
}

// A good of the same category as a wanted one gets the talk about demand. Otherwise there is a
// very rare gift, and failing that one of four general lines with equal chances.
void ShopTalk(int good) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr || !IsGood(good)) return;
    const int category = GoodCategory(good);
    const SWantedEntry& w0 = Wanted(*town, 0);
    const SWantedEntry& w1 = Wanted(*town, 1);
    if ((!w1.IsEmpty() && GoodCategory(w1.good) == category) ||
        (!w0.IsEmpty() && GoodCategory(w0.good) == category)) {
        KeeperTalkAboutGood(good);
        return;
    }
    if (Random(kGiftOdds) == 0) {
        std::array<int, edition::kItemCount> items{};
        const int n = ListItemsByOwner(items, SItemOwner::Town, GetCurrentTownIndex());
        // When the town owns no item, or the move returns 0, control goes on to the general lines
        // below as if no gift had been rolled.
        if (n > 0) {
            CItem& item = GetItemTable().GetItem(items[static_cast<std::size_t>(Random(n))]);
            // A full store takes no gift, and the keeper does not pretend it did.
            if (item.MoveToOwner(SItemOwner(SItemOwner::Store, 0)) != 0) {
                const std::string name = item.GetName();
                GetPresenter().TalkAt(FacilityKeeper(kPlazaFacility), 0, kGiftLine,
                                      std::array<MessageArg, 2>{DigitsText(Random(10) + 1), name});
                MessageBox(kGiftMessage, {name});
                return;
            }
        }
    }
    switch (Random(4)) {
        case 0:
            PlazaKeeperSays(730);
            break;
        case 1:
            PlazaKeeperSays(731);
            break;
        case 2:
            PlazaKeeperSays(ConditionTalkId(*town));
            break;
        default:
            PlazaKeeperSays(CultureTalkId(*town));
            break;
    }
}

// ---- the purser's bid for support ----

bool CanSeekSupport() {
    const CTown* town = GetCurrentTown();
    const int good = GetTradingItemTable().GetMonopolyGood();
    if (town == nullptr || !IsGood(good)) return false;
    const CPerson* purser = PostHolder(kPostPurser);
    // Skill 4 is needed at 100 here and is added to the chance in SeekSupport, so a purser who may
    // ask brings at least 10 percent of his own.
    if (purser == nullptr || purser->GetSkill(4) < 100) return false;
    if (!HeroFleetCarriesMonopolyGood()) return false;
    if (SharesLockedByHomeFleets(*town)) return false;
    // The good must be foreign to the town and its category's price level at 100 or more, and the
    // hero must have share left to gain.
    return !town->HasProduct(good) && town->GetPriceLevel(GoodCategory(good)) >= 100 &&
           town->GetShare(HeroForceIndex()) < 100;
}

// Gives 1 just when the failed bid leaves the good as a wanted one, else 0, also when the share
// was won. The load and the price level are spent before the roll, so a failed bid costs them too.
int SeekSupport(CPlazaStage& stage) {
    CTown* town = GetCurrentTown();
    const int good = GetTradingItemTable().GetMonopolyGood();
    if (town == nullptr || !IsGood(good)) return 0;
    const std::string_view goodName = GoodName(good);
    const std::string forceName = ForceName(HeroForceIndex());
    int result = 0;
    if (CrewAsks(kPostPurser, kPurserAsks, {goodName})) {
        stage.WalkIn();
        CrewSays(kPostPurser, kPurserBids, {forceName, goodName});
        TakeHeroMonopolyLoad();
        const int category = GoodCategory(good);
        town->LowerPriceLevel(category, 2);
        const CPerson* purser = PostHolder(kPostPurser);
        const int power = HeroAreaPower(*town);
        // Out of 1000, and read after the price level was lowered. Power 2000, skill 150 and a
        // lowered level of 110 give 200 + 150 + 100 = 450, or 45 percent.
        const std::int64_t chance = power / 10 + (purser != nullptr ? purser->GetSkill(4) : 0) +
                                    (town->GetPriceLevel(category) - 100) * 10;
        if (Random(1000) < chance) {
            town->ChangeShare(HeroForceIndex(), 1, true, true);
            stage.GatherToCentre();
            PlazaKeeperSays(833, {goodName});
            GetPresenter().PlayEffect(kSupportEffect, 0, 0);
            MessageBox(143, {forceName});
            // The bid failed. A power under 1000 in the area ends it there; from 1000 on the
            // townspeople at least take a liking to the good.
            stage.Disperse();
        } else if (power < 1000) {
            MessageBox(144, {forceName});
        } else {
            stage.GatherHalfToCentre();
            PlazaKeeperSays(834, {goodName});
            GetPresenter().PlayEffect(kSupportEffect, 0, 0);
            MessageBox(145, {TownName(GetCurrentTownIndex()), goodName});
            stage.Disperse();
            // Removed first, so the good cannot stand in both entries once it is set as the
            // second.
            town->RemoveWanted(good);
            town->SetSecondWanted(good, 1);
            result = 1;
        }
    }
    // Outside the question's branch: the day passes even when the purser's proposal is turned
    // down.
    stage.PassDays(1);
    return result;
}

// ---- the missionary's hand-out ----

bool CanHandOutGoods() {
    const CFleet* fleet = GetHeroFleet();
    if (fleet == nullptr || PostHolder(kPostMissionary) == nullptr) return false;
    std::array<SShipLoad, 1> first{};
    // One slot is enough, since the count is just compared with 0.
    return fleet->GetCargo(first) > 0;
}

// The same chosen loads feed three effects in turn: relief of the town's condition, new wants in
// towns of the culture, and lower prices. Refusing the missionary or choosing nothing ends it
// before any of them.
int HandOutGoods(CPlazaStage& stage) {
    if (GetCurrentTown() == nullptr) return 0;
    if (!CrewAsks(kPostMissionary, kMissionaryAsks)) return 0;
    stage.WalkIn();
    // The cargo screen takes the chosen loads from the ships; they are not taken again here.
    const std::vector<SShipLoad> entries = GetManagementScreens().ChooseCargoToHandOut();
    if (entries.empty()) return 0;
    CrewSays(kPostMissionary, kMissionaryGives);
    stage.GatherToCentre();
    PersonSays(TownKeeperEntry(13), 750);
    ReliefByHandOut(stage, entries);
    if (CPerson* missionary = PostHolder(kPostMissionary))
        missionary->GainFirstExperience(50, true);
    const int result = SpreadWantedGoods(entries);
    LowerPricesByHandOut(entries);
    stage.Disperse();
    return result;
}

void ReliefByHandOut(CPlazaStage& stage, std::span<const SShipLoad> entries) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int condition = town->GetCondition();
    // Fixed before the loop, because ResetCondition changes the town's condition and the closing
    // gesture must still match the opening one.
    const bool crowdSuffers = condition == kConditionPlague || condition == kConditionFamine;
    int category = -1;
    switch (condition) {
        case kConditionPlague:
            category = 14;
            break;
        case kConditionFamine:
            category = 0;
            break;
        case 5:
            category = 1;
            break;
        case 6:
            category = 3;
            break;
        case 7:
            category = 4;
            break;
        case 8:
            category = 5;
            break;
        case 9:
            category = 8;
            break;
        case 10:
            category = 15;
            break;
        case 11:
            category = 17;
            break;
        default:
            return;
    }
    // Counted in loads, not in their size: a degree of 5000 needs 10 + 5 = 15 loads of the right
    // category.
    const int need = town->GetDegree(0) / 500 + 5;
    int count = 0;
    for (const SShipLoad& load : entries) {
        if (load.IsEmpty() || GoodCategory(load.good) != category) continue;
        // Tested for equality, so the relief happens once, at the load that completes the need;
        // further loads pass without repeating it.
        if (++count != need) continue;
        PlazaKeeperSays(category == 0 ? 812 : category == 14 ? 811 : 813);
        if (crowdSuffers) stage.Gesture(1);
        town->ResetCondition();
    }
    if (crowdSuffers) stage.Gesture(0);
}

// Merges loads of one good whatever their grade, in order of first appearance; the grade is left
// at 0 and means nothing here. Three loads of good 12 in grades 1, 2 and 1 become one record with
// 3 entries.
std::vector<SHandOutCount> CountDistinctGoods(std::span<const SShipLoad> entries) {
    std::vector<SHandOutCount> out;
    for (const SShipLoad& load : entries) {
        if (load.IsEmpty()) continue;
        auto it = std::find_if(out.begin(), out.end(),
                               [&](const SHandOutCount& c) { return c.good == load.good; });
        if (it == out.end())
            out.push_back({load.good, 0, 1});
        else
            ++it->entries;
    }
    return out;
}

// Keeps grades apart because the selling price depends on them. The same three loads of good 12
// become two records, with 2 entries and 1.
std::vector<SHandOutCount> CountDistinctGoodGrades(std::span<const SShipLoad> entries) {
    std::vector<SHandOutCount> out;
    for (const SShipLoad& load : entries) {
        if (load.IsEmpty()) continue;
        auto it = std::find_if(out.begin(), out.end(), [&](const SHandOutCount& c) {
            return c.good == load.good && c.grade == load.grade;
        });
        if (it == out.end())
            out.push_back({load.good, load.grade, 1});
        else
            ++it->entries;
    }
    return out;
}

int SpreadWantedGoods(std::span<const SShipLoad> entries) {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return 0;
    const int current = GetCurrentTownIndex();
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        // The current town belongs to its own culture, so it can be drawn as well.
        if (town.IsInUse() && town.GetCultureIndex() == here->GetCultureIndex()) towns.push_back(t);
    }
    const CPerson* missionary = PostHolder(kPostMissionary);
    const int skill = missionary != nullptr ? missionary->GetSkill(7) : 0;
    int result = 0;
    for (const SHandOutCount& c : CountDistinctGoods(entries)) {
        const int t = PickRandom(towns);
        // A negative pick means there was no town to draw from, and further goods would fare no
        // better.
        if (t < 0) break;
        CTown& town = GetTownTable().GetTown(t);
        // A town that already wants something is left alone. Otherwise skill 150, a trait of 0 and
        // 4 loads give 3 + 0 + 4 = 7, so rolls 0-7 of 0-24 succeed, 8 in 25.
        if (Wanted(town, 0).IsEmpty() && Wanted(town, 1).IsEmpty() &&
            Random(25) <= skill / 50 + here->GetCultureTrait(0) + c.entries) {
            town.SetWanted(c.good, c.entries);
            PlazaKeeperSays(757, {GoodName(c.good), TownName(t)});
        }
        // Goes by the draw: the result is 1 when the current town came up, whether or not the want
        // took hold.
        if (t == current) result = 1;
    }
    return result;
}

int HandOutPriceCut(std::int64_t sumPrice, std::int64_t sumPriceTimesEntries, int entries) {
    // Guards the division below; goods without a price count as the largest cut.
    if (sumPrice <= 0) return 25;
    // Evaluated left to right in whole numbers. One good at 50 with 3 loads has sums 50 and 150:
    // 200 * 150 / 50 = 600, times 3 / 100 = 18. With 4 loads it would be 32 and is held at 25.
    const std::int64_t cut = 200 * sumPriceTimesEntries / sumPrice * entries / 100;
    return static_cast<int>(std::clamp<std::int64_t>(cut, 1, 25));
}

void LowerPricesByHandOut(std::span<const SShipLoad> entries) {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // The town's culture may be missing; then the culture's prices stay as they are and just the
    // town's price levels fall.
    CCulture* culture = town->GetCulture() != nullptr
                            ? &GetCultureTable().GetCulture(town->GetCultureIndex())
                            : nullptr;
    const std::vector<SHandOutCount> pairs = CountDistinctGoodGrades(entries);
    for (int category = 0; category < kTradingItemCategories; ++category) {
        std::int64_t sumP = 0;
        std::int64_t sumPN = 0;
        int n = 0;
        for (const SHandOutCount& c : pairs) {
            if (GoodCategory(c.good) != category) continue;
            // Read before the category's level is lowered below, so the cut does not feed on
            // itself.
            const std::int64_t p = town->GetSellingPrice(c.good, c.grade);
            sumP += p;
            sumPN += p * c.entries;
            n += c.entries;
            const int price = culture != nullptr ? culture->GetPrice(c.good) : 0;
            if (price == 0) continue;
            const int standard = GetTradingItemTable().GetTradingItem(c.good).standardPrice;
            // A price under the standard climbs by a fiftieth of the gap per load: 40 against 100
            // with 10 loads gives 40 + 60 * 10 / 50 = 52, and 50 loads close the gap. A price
            // above the standard drops to it at once.
            if (price < standard)
                culture->SetPrice(c.good,
                                  std::min(standard, price + (standard - price) * c.entries / 50));
            else if (price > standard)
                culture->SetPrice(c.good, standard);
        }
        // Categories without a load must be skipped, since a zero sum would earn them the full cut
        // of 25.
        if (n > 0) town->LowerPriceLevel(category, HandOutPriceCut(sumP, sumPN, n));
    }
}

// ---- the travelling missionary and the commission's client ----

bool MissionaryIsHere() {
    const CTown* town = GetCurrentTown();
    // Once he is aboard he cannot be met in a plaza, whatever town the adman record still names.
    if (town == nullptr || (Player().GetPlayerFlags() & kMissionaryAboardFlag) != 0) return false;
    const CAdman& adman = GetTownTable().GetAdman();
    // The good must be a real one before it is compared, so two numbers outside the table do not
    // pass as a match.
    return adman.GetTownIndex() == GetCurrentTownIndex() && IsGood(adman.GetGood()) &&
           adman.GetGood() == Wanted(*town, 1).good;
}

// Relies on MissionaryIsHere having been asked, and itself checks just for a town. He names his
// good, comments on its category and, if demand is strong enough, asks to come along.
void MissionaryScene(CPlazaStage& stage) {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int good = GetTownTable().GetAdman().GetGood();
    PersonSays(kMissionaryPerson, 751, {GoodName(good)});
    const int category = GoodCategory(good);
    // The line for categories that have none of their own, such as 6-13 and 15.
    int line = 753;
    if (category >= 0 && category <= 3)
        line = 752;
    else if (category == 4 || category == 5)
        line = 754;
    else if (category == 14)
        line = 756;
    else if (category >= 16 && category <= 18)
        line = 755;
    PersonSays(kMissionaryPerson, line);
    SPoint exit{536, 183};
    // He asks for passage just where the second wanted entry has reached level 10; below that he
    // leaves by the default exit without a question.
    if (Wanted(*town, 1).level >= 10) {
        if (PersonAsks(kMissionaryPerson, 815)) {
            PersonSays(kMissionaryPerson, 816);
            // Or-ed in to keep the other flags. From here on MissionaryIsHere answers false.
            Player().SetPlayerFlags(Player().GetPlayerFlags() | kMissionaryAboardFlag);
            exit = {-56, 183};
        } else {
            PersonSays(kMissionaryPerson, 817);
        }
    }
    stage.Disperse();
    stage.MissionaryLeaves(exit);
}

void CommissionClientScene(CPlazaStage& stage) {
    // Half the calls end here without setting the met flag, so the client can still turn up at a
    // later one.
    if (Random(2) == 0) return;
    const CRequest& request = GetRequestTable().GetAcceptedRequest();
    CPlayerPerson& player = Player();
    if (!request.IsInUse() || request.GetKind() != RequestKind::FindPerson ||
        request.GetTargetTown() != GetCurrentTownIndex() ||
        (player.GetPlayerFlags() & kClientMetFlag) != 0)
        return;
    const SRequestTemplate* client = GetRequestTemplate(request.GetTemplate());
    stage.ClientArrives(client != nullptr && client->key != 0 ? 51 : 50);
    // Set as soon as he has arrived, so the scene is not played again while the flag stands.
    player.SetPlayerFlags(player.GetPlayerFlags() | kClientMetFlag);
    const std::array<MessageArg, 1> args{TownName(request.GetOwnTown())};
    TalkAsClient(request.GetTemplate(), 2884, args);
    stage.ClientLeaves();
}

#endif

}  // namespace nv7
