/*
 * Runs a visit to the town's plaza, where signboards show goods and the player may give cargo
 * away. Run works out the offers once, then alternates between the plaza view and the distribution
 * screen until the view returns something other than the distribute id. One CPlaza object serves
 * all visits, so its tables are cleared at both ends of each. Goods chosen as gifts move between
 * two tables while they still lie in the holds; DistributeGoods then empties those holds and
 * tallies the gifts, and the tallies cure the town, spread demand and lower prices.
 */
#include "base_edition/town/plaza_visit.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base_edition/town/distribute_view.h"
#include "base_edition/town/harbour_supply.h"
#include "core/format.h"
#include "core/random.h"
#include "game/events/event.h"
#include "town/exchange/trading_item_icon.h"
#include "town/facility_dialogue.h"
#include "town/facility_talk.h"
#include "town/plaza/plaza_rules.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "ui/display/surface.h"
#include "ui/sprites/balloon.h"
#include "ui/views/menu.h"
#include "ui/views/sprite_button.h"
#include "world/calendar.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/ship_element.h"
#include "world/town/culture_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/town/trading_item.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr int kNoGood = edition::kTradeGoodNone;
constexpr int kUsedGoods = 100;
constexpr int kMissionaryCabin = 18;
constexpr int kMissionarySkill = 7;
constexpr int kMissionaryExperience = 50;
constexpr int kTavernMaid = 13;
constexpr int kNoticePerson = 74;
constexpr int kWelcomeFlag = 0;
constexpr int kMessageWelcome = 25;
constexpr int kDistributionLayer = 9;
// The largest cut one gift makes to a category's price level, and the cut taken when no average
// price can be formed.
constexpr int kMaxDrop = 25;

enum : int {
    kMessageChat0 = 613,
    kMessageChat1 = 614,
    kMessageNormalTown = 615,
    kMessageConditionFirst = 639,
    kMessageShortage = 644,
    kMessageCultureFirst = 645,
    kMessageCultureNoShare = 666,
    kMessageNoticeGood = 632,
    kMessageTavernMaid = 631,
    kMessageNewDemand = 638,
    kMessageCurePlague = 692,
    kMessageCureFamine = 693,
    kMessageCureOther = 694,
};

// 645 + 20 = 665 is the last line before the no-share lines start at 666; a higher culture index
// would pick a line from the wrong group.
constexpr int kLastCultureLine = 20;

// A line by personality: the ids from first to last, the other personalities falling back to
// the first.
constexpr std::array<int, 9> PersonalityLines(int first, int last) {
    // A personality without a line of its own is marked -1: 616 to 618 gives 616, 617, 618 and
    // then six times -1.
    std::array<int, 9> table{};
    for (int i = 0; i < 9; ++i)
        table[static_cast<std::size_t>(i)] = first + i <= last ? first + i : -1;
    return table;
}

constexpr std::array<int, 9> kMissionaryOpens = PersonalityLines(616, 618);
constexpr std::array<int, 9> kMissionaryAsks = PersonalityLines(619, 623);
constexpr std::array<int, 9> kMissionaryGives = PersonalityLines(624, 630);

// Callers pass computed indices that can be negative or too high, and the table's own size is
// checked besides the limit of 100.
bool IsUsedGood(int good) {
    return good >= 0 && good < kUsedGoods && good < edition::kTradeGoodCount;
}

const CTradingItem* Good(int good) {
    return good >= 0 && good < edition::kTradeGoodCount
               ? &GetTradingItemTable().GetTradingItem(good)
               : nullptr;
}

int CategoryOf(int good) {
    const CTradingItem* g = Good(good);
    return g != nullptr ? g->category : -1;
}

// Good n when it is one of the goods used here and can be traded, else the range's first.
int Available(int n, int base) {
    const CTradingItem* g = IsUsedGood(n) ? Good(n) : nullptr;
    return g != nullptr && g->IsTradable() ? n : base;
}

