/*
 * Exercises the request table: setting up records, drawing their templates, expiring offers,
 * saving and loading, and keeping a requested item out of a list. Every set-up call overwrites a
 * record in place and takes its own town from upCalls_.currentTown, so a test that cares about the
 * own town sets that first. Kinds that name a person also draw a template at random, which is why
 * some tests fix the random state. The accepted request sits in the same table as the offers and
 * is saved with them, but the search for a free record and the monthly expiry pass it over.
 */
#include "world/town/request_element.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "world/calendar.h"
#include "world/data/authored_world.h"
#include "world/town/request_template.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

constexpr int kTownNone = edition::kTownNone;

// The first town whose culture lies in the sea area.
int TownInSeaArea(int area) {
    for (int town = 0; town < edition::kTownCount; ++town) {
        if (GetBuiltInCultureSeaArea(GetBuiltInTownCulture(town)) == area) return town;
    }
    // ADD_FAILURE does not stop the test, so a valid town index still has to be returned for the
    // caller to go on with.
    ADD_FAILURE() << "no town in sea area " << area;
    return 0;
}

class RequestTest : public test::WorldTest {
protected:
    // Bound once per test and still used after NewGame, so a new game has to clear the records in
    // place and not replace the table.
    CRequestElement& table_ = GetRequestTable();
};

TEST_F(RequestTest, ANewGameClearsEveryRecord) {
    // One offer and the accepted request are filled first, so the checks below show that NewGame
    // clears records and not merely that they start out empty.
    table_.GetRequest(3).SetBuyGoods(4, 10);
    table_.GetAcceptedRequest().SetFindTreasure(12);
    GetWorld().NewGame(SGameSeed(0));
    for (int i = 0; i < CRequestElement::kCount; ++i) {
        const CRequest& r = table_.GetRequest(i);
        EXPECT_FALSE(r.IsInUse()) << i;
        EXPECT_EQ(r.GetIndex(), i);
        EXPECT_EQ(r.GetKind(), RequestKind::None);
        EXPECT_EQ(r.GetOwnTown(), kTownNone);
        EXPECT_EQ(r.GetGood(), edition::kTradeGoodNone);
        EXPECT_EQ(r.GetAmount(), 0);
        EXPECT_EQ(r.GetItem(), edition::kItemNone);
        EXPECT_EQ(r.GetTargetTown(), kTownNone);
        // 25 stands for no village. Real villages end at 23, and 24 is neither.
        EXPECT_EQ(r.GetVillage(), 25);
        EXPECT_EQ(r.GetTemplate(), kRequestTemplateNone);
        EXPECT_EQ(r.GetName(), "");
    }
    EXPECT_EQ(table_.GetRequest(0).GetClassCode(), ClassCode::Request);
    EXPECT_EQ(table_.GetRequest(0).GetNameLength(), 0);
}

TEST_F(RequestTest, KindNamesAndNone) {
    EXPECT_EQ(GetRequestKindName(RequestKind::DeliverDocuments), "傳遞文書");
    EXPECT_EQ(GetRequestKindName(RequestKind::CollectDebt), "催收欠款");
    EXPECT_EQ(GetRequestKindName(RequestKind::HuntPirates), "討伐海盜");
    EXPECT_EQ(GetRequestKindName(RequestKind::GetRecommendationLetter), "取得推薦信");
    // 14 is the first number past the last kind, 13. It gets an empty name just as None does, so
    // the lookup must check its range.
    EXPECT_EQ(GetRequestKindName(static_cast<RequestKind>(14)), "");
    EXPECT_EQ(GetRequestKindName(RequestKind::None), "");
    // A record stores no name of its own: GetName gives the name of its kind.
    CRequest& r = table_.GetRequest(0);
    r.SetExploreVillage(3);
    EXPECT_EQ(r.GetName(), "探索村子");
}

TEST_F(RequestTest, AmountsOfGoodsAreLimitedToOneToTwentyFive) {
    struct Case {
        int amount;
        int stored;
    } cases[] = {
        {0, 1},      {1, 1}, {2, 2}, {24, 24}, {25, 25}, {30, 25}, {65536, 1},  // read as 16-bit: 0
        {65560, 24},  // read as 16-bit: 24
        {-1, 25},     // read as 16-bit: 65535
    };
    for (const Case& c : cases) {
        CRequest& buy = table_.GetRequest(0);
        // The set-up returns the amount it stored, so a caller learns of the limit at once. The
        // value is cut to 16 bits before it is limited: 65560 is 65536 + 24 and stays 24, while
        // 65536 becomes 0 and is raised to 1.
        EXPECT_EQ(buy.SetBuyGoods(7, c.amount), c.stored) << c.amount;
        EXPECT_EQ(buy.GetAmount(), c.stored) << c.amount;
        CRequest& carry = table_.GetRequest(1);
        EXPECT_EQ(carry.SetTransportGoods(4, 7, c.amount), c.stored) << c.amount;
        EXPECT_EQ(carry.GetAmount(), c.stored) << c.amount;
    }
}

