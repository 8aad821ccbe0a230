// The palace: the contract's step, a contract that makes a home town, the letters' gains,
// military investment, lending and taking back treasures, and the gift without a rival.
#include <gtest/gtest.h>

#include "facility_fixture.h"
#include "town/palace.h"
#include "world/person/item.h"
#include "world/person/item_element.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Stands in for the number pad. The test sets padSteps beforehand, and padStep and padMaximum keep
// what the palace asked for, so both sides of the call can be checked.
class ScriptedPalace final : public CPalace {
public:
    int RunPad(int step, int maximum) override {
        padStep = step;
        padMaximum = maximum;
        // The result is an amount, not a count of steps: 7 steps of 1 give 7. With padSteps at 0
        // it is 0, which the palace takes as a cancelled pad.
        return padSteps * step;
    }
    int padSteps = 0, padStep = 0, padMaximum = 0;
};

class PalaceTest : public test::FacilityTest {
protected:
    PalaceTest() { palace.SetScene(&scene); }
    static CPlayerPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
    static int Share() { return Town().GetShare(kHeroForce); }
    ScriptedPalace palace;
};

// The two degrees are added, divided by 4 and raised to at least 1: 3 + 0 gives 0 and so 1, 2000 +
// 2000 gives 1000. The last case adds up to 0xfffffffe, more than a 32-bit int holds, so the sum
// has to be formed in a wider type to reach 0x3fffffff.
TEST(ContractStepTest, IsAQuarterOfTheDegreesAndNeverZero) {
    struct Case {
        int armament, development, step;
    };
    for (const Case c : {Case{0, 0, 1}, Case{3, 0, 1}, Case{2, 2, 1}, Case{2000, 2000, 1000},
                         Case{0x7fffffff, 0x7fffffff, 0x3fffffff}})
        EXPECT_EQ(ContractStep(c.armament, c.development), c.step)
            << c.armament << " " << c.development;
}

TEST_F(PalaceTest, AContractPaysStepsForShareAndGivesAForceWithoutOneItsHomeTown) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base edition's palace makes no contracts";
    SetTown(0, {{0, 10, 10}});
    Town().SetDegree(0, 0);
    Town().SetDegree(1, 0);
    // The home town is cleared so that the later check can only pass if the contract itself sets
    // it.
    GetForceTable().GetForce(kHeroForce).SetHomeTown(edition::kTownNone);
    const std::int64_t money = Money();
    // Degrees below 4 once divided by a step of 0; the step is 1.
    palace.padSteps = 7;
    Answer({});
    palace.MakeContract();
    EXPECT_EQ(palace.padStep, 1);
    EXPECT_EQ(Money(), money - 7);
    EXPECT_EQ(Share(), 7);
    EXPECT_EQ(GetForceTable().GetForce(kHeroForce).GetHomeTownIndex(), kTown);
    EXPECT_TRUE(Heard(1354));

    // A cancelled pad costs nothing.
    palace.padSteps = 0;
    Answer({});
    palace.MakeContract();
    EXPECT_EQ(Money(), money - 7);
    EXPECT_TRUE(Heard(1353));
}

// Letter 1 is worth 10 and letter 0 is worth 5, but a hero with no share here gains 1 from either.
// The share stops at 100, so 95 with letter 1 gains only 5. A city takes no letter and leaves it
// in hand; a held value of 2 means it was spent.
TEST_F(PalaceTest, ALetterGainsTenOrFiveAndOneWithoutAShare) {
    struct Case {
        int share, letter;
        bool city;
        int gain;
        bool used;
    };
    for (const Case c :
         {Case{50, 1, false, 10, true}, Case{50, 0, false, 5, true}, Case{0, 1, false, 1, true},
          Case{0, 0, false, 1, true}, Case{50, 0, true, 0, false}, Case{95, 1, false, 5, true}}) {
        STownFixedRecord r = Town().GetFixedRecord();
        r.city = c.city;
        r.influence = {};
        // A share of 0 is set up as no entry at all, not as an entry holding zero.
        if (c.share > 0) r.influence[0] = {kHeroForce, static_cast<std::uint8_t>(c.share)};
        Town().SetupFromFixed(r);
        Player().SetLetterHeld(c.letter);
        Answer({});
        palace.UseLetter(c.letter);
        EXPECT_EQ(Share(), c.share + c.gain) << c.share << " " << c.letter << " " << c.city;
        EXPECT_EQ(Player().GetLetterHeld(), c.used ? 2 : c.letter);
    }
}

TEST_F(PalaceTest, MilitaryInvestmentRaisesAHeldShareBySteps) {
    const int share = Share();
    const std::int64_t money = Money();
    palace.padSteps = 3;
    Answer({});
    palace.MilitaryInvestment();
    const int step = palace.padStep;
    // A step of 0 would make the cost checks below hold without any money moving.
    ASSERT_GE(step, 1);
    EXPECT_EQ(Money(), money - 3 * step);
    EXPECT_EQ(Share(), share + 3);
    EXPECT_EQ(Town().GetPendingInvestment(1), static_cast<std::uint32_t>(3 * step));
}

TEST_F(PalaceTest, TreasuresAreLentAndTakenBackOnlyInTheHomeTown) {
    PutItem(30, 1, 0, 0);
    CItem& item = GetItemTable().GetItem(30);
    // Lending starts from the store, and the last check expects the treasure back there.
    item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    // Away from home the menu holds neither entry.
    Answer({});
    EXPECT_EQ(palace.ChooseCommand(), 7);
    const std::string away = presenter_.CallsOf(PresenterCall::Kind::Menu).back().text;
    EXPECT_EQ(away.find("借出寶物"), std::string::npos);
    GetForceTable().GetForce(kHeroForce).SetHomeTown(kTown);
    Answer({});
    palace.ChooseCommand();
    EXPECT_NE(presenter_.CallsOf(PresenterCall::Kind::Menu).back().text.find("借出寶物"),
              std::string::npos);

    screens.itemChoices = {30};
    Answer({1});
    LendTreasureAtPalace(CPalace::kPalace);
    EXPECT_EQ(item.GetOwner().kind, SItemOwner::Lent);
    screens.itemChoices = {30};
    Answer({});
    RetrieveTreasureAtPalace(CPalace::kPalace);
    EXPECT_EQ(item.GetOwner().kind, SItemOwner::Store);
}

}  // namespace
}  // namespace nv7