// A candidate near a wanted good counts when it is a real good of the category.
bool IsOfCategory(int candidate, int good) {
    // The range check comes first because CategoryOf gives -1 for a good outside the table, and
    // two such goods would otherwise pass as one category.
    return IsUsedGood(candidate) && CategoryOf(candidate) == CategoryOf(good);
}

CShip* FleetShip(int slot) {
    CFleet* fleet = GetHeroFleet();
    return fleet != nullptr ? fleet->GetFleetShip(slot).GetShip() : nullptr;
}

// The person is looked up through the cabin on each call instead of being kept, so a change of
// crew shows at once; callers must be ready for null.
CPerson* SeatedMissionary() {
    const int person = GetFleetTable().GetPlayerFleetData().GetPersonInCabinKind(kMissionaryCabin);
    return GetPersonTable().GetPersonRecord(person);
}

void PlazaKeeperSays(int id, TalkArgs args = {}) {
    PersonSays(FacilityKeeper(kPlazaFacility), id, args);
}

// The lines for war to recession are numbered like the conditions, so the condition itself is the
// offset; the shortages share a single line.
int ConditionLine(int condition) {
    if (condition >= kConditionWar && condition <= kConditionRecession)
        return kMessageConditionFirst + condition;
    if (condition >= kConditionFirstShortage && condition <= kConditionLastShortage)
        return kMessageShortage;
    return kMessageNormalTown;
}

// The category whose goods answer the town's condition; -1 for none.
int CuringCategory(int condition) {
    switch (condition) {
        case kConditionPlague:
            return 14;
        case kConditionFamine:
            return 0;
        case 5:
            return 1;
        case 6:
            return 3;
        case 7:
            return 4;
        case 8:
            return 5;
        case 9:
            return 8;
        case 10:
            return 15;
        case 11:
            return 17;
        default:
            return -1;
    }
}

template <class Entry, class Key>
void AddToTally(std::array<Entry, kPlazaTallies>& tally, Key Entry::*key, int value, int empty,
                int grade) {
    // Two passes keep a value in one entry: a matching entry is raised first, and the first empty
    // one is taken when none matches. When the tally is full a new value is dropped. The highest
    // grade is kept, and the requires test lets entries without a grade use the same code. One
    // good from three holds with grades 1, 3 and 2 ends as one entry with 3 holds and grade 3.
    for (Entry& e : tally) {
        if (e.*key == value) {
            if constexpr (requires { e.grade; }) e.grade = std::max(e.grade, grade);
            ++e.holds;
            return;
        }
    }
    for (Entry& e : tally) {
        if (e.*key != empty) continue;
        e.*key = value;
        if constexpr (requires { e.grade; }) e.grade = grade;
        e.holds = 1;
        return;
    }
}

class CPlazaFacility final : public CTownFacility {
public:
    int Run(CTownScene& scene) override {
        GetPlaza().Run(scene);
        return 0;
    }
};

}  // namespace

const char* GetGoodsCategoryName(int category) {
    return GetTradingItemKindName(category);
}

CPlaza& GetPlaza() {
    // Built on first use and kept until the program ends, so one visit's tables would still be
    // there at the next without ClearVisit.
    static CPlaza plaza;
    return plaza;
}

std::unique_ptr<CTownFacility> MakePlazaFacility(int /*facility*/) {
    return std::make_unique<CPlazaFacility>();
}

// ---- tables ----

const SPlazaCargoEntry& CPlaza::At(const Table& table, int ship, int entry) {
    // An index out of range reads as an empty entry, and Put drops such a write. The empty entry
    // is static so that the returned reference stays valid.
    static const SPlazaCargoEntry kEmpty{};
    if (ship < 0 || ship >= kPlazaShips || entry < 0 || entry >= kPlazaEntries) return kEmpty;
    return table[static_cast<std::size_t>(ship)][static_cast<std::size_t>(entry)];
}

void CPlaza::Put(Table& table, int ship, int entry, const SPlazaCargoEntry& e) {
    if (ship < 0 || ship >= kPlazaShips || entry < 0 || entry >= kPlazaEntries) return;
    table[static_cast<std::size_t>(ship)][static_cast<std::size_t>(entry)] = e;
}