TEST_F(RequestTest, EachSetUpStartsItsKindInTheCurrentTown) {
    upCalls_.currentTown = 12;
    CRequest& r = table_.GetRequest(5);

    r.SetTransportGoods(30, 8, 10);
    EXPECT_EQ(r.GetKind(), RequestKind::TransportGoods);
    EXPECT_EQ(r.GetOwnTown(), 12);
    EXPECT_EQ(r.GetTargetTown(), 30);
    EXPECT_EQ(r.GetGood(), 8);

    // The same record is set up again without a Clear between, so each set-up has to wipe what the
    // kind before it left behind.
    r.SetTransportTreasure(40, 77);
    EXPECT_EQ(r.GetKind(), RequestKind::TransportTreasure);
    EXPECT_EQ(r.GetTargetTown(), 40);
    EXPECT_EQ(r.GetItem(), 77);
    EXPECT_EQ(r.GetGood(), edition::kTradeGoodNone) << "the last request's fields are cleared";
    EXPECT_EQ(r.GetAmount(), 0);

    r.SetExploreVillage(23);
    EXPECT_EQ(r.GetKind(), RequestKind::ExploreVillage);
    EXPECT_EQ(r.GetVillage(), 23);
    EXPECT_EQ(r.GetItem(), edition::kItemNone);

    r.SetGetIntroductionLetter();
    EXPECT_EQ(r.GetKind(), RequestKind::GetIntroductionLetter);
    EXPECT_TRUE(r.IsInUse());

    upCalls_.currentTown = -1;  // at sea
    r.SetDeliverDocuments(3);
    EXPECT_EQ(r.GetOwnTown(), kTownNone);
    EXPECT_EQ(r.GetTargetTown(), 3);

    // Indices outside their tables are kept as none, so the record still saves and loads.
    r.SetTransportGoods(120, 200, 5);
    EXPECT_EQ(r.GetTargetTown(), kTownNone);
    EXPECT_EQ(r.GetGood(), edition::kTradeGoodNone);
    // 23 was kept above and 24 is the first number outside, so this pins the upper edge of the
    // range.
    r.SetExploreVillage(24);
    EXPECT_EQ(r.GetVillage(), 25);
}

TEST_F(RequestTest, TemplatesComeFromTheRightSeaAreaAndKey) {
    // The two towns lie in different sea areas, so a template drawn from the wrong town's area
    // shows up as area 3 where 5 is due, or the other way round.
    const int ownTown = TownInSeaArea(3);
    const int targetTown = TownInSeaArea(5);
    upCalls_.currentTown = ownTown;
    struct Case {
        void (CRequest::*setUp)(int);
        int area;
        int key;
    } cases[] = {
        {&CRequest::SetFindPerson, 5, 0},   // the target town's area
        {&CRequest::SetEscort, 3, 0},       // the own town's area
        {&CRequest::SetCollectDebt, 3, 1},  // the own town's area
        {&CRequest::SetCatchCriminal, 5, 1},
    };
    CRequest& r = table_.GetRequest(0);
    for (const Case& c : cases) {
        // The draw is random and one right result could be luck, so each set-up is repeated from
        // 40 different random states.
        for (std::uint32_t seed = 0; seed < 40; ++seed) {
            SetRandomState(seed * 7919u);
            (r.*c.setUp)(targetTown);
            EXPECT_EQ(r.GetTargetTown(), targetTown);
            // Stops the test when the record has no template, since the next checks read through
            // the pointer.
            const SRequestTemplate* t = GetRequestTemplate(r.GetTemplate());
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->seaArea, c.area);
            EXPECT_EQ(t->key, c.key);
        }
    }
    // A debt collection always names a debtor: the sum is 140000.
    r.SetCollectDebt(targetTown);
    EXPECT_EQ(GetRequestTemplate(r.GetTemplate())->GetMoneyAmount(), 140000);
    // The sum follows from the template's key: an escort draws key 0 and gives 150000, a debt key
    // 1 and 140000.
    r.SetEscort(targetTown);
    EXPECT_EQ(GetRequestTemplate(r.GetTemplate())->GetMoneyAmount(), 150000);

    // Outside a town there is no sea area to take a client from.
    upCalls_.currentTown = -1;
    r.SetCollectDebt(targetTown);
    EXPECT_EQ(r.GetTemplate(), kRequestTemplateNone);
    // A missing template does not cancel the request: it stays in use without a client, so code
    // that reads the template must allow for none.
    EXPECT_TRUE(r.IsInUse());
}

