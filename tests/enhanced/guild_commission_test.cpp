// The guild's commissions: offers made only when the town has none and at most three, each
// generator's kind, a commission of every kind accepted, completed, reported and paid, the fee
// of abandoning, the debt collected once and paid back once, a transported treasure with one
// owner at every step, and a held commission kept by a save. Also the diplomatic letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "../town/guild_fixture.h"
#include "core/random.h"
#include "town/facility_lists.h"
#include "town/guild/commission_hooks.h"
#include "town/guild/commission_reward.h"
#include "town/guild/commissions.h"
#include "town/town_screens.h"
#include "world/fleet/fleet_element.h"
#include "world/person/person_element.h"
#include "world/scheme/scheme_element.h"
#include "world/town/culture_element.h"
#include "world/town/request_element.h"
#include "world/town/village_element.h"

namespace nv7 {
namespace {

// Drives the guild's commission code against a small prepared world with scripted answers, then
// judges it by the money, the messages shown and the world's tables. The tests write an offer
// straight into a request record, accept it so that it becomes the single held request, bring
// about its completion, and let CheckCommission or AbandonCommission close it. The request table,
// the done flag, the fleet's town and the money are shared by these steps, so their order matters:
// completion follows acceptance, and values needed after closing are read before it. Where a
// result depends on chance, the tests set the random state from a run of fixed seeds.
constexpr int kMap = 191;

// Stands in for the town's screens: any choice of a force is answered with 0, and each client
// message is recorded as client and message number, without its arguments. The debt test counts
// these records to see that the client spoke once.
class ScriptedClient final : public CTownScreens {
public:
    int ChooseForce(std::span<const int>, int) override { return 0; }
    void TalkClientMessage(int client, int id, MessageArgs) override {
        lines.push_back({client, id});
    }
    std::vector<std::pair<int, int>> lines;
};

class Commission : public test::GuildTest {
protected:
    static constexpr int kFar = 21;  // a discovered city of another sea area with every facility
    static constexpr int kGood = 3;  // the far city's product

    // Builds the world the tests share: a discovered home town, a far town in another sea area, an
    // idle pirate fleet and 10000 in money. The far town must lie in another area because some
    // tests give power to both areas or look for a lost item in the home area alone.
    Commission() {
        previousScreens_ = BindTownScreens(&client);
        Town().SetDiscovered(true);
        const int here = Town().GetSeaAreaIndex();
        int culture = -1;
        // The second loop condition stops at the first culture whose area is one of 0 to 6 and not
        // the home town's. If none is found, culture stays -1 and the expectation below reports
        // it; an ASSERT cannot be used there because it returns a value, which a constructor does
        // not allow.
        for (int c = 0; c < CCultureElement::kCount && culture < 0; ++c) {
            const int area = GetCultureTable().GetCulture(c).GetSeaArea();
            if (area >= 0 && area < 7 && area != here) culture = c;
        }
        EXPECT_GE(culture, 0);
        STownFixedRecord r;
        r.flags = CTown::kInUse | CTown::kDiscovered;
        r.city = true;
        r.culture = culture;
        r.facilities = 0xfff;
        // Each product slot is first marked as empty, so that the single good set in slot 0 below
        // is the only one this town has.
        for (auto& p : r.products)
            p.good = edition::kTradeGoodNone;
        r.products[0] = {kGood, 0, 10};
        r.slots[0].stock = 10;
        r.wanted = {};
        Far().SetupFromFixed(r);
        // The treasure map is lent out: no map offered with a reward unless a test asks.
        GetItemTable().GetItem(kMap).MoveToOwner(SItemOwner(SItemOwner::Lent, 0));
        // The fleet record is reset and given a commander but is not put in use. The hunt case
        // relies on this: it can then see that accepting the commission is what sends the fleet
        // out.
        CFleet& pirates = GetFleetTable().GetFleet(kPirateFleet);
        pirates = CFleet{};
        pirates.SetIndex(kPirateFleet);
        pirates.SetCommander(kPirate);
        SetMoney(10000);
    }
    // The client is a member and dies with the fixture, so the earlier screens are bound again
    // before the binding would point at a destroyed object.
    ~Commission() override { BindTownScreens(previousScreens_); }

    static constexpr int kPirateFleet = 40;
    static constexpr int kPirate = 120;