void CPlaza::ClearVisit() {
    offers_.fill(kNoGood);
    offerCount_ = kPlazaOfferCount;
    cargo_ = Table{};
    give_ = Table{};
    goods_ = {};
    categories_ = {};
}

// Rebuilds the list from what the ships hold and forgets the goods set aside. Entry j starts out
// naming hold j, but the two can differ once goods have moved between the tables, so later steps
// must go by the hold field.
void CPlaza::ResetDistributionTables() {
    cargo_ = Table{};
    give_ = Table{};
    goods_ = {};
    categories_ = {};
    for (int s = 0; s < kPlazaShips; ++s) {
        const CShip* ship = FleetShip(s);
        if (ship == nullptr) continue;
        for (int j = 0; j < kPlazaEntries; ++j) {
            const SShipLoad& load = ship->GetLoad(j);
            if (!load.IsEmpty() && load.good < edition::kTradeGoodCount)
                SetCargo(s, j, {load.good, load.grade, j, 0});
        }
    }
}

bool CPlaza::HasGoodsToGive() const {
    for (const auto& ship : give_)
        for (const SPlazaCargoEntry& e : ship)
            if (!e.IsEmpty()) return true;
    return false;
}

// Moves an entry within the ship's own row, leaving the hold itself untouched until
// TakeGivenGoods. False when the entry is empty or the row of gifts is full, and then nothing
// changes.
bool CPlaza::SetAside(int ship, int entry) {
    const SPlazaCargoEntry goods = GetCargo(ship, entry);
    if (goods.IsEmpty()) return false;
    for (int place = 0; place < kPlazaEntries; ++place) {
        if (!GetGive(ship, place).IsEmpty()) continue;
        // The hold the goods lie in travels with them.
        SetGive(ship, place, goods);
        SetCargo(ship, entry, SPlazaCargoEntry{});
        return true;
    }
    return false;
}

bool CPlaza::TakeBack(int ship, int place, int holds) {
    const SPlazaCargoEntry goods = GetGive(ship, place);
    if (goods.IsEmpty()) return false;
    // Clamped so that the search stays inside the table; when the places below this limit are
    // taken, the goods remain set aside.
    const int usable = std::clamp(holds, 0, kPlazaEntries);
    for (int entry = 0; entry < usable; ++entry) {
        if (!GetCargo(ship, entry).IsEmpty()) continue;
        // The goods go back into the list at the first free place, but they still lie in the
        // ship's hold they came from: that hold is what giving them empties.
        SetCargo(ship, entry, {goods.good, goods.grade, goods.hold, 0});
        SetGive(ship, place, SPlazaCargoEntry{});
        return true;
    }
    return false;
}

// ---- the visit ----

void CPlaza::Run(CTownScene& scene) {
    // The pointer is kept just for the length of Run: both ways out clear it, and DistributeGoods
    // tests it before passing a day.
    scene_ = &scene;
    ClearVisit();
    if (TownRefusesVisit() != 0) {
        scene_ = nullptr;
        return;
    }
    FillSignboardOffers();
    ShowTownNotice();
    // The offers stay as they are even when a gift has let a day pass, but the view is built anew
    // each round, so its commands fit the cargo that is left.
    while (FacilityPlaying()) {
        if (RunPlazaView() != kPlazaDistributeId) break;
        OpenDistribution();
    }
    ClearVisit();
    scene_ = nullptr;
}

