/*
 * Puts the table of trade goods through a new game, a save and load, and the yearly choice of a
 * monopoly good, with static fake data standing in for the towns. The fixture binds three
 * callbacks into that data before a test body runs and unbinds them afterwards. A test fills in
 * shares, goods and grades, calls the element, and reads the outcome from the monopoly good and
 * from the message ids that the presenter recorded.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "edition/edition.h"
#include "platform/text_codec.h"
#include "support/test_paths.h"
#include "tests/support/edition_lines.h"
#include "world/town/trading_item_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

// Towns as the monopoly choice sees them: a share and five product slots of (good, grade).
struct FakeTowns {
    struct Town {
        int share = 0;
        // Slots start empty, so a test fills in only the slots it is about.
        int goods[5] = {kNoTradingItem, kNoTradingItem, kNoTradingItem, kNoTradingItem,
                        kNoTradingItem};
        // Grade 5 keeps a good out of the candidates, which need grade 1. A test that sets only
        // goods therefore gets no candidate until it lowers a grade too.
        int grades[5] = {5, 5, 5, 5, 5};
    };
    // Static because the lambdas in Bind capture nothing and can reach the towns only this way.
    // Tests share the vector, so Bind must refill it each time.
    static inline std::vector<Town> towns;

    static void Bind() {
        // The callbacks index this vector without a bounds check, so it needs an entry for each
        // town number of the edition.
        towns.assign(edition::kTownCount, Town{});
        CTradingItemElement::SetContext(
            {[](int t) { return towns[static_cast<std::size_t>(t)].share; },
             [](int t, int s) { return towns[static_cast<std::size_t>(t)].goods[s]; },
             [](int t, int s) { return towns[static_cast<std::size_t>(t)].grades[s]; }});
    }
    static void Unbind() { CTradingItemElement::SetContext({}); }
};

class TradingItems : public test::WorldTest {
protected:
    // Runs after the world fixture's own construction, and the destructor body runs before the
    // world fixture is torn down, so the fake towns stay bound for the whole test.
    TradingItems() : goods(GetTradingItemTable()) { FakeTowns::Bind(); }
    ~TradingItems() override { FakeTowns::Unbind(); }

    std::vector<int> MessagesShown() const {
        std::vector<int> ids;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::MessageId)) {
            ids.push_back(call.id);
        }
        return ids;
    }

    CTradingItemElement& goods;
};

TEST_F(TradingItems, NewGameSetsEveryGoodFromItsFixedRecord) {
    // Both flags are set to the opposite of their fixed records, good 0 closed and good 12 open,
    // so the checks below pass only if NewGame writes them again.
    goods.GetTradingItem(0).flags = 0;
    goods.GetTradingItem(12).SetTradable();
    goods.SetMonopolyGood(3);
    // The qualified name calls this class's own NewGame without virtual dispatch. Called through a
    // part in the usual way, a new game can run for the whole world, as the world frame tests
    // show.
    goods.CTradingItemElement::NewGame(SGameSeed(0));
    const CTradingItem& wheat = goods.GetTradingItem(0);
    EXPECT_EQ(wheat.GetName(), "小麥");
    EXPECT_EQ(wheat.standardPrice, 1100);
    EXPECT_EQ(wheat.gradeStep, 500);
    EXPECT_TRUE(wheat.IsTradable());
    EXPECT_FALSE(goods.GetTradingItem(12).IsTradable());
    EXPECT_EQ(goods.GetTradingItem(12).openingItem, 3);
    EXPECT_EQ(goods.GetMonopolyGood(), kNoTradingItem);
    const CTradingItem& last = goods.GetTradingItem(kTradingItemCount - 1);
    EXPECT_EQ(last.GetIndex(), kTradingItemCount - 1);
    EXPECT_EQ(last.GetClassCode(), ClassCode::TradingItem);
    EXPECT_EQ(last.GetNameLength(), 16);
    EXPECT_EQ(last.category, edition::kIsBase ? 17 : 18);  // the base edition ends with 水銀
}

TEST_F(TradingItems, SaveHoldsTheFlagsAndTheMonopolyGoodOnly) {
    goods.GetTradingItem(12).SetTradable();
    goods.GetTradingItem(5).standardPrice = 1;  // not saved: comes back from the fixed record
    goods.SetMonopolyGood(7);
    const auto bytes = SaveBody([&](CSaveDataFile& f) { goods.CTradingItemElement::Save(f); });
    // The body is one flag byte per good in index order, then one byte for the monopoly good. That
    // is why good 12 is read at header + 12 and the monopoly good from the last byte.
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(kSaveHeaderSize + kTradingItemCount + 1));
    EXPECT_EQ(bytes[kSaveHeaderSize + 12], 1);
    // Good 20 was not opened here, so its byte keeps the closed state of a new game.
    EXPECT_EQ(bytes[kSaveHeaderSize + 20], 0);
    EXPECT_EQ(bytes.back(), 7);

    // Closes good 12 and drops the monopoly good again, so what is found after the load can only
    // have come from the bytes.
    goods.CTradingItemElement::NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { goods.CTradingItemElement::Load(f); }));
    EXPECT_TRUE(goods.GetTradingItem(12).IsTradable());
    EXPECT_EQ(goods.GetTradingItem(5).standardPrice, GetFixedTradingItems()[5].standardPrice);
    EXPECT_EQ(goods.GetMonopolyGood(), 7);
}

TEST_F(TradingItems, AMonopolyGoodOutsideTheTableDamagesTheSave) {
    // The first value is the first index past the table. kNoTradingItem itself is not in the list,
    // because it is what a new game stores when there is no monopoly.
    for (int bad : {kTradingItemCount, kNoTradingItem + 1, 255}) {
        goods.SetMonopolyGood(bad);
        const auto bytes = SaveBody([&](CSaveDataFile& f) { goods.CTradingItemElement::Save(f); });
        EXPECT_FALSE(LoadBody(bytes, [&](CSaveDataFile& f) { goods.CTradingItemElement::Load(f); }))
            << bad;
    }
}

TEST_F(TradingItems, CandidatesAreGradeOneProductsOfFullyHeldTowns) {
    auto& towns = FakeTowns::towns;
    towns[0] = {100, {4, 9, 4, kNoTradingItem, 30}, {1, 2, 1, 1, 1}};
    towns[1] = {99, {50, 51, 52, 53, 54}, {1, 1, 1, 1, 1}};    // share below 100
    towns[5] = {100, {30, 60, 255, -1, 61}, {1, 1, 1, 1, 3}};  // foreign goods are skipped
    // One slot per good is enough, since a good is listed once however many towns offer it.
    std::array<std::uint8_t, kTradingItemCount> out{};
    // Town 0 gives 4 and 30: its 9 has grade 2 and its second 4 is a repeat. Town 1 gives nothing.
    // Town 5 adds only 60, because 30 is already listed, 255 and -1 are no goods of the table, and
    // 61 has grade 3.
    const int n = goods.CollectMonopolyCandidates(out);
    ASSERT_EQ(n, 3);
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 30);
    EXPECT_EQ(out[2], 60);
}

TEST_F(TradingItems, YearlyChoiceTellsWhetherTheGoodIsNewKeptOrEnded) {
    auto& towns = FakeTowns::towns;
    // The first tick of the second year, a moment at which the yearly choice is made. The same
    // date serves for each call, so the outcome depends on the towns and the current monopoly good
    // alone.
    const SCalendar newYear(kTicksPerYear);

    // No candidate and no monopoly: nothing is said.
    goods.Update(newYear);
    EXPECT_TRUE(MessagesShown().empty());
    EXPECT_EQ(goods.GetMonopolyGood(), kNoTradingItem);

    // One candidate: it becomes the monopoly good (130), then is kept (132).
    towns[3] = {100, {22, kNoTradingItem, kNoTradingItem, kNoTradingItem, kNoTradingItem}};
    // The assignment above leaves the grades at their default of 5, so without this line good 22
    // would not be a candidate.
    towns[3].grades[0] = 1;
    goods.Update(newYear);
    EXPECT_EQ(goods.GetMonopolyGood(), 22);
    goods.Update(newYear);
    EXPECT_EQ(MessagesShown(), test::EditionLines({130, 132}));
    const auto calls = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(calls[0].args.size(), 1u);
    EXPECT_EQ(calls[0].args[0].text, goods.GetTradingItem(22).GetName());
    EXPECT_EQ(GetTradingItemTable().GetTradingItem(22).GetName(), "胡椒");

    // The town is lost: the monopoly ends once (131), and later years say nothing.
    towns[3].share = 50;
    goods.Update(newYear);
    goods.Update(newYear);
    EXPECT_EQ(MessagesShown(), test::EditionLines({130, 132, 131}));
    EXPECT_EQ(goods.GetMonopolyGood(), kNoTradingItem);
}

// The year's line says what happened: a good that becomes the monopoly is told as becoming it,
// the same good chosen again as staying it (a new game's first year once said "依舊" of a good
// that had never been the monopoly).
TEST(MonopolyLines, TheWrittenLinesSayWhetherTheGoodIsNewOrKept) {
    if constexpr (edition::kIsBase) GTEST_SKIP() << "the base world's year names no monopoly";
    std::map<int, std::string> texts;
    std::ifstream in(std::string(test::WorldDataDir()) + "/messages/enhanced.txt");
    for (std::string line; std::getline(in, line);) {
        // A message line is a number, a tab and the text. Anything without a tab is skipped before
        // std::stoi, which throws on text that does not start with a number.
        const std::size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        // find compares bytes, so the text must be in the same encoding as the literals it is
        // searched for.
        texts[std::stoi(line.substr(0, tab))] = platform::Utf8ToBig5(line.substr(tab + 1));
    }
    // For an id that was not read, operator[] yields an empty string. A missing line or an
    // unopened file therefore fails here and does not pass unnoticed.
    EXPECT_NE(texts[CTradingItemElement::kMessageMonopolyNew].find("成為"), std::string::npos);
    EXPECT_NE(texts[CTradingItemElement::kMessageMonopolyKept].find("依舊"), std::string::npos);
}

TEST_F(TradingItems, YearlyChoiceIsARandomPickAmongTheCandidates) {
    const std::uint8_t candidates[] = {10, 20, 30};
    SetRandomState(1);  // first draw 41: 41 % 3 = 2
    // The draw modulo the number of candidates is the index taken, here 2, the last one. An extra
    // draw before the pick would change the result.
    goods.ChooseMonopolyGood(candidates);
    EXPECT_EQ(goods.GetMonopolyGood(), 30);
}

}  // namespace
}  // namespace nv7
