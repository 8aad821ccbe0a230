// The base edition's shipyard, headless: the types a town builds, prices by the town's
// condition, buying into a full fleet and choosing a captain by his row in the list, the
// companions who will not be moved, the cut of water and food when ships are sold, the
// carpenter's repair discount, and the books of a whole visit (buy, sell, repair) with a save
// that reads back unchanged. Menus and questions come from the presenter's script, the ship
// lists from a list script and the other screens from the yard's own hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "base_edition/refit/shipyard_rules.h"
#include "base_edition/refit/shipyard_visit.h"
#include "base_edition/screens/ship_list_box.h"
#include "core/ring_string.h"
#include "town/fleet_dock_lists.h"
#include "town/port_fixture.h"
#include "world/object_ref.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/ship_type_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// The ship list windows answered from a script: a single choice takes the first row of its
// entry, a multiple choice marks every row of it. An empty script cancels.
class BaseShipyardListScript final : public base::ShipListQuestions {
public:
    BaseShipyardListScript() { base::BindShipListQuestions(this); }
    ~BaseShipyardListScript() override { base::BindShipListQuestions(nullptr); }

    int RunSelectShip(std::span<const ObjectRef> ids, bool, bool multiple, std::span<int> marked,
                      int maximum, bool, bool) override {
        std::vector<int> shown;
        for (const ObjectRef id : ids)
            shown.push_back(RefIndex(id));
        asked.push_back(shown);
        if (answers.empty()) return multiple ? 0 : -1;
        const std::vector<int> rows = answers.front();
        answers.pop_front();
        if (!multiple) return rows.empty() ? -1 : rows.front();
        int n = 0;
        for (const int row : rows)
            if (n < maximum && n < static_cast<int>(marked.size()))
                marked[static_cast<std::size_t>(n++)] = row;
        return n;
    }
    int RunSelectFleet(std::span<const ObjectRef>, SPoint, std::uint32_t) override { return -1; }
    void RunFleetMembers(std::span<const int>) override {}
    int RunRefitChoice(int, std::span<const ObjectRef>) override { return -1; }

    std::deque<std::vector<int>> answers;
    std::vector<std::vector<int>> asked;
};

// The yard with its screens scripted: the captain list answers rows, the name pad names, the
// repair window marks entries; the cargo screen moves every sold ship's goods to the flagship,
// as a player would before the sale.
class BaseShipyardScripted final : public base::CShipyard {
public:
    std::deque<int> captainRows;
    std::vector<std::vector<int>> captainLists;
    std::deque<std::string> names;  // "" cancels the pad
    std::deque<std::vector<int>> repairs;
    std::vector<int> cargoFrom;
    int cargoScreens = 0;
    int remodels = 0;
    int docks = 0;

protected:
    int ChooseCaptainRow(std::span<int> persons) override {
        captainLists.emplace_back(persons.begin(), persons.end());
        if (captainRows.empty()) return -1;
        const int row = captainRows.front();
        captainRows.pop_front();
        return row;
    }
    int EditShipName(std::string& name) override {
        if (names.empty()) return 1;
        const std::string next = names.front();
        names.pop_front();
        if (next.empty()) return 0;
        name = next;
        return 1;
    }
    int ChooseShipsToRepair(std::span<const int>, std::span<int, 5> marks) override {
        std::fill(marks.begin(), marks.end(), 0);
        if (repairs.empty()) return 0;
        for (const int entry : repairs.front())
            marks[static_cast<std::size_t>(entry)] = 1;
        repairs.pop_front();
        return 1;
    }
    void DistributeCargo() override {
        ++cargoScreens;
        CShip& flagship = GetShipTable().GetShip(0);
        for (const int number : cargoFrom) {
            CShip& ship = GetShipTable().GetShip(number);
            for (int slot = 0; slot < kShipLoadCount; ++slot) {
                if (ship.GetLoad(slot).IsEmpty()) continue;
                int free = 0;
                while (free < kShipLoadCount && !flagship.GetLoad(free).IsEmpty())
                    ++free;
                ASSERT_LT(free, kShipLoadCount);
                flagship.SetLoadEntry(free, ship.GetLoad(slot));
                ship.SetLoadEntry(slot, SShipLoad{});
            }
        }
    }
    void RunRemodel(CTownScene&) override { ++remodels; }
    void RunDock(CTownScene&) override { ++docks; }
};