TEST_F(RequestTest, ChooseTemplateDrawsEveryMatchingTemplateAndNoOther) {
    CRequest& r = table_.GetRequest(0);
    SetRandomState(12345);
    for (const int area : {0, 1, 6}) {
        for (const int key : {0, 1}) {
            // The expected set is gathered from the template table itself, so the test still holds
            // when templates are moved between areas.
            std::set<int> matching;
            for (int n = 0; n < kRequestTemplateCount; ++n) {
                const SRequestTemplate* t = GetRequestTemplate(n);
                if (t->seaArea == area && t->key == key) matching.insert(n);
            }
            std::set<int> drawn;
            // 400 draws are far more than a group has members, so a template never drawn means it
            // cannot be reached. The equality below also catches a template drawn from another
            // group. The fixed state makes every run alike.
            for (int i = 0; i < 400; ++i) {
                r.ChooseTemplate(area, key);
                drawn.insert(r.GetTemplate());
            }
            EXPECT_EQ(drawn, matching) << area << " " << key;
        }
    }
    // No template for the area: the template stays and nothing is drawn.
    r.Clear();
    // Clear has just set the template to none, so finding none afterwards proves that neither call
    // wrote one. The equal random state proves that no number was used up, which would shift every
    // later draw.
    const std::uint32_t state = GetRandomState();
    r.ChooseTemplate(8, 0);
    r.ChooseTemplate(2, 2);
    EXPECT_EQ(r.GetTemplate(), kRequestTemplateNone);
    EXPECT_EQ(GetRandomState(), state);
}

TEST_F(RequestTest, BuyTreasureTargetsTheTownThatHoldsTheItem) {
    CItem& item = GetItemTable().GetItem(60);
    CRequest& r = table_.GetRequest(0);
    // The target town is read from the item at set-up, so the item's place must be settled before
    // SetBuyTreasure.
    item.SetInStore(false);
    item.SetLent(false);
    item.SetTown(17);
    r.SetBuyTreasure(60);
    EXPECT_EQ(r.GetKind(), RequestKind::BuyTreasure);
    EXPECT_EQ(r.GetItem(), 60);
    EXPECT_EQ(r.GetTargetTown(), 17);

    // In the player's store the owner's index names no town.
    item.SetTown(kTownNone);
    item.SetInStore(true);
    r.SetBuyTreasure(60);
    EXPECT_EQ(r.GetTargetTown(), kTownNone);

    // kItemCount is the first index past the items. It is stored as none, and no town is looked up
    // for it.
    r.SetBuyTreasure(edition::kItemCount);
    EXPECT_EQ(r.GetItem(), edition::kItemNone);
    EXPECT_EQ(r.GetTargetTown(), kTownNone);
}

TEST_F(RequestTest, APirateHuntKeepsItsLeaderInTheTemplateField) {
    CRequest& r = table_.GetRequest(0);
    r.SetHuntPirates(140);
    EXPECT_EQ(r.GetKind(), RequestKind::HuntPirates);
    // For this kind the template field holds a person number. 140 would lie outside the templates,
    // which end at 99, so the field may be read as a template only after the kind is known.
    EXPECT_EQ(r.GetTemplate(), 140);
    EXPECT_EQ(r.GetPirateLeader(), 140);
    // For another kind GetPirateLeader gives none instead of passing off that record's template as
    // a person.
    r.SetFindTreasure(5);
    EXPECT_EQ(r.GetPirateLeader(), edition::kPersonNone);
    // Without a leader there is no hunt.
    r.SetHuntPirates(edition::kPersonCount);
    EXPECT_FALSE(r.IsInUse());
}

TEST_F(RequestTest, FindFreeRequestLooksOnlyAtTheOffers) {
    EXPECT_EQ(table_.FindFreeRequest(), &table_.GetRequest(0));
    table_.GetRequest(0).SetGetIntroductionLetter();
    // Records 0 and 2 are taken and 1 is left free, so the search must return the lowest gap and
    // not the record after the last one used.
    table_.GetRequest(2).SetGetIntroductionLetter();
    EXPECT_EQ(table_.FindFreeRequest(), &table_.GetRequest(1));
    for (int i = 0; i < CRequestElement::kOfferCount; ++i)
        table_.GetRequest(i).SetGetRecommendationLetter();
    EXPECT_FALSE(table_.GetAcceptedRequest().IsInUse());
    EXPECT_EQ(table_.FindFreeRequest(), nullptr) << "the accepted request's record is no offer";
}

