// The base program's tavern: the plans' offer by money, the drink's price and news, the plan
// scores' warnings, the plan loop ending on money, the tavern maid's village hint by share and
// her nearest-village rule, and the books of a whole visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>

#include "base/base_hooks.h"
#include "base_edition/town/facility_palace.h"
#include "base_edition/town/facility_tavern.h"
#include "base_edition/town/town_bindings.h"
#include "town/facility_fixture.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"
#include "world/town/village_element.h"
#include "world/world.h"
#include "world/world_data.h"

namespace nv7 {
namespace {

// The force list and the town list answered from the test: the first row / town unless told.
class BaseTavernScriptedBar final : public base::CBar {
public:
    int ChooseForceRow(std::span<const int> forces) override {
        offeredForces.assign(forces.begin(), forces.end());
        return forceRow;
    }
    int ChooseTown(std::span<const int> towns) override {
        offeredTowns.assign(towns.begin(), towns.end());
        return cancelTown || towns.empty() ? edition::kTownNone : towns.front();
    }
    int forceRow = 0;
    bool cancelTown = false;
    std::vector<int> offeredForces, offeredTowns;
};

class BaseTavernTest : public test::FacilityTest {
protected:
    static constexpr int kStaffSlot = 7;  // the flagship's cabin of kind 19
    static constexpr int kStaffPerson = 6;
    static constexpr int kRival = 3;
    static constexpr int kRivalLeader = 40;

    BaseTavernTest() { bar.SetScene(&scene); }

    static void SetMoney(std::int64_t money) {
        CForce& hero = GetForceTable().GetForce(kHeroForce);
        hero.AddMoney(-static_cast<std::int64_t>(hero.GetMoney()));
        hero.AddMoney(money);
    }
    static void SeatStaffOfficer() {
        Officer(kStaffPerson);
        Seat(kStaffSlot, kStaffPerson);
    }
    // A rival force with a share in the town whose leader the player knows.
    static void KnownRival() {
        CForce& rival = GetForceTable().GetForce(kRival);
        rival.SetHomeTown(kTown);
        rival.SetLeader(kRivalLeader);
        CPerson& leader = *GetPersonTable().GetPersonRecord(kRivalLeader);
        leader.SetFamiliarity(1, true);
        // A leader without cunning leaves the whole range of scores to the staff officer.
        leader.SetAttribute(GetSkillAttribute(8, 0), 0);
        leader.SetAttribute(GetSkillAttribute(8, 1), 0);
        ASSERT_TRUE(Town().ChangeShare(kRival, 20, true, false));
    }
    // The staff officer's attributes tuned until the plan against the rival scores `score`.
    static bool TuneScore(int score) {
        CPerson& staff = Person(kStaffPerson);
        const int a = GetSkillAttribute(8, 0), b = GetSkillAttribute(8, 1);
        for (int va = 0; va <= 100; ++va)
            for (int vb = 0; vb <= 100; ++vb) {
                staff.SetAttribute(a, va);
                staff.SetAttribute(b, vb);
                if (base::PlanScore(kRival) == score) return true;
            }
        return false;
    }
    bool HeardBetween(int first, int last) const {
        const std::vector<int> ids = Lines();
        return std::any_of(ids.begin(), ids.end(),
                           [&](int id) { return id >= first && id <= last; });
    }
    std::vector<std::string> Menus() const {
        std::vector<std::string> menus;
        for (const PresenterCall& call : presenter_.calls)
            if (call.kind == PresenterCall::Kind::Menu) menus.push_back(call.text);
        return menus;
    }
    static int FreePlanRecord() { return GetSchemeTable().FindFreeScheme(4, 14); }
    // Nothing for the tavern maid to tell of fleets or towns.
    static void NoFleetOrTownGossip() {
        for (int n = 0; n < edition::kFleetCount; ++n)
            GetFleetTable().GetFleet(n).SetKnown(true);
        for (int t = 0; t < edition::kTownCount; ++t)
            GetTownTable().GetTown(t).SetCondition(12, 0);
    }

