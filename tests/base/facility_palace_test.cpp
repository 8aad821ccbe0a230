// The base program's palace: the menu's entries weighed each round ("合約" only without a
// share, never both letters), the contract's step and what it buys, the letters' gains and the
// city's refusal, and the books of a visit.
#include <gtest/gtest.h>

#include <string>

#include "base_edition/town/facility_palace.h"
#include "town/facility_fixture.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {
namespace {

// Drives the palace without a real number pad and checks its menu, contracts and letters against
// the town's shares, the hero force's money and the player's letter. Tests set up the town and
// purse, queue menu and question answers with Answer, call one palace step or a whole Run, then
// read back the spoken line numbers and the changed state. The pad's result comes from padSteps,
// which must be set before a contract is signed, and the step and maximum it was offered are kept
// for checking.
class BasePalaceScripted final : public base::CPalace {
public:
    using base::CPalace::CPalace;
    int RunPad(int step, int maximum) override {
        padStep = step;
        padMaximum = maximum;
        // The amount is not held to the maximum, so a test must pick a count the purse can pay; 0
        // steps plays a cancelled pad.
        return padSteps * step;
    }
    int padSteps = 0, padStep = 0, padMaximum = 0;
};

class BasePalaceTest : public test::FacilityTest {
protected:
    BasePalaceTest() {
        palace.SetScene(&scene);
        // 2 means no letter is held; 0 is the introduction and 1 the recommendation.
        Player().SetLetterHeld(2);
    }
    static CPlayerPerson& Player() { return GetPersonTable().GetPlayerPerson(); }
    static int Share() { return Town().GetShare(kHeroForce); }
    static void SetMoney(std::int64_t money) {
        CForce& hero = GetForceTable().GetForce(kHeroForce);
        // Money can only be added, so the old sum is first taken away. The cast comes before the
        // minus sign so that the negation is done in signed 64 bits.
        hero.AddMoney(-static_cast<std::int64_t>(hero.GetMoney()));
        hero.AddMoney(money);
    }
    static void SetDegrees(int development, int armament) {
        Town().SetDegree(kDevelopment, development);
        Town().SetDegree(kArmament, armament);
    }
    // A menu must have been shown since the calls were last cleared, because back() needs a
    // non-empty list.
    std::string LastMenu() const {
        return presenter_.CallsOf(PresenterCall::Kind::Menu).back().text;
    }
    static bool Has(const std::string& menu, const char* entry) {
        return menu.find(entry) != std::string::npos;
    }