TEST_F(RequestTest, OffersExpireOnTheFirstTickOfAMonthAndTheAcceptedRequestStays) {
    table_.GetRequest(0).SetDeliverDocuments(5);
    table_.GetRequest(68).SetBuyGoods(3, 9);
    table_.GetAcceptedRequest().SetTransportGoods(6, 3, 9);
    const std::uint32_t firstTickOfMonth1 = SDate(0, 1, 0, 0).GetTickCount();

    // The last tick of a month leaves the offers.
    GetWorld().SetTickCount(firstTickOfMonth1 - 2);
    ASSERT_TRUE(TickWorld());
    EXPECT_TRUE(table_.GetRequest(0).IsInUse());
    EXPECT_TRUE(table_.GetRequest(68).IsInUse());

    ASSERT_TRUE(TickWorld());
    ASSERT_EQ(GetWorld().GetTickCount(), firstTickOfMonth1);
    EXPECT_FALSE(table_.GetRequest(0).IsInUse());
    EXPECT_FALSE(table_.GetRequest(68).IsInUse());
    EXPECT_EQ(table_.GetRequest(68).GetAmount(), 9) << "only the kind changes";
    const CRequest& accepted = table_.GetAcceptedRequest();
    EXPECT_EQ(accepted.GetKind(), RequestKind::TransportGoods);
    EXPECT_EQ(accepted.GetTargetTown(), 6);
    EXPECT_EQ(accepted.GetAmount(), 9);
}

// A table with a request of every kind that keeps fields.
void FillRequests(CRequestElement& table) {
    // Finding a person, collecting a debt and catching a criminal draw templates at random, so a
    // fixed state gives the same table on each run.
    SetRandomState(99);
    // Many of the values sit at the edge of their range: town 96, good 104, item 207 and person
    // 234 are the last ones a load accepts, and 25 is the largest amount.
    table.GetRequest(0).SetDeliverDocuments(96);
    table.GetRequest(1).SetBuyGoods(104, 25);
    table.GetRequest(2).SetTransportGoods(0, 0, 1);
    table.GetRequest(3).SetFindPerson(TownInSeaArea(1));
    table.GetRequest(4).SetCollectDebt(2);
    table.GetRequest(10).SetTransportTreasure(50, 207);
    table.GetRequest(11).SetHuntPirates(234);
    table.GetRequest(12).SetExploreVillage(0);
    table.GetRequest(13).SetBuyGoods(9, 4);
    table.GetRequest(13).Expire();  // an offer the month took away keeps its fields
    table.GetAcceptedRequest().SetCatchCriminal(TownInSeaArea(6));
}

TEST_F(RequestTest, SaveAndLoadGiveTheSameBytes) {
    // Set before the table is filled, because each record takes its own town from here and the
    // debt's template comes from that town's sea area.
    upCalls_.currentTown = 44;
    FillRequests(table_);
    const auto bytes = SaveBody([&](CSaveDataFile& f) { table_.Save(f); });
    // Seventy records of nine bytes: own town, kind, good, amount (16-bit), item, target town,
    // village, template.
    ASSERT_EQ(bytes.size(), 256u + 70u * 9u);
    // The records follow 256 bytes of header, so record 1 starts at byte 265.
    const std::uint8_t* record1 = bytes.data() + 256 + 9;
    EXPECT_EQ(record1[0], 44);
    EXPECT_EQ(record1[1], 1);
    EXPECT_EQ(record1[2], 104);
    EXPECT_EQ(record1[3] | record1[4] << 8, 25);
    EXPECT_EQ(record1[5], edition::kItemNone);

    // Empties the table, so whatever is found after the load can only have come from the bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { table_.CRequestElement::Load(f); }));
    EXPECT_EQ(table_.GetRequest(11).GetPirateLeader(), 234);
    EXPECT_EQ(table_.GetAcceptedRequest().GetKind(), RequestKind::CatchCriminal);
    // Saving again and comparing every byte covers all fields of all records, including those not
    // checked by name.
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { table_.Save(f); }), bytes);
}