// The crew screen records the sailors it is given.
class BaseShipyardScreens final : public test::ScriptedPortScreens {
public:
    int RunCrewView(int sailors, std::uint32_t) override {
        crewViews.push_back(sailors);
        return 1;
    }
    std::vector<int> crewViews;
};

class BaseShipyardTest : public test::PortTest {
protected:
    static constexpr int kType = 3;  // a small hull without rowers
    static constexpr int kCheapType = 0;

    BaseShipyardTest() {
        previous_ = BindManagementScreens(&crew_);
        // Every type is built here and the yard reaches them all.
        Town().SetDegree(kDevelopment, kDegreeMax);
        Town().SetDegree(kArmament, kDegreeMax);
        GetWorld().SetTickCount(0);
    }
    ~BaseShipyardTest() override { BindManagementScreens(previous_); }

    // Ship n of the type in the fleet's place, with one store room and no captain.
    static CShip& Joined(int place, int n, int type = kType) {
        CShip& s = Ship(n);
        s.BuildFromType(type, edition::kTownNone);
        for (int p = 3; p < kCabinPositionCount; ++p)
            if (s.GetCabinKind(p) == kCabinStores) s.SetCabinKind(p, kCabinNone);
        s.SetCabinKind(30, kCabinStores);
        s.SetCaptain(edition::kPersonNone);
        s.SetSailors(0);
        EXPECT_EQ(Fleet().AddShip(n, place), 1);
        return s;
    }
    // Back to the flagship alone with its store room, no other ship in use, nothing said.
    void ResetFleet() {
        for (int place = 1; place < kFleetShipPlaces; ++place)
            Fleet().GetFleetShip(place).Clear();
        for (int s = 1; s < kSavedShipCount; ++s)
            if (Ship(s).IsShipPresent()) Ship(s).Release();
        Ship(0).SetCabinKind(kStoresPosition, kCabinStores);
        Script({});
    }
    static int Area() { return Town().GetSeaAreaIndex(); }
    static std::vector<int> Buildable() {
        std::vector<int> types;
        base::ListBuildableShipTypes(types, kTown);
        return types;
    }
    static std::vector<int> FleetShipNumbers() {
        std::vector<int> ships;
        for (int place = 0; place < kFleetShipPlaces; ++place)
            if (Fleet().GetShipIndex(place) != edition::kShipNone)
                ships.push_back(Fleet().GetShipIndex(place));
        return ships;
    }
    // A person of the hero's force strong enough to captain.
    static int Candidate(int person) {
        Officer(person);
        return person;
    }
    int Count(int id) const {
        const std::vector<int> lines = Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), id));
    }

    BaseShipyardScreens crew_;
    BaseShipyardListScript lists_;
    BaseShipyardScripted yard_;

private:
    ManagementScreens* previous_ = nullptr;
};

TEST_F(BaseShipyardTest, BuildableTypesFollowTheAreaTheYearsAndTheRowers) {
    const int area = Area();
    ASSERT_GE(area, 0);
    ASSERT_LT(area, 7);
    CShipTypeElement& types = GetShipTypeTable();
    for (int t = 0; t < edition::kShipTypeCount; ++t)
        types.GetShipType(t).SetAreaMask(0);
    // Yard levels 0, 100, 2400; type 6 has rowers' rooms; type 5 is built in another area.
    for (const int t : {0, 3, 6, 12})
        types.GetShipType(t).SetAreaMask(1 << area);
    types.GetShipType(5).SetAreaMask(1 << ((area + 1) % 7));
    ASSERT_GT(base::CountMastPositions(12), 0);
    ASSERT_GT(base::CountTypeCabins(types.GetShipType(6), 11), 0);

    constexpr std::uint32_t kYear = 17520;
    const struct {
        int development;
        int armament;
        std::uint32_t ticks;
        std::vector<int> types;
    } cases[] = {
        {0, 0, 0, {0}},
        {0, 0, 4 * kYear - 1, {0}},      // three whole years: 90
        {0, 0, 4 * kYear, {0, 3}},       // four: 120
        {400, 200, 0, {0, 3}},           // (400 + 100) / 5 = 100
        {400, 199, 0, {0}},              // 99
        {0, 0, 80 * kYear, {0, 3, 12}},  // rowers never, whatever the yard
    };
    for (const auto& c : cases) {
        Town().SetDegree(kDevelopment, c.development);
        Town().SetDegree(kArmament, c.armament);
        GetWorld().SetTickCount(c.ticks);
        EXPECT_EQ(Buildable(), c.types) << c.development << " " << c.armament << " " << c.ticks;
    }
    std::vector<int> none{1, 2};
    EXPECT_EQ(base::ListBuildableShipTypes(none, edition::kTownNone), 0);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(base::CountMastPositions(edition::kShipTypeNone), 0);
    EXPECT_EQ(base::CountMastPositions(-1), 0);
}