void CPlaza::FillSignboardOffers() {
    offers_.fill(kNoGood);
    offerCount_ = kPlazaOfferCount;
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int d = town->GetDegree(kDevelopment);
    const int a = town->GetDegree(kArmament);
    const int t = GetCurrentTownIndex();
    const int c = town->GetCultureIndex();
    // Each board first draws from a range of its own, 0-20, 21-37, 49-74, 38-57 and 75-99, by
    // adding a remainder to the range's first good. With d = 100 and t = 5 the first board gets
    // 106 % 21 = 1, or 0 if good 1 cannot be traded. Nothing here is random: the same town figures
    // give the same goods.
    offers_[0] = Available((d + t + 1) % 21, 0);
    offers_[1] = Available(21 + (d + a) % 17, 21);
    offers_[2] = Available(49 + (c + d + 2) % 26, 49);
    offers_[3] = Available(38 + (d + t + 3) % 20, 38);
    offers_[4] = Available(75 + d % 25, 75);

    const SCalendar& date = GetWorldCalendar();
    // The letters mislead: y holds the day, and k counts the whole years in the ticks.
    const int m = date.month;
    const int y = date.day;
    const int k = static_cast<int>(date.ticks / kTicksPerYear);
    const int s = d + a;
    const SWantedEntry* w0 = town->GetWantedEntry(0);
    const SWantedEntry* w1 = town->GetWantedEntry(1);
    const bool has0 = w0 != nullptr && !w0->IsEmpty();
    const bool has1 = w1 != nullptr && !w1->IsEmpty();
    if (has0 && has1) {
        const int g0 = w0->good;
        const int g1 = w1->good;
        for (int u = 0; u < kPlazaOfferCount; ++u) {
            int& offer = offers_[static_cast<std::size_t>(u)];
            // The remainder 0 to 10 less 5 gives a candidate within 5 of the wanted good. The step
            // between boards is 2 to 5, and as 11 is prime, five boards in a row get different
            // candidates. On day 10 the step is 11 % 4 + 2 = 5; with s a multiple of 11 the boards
            // try g0 - 5, g0, g0 + 5, g0 - 1 and g0 + 4.
            const int w = (s + u * ((y + 1) % 4 + 2)) % 11 + g0 - 5;
            const int v = (k + u * ((m + 1) % 4 + 2) + d) % 11 + g1 - 5;
            if (IsOfCategory(w, g1))
                offer = w;
            else if (IsOfCategory(v, g0))
                offer = v;
            // Tested after the nearby goods so that a wanted good itself replaces them; g1 is
            // tried before g0.
            if ((t + s + 11 * u) % 100 < 4 * w1->level + 10)
                offer = g1;
            else if ((y + m + d + 11 * u + 2) % 100 < 4 * w0->level + 10)
                offer = g0;
        }
    } else if (has0 || has1) {
        const SWantedEntry& wanted = has0 ? *w0 : *w1;
        const int g = wanted.good;
        for (int u = 0; u < kPlazaOfferCount; ++u) {
            int& offer = offers_[static_cast<std::size_t>(u)];
            const int w = (s + u * ((y + 1) % 4 + 2)) % 11 + g - 5;
            if (IsOfCategory(w, g)) offer = w;
            // The higher the level, the more boards show the wanted good itself. Level 5 sets the
            // limit to 30; with t = 3 and s = 200 the remainders are 3, 14, 25, 36 and 47, so the
            // first three boards show it.
            if ((t + s + 11 * u) % 100 < 4 * wanted.level + 10) offer = g;
        }
    }
}

void CPlaza::ShowTownNotice() {
    const CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const CAdman& adman = GetTownTable().GetAdman();
    const int good = adman.GetGood();
    const SWantedEntry* second = town->GetWantedEntry(1);
    // The notice is spoken when the advertised town is this one and the advertised good is its
    // second wanted good.
    if (adman.GetTownIndex() != GetCurrentTownIndex() || Good(good) == nullptr ||
        second == nullptr || second->good != good)
        return;
    PersonSays(kNoticePerson, kMessageNoticeGood, {GoodName(good)});
    const int category = CategoryOf(good);
    // 634 remains for categories 6 to 13, for 15 and for a negative one. From 19 on there is no
    // second line, though the first has been said by then.
    int line = 634;
    if (category >= 0 && category <= 3)
        line = 633;
    else if (category == 4 || category == 5)
        line = 635;
    else if (category == 14)
        line = 637;
    else if (category >= 16 && category <= 18)
        line = 636;
    else if (category >= 19)
        return;
    PersonSays(kNoticePerson, line);
}

int CPlaza::PlazaMode() const {
    // Mode 2 makes the view add the command for giving goods away; it takes both a missionary in
    // post and some cargo.
    return PostHolder(kPostMissionary) != nullptr && FleetHasCargo() ? 2 : 1;
}

