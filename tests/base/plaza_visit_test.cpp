// The base plaza: the signboard's five offers (their fallbacks and the wanted goods' pull), the
// plaza's modes, the town notice, the visit's clean start, and what a gift of goods does: the
// cure by development, the new demand with or without a seated missionary, the price drop when
// the selling prices leave no divisor. The signboard is captured on the demo folder.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "base_edition/town/plaza_visit.h"
#include "core/random.h"
#include "town/port_fixture.h"
#include "town/town_screen_fixture.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/view.h"
#include "world/person/person_element.h"
#include "world/sea_event/sea_event.h"
#include "world/town/culture_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

constexpr int kMissionarySlot = 17;  // the flagship's cabin of kind 18
constexpr int kMissionary = 30;

CTradingItem& Item(int good) {
    return GetTradingItemTable().GetTradingItem(good);
}

// The first good of the category.
int GoodOfCategory(int category, int after = -1) {
    for (int g = after + 1; g < 100; ++g)
        if (Item(g).category == category) return g;
    return -1;
}

class BasePlazaTest : public test::PortTest {
protected:
    BasePlazaTest() {
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).ClearWanted();
        for (int g = 0; g < edition::kTradeGoodCount; ++g)
            Item(g).SetTradable();
    }

    // Goods in every cargo entry of the ship, all set aside.
    void GiveAway(int ship, int good, int entries) {
        CShip& s = *Fleet().GetFleetShip(ship).GetShip();
        for (int j = 0; j < entries; ++j)
            s.SetLoad(j, good, 1, 0);
        plaza.ResetDistributionTables();
        for (int j = 0; j < entries; ++j)
            ASSERT_TRUE(plaza.SetAside(ship, j));
    }

    // The missionary's seat asks more than the fixture's officers have; the test seats him
    // regardless.
    static void SeatMissionary() {
        Officer(kMissionary);
        ASSERT_TRUE(Data().SetPostPerson(kMissionarySlot, kMissionary));
    }

    base::CPlaza plaza;
};

struct SOfferCase {
    const char* name;
    std::vector<int> untradable;
    std::array<int, 5> offers;
};

TEST_F(BasePlazaTest, SignboardOffersFallBackToTheFirstGoodOfTheirRange) {
    // Development 123, armament 45, town 20, culture 0.
    const SOfferCase cases[] = {
        {"all tradable", {}, {18, 36, 70, 44, 98}},
        {"two untradable", {36, 98}, {18, 21, 70, 44, 75}},
        {"none tradable", {}, {0, 21, 49, 38, 75}},
    };
    Town().SetDegree(kDevelopment, 123);
    Town().SetDegree(kArmament, 45);
    for (const SOfferCase& c : cases) {
        for (int g = 0; g < edition::kTradeGoodCount; ++g) {
            const bool off =
                std::string(c.name) == "none tradable" ||
                std::find(c.untradable.begin(), c.untradable.end(), g) != c.untradable.end();
            Item(g).flags = off ? 0 : CTradingItem::kFlagTradable;
        }
        plaza.FillSignboardOffers();
        EXPECT_EQ(plaza.GetOfferCount(), 5) << c.name;
        const auto offers = plaza.GetOffers();
        EXPECT_EQ(std::vector<int>(offers.begin(), offers.end()),
                  std::vector<int>(c.offers.begin(), c.offers.end()))
            << c.name;
    }
}

TEST_F(BasePlazaTest, StronglyWantedGoodsFillTheSignboard) {
    const int food = GoodOfCategory(0);
    const int other = GoodOfCategory(14);
    // One wanted good at the highest level: every place shows it.
    Town().SetSecondWanted(food, 200);
    plaza.FillSignboardOffers();
    for (const int offer : plaza.GetOffers())
        EXPECT_EQ(offer, food);
    // Two: the second's pull comes first.
    Town().SetWanted(other, 200);
    plaza.FillSignboardOffers();
    for (const int offer : plaza.GetOffers())
        EXPECT_EQ(offer, food);
    // The places always stay five, even at development 0 in a town of no wants.
    Town().ClearWanted();
    Town().SetDegree(kDevelopment, 0);
    plaza.FillSignboardOffers();
    for (const int offer : plaza.GetOffers())
        EXPECT_LT(offer, 100);
}