    BaseTavernScriptedBar bar;
};

TEST_F(BaseTavernTest, PlansAreOfferedFromAThousandWithAStaffOfficer) {
    struct Case {
        bool staff;
        std::int64_t money;
        bool offered;
    };
    for (const Case c :
         {Case{false, 5000, false}, Case{true, 999, false}, Case{true, 1000, true}}) {
        if (c.staff) SeatStaffOfficer();
        SetMoney(c.money);
        Answer({});
        bar.ChooseCommand();
        ASSERT_EQ(Menus().size(), 1u);
        EXPECT_EQ(Menus()[0].find("確定計劃") != std::string::npos, c.offered)
            << c.staff << " " << c.money;
    }
}

TEST_F(BaseTavernTest, AWellOffDrinkNeedsTenAndBringsTheNewsOfAForce) {
    CForce& rival = GetForceTable().GetForce(kRival);
    rival.SetHomeTown(kTown);
    rival.SetLeader(kRivalLeader);
    rival.AddAreaPower(Town().GetSeaAreaIndex(), 5);
    // Every other force's leader is known already: the rival is the only news.
    for (int n = 0; n < edition::kForceCount; ++n)
        if (CPerson* leader = GetForceTable().GetForce(n).GetLeader(); leader && n != kRival)
            leader->SetFamiliarity(1, true);
    CPerson& leader = *GetPersonTable().GetPersonRecord(kRivalLeader);
    ASSERT_EQ(leader.GetFamiliarity(), 0);

    SetMoney(9);
    Answer({});
    bar.HaveDrink(true);
    EXPECT_EQ(Lines(), std::vector<int>{828});
    EXPECT_EQ(Money(), 9);
    EXPECT_EQ(leader.GetFamiliarity(), 0);

    SetMoney(10);
    Answer({});
    bar.HaveDrink(true);
    EXPECT_EQ(Lines(), (std::vector<int>{829, 832}));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(leader.GetFamiliarity(), 1);
    EXPECT_TRUE(presenter_.looping.count(base::CBar::kTavernTune));

    // Not well off: 5, and the other line of each pair.
    SetMoney(4);
    Answer({});
    bar.HaveDrink(false);
    EXPECT_EQ(Lines(), std::vector<int>{830});
    EXPECT_EQ(Money(), 4);
}

TEST_F(BaseTavernTest, PlanScoresBelowTheKindsBoundGetTheWarningQuestion) {
    SeatStaffOfficer();
    KnownRival();
    struct Case {
        int kind, score;
        bool warned;
    };
    for (const Case c : {Case{6, 50, true}, Case{6, 51, false}, Case{8, 80, true},
                         Case{8, 81, false}, Case{9, 80, true}, Case{9, 81, false}}) {
        ASSERT_TRUE(TuneScore(c.score)) << c.score;
        const std::int64_t money = Money();
        const int record = FreePlanRecord();
        ASSERT_GE(record, 0);
        Answer({0});  // no
        EXPECT_EQ(bar.CarryOutPlan(record, c.kind), 0);
        EXPECT_EQ(HeardBetween(1016, 1020), c.warned) << c.kind << " " << c.score;
        const int first = c.kind == 6 ? 949 : c.kind == 8 ? 960 : 975;
        const int last = c.kind == 6 ? 953 : c.kind == 8 ? 963 : 978;
        EXPECT_EQ(HeardBetween(first, last), !c.warned) << c.kind << " " << c.score;
        EXPECT_EQ(Money(), money);
        EXPECT_FALSE(GetSchemeTable().GetSchemeRecord(record)->IsInUse());
    }
    EXPECT_EQ(bar.offeredForces, std::vector<int>{kRival});
    EXPECT_NE(std::find(bar.offeredTowns.begin(), bar.offeredTowns.end(), kTown),
              bar.offeredTowns.end());
}

TEST_F(BaseTavernTest, AStartedPlanFillsItsRecordAndCostsAThousand) {
    SeatStaffOfficer();
    KnownRival();
    const int record = FreePlanRecord();
    const std::int64_t money = Money();
    Answer({1});
    ASSERT_EQ(bar.CarryOutPlan(record, 8), 1);
    const CScheme& scheme = *GetSchemeTable().GetSchemeRecord(record);
    EXPECT_EQ(scheme.GetKind(), 8);
    EXPECT_EQ(scheme.GetActor(), kHeroForce);
    EXPECT_EQ(scheme.GetAgent(), kStaffPerson);
    EXPECT_EQ(scheme.GetTarget(), kRival);
    EXPECT_EQ(scheme.GetExtra1(), kTown);
    EXPECT_EQ(scheme.GetExtra2(), edition::kForceNone);
    EXPECT_TRUE(HeardBetween(964, 970));
    EXPECT_EQ(Money(), money - 1000);
    EXPECT_EQ(bar.GetPlansStarted(), 1);

    // A cancelled force or town list starts nothing.
    bar.cancelTown = true;
    Answer({1});
    EXPECT_EQ(bar.CarryOutPlan(FreePlanRecord(), 6), 0);
    bar.cancelTown = false;
    bar.forceRow = -1;
    Answer({1});
    EXPECT_EQ(bar.CarryOutPlan(FreePlanRecord(), 6), 0);
    EXPECT_EQ(Money(), money - 1000);
    EXPECT_EQ(bar.GetPlansStarted(), 1);
}

TEST_F(BaseTavernTest, ThePlanLoopEndsOnceTheMoneyFallsBelowAThousand) {
    SeatStaffOfficer();
    KnownRival();
    SetMoney(1500);
    // The plan menu's first entry, yes; the loop does not ask again with 500 left.
    Answer({0, 1});
    bar.ConfirmPlan();
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Menus().size(), 1u);
    EXPECT_TRUE(HeardBetween(924, 930));