int CPlaza::RunPlazaView() {
    CMpPlazaView view(*this);
    if (!view.Create(offers_, offerCount_, PlazaMode())) {
        view.Release();
        // A view that cannot be built counts as leaving, or Run would keep trying to open it.
        return kPlazaLeaveId;
    }
    view.ActivateView();
    if (!TheEvent().GetFlagSet().Test(kWelcomeFlag)) MessageBox(kMessageWelcome);
    // Stays -1 when play has already stopped, which Run treats as leaving.
    int result = -1;
    if (FacilityPlaying()) result = view.RunModal(-1);
    view.DeactivateView();
    view.Release();
    return result;
}

void CPlaza::SignboardOfferTalk(int n) {
    if (n < 0 || n >= offerCount_ || n >= kPlazaOfferCount) return;
    const int good = offers_[static_cast<std::size_t>(n)];
    const CTown* town = GetCurrentTown();
    if (Good(good) == nullptr || town == nullptr) return;
    // Either match leads to the same talk, about the good on the board and not the wanted one, so
    // a shared category is enough.
    for (const int entry : {1, 0}) {
        const SWantedEntry* wanted = town->GetWantedEntry(entry);
        if (wanted != nullptr && !wanted->IsEmpty() &&
            CategoryOf(wanted->good) == CategoryOf(good)) {
            KeeperTalkAboutGood(good);
            return;
        }
    }
    // With no matching demand the keeper makes small talk: the town's condition on 2, its culture
    // on 3, else one of two chat lines. A culture without a line leaves the click unanswered.
    switch (Random(4)) {
        case 2:
            PlazaKeeperSays(ConditionLine(town->GetCondition()));
            break;
        case 3: {
            const int culture = town->GetCultureIndex();
            if (culture < 0 || culture > kLastCultureLine) break;
            const bool share = town->GetShare(HeroForceIndex()) > 0;
            // Culture 7 gives 645 + 7 = 652 when the hero's force has a share in the town, and 666
            // + 7 = 673 when it has none.
            PlazaKeeperSays((share ? kMessageCultureFirst : kMessageCultureNoShare) + culture);
            break;
        }
        default:
            PlazaKeeperSays(Random(2) == 0 ? kMessageChat0 : kMessageChat1);
            break;
    }
}

int CPlaza::OpenDistribution() {
    if (!CrewAsks(kPostMissionary, kMissionaryOpens)) return 0;
    ResetDistributionTables();
    int result = 0;
    {
        CDistributeView view(*this);
        if (view.Create(GetCurrentTownIndex(), kDistributionLayer, {0, 0}, -1, nullptr)) {
            view.ActivateView();
            result = -1;
            if (FacilityPlaying()) result = view.RunModal(-1);
            view.DeactivateView();
        }
        view.Release();
    }
    // Goods set aside but not given still lie in the holds, so reading the ships again puts them
    // back on the list. The inner block has destroyed the view by now, so it cannot see the tables
    // change.
    ResetDistributionTables();
    return result;
}

// ---- giving goods away ----

int CPlaza::DistributeGoods() {
    if (!HasGoodsToGive()) return 0;
    if (!CrewAsks(kPostMissionary, kMissionaryAsks)) return 0;
    CrewSays(kPostMissionary, kMissionaryGives);
    PersonSays(FacilityKeeper(kTavernMaid), kMessageTavernMaid);
    if (CPerson* missionary = SeatedMissionary())
        missionary->GainFirstExperience(kMissionaryExperience, true);
    // Has to come before the three steps below, which read the goods_ and categories_ it fills.
    // The day passes last, when the gift has taken effect.
    TakeGivenGoods();
    CureTown();
    SpreadDemand();
    LowerPrices();
    if (scene_ != nullptr) scene_->PassDays(1);
    return 1;
}

