// The base program's guild: the rows' prices, the intimidation's warning below a score of 250,
// and the books of a visit that sends a letter (1000 paid, a day passing as the player leaves).
#include <gtest/gtest.h>

#include <algorithm>

#include "base_edition/town/facility_guild_rows.h"
#include "town/guild_fixture.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"

namespace nv7 {
namespace {

// The letter's force list answers its first row.
class BaseGuildScripted final : public test::RecordingGuild {
public:
    std::vector<int> offered;

protected:
    int ChooseLetterTarget(std::span<const int> forces) override {
        offered.assign(forces.begin(), forces.end());
        return 0;
    }
};

class BaseGuildTest : public test::GuildTest {
protected:
    static constexpr int kRival = 3;
    static constexpr int kRivalLeader = 40;

    BaseGuildTest() {
        CForce& rival = GetForceTable().GetForce(kRival);
        rival.SetHomeTown(kTown);
        rival.SetLeader(kRivalLeader);
        rival.SetHeadForceByte(edition::kForceNone);
        GetPersonTable().GetPersonRecord(kRivalLeader)->SetFamiliarity(1, true);
        EXPECT_TRUE(Town().ChangeShare(kRival, 20, true, false));
    }
    static void SetGoodwill(int g) {
        Hero().AddGoodwill(kRival, -200);
        Hero().AddGoodwill(kRival, g);
    }
    // The hero's power in the rival's home area and the goodwill tuned to the score.
    static bool TuneIntimidation(int score) {
        const int area = GetForceTable().GetForce(kRival).GetHomeArea();
        for (int step = 0; step < 2000; ++step) {
            for (int g = 0; g <= 100; ++g) {
                SetGoodwill(g);
                if (IntimidationScore(kRival, kFirstMate) == score) return true;
            }
            Hero().AddAreaPower(area, 1);
        }
        return false;
    }
    bool SaidBetween(int first, int last) const {
        const std::vector<int> ids = Lines();
        return std::any_of(ids.begin(), ids.end(),
                           [&](int id) { return id >= first && id <= last; });
    }

    BaseGuildScripted letters;
};

TEST(BaseGuildRowsTest, TheGuildAsksTheValueAndPaysEightTenthsOfItsTens) {
    struct Case {
        std::uint32_t value;
        std::int64_t buy, sell;
    };
    for (const Case c : {Case{0, 0, 0}, Case{9, 9, 0}, Case{1234, 1234, 984},
                         Case{4000000000u, 4000000000, 3200000000}}) {
        EXPECT_EQ(base::GuildBuyPrice(c.value), c.buy) << c.value;
        EXPECT_EQ(base::GuildSellPrice(c.value), c.sell) << c.value;
    }
}

TEST_F(BaseGuildTest, AnIntimidationBelow250IsQuestionedFirst) {
    SeatFirstMate();
    for (const int score : {249, 250}) {
        ASSERT_TRUE(TuneIntimidation(score)) << score;
        const int record = GetSchemeTable().FindFreeScheme(4, 14);
        const std::int64_t money = Money();
        presenter_.calls.clear();
        presenter_.answers.assign({0});  // no
        letters.SendDiplomaticLetter(record, 5);
        EXPECT_EQ(SaidBetween(1095, 1101), score == 249) << score;
        EXPECT_EQ(SaidBetween(1077, 1079), score == 250) << score;
        EXPECT_EQ(Money(), money);
        EXPECT_FALSE(GetSchemeTable().GetSchemeRecord(record)->IsInUse());
    }
    EXPECT_EQ(letters.offered, std::vector<int>{kRival});
}

TEST_F(BaseGuildTest, AnIntimidationOfAPowerlessForceDividesByOne) {
    SeatFirstMate();
    CForce& rival = GetForceTable().GetForce(kRival);
    for (int area = 0; area < kSeaAreaCount; ++area)
        rival.AddAreaPower(area, -rival.GetAreaPower(area));
    ASSERT_EQ(rival.GetTotalPower(), 0);
    SetGoodwill(0);
    const int without = IntimidationScore(kRival, kFirstMate);
    Hero().AddAreaPower(rival.GetHomeArea(), 1);
    // One unit of area power counts four times more, its total once, each five times.
    EXPECT_EQ(IntimidationScore(kRival, kFirstMate), without + 25);
}

TEST_F(BaseGuildTest, AVisitSendingALetterPaysAThousandAndPassesADayOnLeaving) {
    SeatFirstMate();
    SetMoney(5000);
    // "發送交涉文書", "親善交歡", yes, then cancel the letters and leave.
    presenter_.calls.clear();
    presenter_.answers.assign({2, 0, 1, 99, 99});
    letters.Run(nullptr);
    EXPECT_EQ(Money(), 4000);
    EXPECT_EQ(letters.days, 1);
    EXPECT_TRUE(Said(1041));
    EXPECT_TRUE(Said(1085));
    EXPECT_TRUE(SaidBetween(1068, 1070));
    int sent = 0;
    for (int r = 4; r < 14; ++r) {
        const CScheme& scheme = *GetSchemeTable().GetSchemeRecord(r);
        if (!scheme.IsInUse()) continue;
        ++sent;
        EXPECT_EQ(scheme.GetKind(), 0);
        EXPECT_EQ(scheme.GetTarget(), kRival);
        EXPECT_EQ(scheme.GetAgent(), kFirstMate);
    }
    EXPECT_EQ(sent, 1);

    // The next visit sends nothing and lets no day pass.
    letters.days = 0;
    presenter_.answers.assign({99});
    letters.Run(nullptr);
    EXPECT_EQ(letters.days, 0);
    EXPECT_EQ(Money(), 4000);
}

}  // namespace
}  // namespace nv7