    static CTown& Far() { return GetTownTable().GetTown(kFar); }
    static CRequest& Held() { return GetRequestTable().GetAcceptedRequest(); }
    // The town is kept both in the fleet and in the up-calls, and both are changed together.
    // Setting only one would leave the code under test with two different answers about where the
    // player is.
    void GoTo(int town) {
        Fleet().SetTownByte(town);
        upCalls_.currentTown = town;
    }

    // Accepts the first offer through the menu, the card and the keeper's question.
    void Accept() {
        // The answers are used in order: 0 picks the first offer, 1 says yes to the keeper.
        // Assigning replaces whatever an earlier step left unused, which would otherwise shift the
        // answers.
        presenter_.answers.assign({0, 1});
        guild.AcceptCommission();
    }

    ScriptedClient client;
    CTownScreens* previousScreens_ = nullptr;
};

TEST_F(Commission, OffersAreMadeOnlyWhenTheTownHasNoneAndAtMostThree) {
    // One offer left: nothing new, and the list holds it.
    GetRequestTable().GetRequest(5).SetDeliverDocuments(kFar);
    guild.GenerateOffers();
    ASSERT_EQ(guild.GetOffers().size(), 1U);
    EXPECT_EQ(guild.GetOffers()[0], 5);
    int used = 0;
    for (int n = 0; n < CRequestElement::kOfferCount; ++n)
        used += GetRequestTable().GetRequest(n).IsInUse() ? 1 : 0;
    EXPECT_EQ(used, 1);

    // None: every pass makes one to three, all of this town, the last of them always a purchase
    // of goods when no generator before succeeded.
    std::set<std::size_t> counts;
    // All offers are expired before each seed, because a single one left over stops new ones from
    // being made, as the first half shows. The set collects how many offers each pass made, and
    // more than one distinct count proves that the number varies.
    for (std::uint32_t seed = 1; seed < 60; ++seed) {
        for (int n = 0; n < CRequestElement::kOfferCount; ++n)
            GetRequestTable().GetRequest(n).Expire();
        SetRandomState(seed);
        guild.GenerateOffers();
        const auto offers = guild.GetOffers();
        ASSERT_GE(offers.size(), 1U) << seed;
        ASSERT_LE(offers.size(), 3U) << seed;
        counts.insert(offers.size());
        for (const int n : offers)
            EXPECT_EQ(GetRequestTable().GetRequest(n).GetOwnTown(), kTown);
    }
    EXPECT_GT(counts.size(), 1U);
}

TEST_F(Commission, EachGeneratorMakesItsKindOrGivesUpLeavingTheRecordFree) {
    // Candidates for every generator.
    Hero().AddAreaPower(Town().GetSeaAreaIndex(), 3000);
    Hero().AddAreaPower(Far().GetSeaAreaIndex(), 3000);
    Item(30, 1, 2000, SItemOwner(SItemOwner::Town, kFar));  // bought at the far city
    Item(31, 1, 2000, TownOwner());                         // carried from here
    Item(32, 1, 1000, SItemOwner(SItemOwner::World, 0), Town().GetSeaAreaIndex());  // lost
    GetItemTable().GetItem(kMap).MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    CFleet& pirates = GetFleetTable().GetFleet(kPirateFleet);
    pirates.SetInUse(true);
    pirates.SetOrder(1, kTown);

    struct Case {
        int generator;
        RequestKind kind;
    };
    const Case cases[] = {
        {3, RequestKind::HuntPirates},        {5, RequestKind::BuyTreasure},
        {6, RequestKind::CatchCriminal},      {7, RequestKind::CollectDebt},
        {8, RequestKind::FindPerson},         {9, RequestKind::Escort},
        {10, RequestKind::TransportTreasure}, {11, RequestKind::TransportGoods},
        {12, RequestKind::DeliverDocuments},  {13, RequestKind::BuyGoods},
    };
    for (const Case& c : cases) {
        CRequest record;
        bool made = false;
        int failures = 0;
        // Seeds are tried until the generator succeeds, at most 399 of them. After each refusal
        // the record must still be free, since a half-filled record would count as an offer.
        for (std::uint32_t seed = 1; seed < 400 && !made; ++seed) {
            SetRandomState(seed);
            made = MakeCommissionOffer(c.generator, record);
            if (!made) {
                ++failures;
                EXPECT_FALSE(record.IsInUse());
            }
        }
        ASSERT_TRUE(made) << c.generator;
        EXPECT_EQ(record.GetKind(), c.kind) << c.generator;
        EXPECT_EQ(record.GetOwnTown(), kTown) << c.generator;
        // Generator 13 is exempt because it is the last resort and need not refuse. For the others
        // the loop ends at the first success, so a failure is counted only if seed 1 was refused;
        // a change in the number or order of random draws can therefore affect this check.
        if (c.generator != 13) {
            EXPECT_GT(failures, 0) << "its chance is drawn";
        }
    }
    // The treasure hunt points at the lost item; the generator waits for the map.
    CRequest record;
    bool made = false;
    for (std::uint32_t seed = 1; seed < 400 && !made; ++seed) {
        SetRandomState(seed);
        made = MakeCommissionOffer(4, record);
    }
    ASSERT_TRUE(made);
    EXPECT_EQ(record.GetKind(), RequestKind::FindTreasure);
    EXPECT_EQ(record.GetItem(), 32);
    // With the map in the player's store the same generator has to refuse for all 49 seeds,
    // although the lost item is still there.
    GetItemTable().GetItem(kMap).MoveToOwner(Store());
    for (std::uint32_t seed = 1; seed < 50; ++seed) {
        SetRandomState(seed);
        EXPECT_FALSE(MakeCommissionOffer(4, record));
    }

    // Letters: recommendation below 10,000 power, introduction above with a developed town.
    struct LetterCase {
        int power, development;
        RequestKind kind;
    };
    for (const LetterCase& c : {LetterCase{6000, 9000, RequestKind::GetRecommendationLetter},
                                LetterCase{12000, 4000, RequestKind::GetRecommendationLetter},
                                LetterCase{12000, 6000, RequestKind::GetIntroductionLetter}}) {
        // AddAreaPower adds to what is there, so the difference to the wanted total is passed.
        // From 6000 the second case adds 6000 to reach 12000, and the third adds 0 and changes
        // only the development.
        Hero().AddAreaPower(Town().GetSeaAreaIndex(), c.power - Hero().GetTotalPower());
        Town().SetDegree(kDevelopment, c.development);
        made = false;
        for (std::uint32_t seed = 1; seed < 400 && !made; ++seed) {
            SetRandomState(seed);
            made = MakeCommissionOffer(1, record);
        }
        ASSERT_TRUE(made) << c.power;
        EXPECT_EQ(record.GetKind(), c.kind) << c.power << " " << c.development;
    }
}

TEST_F(Commission, EmptyCandidateListsGiveTheGeneratorsUp) {
    // Nothing in the world to pick: no other town, no items, no pirates, no villages in reach.
    for (int t = 0; t < edition::kTownCount; ++t)
        if (t != kTown) GetTownTable().GetTown(t).SetupFromFixed(STownFixedRecord{});
    // Starts at 2 because generator 1 makes letters, which depend on power and development and not
    // on a list of candidates. Generators 12 and 13 are left out, so this test says nothing about
    // them.
    for (int generator = 2; generator <= kOfferGenerators; ++generator) {
        if (generator == 13 || generator == 12) continue;
        // One refusal could be mere chance, so 99 seeds are tried for each generator; only an
        // empty list explains a refusal every time.
        for (std::uint32_t seed = 1; seed < 100; ++seed) {
            SetRandomState(seed);
            CRequest record;
            EXPECT_FALSE(MakeCommissionOffer(generator, record)) << generator;
            EXPECT_FALSE(record.IsInUse());
        }
    }
}

// Sets up the offer in record 0 and the world it needs; returns how to complete it.
struct KindCase {
    RequestKind kind;
    std::function<void(CRequest&)> offer;
    // Takes no request, because the offer record is already free by the time this runs. It acts on
    // the world or the done flag, as play would.
    std::function<void()> complete;
};

TEST_F(Commission, ACommissionOfEveryKindIsAcceptedCompletedReportedAndPaid) {
    Item(40, 1, 3000, TownOwner());
    Item(41, 1, 3000, SItemOwner(SItemOwner::Town, kFar));
    Item(42, 1, 3000, SItemOwner(SItemOwner::World, 0));
    const CFleet& pirates = GetFleetTable().GetFleet(kPirateFleet);
    // Two cargo holds for the goods bought.
    GetShipTable().GetShip(0).SetCabinKind(29, 10);
    GetShipTable().GetShip(0).SetCabinKind(30, 10);
    // Sets the done flag directly for kinds whose completion is not played through here. For those
    // rows the test covers acceptance, report and payment, but not how the flag comes to be set.
    auto markDone = [] { SetCommissionDone(true); };
    const std::vector<KindCase> cases = {
        {RequestKind::DeliverDocuments, [](CRequest& r) { r.SetDeliverDocuments(kFar); },
         [&] {
             // The first check, in the target town, only marks the papers as delivered. The reward
             // waits for the second check, made after the return to the town that gave the
             // commission.
             GoTo(kFar);
             guild.CheckCommission();
             EXPECT_TRUE(IsCommissionDone());
             GoTo(kTown);
         }},
        {RequestKind::BuyGoods, [](CRequest& r) { r.SetBuyGoods(kGood, 2); },
         [] {
             // No flag is set here: the goods in the hold are themselves the proof. The two cabins
             // fitted above give room for both units.
             Fleet().ChangeCargo(kGood, 3, 2);
             EXPECT_EQ(Fleet().CountCargo(kGood), 2);
         }},
        {RequestKind::TransportGoods, [](CRequest& r) { r.SetTransportGoods(kFar, kGood, 2); },
         markDone},
        {RequestKind::FindPerson, [](CRequest& r) { r.SetFindPerson(kFar); }, markDone},
        {RequestKind::Escort, [](CRequest& r) { r.SetEscort(kFar); }, markDone},
        {RequestKind::CollectDebt, [](CRequest& r) { r.SetCollectDebt(kFar); },
         [&] {
             GoTo(kFar);
             TavernCommissionHook();
             GoTo(kTown);
         }},
        {RequestKind::CatchCriminal, [](CRequest& r) { r.SetCatchCriminal(kFar); }, markDone},
        {RequestKind::TransportTreasure, [](CRequest& r) { r.SetTransportTreasure(kFar, 40); },
         [&] {
             // The treasure moves from the town to the store on acceptance and from the store to
             // the far town on delivery, so it has one owner at each step.
             EXPECT_TRUE(GetItemTable().GetItem(40).IsInStore());
             GoTo(kFar);
             guild.CheckCommission();
             EXPECT_EQ(GetItemTable().GetItem(40).GetOwner(), SItemOwner(SItemOwner::Town, kFar));
             GoTo(kTown);
         }},
        {RequestKind::BuyTreasure, [](CRequest& r) { r.SetBuyTreasure(41); },
         [] { GetItemTable().GetItem(41).MoveToOwner(SItemOwner(SItemOwner::Store, 0)); }},
        {RequestKind::FindTreasure, [](CRequest& r) { r.SetFindTreasure(42); },
         [] {
             // Accepting the hunt for a treasure has already handed out the map and aimed it at
             // item 42. The commission then counts as fulfilled once the item is in the store.
             EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetTreasureMapTarget(), 42);
             EXPECT_TRUE(GetItemTable().GetItem(kMap).IsInStore());
             GetItemTable().GetItem(42).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
         }},
        {RequestKind::HuntPirates, [](CRequest& r) { r.SetHuntPirates(kPirate); }, markDone},
        {RequestKind::ExploreVillage, [](CRequest& r) { r.SetExploreVillage(0); }, markDone},
        {RequestKind::GetIntroductionLetter, [](CRequest& r) { r.SetGetIntroductionLetter(); },
         [] { GetPersonTable().GetPlayerPerson().SetLetterHeld(1); }},
        {RequestKind::GetRecommendationLetter, [](CRequest& r) { r.SetGetRecommendationLetter(); },
         [] { GetPersonTable().GetPlayerPerson().SetLetterHeld(1); }},
    };
    // Ties the table to the number of kinds, so that a new kind without a row here fails the test
    // instead of going untested.
    ASSERT_EQ(cases.size(), static_cast<std::size_t>(kRequestKindCount));
    for (const KindCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        GoTo(kTown);
        SetMoney(10000);
        // Clears what the previous case left in the request table, so that record 0 is the only
        // offer and the answer 0 in Accept must pick it.
        for (int n = 0; n < CRequestElement::kCount; ++n)
            GetRequestTable().GetRequest(n).Expire();
        c.offer(GetRequestTable().GetRequest(0));
        ASSERT_EQ(GetRequestTable().GetRequest(0).GetKind(), c.kind);
        Accept();
        ASSERT_TRUE(Held().IsInUse());
        EXPECT_EQ(Held().GetKind(), c.kind);
        EXPECT_FALSE(GetRequestTable().GetRequest(0).IsInUse()) << "the offer is taken";
        // The acceptance messages are numbered by kind from 2856 on, so the order of the kinds and
        // the order of the messages must stay in step.
        EXPECT_TRUE(Said(2856 + static_cast<int>(c.kind)));
        if (c.kind == RequestKind::HuntPirates) {
            EXPECT_TRUE(pirates.IsInUse());
            EXPECT_EQ(pirates.GetOrder(), 8);
        }
        c.complete();
        // A copy, not a reference: CheckCommission frees the held record, and the debt is still
        // worked out from it afterwards.
        const CRequest held = Held();
        const std::int64_t reward = GetRequestReward(held);
        // Read after completion, so for a collected debt it already includes that debt. If the
        // debt is 500, this is 10500, and the report adds the reward and takes 500, leaving 10000
        // plus the reward.
        const std::int64_t before = Money();
        // Drops the messages of acceptance and completion, so that those looked for below can only
        // come from the report.
        presenter_.calls.clear();
        guild.CheckCommission();
        EXPECT_FALSE(Held().IsInUse()) << "reported";
        EXPECT_FALSE(IsCommissionDone());
        EXPECT_TRUE(Said(2871));
        if (reward > 0) {
            EXPECT_TRUE(Said(330));
        }
        // A collected debt goes back to its client: the money moves by the reward alone.
        EXPECT_EQ(Money(), before + reward -
                               static_cast<std::int64_t>(GetCommissionDebt(held)) *
                                   (c.kind == RequestKind::CollectDebt ? 1 : 0));
    }
}

TEST_F(Commission, ACollectedDebtIsAddedOnceAndTakenOnceAndReportedOnlyWhenItCanBePaidBack) {
    GetRequestTable().GetRequest(0).SetCollectDebt(kFar);
    Accept();
    const std::int64_t debt = GetCommissionDebt(Held());
    ASSERT_GT(debt, 0);
    GoTo(kFar);
    TavernCommissionHook();
    // The second visit must change nothing: the money rises by one debt and the client speaks one
    // line.
    TavernCommissionHook();
    EXPECT_EQ(Money(), 10000 + debt) << "collected once";
    ASSERT_EQ(client.lines.size(), 1U);
    // Spent below the debt: the report waits.
    GoTo(kTown);
    // One short of the debt, the smallest shortfall, shows that the report is refused without
    // taking part of the money.
    SetMoney(debt - 1);
    guild.CheckCommission();
    EXPECT_TRUE(Held().IsInUse());
    EXPECT_EQ(Money(), debt - 1);
    // Abandoning now costs the fee and the debt.
    const std::int64_t fee =
        std::int64_t{GetPersonTable().GetPlayerPerson().GetLevel()} * 200 + 200 + debt;
    SetMoney(fee - 1);
    presenter_.answers.assign({1});
    guild.AbandonCommission();
    EXPECT_TRUE(Said(2855));
    EXPECT_TRUE(Held().IsInUse());
    // With 5 to spare the fee can be paid, so the first answer, 0, tests the refusal alone. The
    // yes that follows must leave exactly those 5.
    SetMoney(fee + 5);
    presenter_.answers.assign({0});
    guild.AbandonCommission();
    EXPECT_TRUE(Held().IsInUse()) << "the player said no";
    presenter_.answers.assign({1});
    guild.AbandonCommission();
    EXPECT_FALSE(Held().IsInUse());
    EXPECT_FALSE(IsCommissionDone());
    EXPECT_EQ(Money(), 5);
}

TEST_F(Commission, AbandoningChargesTheFeeAndLeavesATransportedTreasureInTown) {
    Item(40, 1, 3000, TownOwner());
    GetRequestTable().GetRequest(0).SetTransportTreasure(kFar, 40);
    Accept();
    ASSERT_TRUE(GetItemTable().GetItem(40).IsInStore()) << "the store holds it from acceptance";
    // An ordinary treasure in the store beside the transported one, so that there is something the
    // guild may buy while item 40 stays out of its lists.
    Item(44, 1, 500, Store());
    // Bought and sold nowhere in between: the guilds keep it out of their lists.
    screens.answers.clear();
    guild.SellTreasure();
    for (const auto& list : screens.offered)
        EXPECT_EQ(std::count(list.begin(), list.end(), 40), 0);
    GoTo(kFar);
    const std::int64_t fee =
        std::int64_t{GetPersonTable().GetPlayerPerson().GetLevel()} * 200 + 200;
    presenter_.answers.assign({1});
    const std::int64_t before = Money();
    guild.AbandonCommission();
    EXPECT_EQ(Money(), before - fee);
    // The treasure must not stay in the store after the commission is given up, or the player
    // would keep it for the price of the fee. It passes to the far town, where the fleet stands.
    EXPECT_EQ(GetItemTable().GetItem(40).GetOwner(), SItemOwner(SItemOwner::Town, kFar));
    EXPECT_FALSE(Held().IsInUse());
}

TEST_F(Commission, AnOfferedTreasureIsNotForSaleInItsGuild) {
    Item(40, 1, 3000, TownOwner());
    Item(41, 1, 3000, TownOwner());
    // Items 40 and 41 are set up alike and differ only in this offer, so the offer alone explains
    // why 40 is missing from the list.
    GetRequestTable().GetRequest(0).SetTransportTreasure(kFar, 40);
    guild.ListOffers();
    guild.BuyTreasure();
    ASSERT_FALSE(screens.offered.empty());
    EXPECT_EQ(screens.offered[0], std::vector<int>{41});
}

TEST_F(Commission, ARewardPaysTheMapInsteadOfMoneyWhenTakenAndPowerRisesByAtLeastOne) {
    // Hero 0 keeps a third with the map; other heroes nothing.
    for (const int hero : {0, 1}) {
        context_.hero = hero;
        GetItemTable().GetItem(kMap).MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
        std::int64_t reward = 3000;
        // Changes the amount in place: 3000 becomes 1000 for hero 0 and 0 for hero 1.
        ReduceRewardForMap(reward);
        EXPECT_EQ(reward, hero == 0 ? 1000 : 0);
    }
    // The loop ends with hero 1, so hero 0 is put back before the commission is accepted and paid.
    context_.hero = 0;
    GetRequestTable().GetRequest(0).SetDeliverDocuments(kFar);
    Accept();
    SetCommissionDone(true);
    const int power = Hero().GetAreaPower(Town().GetSeaAreaIndex());
    const std::int64_t before = Money();
    const std::int64_t reward = GetRequestReward(Held());
    guild.CheckCommission();
    // Integer division, raised to at least 1: a reward of 1000 gives 0 and so counts as 1, while
    // 5000 gives 2.
    EXPECT_EQ(Hero().GetAreaPower(Town().GetSeaAreaIndex()),
              power + std::max<std::int64_t>(1, reward / 2500));
    EXPECT_EQ(Money(), before + reward) << "no lost item of this area: no map offered";
}

TEST_F(Commission, AFindTreasureCommissionHandsOutTheMapPointingAtTheItem) {
    Item(42, 1, 3000, SItemOwner(SItemOwner::World, 0));
    Item(43, 1, 100, SItemOwner(SItemOwner::World, 0));
    GetItemTable().GetItem(kMap).MoveToOwner(SItemOwner(SItemOwner::Nowhere, 0));
    // The dearer item, worth 3000, comes first and the one worth 100 second, so picking simply the
    // first of the list would fail the test.
    const int list[] = {42, 43};
    GiveTreasureMap(list);
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetTreasureMapTarget(), 43) << "the cheapest";
    EXPECT_TRUE(GetItemTable().GetItem(kMap).IsInStore());
}