    BasePalaceScripted palace;
};

TEST_F(BasePalaceTest, TheContractIsOfferedOnlyWithoutAShareAndOneLetterAtATime) {
    struct Case {
        int share, letter;
        bool contract, recommendation, introduction;
    };
    // A single share is enough to remove the contract, while the letter entries depend on the
    // letter held and not on the share.
    for (const Case c : {Case{0, 2, true, false, false}, Case{1, 2, false, false, false},
                         Case{0, 1, true, true, false}, Case{50, 0, false, false, true}}) {
        SetTown(c.share, {{0, 10, 10}});
        Player().SetLetterHeld(c.letter);
        Answer({});
        EXPECT_EQ(palace.ChoosePalaceCommand(), 6);
        const std::string menu = LastMenu();
        EXPECT_EQ(Has(menu, "合約"), c.contract) << c.share << " " << c.letter;
        EXPECT_EQ(Has(menu, "使用推薦信"), c.recommendation) << c.share << " " << c.letter;
        EXPECT_EQ(Has(menu, "使用介紹信"), c.introduction) << c.share << " " << c.letter;
        EXPECT_TRUE(Has(menu, "離開王宮"));
    }
    BasePalaceScripted governor(CPalace::kGovernorsHouse);
    Answer({});
    governor.ChoosePalaceCommand();
    EXPECT_TRUE(Has(LastMenu(), "離開總督府"));
}

TEST_F(BasePalaceTest, AContractBuysOneShareAStepAndPaysItIntoTheTown) {
    SetTown(0, {{0, 10, 10}});
    SetDegrees(2000, 2000);
    // Taken before the refused attempt, so the 48 ticks checked below also show that the refusal
    // takes no time.
    const std::uint32_t ticks = GetWorld().GetTickCount();
    SetMoney(999);
    Answer({});
    palace.padSteps = 1;
    palace.SignContract();
    // 999 is one short of the 1000 step, so the contract ends with nothing paid.
    EXPECT_EQ(Lines(), (std::vector<int>{1106, 1119}));
    EXPECT_EQ(Money(), 999);

    SetMoney(1000);
    Answer({});
    palace.SignContract();
    EXPECT_EQ(palace.padStep, 1000);
    EXPECT_EQ(palace.padMaximum, 1000);
    EXPECT_EQ(Lines(), (std::vector<int>{1113, 1114, 1116}));
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(Share(), 1);
    // The 1000 paid is split evenly, 500 to each pending investment.
    EXPECT_EQ(Town().GetPendingInvestment(kDevelopment), 500u);
    EXPECT_EQ(Town().GetPendingInvestment(kArmament), 500u);
    EXPECT_EQ(GetWorld().GetTickCount() - ticks, 48u);

    // Degrees that divide to nothing still ask a step of 1; a cancelled pad costs nothing.
    SetTown(0, {{0, 10, 10}});
    SetDegrees(1, 2);
    SetMoney(100);
    // Seven steps of 1 buy 7 shares for 7, leaving 93 of the 100.
    palace.padSteps = 7;
    Answer({});
    palace.SignContract();
    EXPECT_EQ(palace.padStep, 1);
    EXPECT_EQ(Share(), 7);
    EXPECT_EQ(Money(), 93);
    palace.padSteps = 0;
    Answer({});
    palace.SignContract();
    EXPECT_TRUE(Heard(1115));
    EXPECT_EQ(Money(), 93);
}

TEST_F(BasePalaceTest, AFullTownRefusesAContract) {
    STownFixedRecord r = Town().GetFixedRecord();
    r.influence = {};
    // 60 and 40 leave nothing of the 100 to buy.
    r.influence[0] = {3, 60};
    r.influence[1] = {4, 40};
    Town().SetupFromFixed(r);
    const std::int64_t money = Money();
    Answer({});
    palace.SignContract();
    EXPECT_EQ(Lines(), std::vector<int>{1105});
    // Now 60, 20 and 10 add up to only 90, yet the contract is still refused, with a different
    // line, while three other forces hold shares.
    r.influence[2] = {5, 10};
    r.influence[1] = {4, 20};
    Town().SetupFromFixed(r);
    Answer({});
    palace.SignContract();
    EXPECT_EQ(Lines(), std::vector<int>{1103});
    EXPECT_EQ(Money(), money);
}

TEST_F(BasePalaceTest, LettersGainTenOrFiveOneWithoutAShareAndNoCityTakesAnIntroduction) {
    struct Case {
        int share, letter;
        bool city;
        int gain;
        bool used;
        int line;
    };
    // With a share of 50 the recommendation adds 10 and the introduction 5; without a share either
    // adds 1. A city turns down only the introduction, and a share of 100 has no room to grow. A
    // refused letter stays with the player.
    for (const Case c : {Case{50, 1, false, 10, true, 1132}, Case{50, 0, false, 5, true, 1132},
                         Case{0, 1, false, 1, true, 1133}, Case{0, 0, false, 1, true, 1133},
                         Case{50, 0, true, 0, false, 1131}, Case{50, 1, true, 10, true, 1132},
                         Case{100, 1, false, 0, false, 1109}}) {
        STownFixedRecord r = Town().GetFixedRecord();
        r.city = c.city;
        r.influence = {};
        // A share of 0 leaves the list empty, so the hero force has no entry at all rather than
        // one worth nothing.
        if (c.share > 0) r.influence[0] = {kHeroForce, static_cast<std::uint8_t>(c.share)};
        Town().SetupFromFixed(r);
        Player().SetLetterHeld(c.letter);
        Answer({});
        palace.UseLetter(c.letter);
        EXPECT_EQ(Share(), c.share + c.gain) << c.share << " " << c.letter << " " << c.city;
        EXPECT_EQ(Player().GetLetterHeld(), c.used ? 2 : c.letter);
        EXPECT_TRUE(Heard(c.line)) << c.share << " " << c.letter << " " << c.city;
    }
}

TEST_F(BasePalaceTest, AVisitsBooksBalance) {
    SetTown(0, {{0, 10, 10}});
    SetDegrees(2000, 2000);
    SetMoney(2500);
    palace.padSteps = 2;
    // "合約", then leave from the menu that no longer offers it.
    Answer({0, 99});
    palace.Run(scene);
    // Degrees of 2000 make the step 1000, so two steps take 2000 of the 2500 and buy 2 shares.
    EXPECT_EQ(Money(), 500);
    EXPECT_EQ(Share(), 2);
    const auto menus = presenter_.CallsOf(PresenterCall::Kind::Menu);
    ASSERT_EQ(menus.size(), 2u);
    // The menu is built anew each round, and the 2 shares just bought remove the contract from the
    // second one.
    EXPECT_FALSE(Has(menus[1].text, "合約"));
}

}  // namespace
}  // namespace nv7