    // No known force: the staff officer says so and no menu opens.
    GetPersonTable().GetPersonRecord(kRivalLeader)->SetFamiliarity(0, false);
    SetMoney(5000);
    Answer({});
    bar.ConfirmPlan();
    EXPECT_TRUE(HeardBetween(931, 934));
    EXPECT_TRUE(Menus().empty());
}

TEST_F(BaseTavernTest, TheVillageHintNeedsAShareOf31) {
    NoFleetOrTownGossip();
    for (const int share : {30, 31}) {
        SetTown(share, {{0, 10, 10}});
        const std::int64_t money = Money();
        Answer({1});
        bar.TreatDrinks(false);
        EXPECT_EQ(Heard(1022), share == 31) << share;
        EXPECT_FALSE(Heard(1021));
        EXPECT_TRUE(Heard(891));
        // Development 0: the treat costs 100.
        EXPECT_EQ(Money(), money - 100);
        EXPECT_TRUE(bar.IsTreated());
    }
}

TEST_F(BaseTavernTest, TheNearestVillageKeepsTiesAndTradesAxesOnlyForAGain) {
    // Villages 0 and 1 are moved here; their records are the world's fixed data, which no new
    // game sets again: the tests after this one find them as they were.
    struct Restore {
        CVillage first = GetVillageTable().GetVillage(0);
        CVillage second = GetVillageTable().GetVillage(1);
        ~Restore() {
            GetVillageTable().GetVillage(0) = first;
            GetVillageTable().GetVillage(1) = second;
        }
    } restore;
    const std::int32_t covers[8]{};
    auto place = [&](int v, std::int32_t dx, std::int32_t dy) {
        GetVillageTable().GetVillage(v).Set("村", {1000 + dx, 1000 + dy}, covers, 0, 0);
        GetVillageTable().SetKnown(v, false);
    };
    struct Case {
        std::int32_t x0, y0, x1, y1;
        int nearest;
    };
    // Village 0 first, then village 1 against it.
    for (const Case c : {Case{100, 100, 50, 50, 1},   // nearer on both axes
                         Case{100, 100, 100, 10, 0},  // a tie on x never replaces
                         Case{100, 100, 10, 100, 0},  // nor on y
                         Case{100, 100, 40, 150, 1},  // 60 gained for 50 lost
                         Case{100, 100, 60, 150, 0},  // 40 gained for 50 lost
                         Case{100, 100, 150, 40, 1}}) {
        for (int v = 0; v < CVillageElement::kCount; ++v)
            GetVillageTable().SetKnown(v, true);
        place(0, c.x0, c.y0);
        place(1, c.x1, c.y1);
        EXPECT_EQ(base::NearestUnknownVillage(1000, 1000), c.nearest) << c.x1 << " " << c.y1;
    }
    for (int v = 0; v < CVillageElement::kCount; ++v)
        GetVillageTable().SetKnown(v, true);
    EXPECT_EQ(base::NearestUnknownVillage(1000, 1000), CVillageElement::kNone);
}

TEST_F(BaseTavernTest, AVisitsBooksBalanceAndItsPlansPassTheirDays) {
    SeatStaffOfficer();
    KnownRival();
    const std::int64_t money = Money();
    const std::uint32_t ticks = GetWorld().GetTickCount();
    // Treat (yes to the purser), plans (guide a fleet, yes), cancel the plans, leave.
    Answer({1, 1, 3, 0, 1, 99, 99});
    bar.Run(scene);
    EXPECT_EQ(Lines().front(), 827);
    EXPECT_EQ(Money(), money - 100 - 1000);
    EXPECT_EQ(bar.GetPlansStarted(), 1);
    EXPECT_EQ(GetWorld().GetTickCount() - ticks, 48u);
    EXPECT_FALSE(presenter_.looping.count(base::CBar::kTavernTune));

    // The next visit starts with its plan count and treated flag clear.
    Answer({99});
    bar.Run(scene);
    EXPECT_EQ(bar.GetPlansStarted(), 0);
    EXPECT_FALSE(bar.IsTreated());
}

TEST(BaseFacilityBindingsTest, TheBaseProgramRunsItsOwnTavernAndPalaces) {
    const test::ScopedBaseHooks hooks;
    base::BindTownFacilities();
    const auto bar = GetTownFacilityMaker(base::CBar::kFacility)(base::CBar::kFacility);
    EXPECT_NE(dynamic_cast<base::CBar*>(bar.get()), nullptr);
    for (const int palace : {CPalace::kPalace, CPalace::kGovernorsHouse}) {
        const auto made = GetTownFacilityMaker(palace)(palace);
        EXPECT_NE(dynamic_cast<base::CPalace*>(made.get()), nullptr) << palace;
    }
}

}  // namespace
}  // namespace nv7