TEST_F(BaseShipyardTest, PricesFollowTheTownsConditionAndWarDoublesOnlyTheBuying) {
    const std::int64_t value = GetShipTypeTable().GetShipType(kType).GetShipValue();
    const struct {
        int condition;
        std::int64_t price;
        std::int64_t proceeds;
    } cases[] = {
        {kConditionNormal, value, value},
        {kConditionWar, value * 2, value},
        {kConditionBoom, value * 120 / 100, value * 120 / 100},
        {kConditionRecession, value * 80 / 100, value * 80 / 100},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Town().SetCondition(c.condition, 1));
        EXPECT_EQ(base::NewShipPrice(kType, &Town()), c.price) << c.condition;
        EXPECT_EQ(base::SaleProceeds(value, c.condition), c.proceeds) << c.condition;
    }
    EXPECT_EQ(base::NewShipPrice(kType, nullptr), value);
    EXPECT_EQ(base::NewShipPrice(edition::kShipTypeNone, &Town()), 0);
    EXPECT_EQ(base::SaleProceeds(-5, kConditionBoom), 0);

    // Bought in war: the keeper offers, the player pays twice the value.
    ASSERT_TRUE(Town().SetCondition(kConditionWar, 1));
    const std::vector<int> types = Buildable();
    const std::ptrdiff_t row = std::find(types.begin(), types.end(), kType) - types.begin();
    ASSERT_LT(row, static_cast<std::ptrdiff_t>(types.size()));
    lists_.answers = {{static_cast<int>(row)}};
    Script({1, 1});
    const std::int64_t before = Money();
    yard_.BuyShip();
    EXPECT_EQ(before - Money(), 2 * value);
    EXPECT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    EXPECT_EQ(Ship(kFirstFreeShip).GetTypeNumber(), kType);

    // Too little money: 128, and the list is offered again until cancelled.
    SetMoney(value);
    lists_.answers = {{static_cast<int>(row)}};
    Script({});
    yard_.BuyShip();
    EXPECT_EQ(Count(128), 1);
    EXPECT_EQ(Count(764), 2);
    EXPECT_EQ(Money(), value);
}