TEST_F(BasePlazaTest, GivingGoodsNeedsAMissionaryAndCargo) {
    for (int j = 0; j < kShipLoadCount; ++j)
        Ship(0).SetLoadEntry(j, SShipLoad{});
    EXPECT_EQ(plaza.PlazaMode(), 1);
    SeatMissionary();
    EXPECT_EQ(plaza.PlazaMode(), 1);
    Ship(0).SetLoad(2, 5, 1, 0);
    EXPECT_EQ(plaza.PlazaMode(), 2);
    Data().ClearPost(kMissionarySlot);
    EXPECT_EQ(plaza.PlazaMode(), 1);
}

TEST_F(BasePlazaTest, TownNoticeOnlyWhereTheMissionaryPlantedHisGood) {
    struct SCase {
        int category;
        std::vector<int> lines;
    };
    const SCase cases[] = {
        {0, {632, 633}}, {4, {632, 635}}, {14, {632, 637}}, {16, {632, 636}}, {8, {632, 634}}};
    for (const SCase& c : cases) {
        const int good = GoodOfCategory(c.category);
        ASSERT_GE(good, 0) << c.category;
        GetTownTable().GetAdman().SetTown(kTown);
        GetTownTable().GetAdman().SetGood(good);
        Town().SetSecondWanted(good, 30);
        Script({});
        plaza.ShowTownNotice();
        EXPECT_EQ(Lines(), c.lines) << c.category;
    }
    // Wanted only in the first entry, or the missionary elsewhere: nothing.
    const int good = GoodOfCategory(0);
    Town().ClearWanted();
    Town().SetWanted(good, 30);
    GetTownTable().GetAdman().SetGood(good);
    Script({});
    plaza.ShowTownNotice();
    EXPECT_TRUE(Lines().empty());
    Town().SetSecondWanted(good, 30);
    GetTownTable().GetAdman().SetTown(kTown + 1);
    plaza.ShowTownNotice();
    EXPECT_TRUE(Lines().empty());
}

TEST_F(BasePlazaTest, EachVisitStartsFromClearTables) {
    plaza.SetGive(0, 0, {7, 2, 3, 0});
    plaza.SetCargo(1, 4, {9, 1, 4, 0});
    Town().SetAttacked(true);
    Script({});
    plaza.Run(scene);
    // Turned away (message 24) with nothing of the last visit left.
    EXPECT_EQ(Lines(), std::vector<int>{24});
    EXPECT_FALSE(plaza.HasGoodsToGive());
    EXPECT_TRUE(plaza.GetCargo(1, 4).IsEmpty());
    for (const int offer : plaza.GetOffers())
        EXPECT_EQ(offer, edition::kTradeGoodNone);
}

TEST_F(BasePlazaTest, KeeperTalksOfferByOffer) {
    Town().SetDegree(kDevelopment, 123);
    plaza.FillSignboardOffers();
    const int offered = plaza.GetOffers()[0];
    // A wanted good of the offer's category: the keeper speaks of the good's demand.
    Town().SetWanted(GoodOfCategory(Item(offered).category), 10);
    Script({});
    plaza.SignboardOfferTalk(0);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Said(610) || Said(612) || Said(687) || Said(688));
    // Otherwise small talk, the town's condition or its culture; nothing past the five.
    Town().ClearWanted();
    const std::set<int> lines{613, 614, 615, 645, 666};
    for (int round = 0; round < 20; ++round) {
        Script({});
        plaza.SignboardOfferTalk(round % 5);
        ASSERT_EQ(Lines().size(), 1u);
        EXPECT_TRUE(SaidAnyOf(lines)) << Lines()[0];
    }
    Script({});
    plaza.SignboardOfferTalk(5);
    plaza.SignboardOfferTalk(-1);
    EXPECT_TRUE(Lines().empty());
}