TEST_F(RequestTest, AnIndexOutsideItsTableMarksTheLoadDamaged) {
    const auto sound = SaveBody([&](CSaveDataFile& f) { table_.Save(f); });
    // Field offsets within a record: 0 own town, 1 kind, 2 good, 3-4 amount, 5 item, 6 target
    // town, 7 village, 8 template.
    struct Case {
        // In most fields the number just past the last real index is damage, while a single higher
        // number means none and passes: for towns 96 is the last, 97 is refused and 98 passes. A 1
        // in byte 4 is the high byte of the amount, making 256. A pirate hunt refuses 255 in byte
        // 8, since it must have a leader.
        int offset;
        int value;
        int kind;  // the record's kind byte
        bool damaged;
    } cases[] = {
        {0, 96, 15, false},
        {0, 97, 15, true},
        {0, 98, 15, false},
        {0, 99, 15, true},
        {1, 13, 13, false},
        {1, 14, 14, true},
        {1, 16, 16, true},
        {2, 104, 15, false},
        {2, 105, 15, true},
        {2, 106, 15, false},
        {3, 25, 15, false},
        {3, 26, 15, true},
        {4, 1, 15, true},
        {5, 207, 15, false},
        {5, 208, 15, true},
        {5, 209, 15, false},
        {6, 97, 15, true},
        {7, 23, 15, false},
        {7, 24, 15, true},
        {7, 25, 15, false},
        {8, 99, 15, false},
        {8, 100, 15, true},
        {8, 254, 15, true},
        {8, 255, 15, false},
        // A pirate hunt's template byte is a person number.
        {8, 234, 10, false},
        {8, 235, 10, true},
        {8, 255, 10, true},
        {8, 99, 3, false},
    };
    for (const Case& c : cases) {
        auto bytes = sound;
        // Record 37 starts at 256 + 9 * 37 = 589. The kind goes in first and the tested byte
        // second; for the kind's own cases both writes hit byte 590 with the same value.
        const std::size_t record = 256 + 9 * 37;
        bytes[record + 1] = static_cast<std::uint8_t>(c.kind);
        bytes[record + static_cast<std::size_t>(c.offset)] = static_cast<std::uint8_t>(c.value);
        // A new reader for each case, so damage found in one cannot carry over to the next.
        CSaveDataFile reader;
        ASSERT_TRUE(reader.OpenReadBytes(bytes));
        table_.CRequestElement::Load(reader);
        EXPECT_EQ(reader.IsDamaged(), c.damaged)
            << "offset " << c.offset << " value " << c.value << " kind " << c.kind;
    }
}

TEST_F(RequestTest, ExcludeRequestedItemRemovesTheItemToDeliver) {
    CRequest& accepted = table_.GetAcceptedRequest();
    CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    const std::vector<int> list = {5, 30, 7, 30, 9};
    // Runs on a fresh copy cut to count items, because the call changes the list in place. The
    // result is how many items are kept, moved to the front in their old order, and the rest is
    // cut off here.
    auto run = [&](int count) {
        std::vector<int> items = list;
        items.resize(static_cast<std::size_t>(count));
        const int kept = ExcludeRequestedItem(items, count);
        items.resize(static_cast<std::size_t>(kept));
        return items;
    };

    EXPECT_EQ(run(5), list) << "no request accepted";
    accepted.SetTransportTreasure(12, 30);
    EXPECT_EQ(run(5), (std::vector<int>{5, 7, 9}));
    // Only 5 and 30 are in the list now, and 30 goes.
    EXPECT_EQ(run(2), (std::vector<int>{5}));

    player.SetPlayerFlags(player.GetPlayerFlags() | 0x8);  // the request is carried out
    EXPECT_EQ(run(5), list);
    player.SetPlayerFlags(player.GetPlayerFlags() & ~0x8u);

    accepted.Expire();
    EXPECT_EQ(run(5), list) << "a request not in use asks for nothing";
    accepted.SetFindTreasure(30);
    EXPECT_EQ(run(5), list) << "only a treasure to deliver is kept out";
    table_.GetRequest(0).SetTransportTreasure(12, 30);
    EXPECT_EQ(run(5), list) << "an offer asks for nothing yet";

    // A count beyond the list is held to the list.
    accepted.SetTransportTreasure(12, 9);
    std::vector<int> items = list;
    // The count of 50 is taken as 5, and removing the 9 leaves 4. A negative count is taken as an
    // empty list.
    EXPECT_EQ(ExcludeRequestedItem(items, 50), 4);
    EXPECT_EQ(ExcludeRequestedItem(items, -3), 0);
}

}  // namespace
}  // namespace nv7