TEST_F(BaseShipyardTest, AFullFleetLeavesTheNewShipDockedAndAsksForNoCaptain) {
    for (int place = 1; place < kFleetShipPlaces; ++place)
        Joined(place, 10 + place);
    Candidate(30);
    lists_.answers = {{0}};
    yard_.names = {"", "新船"};
    Script({1, 1});
    const std::int64_t before = Money();
    yard_.BuyShip();
    const int type = Buildable().front();
    const CShip& bought = Ship(kFirstFreeShip);
    ASSERT_TRUE(bought.IsShipPresent());
    EXPECT_EQ(bought.GetTypeNumber(), type);
    EXPECT_EQ(bought.GetDockTown(), kTown);
    EXPECT_EQ(bought.GetShipName(), "新船");
    EXPECT_EQ(bought.GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(FleetShipNumbers().size(), 5u);
    EXPECT_EQ(before - Money(), base::NewShipPrice(type, &Town()));
    // Full fleet, the offer, its masts and hull, the question, the empty name, the name, docked.
    EXPECT_EQ(Lines(), (std::vector<int>{762, 764, 765, 129, 130, 131, 766}));
    EXPECT_TRUE(yard_.captainLists.empty());
    // The ship's facts name its masts and base durability.
    const auto facts = presenter_.calls[2];
    ASSERT_EQ(facts.id, 765);
    ASSERT_EQ(facts.args.size(), 2u);
    EXPECT_EQ(facts.args[0].text, FullWidthNumber(base::CountMastPositions(type)));
    EXPECT_EQ(facts.args[1].text,
              FullWidthNumber(GetShipTypeTable().GetShipType(type).GetBaseDurability()));
}

TEST_F(BaseShipyardTest, TheCaptainIsThePersonOfTheChosenRow) {
    // Person 5 is hero 0's companion, who stays where he is.
    Candidate(5);
    Candidate(30);
    Candidate(31);
    Joined(1, 10).SetCaptain(31);
    ASSERT_TRUE(Data().SetPostPerson(18, 31));
    lists_.answers = {{0}};
    yard_.captainRows = {0, 2};
    Script({1, 1, 1});
    yard_.BuyShip();
    ASSERT_EQ(yard_.captainLists.size(), 2u);
    EXPECT_EQ(yard_.captainLists[0], (std::vector<int>{5, 30, 31}));
    EXPECT_EQ(Count(132), 2);
    EXPECT_EQ(Count(811), 1);
    EXPECT_EQ(Count(140), 1);
    const CShip& bought = Ship(kFirstFreeShip);
    EXPECT_EQ(Fleet().GetShipIndex(2), kFirstFreeShip);
    EXPECT_EQ(bought.GetStoredCaptain(), 31);
    EXPECT_EQ(bought.GetDockTown(), edition::kTownNone);
    // He left his old ship and his post.
    EXPECT_EQ(Ship(10).GetStoredCaptain(), edition::kPersonNone);
    EXPECT_EQ(Data().GetPostPerson(18), edition::kPersonNone);
}

TEST_F(BaseShipyardTest, CancellingTheCaptainChoiceJoinsWithoutOneOrLeavesTheShipDocked) {
    const struct {
        int menu;  // 0 "交給屬下", 1 "存放在船塢"
        bool joins;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        ResetFleet();
        Candidate(30);
        lists_.answers = {{0}};
        Script({1, 1, c.menu});
        yard_.BuyShip();
        EXPECT_EQ(Count(133), 1) << c.menu;
        const CShip& bought = Ship(kFirstFreeShip);
        ASSERT_TRUE(bought.IsShipPresent());
        EXPECT_EQ(bought.GetStoredCaptain(), edition::kPersonNone);
        EXPECT_EQ(Fleet().GetShipIndex(1) == kFirstFreeShip, c.joins) << c.menu;
        EXPECT_EQ(bought.GetDockTown(), c.joins ? edition::kTownNone : kTown) << c.menu;
    }
}

TEST_F(BaseShipyardTest, OnlyRefusingCompanionsMeansNoCaptainIsAskedFor) {
    Candidate(5);
    lists_.answers = {{0}};
    Script({1, 1});
    yard_.BuyShip();
    EXPECT_TRUE(yard_.captainLists.empty());
    EXPECT_EQ(Count(132), 0);
    EXPECT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    EXPECT_EQ(Ship(kFirstFreeShip).GetStoredCaptain(), edition::kPersonNone);
}

TEST_F(BaseShipyardTest, EachHerosCompanionRefusesWithHisOwnLine) {
    const struct {
        int hero;
        int person;
        int result;
        int line;
    } cases[] = {
        {0, 5, 0, 811},  {1, 16, 0, 813}, {1, 24, 0, 814}, {2, 9, 0, 812},
        {3, 10, 0, 815}, {0, 9, 1, -1},   {2, 5, 1, -1},   {3, 30, 1, -1},
    };
    for (const auto& c : cases) {
        context_.hero = c.hero;
        Script({});
        EXPECT_EQ(base::CanReassignPerson(c.person, false, false), c.result)
            << c.hero << " " << c.person;
        EXPECT_EQ(Lines(), c.line < 0 ? std::vector<int>{} : std::vector<int>{c.line})
            << c.hero << " " << c.person;
    }
    context_.hero = 0;
    // The player himself: only when allowed, and when asked only after he agrees.
    Script({0, 1});
    EXPECT_EQ(base::CanReassignPerson(0, false, true), 0);
    EXPECT_EQ(base::CanReassignPerson(0, true, false), 1);
    EXPECT_EQ(base::CanReassignPerson(0, true, true), 0);
    EXPECT_EQ(base::CanReassignPerson(0, true, true), 1);
    EXPECT_EQ(Lines(), (std::vector<int>{148, 149, 148, 149}));
}

TEST_F(BaseShipyardTest, TheCommanderTestAgreesWithTheCandidateList) {
    Candidate(30);
    Candidate(31);
    Candidate(32);
    Joined(1, 10).SetCaptain(31);
    OtherHeroForceFleet(20, 32);
    EXPECT_EQ(IsAvailableCommander(0, false, 80, false), 1);
    EXPECT_EQ(IsAvailableCommander(0, false, 80, true), 0);
    EXPECT_EQ(IsAvailableCommander(30, true, 80, true), 1);
    EXPECT_EQ(IsAvailableCommander(31, false, 80, true), 1);
    EXPECT_EQ(IsAvailableCommander(31, true, 80, true), 0);
    EXPECT_EQ(IsAvailableCommander(32, false, 80, true), 0);
    EXPECT_EQ(IsAvailableCommander(30, false, 100000, true), 0);
    EXPECT_EQ(IsAvailableCommander(40, false, 0, true), 0);  // not of the force
    EXPECT_EQ(IsAvailableCommander(edition::kPersonNone, false, 0, true), 0);
    EXPECT_EQ(IsAvailableCommander(-1, false, 0, true), 0);
    EXPECT_EQ(CommandsNoFleet(32), 0);
    EXPECT_EQ(CommandsNoFleet(30), 1);
    EXPECT_EQ(CaptainsAShip(31), 1);
    EXPECT_EQ(CaptainsAShip(30), 0);
    EXPECT_EQ(CaptainsAShip(edition::kPersonNone), 0);
    // A ship without a captain answers the fleet's generic sailor as its captain.
    Joined(2, 11);
    const int sailor = Fleet().GetSailorPerson();
    ASSERT_EQ(GetShipTable().GetShip(11).GetCaptain(), sailor);
    EXPECT_EQ(CaptainsAShip(sailor), 1);
    for (const bool excludeCaptains : {false, true}) {
        std::vector<int> list;
        ListAvailableCommanders(list, false, 80, excludeCaptains);
        for (int p = 0; p < edition::kPersonCount; ++p) {
            const bool listed = std::find(list.begin(), list.end(), p) != list.end();
            EXPECT_EQ(listed, IsAvailableCommander(p, excludeCaptains, 80, true) == 1)
                << p << " " << excludeCaptains;
        }
    }
}

TEST_F(BaseShipyardTest, SuppliesAreCutAtHalfTheCapacityLeft) {
    const struct {
        int water, food, capacity;
        int keptWater, keptFood;
    } cases[] = {
        {80, 80, 100, 50, 50},                     // both above half: both half
        {20, 90, 100, 20, 80},                     // food above: it takes what water leaves
        {90, 20, 100, 80, 20},                     // water above
        {30, 40, 100, 30, 40},                     // it fits: nothing changes
        {10, 60, 100, 10, 60},                     // food above half but fitting: never raised
        {51, 51, 101, 50, 50}, {10, 10, 0, 0, 0},  // no store rooms left
        {0, 10, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int water = c.water;
        int food = c.food;
        base::CutSuppliesToCapacity(water, food, c.capacity);
        EXPECT_EQ(water, c.keptWater) << c.water << "/" << c.food << "/" << c.capacity;
        EXPECT_EQ(food, c.keptFood) << c.water << "/" << c.food << "/" << c.capacity;
    }
}

TEST_F(BaseShipyardTest, ASaleCutsTheStoresToWhatTheRemainingShipsHold) {
    // The flagship keeps one store room (100 units) or none; the sold ship's stores go with it.
    const struct {
        bool flagshipStores;
        int water, food;          // the flagship's
        int soldWater, soldFood;  // the sold ship's
        bool asked;
        int keptWater, keptFood;
    } cases[] = {
        {true, 40, 40, 60, 60, true, 50, 50},   // both above half: both half
        {true, 0, 40, 10, 60, true, 10, 90},    // food above half takes what water leaves
        {true, 10, 10, 20, 20, false, 30, 30},  // it fits: nothing cut, nothing asked
        {false, 40, 40, 60, 60, true, 0, 0},    // no store room left: nothing to share
    };
    for (const auto& c : cases) {
        ResetFleet();
        if (!c.flagshipStores) Ship(0).SetCabinKind(kStoresPosition, kCabinNone);
        Ship(0).SetWater(c.water);
        Ship(0).SetFood(c.food);
        CShip& sold = Joined(1, 10);
        sold.SetWater(c.soldWater);
        sold.SetFood(c.soldFood);
        sold.SetSailors(12);
        const std::int64_t value = sold.GetShipValue();
        const std::int64_t before = Money();
        lists_.answers = {{1}};
        Script(c.asked ? std::initializer_list<int>{1, 1} : std::initializer_list<int>{1});
        crew_.crewViews.clear();
        yard_.SellShips();
        EXPECT_EQ(Count(139), c.asked ? 1 : 0) << c.water;
        EXPECT_EQ(Money() - before, value);
        EXPECT_FALSE(Ship(10).IsShipPresent());
        EXPECT_EQ(FleetShipNumbers(), std::vector<int>{0});
        EXPECT_EQ(Ship(0).GetWater(), c.keptWater) << c.water << "/" << c.food;
        EXPECT_EQ(Ship(0).GetFood(), c.keptFood) << c.water << "/" << c.food;
        EXPECT_EQ(crew_.crewViews, std::vector<int>{12});
    }
}

TEST_F(BaseShipyardTest, TheSaleListNeedsTwoShipsAndDecliningSellsNothing) {
    Script({});
    yard_.SellShips();
    EXPECT_EQ(Lines(), std::vector<int>{134});
    Joined(1, 10);
    DockShip(30);
    lists_.answers = {{1, 2}};
    Script({0});
    const std::int64_t before = Money();
    yard_.SellShips();
    EXPECT_EQ(Money(), before);
    EXPECT_TRUE(Ship(10).IsShipPresent());
    EXPECT_TRUE(Ship(30).IsShipPresent());
    ASSERT_FALSE(lists_.asked.empty());
    EXPECT_EQ(lists_.asked[0], (std::vector<int>{0, 10, 30}));
    EXPECT_EQ(Count(771), 2);
}

TEST_F(BaseShipyardTest, TheCarpentersDiscountStartsAtLevel25) {
    const struct {
        std::int64_t cost;
        int level;
        std::int64_t paid;
    } cases[] = {
        {1000, 0, 1000}, {1000, 24, 1000}, {1000, 25, 950}, {1000, 200, 600},
        {1000, 500, 0},  {1000, 900, 0},   {0, 200, 0},     {15, 25, 15},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::CarpenterRepairCost(c.cost, c.level), c.paid) << c.cost << " " << c.level;

    // A repair with a skilled carpenter: his word, the discount named, the lower price paid.
    CPerson& carpenter = Officer(45);
    while (carpenter.GetLevel() < 25)
        carpenter.GainExperience(1000, 0, false);
    Seat(16, 45);  // the flagship's carpenter's room
    CShip& damaged = Joined(1, 10);
    damaged.SetDurability(damaged.GetMaxDurability() - 20);
    const std::int64_t full = 200;
    const std::int64_t cost = base::CarpenterRepairCost(full, carpenter.GetLevel());
    ASSERT_LT(cost, full);
    yard_.repairs = {{0}};
    Script({1});
    const std::int64_t before = Money();
    yard_.RepairShips();
    EXPECT_EQ(before - Money(), cost);
    EXPECT_EQ(damaged.GetDurability(), damaged.GetMaxDurability());
    EXPECT_EQ(Count(781), 1);
    EXPECT_EQ(Count(783), 1);
    EXPECT_EQ(Count(784), 1);

    // Nothing damaged: 773. Short of money: 782 and nothing repaired.
    Script({});
    yard_.RepairShips();
    EXPECT_EQ(Lines(), std::vector<int>{773});
    damaged.SetDurability(1);
    SetMoney(1);
    yard_.repairs = {{0}};
    Script({});
    yard_.RepairShips();
    EXPECT_EQ(Count(782), 1);
    EXPECT_EQ(damaged.GetDurability(), 1);
    EXPECT_EQ(Money(), 1);
}

// A whole visit: the repair offer declined, a ship bought into the fleet, a fleet ship with
// cargo and a figurehead sold with a docked one, the flagship repaired. Money moves by the sums
// named; the goods stay aboard, the figurehead goes to the store and the sailors to the crew
// screen; every ship is in the fleet, the dock or released.
TEST_F(BaseShipyardTest, AVisitBalancesTheBooks) {
    CShip& flagship = Ship(0);
    flagship.SetDurability(flagship.GetMaxDurability() - 7);
    flagship.SetWater(20);
    flagship.SetFood(20);
    CShip& old = Joined(1, 10);
    old.SetSailors(15);
    old.SetLoad(0, 3, 1, 25);
    const int item = ItemOfFigurehead(0);
    ASSERT_TRUE(GetItemTable().GetItem(item).MoveToOwner(SItemOwner(SItemOwner::Ship, 10)));
    old.SetFigurehead(0);
    CShip& docked = DockShip(30);
    docked.SetSailors(6);
    const std::int64_t proceeds = std::int64_t{old.GetShipValue()} + docked.GetShipValue();
    const int type = Buildable().front();
    const std::int64_t price = base::NewShipPrice(type, &Town());
    const std::int64_t start = Money();
    const std::uint32_t ticks = GetWorld().GetTickCount();

    lists_.answers = {{0}, {1, 3}};  // the first type; fleet ship 10 and docked ship 30
    yard_.cargoFrom = {10};
    yard_.repairs = {{0}};
    // Offer declined; buy (129, 131 yes); sell (772 yes); repair (783 yes); leave.
    Script({0, 0, 1, 1, 1, 1, 2, 1, 5});
    yard_.Run(scene);

    EXPECT_EQ(Money(), start - price + proceeds - 7 * base::kRepairCostPerPoint);
    EXPECT_EQ(FleetShipNumbers(), (std::vector<int>{0, kFirstFreeShip}));
    EXPECT_FALSE(Ship(10).IsShipPresent());
    EXPECT_FALSE(Ship(30).IsShipPresent());
    EXPECT_EQ(flagship.GetDurability(), flagship.GetMaxDurability());
    EXPECT_EQ(yard_.cargoScreens, 1);
    EXPECT_EQ(flagship.GetLoad(0).good, 3);
    EXPECT_EQ(flagship.GetLoad(0).amount, 25);
    EXPECT_EQ(GetItemTable().GetItem(item).GetOwner().kind, SItemOwner::Store);
    EXPECT_EQ(crew_.crewViews, std::vector<int>{21});
    // The stores fit: they are shared by store rooms, whole units each.
    const int rooms = base::CountShipCabins(Ship(kFirstFreeShip), kCabinStores);
    const int shared = 20 / (1 + rooms) + 20 * rooms / (1 + rooms);
    EXPECT_EQ(flagship.GetWater() + Ship(kFirstFreeShip).GetWater(), shared);
    EXPECT_EQ(flagship.GetFood() + Ship(kFirstFreeShip).GetFood(), shared);
    EXPECT_EQ(Count(786), 1);
    EXPECT_EQ(Count(784), 1);
    // Only the repair took a day.
    EXPECT_EQ(GetWorld().GetTickCount() - ticks, 48u);
    for (const char* entry : {"購買", "賣出", "修理", "改造", "船塢", "離開造船廠"})
        EXPECT_NE(Menus().front().find(entry), std::string::npos) << entry;
}

TEST_F(BaseShipyardTest, TheMenuRunsTheRefitAndTheDockAndEndsWithPlay) {
    Script({3, 4});  // then the unscripted menu takes its last entry: leave
    yard_.Run(scene);
    EXPECT_EQ(yard_.remodels, 1);
    EXPECT_EQ(yard_.docks, 1);
    // An attacked town turns the player away before anything is offered.
    Town().SetAttacked(true);
    Script({0});
    yard_.Run(scene);
    EXPECT_TRUE(Menus().empty());
}

TEST_F(BaseShipyardTest, AGameSavedAfterBuyingAShipLoadsAndSavesByteIdentically) {
    Candidate(30);
    lists_.answers = {{0}};
    yard_.names = {"海鷗"};
    yard_.captainRows = {0};
    Script({1, 1, 1});
    yard_.BuyShip();
    ASSERT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    ASSERT_EQ(Ship(kFirstFreeShip).GetStoredCaptain(), 30);

    const SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_EQ(Fleet().GetShipIndex(1), kFirstFreeShip);
    EXPECT_EQ(Ship(kFirstFreeShip).GetShipName(), "海鷗");
    EXPECT_EQ(Ship(kFirstFreeShip).GetStoredCaptain(), 30);
}

}  // namespace
}  // namespace nv7
