// The books of a visit to the town's talking facilities: a scripted walk through the tavern
// (drinks stood, sailors recruited), the guild (a treasure bought and one sold), the inn (a
// night), the palace (military investment, the purser's gift, a treasure lent and taken back)
// and the ruins, church and gate. After every step the whole ledger (money, sailors, water and
// food, every load of the hold, the fleet's ships, every item's owner) is what the step names
// and nothing else: no unit, item or coin appears or vanishes on the way. The harbour, shipyard
// and dock keep their books in port_books_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "facility_fixture.h"
#include "town/guild/guild.h"
#include "town/inn.h"
#include "town/palace.h"
#include "town/remains_facility.h"
#include "town/tavern.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/ship/ship_element.h"
#include "world/town/remains_element.h"
#include "world/town/trading_item_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Everything a facility may move, as one comparable record.
struct FacilityLedger {
    std::int64_t money = 0;
    int sailors = 0;
    int water = 0;
    int food = 0;
    // Good, grade and amount of every load slot of every ship in the fleet, place by place.
    std::vector<std::array<int, 3>> hold;
    std::vector<int> ships;
    // Kind and index of every item's owner.
    std::vector<std::array<int, 2>> items;

    bool operator==(const FacilityLedger&) const = default;

    void MoveItem(int item, const SItemOwner& to) {
        items[static_cast<std::size_t>(item)] = {to.kind, to.index};
    }
};

// Each column of the ledger against the expected one, naming the loads and items that differ.
::testing::AssertionResult SameBooks(const FacilityLedger& actual, const FacilityLedger& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (actual.money != expected.money)
        failure << "money " << actual.money << " not " << expected.money << "; ";
    if (actual.sailors != expected.sailors)
        failure << "sailors " << actual.sailors << " not " << expected.sailors << "; ";
    if (actual.water != expected.water || actual.food != expected.food)
        failure << "water/food " << actual.water << "/" << actual.food << " not " << expected.water
                << "/" << expected.food << "; ";
    if (actual.ships != expected.ships) failure << "the fleet's ships changed; ";
    for (std::size_t i = 0; i < std::min(actual.hold.size(), expected.hold.size()); ++i)
        if (actual.hold[i] != expected.hold[i])
            failure << "load slot " << i << " holds " << actual.hold[i][0] << "/"
                    << actual.hold[i][1] << " x" << actual.hold[i][2] << " not "
                    << expected.hold[i][0] << "/" << expected.hold[i][1] << " x"
                    << expected.hold[i][2] << "; ";
    for (std::size_t i = 0; i < std::min(actual.items.size(), expected.items.size()); ++i)
        if (actual.items[i] != expected.items[i])
            failure << "item " << i << " owned by " << actual.items[i][0] << ":"
                    << actual.items[i][1] << " not " << expected.items[i][0] << ":"
                    << expected.items[i][1] << "; ";
    return failure;
}

// The palace's investment pad answers a number of steps.
class BooksPalace final : public CPalace {
public:
    int RunPad(int step, int) override {
        padStep = step;
        return padSteps * step;
    }
    int padSteps = 0;
    int padStep = 0;
};

class FacilityBooksTest : public test::FacilityTest {
protected:
    static constexpr int kTownTreasure = 60;
    static constexpr int kStoreTreasure = 61;
    static constexpr int kLentTreasure = 62;
    static constexpr int kRuins = 4;

    FacilityBooksTest() {
        AddShip(1, 11, edition::kPersonNone);
        for (int place = 0; place < 2; ++place) {
            CShip& ship = *Fleet().GetFleetShip(place).GetShip();
            ship.SetSailors(ship.GetMaxSailors() / 4);
            ship.SetWater(30);
            ship.SetFood(40);
        }
        SeatPurser(true);
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetDiscovered(true);
    }

    static FacilityLedger Books() {
        FacilityLedger l;
        l.money = Money();
        l.sailors = Fleet().GetSailorCount();
        Fleet().GetSupplies(l.water, l.food);
        for (int place = 0; place < kFleetShipPlaces; ++place) {
            const int s = Fleet().GetShipIndex(place);
            l.ships.push_back(s);
            if (s == edition::kShipNone) continue;
            const CShip& ship = GetShipTable().GetShip(s);
            for (int slot = 0; slot < kShipLoadCount; ++slot) {
                const SShipLoad load = ship.GetLoad(slot);
                l.hold.push_back({load.good, load.grade, load.amount});
            }
        }
        for (int i = 0; i < edition::kItemCount; ++i) {
            const SItemOwner owner = GetItemTable().GetItem(i).GetOwner();
            l.items.push_back({owner.kind, owner.index});
        }
        return l;
    }
    // Item n made a treasure of the value, held by the owner.
    static void Treasure(int n, std::uint32_t value, const SItemOwner& owner) {
        SFixedItemRecord r;
        r.seaArea = 8;
        r.name = "寶物";
        r.kind = 1;
        r.value = value;
        CItem& item = GetItemTable().GetItem(n);
        item.SetFromFixed(r);
        ASSERT_TRUE(item.MoveToOwner(owner));
    }
    static int PurserBargain() {
        return GetPersonTable().GetPersonRecord(kPurserPerson)->GetSkill(4) / 50;
    }
};