void CPlaza::TakeGivenGoods() {
    goods_ = {};
    categories_ = {};
    for (int s = 0; s < kPlazaShips; ++s) {
        CShip* ship = FleetShip(s);
        if (ship == nullptr) continue;
        for (int j = 0; j < kPlazaEntries; ++j) {
            const SPlazaCargoEntry& e = GetGive(s, j);
            if (e.IsEmpty() || e.hold < 0 || e.hold >= kPlazaEntries) continue;
            // Only goods the ship still holds there are given: nothing is given twice.
            if (ship->GetLoad(e.hold).good != e.good) continue;
            ship->SetLoadEntry(e.hold, SShipLoad{});
            // A hold counts as one, however many goods it held. The grade is kept for the selling
            // price in LowerPrices; the category tally gets 0 because it is not priced by grade.
            AddToTally(goods_, &SPlazaGoodsTally::good, e.good, kNoGood, e.grade);
            AddToTally(categories_, &SPlazaCategoryTally::category, CategoryOf(e.good),
                       kPlazaNoCategory, 0);
        }
    }
}

void CPlaza::CureTown() {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    const int category = CuringCategory(town->GetCondition());
    if (category < 0) return;
    // Development 1000 asks for 1000 / 500 + 5 = 7 holds of a single good; 4 holds each of two
    // goods of the right category do not add up.
    const int threshold = town->GetDegree(kDevelopment) / 500 + 5;
    for (const SPlazaGoodsTally& e : goods_) {
        if (e.good == kNoGood || CategoryOf(e.good) != category || e.holds < threshold) continue;
        PlazaKeeperSays(category == 14  ? kMessageCurePlague
                        : category == 0 ? kMessageCureFamine
                                        : kMessageCureOther);
        town->ResetCondition();
    }
}

void CPlaza::SpreadDemand() {
    const CTown* here = GetCurrentTown();
    if (here == nullptr) return;
    const int culture = here->GetCultureIndex();
    std::vector<int> towns;
    // Candidates are the towns in use that share this town's culture, and this town can be among
    // them.
    for (int t = 0; t < edition::kTownCount; ++t) {
        const CTown& town = GetTownTable().GetTown(t);
        if (town.IsInUse() && town.GetCultureIndex() == culture) towns.push_back(t);
    }
    const CPerson* missionary = SeatedMissionary();
    const int skill = missionary != nullptr ? missionary->GetSkill(kMissionarySkill) : 0;
    for (const SPlazaGoodsTally& e : goods_) {
        if (e.good == kNoGood) continue;
        const int t = PickRandom(towns);
        if (t < 0) return;
        CTown& town = GetTownTable().GetTown(t);
        // A town that already wants something keeps its demand, and the good does not try another
        // town.
        if (town.CountWanted() != 0) continue;
        const int score = e.holds + skill / 50 + here->GetCultureTrait(0);
        // 6 holds, a skill of 150 and a trait of 2 score 6 + 3 + 2 = 11, so a roll of 11 or less
        // creates the demand.
        if (score < Random(20)) continue;
        town.SetWanted(e.good, e.holds);
        PlazaKeeperSays(kMessageNewDemand, {GoodName(e.good), TownName(t)});
    }
}

