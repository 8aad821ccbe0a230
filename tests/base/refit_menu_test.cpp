// The base edition's shipyard refit, headless: a fixture town (development, armament,
// condition), the hero's fleet of a small, a medium and a large ship beside the flagship, a ship
// in the town's dock and a carpenter; menus, questions and ship choices come from a script, and
// a books check after every command says that money moves by exactly the sums named and that
// water, food, sailors and goods change only where the refit says.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/refit_test_support.h"
#include "base_edition/deck/cabin_copy.h"
#include "base_edition/refit/refit_rules.h"
#include "base_edition/refit/remodel_menu.h"
#include "base_edition/refit/remodel_rules.h"
#include "base_edition/refit/remodel_screens.h"
#include "game/events/event.h"
#include "town/town_scene.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/force/force_element.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/gun_type.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

class BaseRefitHarnessTest : public test::FleetTest {
protected:
    static constexpr int kSmall = 30;
    static constexpr int kMedium = 31;
    static constexpr int kLarge = 32;
    static constexpr int kDocked = 33;
    static constexpr int kCarpenter = 45;

    void SetUp() override {
        Fleet().SetTownByte(kHomeTown);
        for (const auto& [place, ship, size] :
             {std::tuple{1, kSmall, 0}, std::tuple{2, kMedium, 1}, std::tuple{3, kLarge, 2}}) {
            const int type = test::FirstTypeOfSize(size);
            ASSERT_GE(type, 0) << size;
            CShip& s = ShipIn(Fleet(), place, ship, type);
            s.SetCaptain(40 + place);
            s.SetSailors(s.GetRequiredSailors());
        }
        Ship(kDocked, test::FirstTypeOfSize(1)).SetDockTown(kHomeTown);
        Town().SetDegree(0, 5000);
        Town().SetDegree(1, 2000);
        ASSERT_TRUE(Town().SetCondition(kConditionNormal, 0));
        SetMoney(1000000);
    }
    void TearDown() override { TheEvent().GetFlagSet().Set(base::kSecondArmourFlag, false); }

    static CTown& Town() { return GetTownTable().GetTown(kHomeTown); }
    static CShip& ShipNo(int n) { return GetShipTable().GetShip(n); }
    static CForce& Hero() { return GetForceTable().GetForce(kHeroForce); }
    static std::int64_t Money() { return Hero().GetMoney(); }
    static void SetMoney(std::int64_t n) { Hero().AddMoney(n - Money()); }
    // The carpenter of level `level` in the flagship's carpenter's room.
    void SeatCarpenter(int level) {
        CPerson& p = Officer(kCarpenter);
        p.GainExperience(-1000000, -1000000, false);
        while (p.GetLevel() < level)
            p.GainExperience(1000, 0, false);
        ASSERT_GE(p.GetLevel(), level);
        Data().ResetPosts();
        Seat(16, kCarpenter);  // cabin kind 13 of the fixture's layout
    }

    // What the books hold: the money and each ship's supplies, crew and goods.
    struct SBooks {
        std::int64_t money;
        std::vector<std::array<int, 4>> ships;
        friend bool operator==(const SBooks&, const SBooks&) = default;
    };
    static SBooks Books() {
        SBooks b{Money(), {}};
        for (const int n : {0, kSmall, kMedium, kLarge, kDocked}) {
            const CShip& s = ShipNo(n);
            int goods = 0;
            for (int slot = 0; slot < kShipLoadCount; ++slot)
                goods += s.GetLoad(slot).IsEmpty() ? 0 : s.GetLoad(slot).amount;
            b.ships.push_back({s.GetWater(), s.GetFood(), s.GetSailors(), goods});
        }
        return b;
    }
    static int Talked(int id) {
        int n = 0;
        for (const auto& c : GetCalls())
            n += (c.kind == PresenterCall::Kind::Talk || c.kind == PresenterCall::Kind::TalkYesNo ||
                  c.kind == PresenterCall::Kind::MessageId) &&
                         c.id == id
                     ? 1
                     : 0;
        return n;
    }
    static const std::vector<PresenterCall>& GetCalls() { return current_->presenter_.calls; }

    test::ScriptedShipListQuestions ships_;
    static inline BaseRefitHarnessTest* current_ = nullptr;
    BaseRefitHarnessTest() { current_ = this; }
};