// Five holds of a category-0 good cure a famine at development 0; at 500 it takes six.
TEST_F(BasePlazaTest, CureNeedsMoreHoldsInDevelopedTowns) {
    const int food = GoodOfCategory(0);
    AddShip(1, 1, edition::kPersonNone);
    struct SCase {
        int development;
        int holds;
        bool cured;
    };
    for (const SCase& c : {SCase{0, 5, true}, SCase{500, 5, false}, SCase{500, 6, true}}) {
        Town().SetCondition(kConditionFamine, 0);
        Town().SetDegree(kDevelopment, c.development);
        GiveAway(0, food, std::min(c.holds, 5));
        if (c.holds > 5) {
            Ship(1).SetLoad(0, food, 1, 0);
            plaza.ResetDistributionTables();
            for (int j = 0; j < 5; ++j)
                plaza.SetAside(0, j);
            plaza.SetAside(1, 0);
        }
        Script({});
        plaza.TakeGivenGoods();
        EXPECT_EQ(plaza.GetGoodsTally()[0].holds, c.holds);
        plaza.CureTown();
        EXPECT_EQ(Town().GetCondition() == kConditionNormal, c.cured) << c.development;
        EXPECT_EQ(Said(693), c.cured);
    }
}

// The score of a new want: holds + (the seated missionary's skill 7) / 50 + culture trait 0.
// A draw that only the missionary's share reaches tells whether his skill counted.
TEST_F(BasePlazaTest, NewDemandCountsTheMissionaryOnlyWhenSeated) {
    const int good = GoodOfCategory(3);
    std::vector<int> towns;
    for (int t = 0; t < edition::kTownCount; ++t)
        if (GetTownTable().GetTown(t).GetCultureIndex() == Town().GetCultureIndex())
            towns.push_back(t);
    const int base = 1 + Town().GetCultureTrait(0);
    Officer(kMissionary);
    const int bonus = Person(kMissionary).GetSkill(7) / 50;
    ASSERT_GT(bonus, 0);
    // A state whose draw of 20 lies above the score without him and within it with him.
    std::uint32_t state = 1;
    int picked = -1;
    for (;; ++state) {
        ASSERT_LT(state, 100000u);
        SetRandomState(state);
        picked = towns[static_cast<std::size_t>(Random(static_cast<int>(towns.size())))];
        const int draw = Random(20);
        if (draw > base && draw <= base + bonus) break;
    }
    for (const bool seated : {false, true}) {
        if (seated) SeatMissionary();
        for (const int t : towns)
            GetTownTable().GetTown(t).ClearWanted();
        GiveAway(0, good, 1);
        plaza.TakeGivenGoods();
        SetRandomState(state);
        Script({});
        plaza.SpreadDemand();
        const CTown& town = GetTownTable().GetTown(picked);
        EXPECT_EQ(town.GetWantedLevel(good) == 1, seated);
        EXPECT_EQ(Said(638), seated);
    }
}

TEST_F(BasePlazaTest, PriceDropIsBoundedWhenPricesLeaveNoDivisor) {
    CCulture& culture = GetCultureTable().GetCulture(Town().GetCultureIndex());
    // One hold of a good the town pays for: the drop is 2 (h x (m x 200 / m) / 100).
    const int traded = GoodOfCategory(4);
    culture.SetPrice(traded, 300);
    Town().SetPriceLevel(4, 100);
    GiveAway(0, traded, 1);
    plaza.TakeGivenGoods();
    plaza.LowerPrices();
    EXPECT_EQ(Town().GetPriceLevel(4), 98);
    // The culture's price moved toward the standard price by 1/50 of the way.
    const int standard = Item(traded).standardPrice;
    EXPECT_EQ(culture.GetPrice(traded), std::min(300 + (standard - 300) / 50, standard));

    // Two holds of a good the culture does not trade sell for 1 together: no divisor, the most.
    const int untraded = GoodOfCategory(5);
    culture.SetPrice(untraded, 0);
    ASSERT_LE(Town().GetSellingPrice(untraded, 1), 1u);
    Town().SetPriceLevel(5, 100);
    GiveAway(0, untraded, 2);
    plaza.TakeGivenGoods();
    plaza.LowerPrices();
    EXPECT_EQ(Town().GetPriceLevel(5), 75);
    EXPECT_EQ(culture.GetPrice(untraded), 0);
}