TEST_F(FacilityBooksTest, AWalkThroughEveryTalkingFacilityMovesOnlyWhatEachStepNames) {
    const SItemOwner store(SItemOwner::Store, 0);
    const SItemOwner town(SItemOwner::Town, kTown);
    Treasure(kTownTreasure, 5000, town);
    Treasure(kStoreTreasure, 2000, store);
    Treasure(kLentTreasure, 3000, store);
    FacilityLedger books = Books();

    // ---- the tavern ----
    CBar bar;
    bar.SetScene(&scene);
    // Drinks stood for the crew: the price named in the purser's question, nothing else.
    const int treat = Town().GetDegree(0) / 25 + 100;
    Answer({1});
    bar.TreatDrinks();
    books.money -= treat;
    EXPECT_TRUE(SameBooks(Books(), books));
    // One day's recruits: the day's price; every man paid for comes aboard.
    const int price = Town().GetDegree(0) / 5 + 500;
    screens.crewViews.clear();
    Answer({1, 0});
    bar.RecruitSailors();
    ASSERT_EQ(screens.crewViews.size(), 1U);
    books.money -= price;
    books.sailors += screens.crewViews[0];
    ASSERT_LE(books.sailors, Fleet().GetSailorCapacity());
    EXPECT_TRUE(SameBooks(Books(), books));

    // ---- the guild ----
    CGuild guild;
    const int bargain = PurserBargain();
    screens.itemChoices = {kTownTreasure};
    Answer({});
    guild.BuyTreasure();
    books.money -= std::int64_t{100 - bargain} * 5000 / 100;
    books.MoveItem(kTownTreasure, store);
    EXPECT_TRUE(SameBooks(Books(), books));
    screens.itemChoices = {kStoreTreasure};
    Answer({});
    guild.SellTreasure();
    books.money += std::int64_t{2000} * (bargain + 80) / 100;
    books.MoveItem(kStoreTreasure, town);
    EXPECT_TRUE(SameBooks(Books(), books));

    // ---- the inn ----
    CInn inn;
    inn.SetScene(&scene);
    Answer({1});
    inn.StayOneDay();
    books.money -= 1;
    EXPECT_TRUE(SameBooks(Books(), books));

    // ---- the palace ----
    BooksPalace palace;
    palace.SetScene(&scene);
    palace.padSteps = 2;
    Answer({});
    palace.MilitaryInvestment();
    ASSERT_GE(palace.padStep, 1);
    books.money -= 2 * palace.padStep;
    EXPECT_TRUE(SameBooks(Books(), books));
    // The purser's gift: one load of the monopoly good leaves the hold, the other stays.
    constexpr int monopoly = 70;
    GetTradingItemTable().SetMonopolyGood(monopoly);
    GetShipTable().GetShip(0).SetLoadEntry(0, SShipLoad{monopoly, 1, 5});
    GetShipTable().GetShip(0).SetLoadEntry(1, SShipLoad{monopoly, 1, 7});
    books = Books();
    Answer({1});
    palace.GiveGift();
    books.hold[0] = {edition::kTradeGoodNone, 1, 0};
    EXPECT_TRUE(SameBooks(Books(), books));
    // A treasure lent and taken back at home: the owner changes, never the money.
    GetForceTable().GetForce(kHeroForce).SetHomeTown(kTown);
    screens.itemChoices = {kLentTreasure};
    Answer({1});
    LendTreasureAtPalace(CPalace::kPalace);
    books.MoveItem(kLentTreasure, SItemOwner(SItemOwner::Lent, 0));
    EXPECT_TRUE(SameBooks(Books(), books));
    screens.itemChoices = {kLentTreasure};
    Answer({});
    RetrieveTreasureAtPalace(CPalace::kPalace);
    books.MoveItem(kLentTreasure, store);
    EXPECT_TRUE(SameBooks(Books(), books));

    // ---- the ruins, the church and the gate: discoveries and days, no goods ----
    STownFixedRecord r = Town().GetFixedRecord();
    r.ruins = kRuins;
    Town().SetupFromFixed(r);
    books = Books();
    for (const int f : {CMpRemains::kRuins, CMpRemains::kChurch, CMpRemains::kGate}) {
        CMpRemains remains(f);
        Answer({});
        remains.Run(scene);
        EXPECT_TRUE(SameBooks(Books(), books)) << f;
    }
    EXPECT_TRUE(GetRemainsTable().IsDiscovered(kRuins));
    CMpRemains gate(CMpRemains::kGate);
    gate.SetScene(&scene);
    Answer({});
    gate.GateGuide(28, 28, kRuins);
    EXPECT_TRUE(SameBooks(Books(), books));
}

}  // namespace
}  // namespace nv7