TEST_F(BaseRefitHarnessTest, APartIsPricedByDevelopmentThenByCondition) {
    const struct {
        int development;
        int condition;
        std::int64_t price;
    } cases[] = {{5000, kConditionNormal, 1000},
                 {5000, kConditionWar, 2000},
                 {8000, kConditionNormal, 800},
                 {3000, kConditionRecession, 960},
                 {3000, kConditionBoom, 1440}};
    for (const auto& c : cases) {
        Town().SetDegree(0, c.development);
        ASSERT_TRUE(Town().SetCondition(c.condition, 1));
        EXPECT_EQ(base::GetPartPrice(0, &Town()), c.price) << c.development << " " << c.condition;
    }
    EXPECT_EQ(base::GetPartPrice(7, &Town()), 0);
    EXPECT_EQ(base::GetRequiredSailorsWithPart(nullptr, 0), 0);
    EXPECT_EQ(base::GetRequiredSailorsWithPart(&ShipNo(kSmall), 0),
              ShipNo(kSmall).GetRequiredSailors() + 4);
}

TEST_F(BaseRefitHarnessTest, TheEquipmentOfferedFollowsSizeAndWhatIsFitted) {
    CShip& small = ShipNo(kSmall);
    CShip& large = ShipNo(kLarge);
    for (CShip* s : {&small, &large})
        for (int bit = 0; bit <= 8; ++bit)
            s->SetFitting(bit, false);
    const auto offered = [](const CShip& s) {
        std::string parts;
        for (int part = 0; part < 7; ++part)
            parts += base::IsPartOffered(s, part) ? '1' : '0';
        return parts;
    };
    // Bow sail, stern sail, armour, cabin, bow gun, stern gun, ram.
    EXPECT_EQ(offered(small), "0010111");
    EXPECT_EQ(offered(large), "1111111");
    large.SetFitting(8, true);
    EXPECT_EQ(offered(large)[0], '0');
    large.SetFitting(8, false);
    large.SetFitting(0, true);
    EXPECT_EQ(offered(large)[6], '0');
    // The second armour step only after the story allows it.
    small.SetFitting(2, true);
    EXPECT_EQ(base::GetFittingState(small, 3, 0), -1);
    EXPECT_EQ(offered(small)[2], '0');
    TheEvent().GetFlagSet().Set(base::kSecondArmourFlag, true);
    EXPECT_EQ(base::GetFittingState(small, 3, 0), 0);
    EXPECT_EQ(offered(small)[2], '1');
    EXPECT_EQ(base::PartToFittingBit(3), 4);
    EXPECT_EQ(base::PartToFittingBit(7), 9);
}

TEST_F(BaseRefitHarnessTest, TheGunMenuFollowsTheTownsArmament) {
    for (const auto& [armament, count] : {std::pair{2000, 3}, std::pair{7000, 6}}) {
        Town().SetDegree(1, armament);
        base::CGunMenuData menu(kHomeTown);
        int shown = 0;
        for (int i = 0; i < 6; ++i)
            shown += menu.IsVisible(i);
        EXPECT_EQ(shown, count) << armament;
        EXPECT_EQ(menu.IsVisible(6), 1);
        EXPECT_EQ(std::string(menu.GetText(6)), "取消");
        EXPECT_EQ(std::string(menu.GetText(2)), GetGunTypeName(2));
    }
    base::CGunMenuData none(edition::kTownNone);
    EXPECT_EQ(none.IsVisible(0), 0);
}