TEST_F(BasePlazaTest, AGiftAsksTheMissionaryAndPassesADay) {
    SeatMissionary();
    const int good = GoodOfCategory(6);
    GiveAway(0, good, 2);
    plaza.SetScene(&scene);
    // Declined: nothing moves.
    Script({0});
    EXPECT_EQ(plaza.DistributeGoods(), 0);
    EXPECT_EQ(Ship(0).GetLoad(0).good, good);
    const std::uint32_t before = GetWorldCalendar().ticks;
    Script({1});
    EXPECT_EQ(plaza.DistributeGoods(), 1);
    EXPECT_TRUE(Ship(0).GetLoad(0).IsEmpty());
    EXPECT_TRUE(Ship(0).GetLoad(1).IsEmpty());
    EXPECT_TRUE(Said(631));
    EXPECT_EQ(GetWorldCalendar().ticks - before, static_cast<std::uint32_t>(kTicksPerDay));
    // Nothing set aside gives nothing and asks nothing.
    plaza.ResetDistributionTables();
    Script({});
    EXPECT_EQ(plaza.DistributeGoods(), 0);
    EXPECT_TRUE(Lines().empty());
    // The missionary declining to open the distribution leaves the tables as the fleet's.
    Script({0});
    EXPECT_EQ(plaza.OpenDistribution(), 0);
    EXPECT_EQ(Lines().size(), 1u);
    EXPECT_TRUE(Said(616) || Said(617) || Said(618));
    plaza.SetScene(nullptr);
}

// ---- the signboard on the demo folder ----

class BasePlazaScreenTest : public test::ScreenFixture<BasePlazaTest> {};

int CountLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

TEST_F(BasePlazaScreenTest, SignboardShowsFiveShopsAndTheCommandsOfTheMode) {
    Town().SetDegree(kDevelopment, 123);
    Town().SetDegree(kArmament, 45);
    plaza.FillSignboardOffers();
    const int views = CountLinks(ViewManager());
    const int surfaces = CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    for (const int mode : {1, 2}) {
        base::CMpPlazaView view(plaza);
        ASSERT_EQ(view.Create(plaza.GetOffers(), plaza.GetOfferCount(), mode), 1);
        view.ActivateView();
        EXPECT_EQ(view.FindChild(base::kPlazaDistributeId) != nullptr, mode == 2);
        ASSERT_NE(view.FindChild(base::kPlazaLeaveId), nullptr);
        EXPECT_EQ(view.GetDefaultChild(), view.FindChild(base::kPlazaLeaveId));
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(view.FindChild(i), nullptr) << i;
        if (mode == 2) {
            EXPECT_TRUE(test::MatchesGolden("base_plaza_signboard", Frame()));
            // A shop's tip names its kind at the board's place.
            view.FindChild(2)->OnHover(1);
            EXPECT_TRUE(ScreenEffect().GetTipBalloon().IsShown());
            EXPECT_EQ(ScreenEffect().GetTipBalloon().GetAnchor(), (SPoint{40 + 92 * 2, 411}));
            view.FindChild(2)->OnHover(0);
            EXPECT_FALSE(ScreenEffect().GetTipBalloon().IsShown());
        }
        // A shop's click is the keeper's talk; the commands end the view with their id.
        Script({});
        const STriggerState trigger{};
        view.OnChildCommand(nullptr, 1, trigger);
        EXPECT_EQ(Lines().size(), 1u);
        view.OnChildCommand(nullptr, base::kPlazaLeaveId, trigger);
        EXPECT_EQ(view.GetModalResult(), base::kPlazaLeaveId);
        view.DeactivateView();
        view.Release();
        EXPECT_EQ(view.HeadChild(), nullptr);
    }
    // Every view and surface the screen made is gone.
    EXPECT_EQ(CountLinks(ViewManager()), views);
    EXPECT_EQ(CountLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

}  // namespace
}  // namespace nv7