TEST_F(Commission, AHeldCommissionSurvivesASaveByteForByte) {
    GetRequestTable().GetRequest(0).SetCollectDebt(kFar);
    // A second offer is left open, so the save holds an offer as well as the held commission.
    GetRequestTable().GetRequest(1).SetDeliverDocuments(kFar);
    Accept();
    SetCommissionDone(true);
    auto save = [](CSaveDataFile& f) { SaveWorld(f); };
    const auto bytes = SaveBody(save);
    // Emptied before loading, so the kind found afterwards can only come from the save. Saving
    // again and comparing the bytes also covers fields that are not checked one by one.
    GetRequestTable().GetAcceptedRequest().Clear();
    ASSERT_TRUE(LoadBody(bytes, [](CSaveDataFile& f) { GetWorld().Load(f); }));
    EXPECT_EQ(Held().GetKind(), RequestKind::CollectDebt);
    EXPECT_EQ(SaveBody(save), bytes);
}

TEST_F(Commission, TheInnMeetsTheSoughtPersonInItsTargetTownOnlyAboutHalfTheTime) {
    GetRequestTable().GetRequest(0).SetFindPerson(kFar);
    Accept();
    InnCommissionHook();
    EXPECT_FALSE(IsCommissionDone()) << "elsewhere";
    GoTo(kFar);
    int met = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        // The flag stays set once the person has been met, so it is cleared for each seed;
        // otherwise every later seed would count as a meeting.
        SetCommissionDone(false);
        SetRandomState(seed);
        InnCommissionHook();
        met += IsCommissionDone() ? 1 : 0;
    }
    // About 20 meetings in 40 are expected. The wide band of 6 to 34 rules out a meeting that
    // almost never or almost always happens, without depending on the exact draws.
    EXPECT_GT(met, 5);
    EXPECT_LT(met, 35);
}