void CPlaza::LowerPrices() {
    CTown* town = GetCurrentTown();
    if (town == nullptr) return;
    // The town's own culture is just tested for null; the one to change comes from the table, as
    // SetPrice below writes to it.
    CCulture* culture = town->GetCulture() != nullptr
                            ? &GetCultureTable().GetCulture(town->GetCultureIndex())
                            : nullptr;
    for (int k = 0; k < kPlazaTallies; ++k) {
        const SPlazaCategoryTally& cat = categories_[static_cast<std::size_t>(k)];
        if (cat.category == kPlazaNoCategory) continue;
        // The lower limit of 0 matters because a negative count would wrap to a huge unsigned
        // number.
        const std::uint64_t h = static_cast<std::uint64_t>(std::max(cat.holds, 0));
        const std::uint64_t n =
            static_cast<std::uint64_t>(std::max(goods_[static_cast<std::size_t>(k)].holds, 0));
        std::uint64_t s1 = 0;
        std::uint64_t s2 = 0;
        std::uint64_t s3 = 0;
        for (const SPlazaGoodsTally& e : goods_) {
            const CTradingItem* good = Good(e.good);
            if (good == nullptr) continue;
            const std::uint64_t m = town->GetSellingPrice(e.good, e.grade);
            // The sums run over the given goods of all categories. s2 adds up their prices, and s1
            // / s3 is their average price, since n stands in both and cancels out.
            s1 += n * m;
            s2 += m;
            s3 += n;
            const int p = culture != nullptr ? culture->GetPrice(e.good) : 0;
            if (p == 0) continue;
            const std::int64_t base = good->standardPrice;
            // Moves the price n fiftieths of the way to the standard price, in signed numbers
            // because the gap can be negative: 80 with a standard of 100 and n = 5 becomes 80 +
            // 100 / 50 = 82. The cap takes a price above the standard straight down to it: 120
            // gives 118 and ends at 100. This runs once for each category given, so with two
            // categories a good's price moves twice.
            const std::int64_t raised = p + (base - p) * static_cast<std::int64_t>(n) / 50;
            culture->SetPrice(e.good, static_cast<int>(std::min(raised, base)));
        }
        // Prices that add up to less than the category's holds leave no divisor: the most a
        // gift can lower a level then.
        const std::uint64_t perHold = h > 0 ? s2 / h : 0;
        std::uint64_t drop = kMaxDrop;
        // Prices of 100 and 300 with 4 holds in the category give perHold = 400 / 4 = 100 and an
        // average of 200, so the cut is 4 * (200 * 200 / 100) / 100 = 16. The clamp below then
        // keeps it between 1 and 25.
        if (s3 > 0 && perHold > 0) drop = h * ((s1 / s3) * 200 / perHold) / 100;
        town->LowerPriceLevel(cat.category,
                              static_cast<int>(std::clamp<std::uint64_t>(drop, 1, kMaxDrop)));
    }
}

// ---- the plaza view ----

namespace {

constexpr const char* kTownWindowPack = "TownWin.NV7";
constexpr int kSignboardPicture = 1;
constexpr const char* kMapPointPack = "mappoint.nv7";
constexpr int kShopBoardPicture = 24;
constexpr SSize kSignboardSize{497, 80};
constexpr SSize kCommandSize{80, 24};
constexpr ColorRef kBlack = MakeColorRef(0, 0, 0);
constexpr auto kTipLayer = static_cast<std::uint32_t>(-4);

}  // namespace

void CSignboardButton::OnHover(int entered) {
    CButton::OnHover(entered);
    // The tip belongs to the plaza view, so under another parent the button does nothing more.
    // Leaving the button hides the tip, as does a category without a name.
    if (dynamic_cast<CMpPlazaView*>(GetParent()) == nullptr) return;
    const char* kind = GetGoodsCategoryName(CategoryOf(good_));
    if (entered == 0 || kind == nullptr) {
        HideTipBalloon();
        return;
    }
    std::array<char, 32> text{};
    FormatInto(text, "%s店", kind);
    ShowTipBalloon(text.data(), GetScreenPosition(), 0, kBlack, kTipLayer, nullptr);
}

// Release may already have run, as in RunPlazaView; a second call finds nothing left to free and
// does not wait for input again.
CMpPlazaView::~CMpPlazaView() {
    CMpPlazaView::Release();
}