TEST_F(BaseRefitHarnessTest, BatteriesAreChargedInFullAndRefundedByHalfButNeverWithoutGuns) {
    const struct {
        int gunType;
        int now;
        int before;
        std::int64_t charge;
    } cases[] = {{3, 4, 2, 144000}, {3, 2, 4, -72000}, {3, 3, 3, 0}, {7, 4, 2, 0}, {7, 2, 4, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(base::GunBatteryCharge(c.gunType, c.now, c.before), c.charge)
            << c.gunType << " " << c.now << " " << c.before;
}

TEST_F(BaseRefitHarnessTest, SuppliesAreCutToTheStoresRooms) {
    CShip& s = ShipNo(kMedium);
    const struct {
        int water;
        int food;
        int keptWater;
        int keptFood;
    } cases[] = {{150, 10, 150, 10}, {150, 60, 140, 60}, {120, 110, 100, 100}, {10, 300, 10, 190}};
    for (const auto& c : cases) {
        s.SetWater(c.water);
        s.SetFood(c.food);
        base::CapSuppliesToStores(s, 2);
        EXPECT_EQ(s.GetWater(), c.keptWater) << c.water << "/" << c.food;
        EXPECT_EQ(s.GetFood(), c.keptFood) << c.water << "/" << c.food;
    }
}

TEST_F(BaseRefitHarnessTest, AHoldPlaceIsRefusedByTheRulesOfItsKinds) {
    CShip& s = ShipNo(kSmall);
    for (int p = 0; p < kCabinPositionCount; ++p)
        if (s.GetCabinKind(p) >= 7 && s.GetCabinKind(p) <= 10) s.SetCabinKind(p, 7);
    s.SetCabinKind(16, 7);
    s.SetCabinKind(17, 9);
    s.SetCabinKind(18, 10);
    s.SetCabinKind(19, 8);
    s.SetLoad(0, 3, 1, 10);
    for (int slot = 1; slot < kShipLoadCount; ++slot)
        s.SetLoadEntry(slot, SShipLoad{});
    // Sailors' rooms now fill every place but 17-19.
    EXPECT_EQ(base::CheckHoldChange(s, 17, 7), 202);  // the last stores room
    EXPECT_EQ(base::CheckHoldChange(s, 18, 7), 217);  // the hold carries a good
    EXPECT_EQ(base::CheckHoldChange(s, 19, 7), 203);  // a fifth sailors' room
    EXPECT_EQ(base::CheckHoldChange(s, 16, 8), 205);  // no battery at 16 of a small ship
    EXPECT_EQ(base::CheckHoldChange(s, 16, 9), 0);
    for (const int p : {20, 21, 22})
        s.SetCabinKind(p, 8);
    EXPECT_EQ(base::CheckHoldChange(s, 23, 8), 204);  // a fifth battery
    for (const int p : {23, 24, 25, 26})
        s.SetCabinKind(p, 10);
    EXPECT_EQ(base::CheckHoldChange(s, 27, 10), 206);  // a sixth hold
    EXPECT_EQ(base::CheckRoomChange(ShipNo(0), 12), 0);
    EXPECT_EQ(base::CheckRoomChange(ShipNo(0), 13), ShipNo(0).CountCabins(13) > 0 ? 214 : 0);
}

TEST_F(BaseRefitHarnessTest, AMastRemodelIsPricedByChangeConditionAndCarpenter) {
    CShip& s = ShipNo(kLarge);
    for (int m = 0; m < kMastCount; ++m) {
        s.SetSquareRig(m, false);
        s.SetExtraSquareSail(m, false);
        s.SetExtraLateenSail(m, false);
    }
    const base::SMastRigs saved = base::SaveMastRigs(s);
    s.SetSquareRig(0, true);
    s.SetSquareRig(1, true);
    s.SetExtraSquareSail(0, true);
    EXPECT_EQ(base::MastRemodelPrice(saved, s, kConditionNormal), 5000);
    EXPECT_EQ(base::MastRemodelPrice(saved, s, kConditionWar), 10000);
    // Paid with a level-30 carpenter: 6 % off, the books move by exactly that.
    SeatCarpenter(30);
    const std::int64_t before = Money();
    presenter_.answers = {1};
    EXPECT_EQ(base::PayMastRemodel(s, saved, 148), 1);
    EXPECT_EQ(before - Money(), 4700);
    EXPECT_EQ(Talked(1242), 1);
}

TEST_F(BaseRefitHarnessTest, SailorsAreCutOnlyWhenTheMastsArePaidFor) {
    CShip& s = ShipNo(kMedium);
    const base::SMastRigs saved = base::SaveMastRigs(s);
    s.SetExtraSquareSail(0, !s.HasExtraSquareSail(0));
    s.SetSailors(s.GetMaxSailors());
    s.AddSailors(0);
    const int crew = s.GetMaxSailors();
    // A lighter rig carrying fewer: the crew above it stays while the player declines.
    s.SetSquareRig(0, !s.IsSquareRigged(0));
    const int maximum = s.GetMaxSailors();
    const SBooks before = Books();
    presenter_.answers = {0};
    EXPECT_EQ(base::PayMastRemodel(s, saved, 148), 0);
    EXPECT_EQ(Books(), before);
    EXPECT_EQ(s.GetSailors(), crew);
    presenter_.answers = {1};
    EXPECT_EQ(base::PayMastRemodel(s, saved, 148), 1);
    EXPECT_EQ(s.GetSailors(), std::min(crew, maximum));
}

TEST_F(BaseRefitHarnessTest, MastsGoSquareFromTheBowBackFromTheSternAndTheTypeFollows) {
    // A three-masted ship of the first family, every mast lateen.
    CShip& s = ShipNo(40);
    s.BuildFromType(16, kNoTown);
    for (int m = 0; m < kMastCount; ++m)
        s.SetSquareRig(m, false);
    ASSERT_TRUE(s.HasMast(2));
    presenter_.defaultYes = true;
    // Mast 1 before mast 0: refused.
    base::ApplyMastMenuEntry(s, 1, 0, 148);
    EXPECT_EQ(Talked(1208), 1);
    EXPECT_FALSE(s.IsSquareRigged(1));
    for (const auto& [mast, type] : {std::pair{0, 17}, std::pair{1, 18}, std::pair{2, 19}}) {
        base::ApplyMastMenuEntry(s, mast, 0, 148);
        EXPECT_EQ(s.GetTypeNumber(), type) << mast;
    }
    // Mast 0 back to lateen while mast 1 is square: refused.
    base::ApplyMastMenuEntry(s, 0, 0, 148);
    EXPECT_EQ(Talked(1210), 1);
    for (const auto& [mast, type] : {std::pair{2, 18}, std::pair{1, 17}, std::pair{0, 16}}) {
        base::ApplyMastMenuEntry(s, mast, 0, 148);
        EXPECT_EQ(s.GetTypeNumber(), type) << mast;
    }
    // A type-2 ship squaring its second mast stays type 2, and keeps it while mast 0 is square.
    CShip& two = ShipNo(41);
    two.BuildFromType(2, kNoTown);
    two.SetSquareRig(0, true);
    two.SetSquareRig(1, false);
    ASSERT_TRUE(two.HasMast(1));
    base::ApplyMastMenuEntry(two, 1, 0, 148);
    EXPECT_TRUE(two.IsSquareRigged(1));
    EXPECT_EQ(two.GetTypeNumber(), 2);
    base::ApplyMastMenuEntry(two, 1, 0, 148);
    EXPECT_EQ(two.GetTypeNumber(), 2);
    base::ApplyMastMenuEntry(two, 0, 0, 148);
    EXPECT_EQ(two.GetTypeNumber(), 1);
}

TEST_F(BaseRefitHarnessTest, AHoldRemodelChargesTheBatteryDifferenceAndCutsTheSupplies) {
    CShip& s = ShipNo(kMedium);
    s.SetGunType(3);
    const int before = s.CountCabins(8);
    int changed = 0;
    for (int p = 9; p < kCabinPositionCount && s.CountCabins(8) < before + 2; ++p)
        if (s.GetCabinKind(p) == 7 || s.GetCabinKind(p) == 10) {
            if (base::CheckHoldChange(s, p, 8) != 0) continue;
            s.SetCabinKind(p, 8);
            ++changed;
        }
    ASSERT_EQ(s.CountCabins(8), before + 2);
    s.SetWater(1000);
    s.SetFood(1000);
    std::int64_t change = 0;
    presenter_.answers = {1};
    ASSERT_EQ(base::ConfirmHoldRemodel(s, before, 148, change), 1);
    EXPECT_EQ(change, -base::GunBatteryCharge(3, before + 2, before));
    const std::int64_t money = Money();
    base::ApplyHoldRemodel(s, change);
    EXPECT_EQ(Money() - money, change);
    EXPECT_LE(s.GetWater() + s.GetFood(), s.CountCabins(9) * 100);
    // Short of money for the batteries: 211, nothing to apply.
    SetMoney(10);
    presenter_.answers = {1};
    EXPECT_EQ(base::ConfirmHoldRemodel(s, before, 148, change), 0);
    EXPECT_EQ(Talked(211), 1);
}

TEST_F(BaseRefitHarnessTest, TheCopyRefusesOneShipTheFlagshipAndAnotherSize) {
    // Alone in the town: the message at once.
    for (int place = 1; place < 5; ++place)
        Fleet().GetFleetShip(place).SetShip(kNoShip);
    ShipNo(kDocked).SetDockTown(kNoTown);
    base::CopyCabinLayout();
    ASSERT_EQ(presenter_.CallsOf(PresenterCall::Kind::Message).size(), 1U);
    EXPECT_EQ(presenter_.CallsOf(PresenterCall::Kind::Message)[0].text, "只有旗艦！");
    // The targets: the fleet's other ships first, then the dock, never the source.
    Fleet().GetFleetShip(1).SetShip(kSmall);
    Fleet().GetFleetShip(2).SetShip(kMedium);
    ShipNo(kDocked).SetDockTown(kHomeTown);
    std::vector<int> targets;
    EXPECT_EQ(base::ListCopyTargets(targets, kHomeTown, kMedium), 3);
    EXPECT_EQ(targets, (std::vector<int>{0, kSmall, kDocked}));
}

TEST_F(BaseRefitHarnessTest, ACopyChargesBatteriesAndKeepsTheCargoTheNewHoldsTake) {
    CShip& source = ShipNo(kMedium);
    CShip& target = ShipNo(kDocked);
    target.SetGunType(3);
    // Places 9-12 hold the batteries, the rest of them sailors' rooms.
    const auto setBatteries = [](CShip& s, int n) {
        for (int p = 0; p < kCabinPositionCount; ++p)
            if (s.GetCabinKind(p) == 8) s.SetCabinKind(p, 7);
        for (int p = 9; p < 13; ++p)
            s.SetCabinKind(p, p - 9 < n ? 8 : 7);
    };
    setBatteries(source, 4);
    setBatteries(target, 2);
    std::int64_t change = 0;
    presenter_.answers = {1};
    ASSERT_EQ(base::ConfirmCabinCopy(source, target, change), 1);
    EXPECT_EQ(change, -144000);
    setBatteries(source, 2);
    setBatteries(target, 4);
    presenter_.answers = {1};
    ASSERT_EQ(base::ConfirmCabinCopy(source, target, change), 1);
    EXPECT_EQ(change, 72000);
    // Fewer holds on the source: 222, and the goods beyond them are lost, the rest moved up.
    for (int p = 0; p < kCabinPositionCount; ++p)
        if (source.GetCabinKind(p) == 10) source.SetCabinKind(p, 7);
    source.SetCabinKind(13, 10);
    source.SetCabinKind(14, 10);
    for (int slot = 0; slot < kShipLoadCount; ++slot)
        target.SetLoadEntry(slot, SShipLoad{});
    target.SetLoad(1, 3, 1, 11);
    target.SetLoad(3, 4, 1, 12);
    target.SetLoad(4, 5, 1, 13);
    presenter_.answers = {1};
    ASSERT_EQ(base::ConfirmCabinCopy(source, target, change), 1);
    EXPECT_EQ(Talked(222), 1);
    base::ApplyCabinCopy(source, target);
    EXPECT_EQ(target.CountCabins(10), source.CountCabins(10));
    EXPECT_EQ(target.GetLoad(0).amount, 11);
    EXPECT_EQ(target.GetLoad(1).amount, 12);
    EXPECT_TRUE(target.GetLoad(2).IsEmpty());
    for (int p = 0; p < 9; ++p)
        EXPECT_EQ(target.GetCabinKind(p), GetShipTable().GetShip(kDocked).GetCabinKind(p));
}

TEST_F(BaseRefitHarnessTest, TheBooksBalanceOverEveryRefitCommand) {
    CTownScene scene;
    SeatCarpenter(30);
    CShip& small = ShipNo(kSmall);
    for (int bit = 0; bit <= 8; ++bit)
        small.SetFitting(bit, false);
    small.SetDurability(small.GetMaxDurability() - 10);
    small.SetGunType(2);
    // Every command that talks the player through a purchase, and the ship lists of those that
    // open deck screens, closed before a screen opens.
    struct SStep {
        int command;
        std::vector<int> answers;  // presenter: menus and questions
        std::vector<int> ships;    // ship windows
        std::int64_t paid;
    };
    const int batteries = base::CountShipCabins(small, 8);
    const std::vector<SStep> steps = {
        // Masts: the list closed.
        {0, {}, {-1}, 0},
        // Equipment: armour for the small ship (1000 + 10 points at 10), then stop, then close.
        {1, {0, 1, 3}, {1, -1}, 1100},
        // Holds: the list closed at once.
        {2, {}, {-1}, 0},
        // Copy: the source list closed.
        {4, {}, {-1}, 0},
        // Cannons: the third type offered (index 2) for the small ship, bought; then close.
        {5, {2, 1}, {1, -1}, GetGunPrice(2, batteries, false)},
    };
    for (const SStep& step : steps) {
        presenter_.answers.clear();
        presenter_.answers.push_back(step.command);
        for (const int a : step.answers)
            presenter_.answers.push_back(a);
        presenter_.answers.push_back(base::kLeaveRefit);
        ships_.answers.assign(step.ships.begin(), step.ships.end());
        const SBooks before = Books();
        base::CRemodel::Run(scene);
        SBooks expected = before;
        expected.money -= step.paid;
        EXPECT_EQ(Books(), expected) << "command " << step.command;
        EXPECT_TRUE(presenter_.answers.empty()) << "command " << step.command;
    }
    EXPECT_TRUE(small.HasFitting(2));
    EXPECT_EQ(small.GetDurability(), small.GetMaxDurability());
    EXPECT_EQ(small.GetGunType(), 2);
}

TEST_F(BaseRefitHarnessTest, AGameSavedAfterARefitAndACopyLoadsAndSavesByteIdentically) {
    CTownScene scene;
    CShip& small = ShipNo(kSmall);
    for (int bit = 0; bit <= 8; ++bit)
        small.SetFitting(bit, false);
    // Armour for the small ship bought through the menu.
    presenter_.answers = {1, 0, 1, 3, base::kLeaveRefit};
    ships_.answers = {1, -1};
    base::CRemodel::Run(scene);
    ASSERT_TRUE(small.HasFitting(2));
    // One more gun battery on the medium ship, paid; a hold stays.
    CShip& medium = ShipNo(kMedium);
    medium.SetGunType(3);
    const int before = medium.CountCabins(8);
    for (int p = 9; p < kCabinPositionCount && medium.CountCabins(8) == before; ++p)
        if ((medium.GetCabinKind(p) == 7 ||
             (medium.GetCabinKind(p) == 10 && medium.CountCabins(10) > 1)) &&
            base::CheckHoldChange(medium, p, 8) == 0)
            medium.SetCabinKind(p, 8);
    std::int64_t change = 0;
    presenter_.answers = {1};
    ASSERT_EQ(medium.CountCabins(8), before + 1);
    ASSERT_GT(medium.CountCabins(10), 0);
    ASSERT_EQ(base::ConfirmHoldRemodel(medium, before, 148, change), 1);
    base::ApplyHoldRemodel(medium, change);
    // The medium ship's layout copied onto the docked ship, with a good in its hold.
    CShip& docked = ShipNo(kDocked);
    docked.SetLoad(0, 4, 1, 17);
    presenter_.answers = {1};
    ASSERT_EQ(base::ConfirmCabinCopy(medium, docked, change), 1);
    base::ApplyCabinCopy(medium, docked);
    std::vector<int> kinds;
    for (int p = 0; p < kCabinPositionCount; ++p)
        kinds.push_back(docked.GetCabinKind(p));
    const SShipLoad kept = docked.GetLoad(0);
    ASSERT_FALSE(kept.IsEmpty());

    const SSaveSummary summary;
    const std::vector<std::uint8_t> saved = SaveWorldToBytes(summary, false);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(saved, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    EXPECT_EQ(SaveWorldToBytes(summary, false), saved);
    EXPECT_TRUE(ShipNo(kSmall).HasFitting(2));
    EXPECT_EQ(ShipNo(kMedium).CountCabins(8), before + 1);
    for (int p = 0; p < kCabinPositionCount; ++p)
        EXPECT_EQ(ShipNo(kDocked).GetCabinKind(p), kinds[static_cast<std::size_t>(p)]) << p;
    EXPECT_EQ(ShipNo(kDocked).GetLoad(0).amount, kept.amount);
}

TEST_F(BaseRefitHarnessTest, AShipyardWithoutAKeeperSpeaksThroughPerson148) {
    // The keeper of the fixture town, or the stand-in for a town without one.
    const int keeper = Town().GetFacilityKeeperNumber(kFacilityShipyard);
    const int expected = keeper >= 0 && keeper < edition::kPersonNone ? keeper : 148;
    EXPECT_EQ(base::RefitKeeper(), expected);
    Fleet().SetTownByte(kNoTown);
    EXPECT_EQ(base::RefitKeeper(), 148);
}

}  // namespace
}  // namespace nv7