TEST_F(Commission, ALetterSetsUpItsSchemeForAThousandAndADay) {
    SeatFirstMate();
    ASSERT_EQ(Data().GetShipPostHolder(kPostFirstMate), kFirstMate);
    // Force 3 holds a share here; its leader is known.
    CForce& other = GetForceTable().GetForce(3);
    other.SetHomeTown(kFar);
    other.SetLeader(130);
    GetPersonTable().GetPerson(130).SetFamiliarity(1, false);
    ASSERT_TRUE(Town().ChangeShare(3, 20, false, false));
    std::array<int, edition::kForceCount> targets{};
    ASSERT_EQ(ListDiplomacyTargets(0, targets), 1);
    EXPECT_EQ(ListDiplomacyTargets(2, targets), 0) << "not allied";
    EXPECT_EQ(ListDiplomacyTargets(3, targets), 0) << "not at war";
    EXPECT_EQ(ListDiplomacyTargets(4, targets), 1);

    SetMoney(5000);
    presenter_.answers.assign({1});
    const int experience = Person(kFirstMate).GetSecondExperience();
    // The number passed is also the scheme record that gets filled: 4 here, and 5 for the refused
    // letter below. Agreeing costs 1000 and one day and gives the first mate 30 experience.
    guild.SendLetter(4, kSchemeGoodwill);
    const CScheme& scheme = GetSchemeTable().GetScheme(4);
    ASSERT_EQ(scheme.GetKind(), kSchemeGoodwill);
    EXPECT_EQ(scheme.GetActor(), kHeroForce);
    EXPECT_EQ(scheme.GetAgent(), kFirstMate);
    EXPECT_EQ(scheme.GetTarget(), 3);
    EXPECT_EQ(Money(), 4000);
    EXPECT_EQ(guild.days, 1);
    EXPECT_EQ(Person(kFirstMate).GetSecondExperience(), experience + 30);
    EXPECT_TRUE(Said(1315));
    // A no sets nothing up and costs nothing.
    presenter_.answers.assign({0});
    guild.SendLetter(5, kSchemeGoodwill);
    EXPECT_FALSE(GetSchemeTable().GetScheme(5).IsInUse());
    EXPECT_EQ(Money(), 4000);
}

TEST_F(Commission, TheMenuOffersCommissionEntriesByWhatIsHeld) {
    GetRequestTable().GetRequest(0).SetDeliverDocuments(kFar);
    presenter_.answers.assign({-1});
    EXPECT_EQ(guild.ChooseCommand(), -1);
    auto menu = presenter_.CallsOf(PresenterCall::Kind::Menu);
    ASSERT_EQ(menu.size(), 1U);
    EXPECT_NE(menu[0].text.find("接受委託"), std::string::npos);
    EXPECT_EQ(menu[0].text.find("中斷委託"), std::string::npos);
    Accept();
    // Accept goes through menus of its own, so the calls are cleared to leave only the menu shown
    // by the next ChooseCommand.
    presenter_.calls.clear();
    presenter_.answers.assign({1});
    EXPECT_EQ(guild.ChooseCommand(), 1);
    menu = presenter_.CallsOf(PresenterCall::Kind::Menu);
    ASSERT_EQ(menu.size(), 1U);
    EXPECT_EQ(menu[0].text.find("接受委託"), std::string::npos);
    EXPECT_NE(menu[0].text.find("中斷委託"), std::string::npos);
}

}  // namespace
}  // namespace nv7