int CMpPlazaView::Create(std::span<const int> offers, int count, int mode) {
    if (!CView::Create(-1, nullptr)) return 0;
    signboard_ = std::make_unique<CSurface>();
    // A missing signboard picture leaves a dark board: the shops still work.
    if (!signboard_->LoadPackImage(kTownWindowPack, kSignboardPicture, false) &&
        signboard_->Create(kSignboardSize))
        signboard_->FillRect(nullptr, signboard_->ColorToPixel(kBlack));
    shopBoard_ = std::make_unique<CSurface>();
    // The colour key must be set before the board is copied below. Without the picture the pointer
    // is emptied, and the loop draws the icons alone.
    if (shopBoard_->LoadPackImage(kMapPointPack, kShopBoardPicture, false))
        shopBoard_->SetColorKey(shopBoard_->MatchColor({0, 0}, -1));
    else
        shopBoard_.reset();

    // Held to the offers handed in as well as to the number of places, so the index below stays
    // inside the span.
    const int shown = std::clamp(count, 0, std::min<int>(kPlazaOfferCount, offers.size()));
    for (int i = 0; i < shown; ++i) {
        const CTradingItem* good = Good(offers[static_cast<std::size_t>(i)]);
        if (good == nullptr) continue;
        if (shopBoard_) {
            const SRect size = shopBoard_->GetBounds();
            // Places lie 92 apart: for i = 2 the shop board starts at x = 216 and its icon runs
            // from 224 to 272. The icon is copied second so that it lies on top.
            const SRect at{32 + 92 * i, 6, 32 + 92 * i + size.Width(), 6 + size.Height()};
            signboard_->CopySurface(shopBoard_.get(), &at, nullptr);
        }
        if (std::unique_ptr<CSurface> icon = CreateTradingItemIcon48(*good)) {
            const SRect at{40 + 92 * i, 11, 88 + 92 * i, 59};
            signboard_->CopySurface(icon.get(), &at, nullptr);
            icon->Release();
        }
    }
    // The signboard is finished before the window receives it. A child that cannot be built is
    // deleted here; a built one is left to the view, and DestroyChildren removes it.
    auto* window = new CSignboardWindowView();
    if (window->Create(signboard_.get(), kSignboardLayer, kSignboardRect, -1, this))
        window->ActivateView();
    else
        delete window;

    for (int i = 0; i < shown; ++i) {
        const int good = offers[static_cast<std::size_t>(i)];
        if (Good(good) == nullptr) continue;
        // i serves as both place and command id, so a skipped good leaves a gap instead of
        // shifting the ids, and the id still indexes the right offer. The x range must match the
        // icon drawn above.
        auto* button = new CSignboardButton(good);
        if (button->Create({40 + 92 * i, 411, 88 + 92 * i, 459}, i, this))
            button->ActivateView();
        else
            delete button;
    }

    struct SCommand {
        const char* text;
        int id;
    };
    std::vector<SCommand> commands;
    if (mode == 2) commands.push_back({"交易品的發放", kPlazaDistributeId});
    commands.push_back({"離開廣場", kPlazaLeaveId});
    const int n = static_cast<int>(commands.size());
    for (int k = 0; k < n; ++k) {
        // The position follows from k and n, so leaving comes last whether one or two commands are
        // shown.
        const SPoint at = DefaultMenuItemPosition(k, n, kCommandSize);
        auto* button = new CSurfaceSpriteStringButton();
        const SRect rect{at.x, at.y, at.x + kCommandSize.cx, at.y + kCommandSize.cy};
        if (button->Create(kButtonLayer, rect, commands[static_cast<std::size_t>(k)].id, this,
                           commands[static_cast<std::size_t>(k)].text, true, &kMenuCell))
            button->ActivateView();
        else
            delete button;
    }
    return 1;
}

int CMpPlazaView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    // A click on a signboard is answered while the view keeps running; the two commands end it,
    // and their id is what Run receives through RunPlazaView.
    if (id >= 0 && id < kPlazaOfferCount) {
        plaza_.SignboardOfferTalk(id);
        return 1;
    }
    if (id == kPlazaDistributeId || id == kPlazaLeaveId) {
        EndModal(id);
        return 1;
    }
    return 0;
}

void CMpPlazaView::Release() {
    // Noted before anything is freed, because afterwards nothing would show that the view had been
    // built.
    const bool made = HeadChild() != nullptr || signboard_ || shopBoard_;
    HideTipBalloon();
    // The children go first, since the signboard window was created on a surface that is freed
    // below.
    DestroyChildren();
    Detach();
    for (auto* surface : {&signboard_, &shopBoard_}) {
        if (*surface) (*surface)->Release();
        surface->reset();
    }
    if (made) WaitInputRelease();
}

}  // namespace nv7::base
