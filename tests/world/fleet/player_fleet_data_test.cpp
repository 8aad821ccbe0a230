/*
 * Checks the state a player's fleet carries beside its ships: who sits in which cabin slot, who
 * speaks for a post, the running sea event, the day's water and food, and the saved form of it
 * all. Each fixture test builds its fleet through the Hero fleet helpers, then calls the fleet
 * data and reads back persons, ships or presenter calls. Seats live in the fleet data, but cabin
 * and post queries need the flagship as well, so a test sets up both before asking. Expectations
 * that differ between the base and the enhanced edition branch on a compile-time constant. The
 * save tests depend on field order and byte counts, so they change together with the saved layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "edition/edition.h"
#include "tests/support/edition_lines.h"
#include "world/data/authored_world.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/save/save_data_file.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

constexpr int kNone = edition::kPersonNone;

class PlayerFleetDataTest : public test::HeroFleetTest {
protected:
    static int Sailor() { return GetCultureSailor(GetBuiltInTownCulture(kHomeTown)); }
    // Lists the crew and checks the returned count against the list on every call, so tests
    // compare only the entries. A wrong count is recorded as a failure, but the list is still
    // returned for the comparison.
    static std::vector<SCrewEntry> Crew(int flags) {
        std::vector<SCrewEntry> entries;
        const int count = Data().ListCrewEntries(flags, entries);
        EXPECT_EQ(count, static_cast<int>(entries.size()));
        return entries;
    }
};

TEST_F(PlayerFleetDataTest, NewGameStartsAtHalfSailWithThePlayerInHisPlace) {
    CPlayerFleetData& data = Data();
    data.NewGame(SGameSeed(0));
    EXPECT_NE(data.TestFlag(CPlayerFleetData::kHalfSail), 0);
    EXPECT_EQ(data.TestFlag(CPlayerFleetData::kStopped), 0);
    EXPECT_EQ(data.GetPostPerson(kPlayerPostSlot), 0);
    EXPECT_EQ(data.FindPersonSlot(0), kPlayerPostSlot);
    EXPECT_EQ(data.GetPostPerson(0), kNone);
    EXPECT_EQ(data.GetDepartureTown(), 11);
    EXPECT_EQ(data.GetDepartureTick(), -1);
    EXPECT_EQ(data.GetSeaEvent(), kNoSeaEvent);
    EXPECT_EQ(data.GetPostingReviewTick(), 0u);

    // ToggleFlag answers with the state after the change: the first call sets the flag and gives
    // non-zero, the second clears it and gives 0. This relies on a new game leaving the flag
    // clear.
    EXPECT_NE(data.ToggleFlag(CPlayerFleetData::kStoryBattle), 0);
    EXPECT_EQ(data.ToggleFlag(CPlayerFleetData::kStoryBattle), 0);
    data.SetSailAngle(200);
    EXPECT_EQ(data.GetSailAngle(), 200);

    GetWorld().SetTickCount(1000);
    data.SetDeparture(7);
    // A day is 48 ticks, and days count from the departure tick, rounded down: 191 ticks have
    // passed and 191 / 48 gives 3. The odd start matters. From tick 1000 to 1191, four multiples
    // of 48 are crossed, so counting calendar days from tick 0 would give 4 and fail here.
    GetWorld().SetTickCount(1000 + 3 * 48 + 47);
    EXPECT_EQ(data.GetDepartureTown(), 7);
    EXPECT_EQ(data.GetDaysSinceDeparture(), 3u);
    // 25 is the highest event that can start; 26 is refused by the return value. An accepted event
    // is stamped with the current tick, which is why the clock is moved before this and not after.
    EXPECT_FALSE(data.StartSeaEvent(26));
    EXPECT_TRUE(data.StartSeaEvent(25));
    EXPECT_EQ(std::string(data.GetSeaEventName("?")), "鯊魚");
    EXPECT_EQ(data.GetSeaEventTick(), 1000u + 3 * 48 + 47);
    // With no event running, the name query hands back the caller's own fallback text.
    data.EndSeaEvent();
    EXPECT_EQ(std::string(data.GetSeaEventName("?")), "?");
    EXPECT_TRUE(IsPrecipitationEvent(2));
    EXPECT_FALSE(IsPrecipitationEvent(6));

    GetPersonTable().GetPlayerPerson().SetFirstName("阿德");
    EXPECT_EQ(data.GetName(), "阿德艦隊");
}

TEST_F(PlayerFleetDataTest, WithoutAFlagshipEverySlotQueryAnswersNone) {
    // The officer is seated before the ship is cleared, so the seat array holds a real entry while
    // the flagship is gone. That separates queries that read the seat alone from those that also
    // need the ship's cabins.
    Seat(0, Officer(10).GetNumber());
    Fleet().GetFleetShip(0).Clear();
    CPlayerFleetData& data = Data();
    EXPECT_EQ(GetHeroFlagship(), nullptr);
    EXPECT_EQ(GetHeroFlagshipNumber(), edition::kShipNone);
    int person = -5;
    int kind = -5;
    EXPECT_EQ(data.GetSlotEntry(0, person, kind), 0);
    EXPECT_EQ(data.FindPersonSlot(10), 0);  // the seat itself stays
    EXPECT_EQ(data.GetCabinKindOfPerson(10), kNoCabinKind);
    EXPECT_EQ(data.GetShipPostOfPerson(10), kNoShipPost);
    EXPECT_EQ(data.FindFreeSlotOfCabinKind(1), kNoPostSlot);
    CPlayerFleetData::PostPersons persons{};
    EXPECT_EQ(data.GetPersonsInCabinKind(0, persons), 0);
    EXPECT_EQ(data.GetShipPostHolder(5), kNone);
    EXPECT_EQ(data.GetShipPostHolderRecord(5), nullptr);
    // The last argument is the answer when nobody holds the post. An unusual value such as -7
    // shows that it is passed through and is not a plain 0.
    EXPECT_EQ(data.GetShipPostSkill(5, 2, -7), -7);
    EXPECT_EQ(data.GetSailHandlersSkill(2), 0);
    EXPECT_FALSE(data.CanSeat(1, 10));
    EXPECT_FALSE(data.IsSeatedInCabinKind(10, 0));
    EXPECT_EQ(data.ChooseSpeaker(0), Sailor());
    EXPECT_EQ(data.ChooseSpeaker(5), Sailor());
    // Nobody counts as seated, so the officer is listed with the free members.
    EXPECT_EQ(Crew(0x1f), (std::vector<SCrewEntry>{{0, kNoCabinKind}, {10, kNoCabinKind}}));
}

TEST_F(PlayerFleetDataTest, SeatingRule) {
    Officer(10);
    CPerson& weak = Officer(11);
    // All six attributes are lowered, so whichever one a cabin asks for, this officer's skill
    // comes out at 13 instead of the 133 of a fresh officer.
    for (int a = 0; a < 6; ++a)
        weak.SetAttribute(a, 10);
    struct Case {
        int slot, person;
        bool seats;
    };
    const Case cases[] = {
        {0, 10, true},    // mast: 133 reaches 80
        {0, 11, false},   // 13 misses it
        {14, 10, false},  // the player's own place
        {14, 0, true},    // ... takes the player
        {15, 10, false},  // the doctor's cabin needs 150
        {20, 10, true},   // stores need no skill
        {25, 10, false},  // no cabin at that position
        {kNoPostSlot, 10, false},
        {-1, 10, false},
        {3, kNone, false},
        {3, edition::kPersonCount, false},
    };
    // The message carries slot and person, since a bare true or false would not tell which row
    // failed.
    for (const Case& c : cases)
        EXPECT_EQ(Data().CanSeat(c.slot, c.person), c.seats) << c.slot << " " << c.person;
    // The setter checks its own ranges: kPostSlotCount is the first slot past the end and
    // kPersonCount the first person past the table, and both are refused.
    EXPECT_FALSE(Data().SetPostPerson(kPostSlotCount, 10));
    EXPECT_FALSE(Data().SetPostPerson(0, edition::kPersonCount));
    if constexpr (!edition::kIsBase) {
        // A person whom a save keeps only in part sits like anyone: the post keeps the seat.
        CPerson& keeper = Person(edition::kPersonFullSaveLimit);
        for (int a = 0; a < 6; ++a)
            keeper.SetAttribute(a, 100);
        EXPECT_TRUE(Data().CanSeat(20, edition::kPersonFullSaveLimit));
        EXPECT_TRUE(Data().SetPostPerson(20, edition::kPersonFullSaveLimit));
        EXPECT_EQ(Data().GetPostPerson(20), edition::kPersonFullSaveLimit);
    }
}

TEST_F(PlayerFleetDataTest, PostHoldersSkillsAndExperience) {
    Seat(0, Officer(10).GetNumber());
    Seat(1, Officer(11).GetNumber());
    Seat(12, Officer(12).GetNumber());  // the kitchen: the cook
    Seat(5, Officer(13).GetNumber());   // the helm, one of slots 4-6
    CPlayerFleetData& data = Data();
    CPlayerFleetData::PostPersons persons{};
    // Persons come back in slot order, and only the first entries up to the returned count are
    // meaningful.
    ASSERT_EQ(data.GetPersonsInCabinKind(0, persons), 2);
    EXPECT_EQ(persons[0], 10);
    EXPECT_EQ(persons[1], 11);
    EXPECT_EQ(data.GetPersonsInCabinKind(kNoCabinKind, persons), 0);
    // Post numbers and slot numbers are separate scales. Post 5 is held from the mast slots 0 and
    // 1, so the answer is person 10 and not person 13, who sits in slot 5. With several holders
    // the lowest slot wins.
    EXPECT_EQ(data.GetShipPostHolder(5), 10);
    EXPECT_EQ(data.GetShipPostHolderRecord(12), &Person(12));
    EXPECT_EQ(data.GetPostHolderRecord(12), &Person(12));
    EXPECT_EQ(data.GetShipPostHolder(11), kNone);
    EXPECT_EQ(data.GetShipPostOfPerson(12), kPostCook);
    EXPECT_EQ(data.GetCabinKindOfPerson(12), 15);
    EXPECT_TRUE(data.IsSeatedInCabinKind(12, 15));
    // Person 14 has no seat, yet asking for "no cabin kind" does not match him: the answer is
    // false for that kind, never a way to test for an unseated person.
    EXPECT_FALSE(data.IsSeatedInCabinKind(14, kNoCabinKind));
    EXPECT_EQ(data.FindFreeSlotOfCabinKind(0), 2);
    EXPECT_EQ(data.FindFreeSlotOfCabinKind(kNoCabinKind), kNoPostSlot);
    EXPECT_EQ(data.GetShipPostSkill(kPostCook, 6, 0), 133);
    EXPECT_EQ(data.GetShipPostAttribute(5, 0), 100);
    EXPECT_EQ(data.GetShipPostAttribute(11, 0), 0);
    // The skills of the mast officers are added, not averaged: 133 + 133 = 266.
    EXPECT_EQ(data.GetSailHandlersSkill(2), 2 * 133);
    // The draw is random, so this only proves that each result is one of the two holders; it does
    // not demand that both turn up.
    for (int n = 0; n < 20; ++n) {
        const int holder = data.GetRandomShipPostHolder(5);
        EXPECT_TRUE(holder == 10 || holder == 11) << holder;
    }
    EXPECT_EQ(data.GetRandomShipPostHolder(11), kNone);

    // Experience given to a post reaches its first holder alone: person 10 gains 30 and person 11
    // nothing.
    EXPECT_EQ(data.GiveShipPostExperience(5, 30, 0), 1);
    EXPECT_EQ(data.GiveShipPostExperience(11, 30, 0), 0);
    EXPECT_EQ(Person(10).GetFirstExperience(), 30);
    EXPECT_EQ(Person(11).GetFirstExperience(), 0);
    // Here both mast officers gain 40, yet the result is 1. The return value tells that somebody
    // received experience and is not a head count.
    EXPECT_EQ(data.GiveCabinKindExperience(5, 0, 40), 1);
    EXPECT_EQ(Person(10).GetSecondExperience(), 40);
    EXPECT_EQ(Person(11).GetSecondExperience(), 40);
    // This call takes only the two amounts, first and second experience. The helm officer gains
    // the 7 while the cook gains nothing.
    EXPECT_EQ(data.GiveSlotExperience(7, 0), 1);
    EXPECT_EQ(Person(13).GetFirstExperience(), 7);
    EXPECT_EQ(Person(12).GetFirstExperience(), 0);
}

TEST_F(PlayerFleetDataTest, SpeakerOfAPost) {
    const int player = 0;
    const int sailor = Sailor();
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> seats;  // slot, person (the player leaves slot 14)
        int post;
        int speaker;
        bool silentOfficer =
            false;  // the enhanced edition's person 27, who never speaks for another
    };
    // Slot 6 and 23 are first mate's cabins, 3 the lookout, 14 the captain's, 8 the purser's.
    const std::vector<Case> cases = {
        {"27 alone beside an empty post speaks for nobody", {{6, 27}}, 3, sailor, true},
        {"the next holder after 27 in slot order", {{6, 27}, {23, 30}}, 3, 30, true},
        {"the holder himself", {{8, 31}}, 3, 31},
        {"the first holder who is not the player", {{6, player}, {23, 30}}, 1, 30},
        {"the player alone speaks for the captain", {{14, player}}, 0, player},
        {"but not for another post", {{6, player}}, 1, sailor},
        {"an empty captain's post", {}, 0, sailor},
        {"later posts first", {{6, 41}, {3, 40}}, 4, 40},
        {"then from the first mate on", {{6, 41}, {3, 40}}, 9, 41},
        {"27 himself holds his post", {{6, 27}}, 1, 27},
        {"a post out of the table", {{3, 40}}, 16, 40},
    };
    // The officers are made once and stay for all rows; only the seats change between cases.
    for (const int n : {27, 30, 31, 40, 41})
        Officer(n);
    // The search goes by post and not by slot. With 41 in slot 6 and 40 in slot 3, asking for post
    // 4 finds 40 among the later posts. Post 9 finds nobody after it, starts again at the first
    // mate and finds 41, although slot 3 comes before slot 6. The player is passed over unless the
    // captain's post is asked for, and the sailor of the home town's culture is the last resort.
    for (const Case& c : cases) {
        if (c.silentOfficer && edition::kIsBase)
            continue;  // the base edition's person 27 is an officer like any other
        // Seats of the previous row must go first. The player's slot is then emptied too, so that
        // he sits only where a row puts him; otherwise the empty captain's post could not be
        // tested.
        Data().ResetPosts();
        Data().ClearPost(kPlayerPostSlot);
        for (auto [slot, person] : c.seats)
            Seat(slot, person);
        EXPECT_EQ(Data().ChooseSpeaker(c.post), c.speaker) << c.what;
        // The record form must agree with the number form in every row, including those where the
        // sailor speaks.
        EXPECT_EQ(Data().ChooseSpeakerRecord(c.post), &Person(c.speaker)) << c.what;
    }
}

TEST_F(PlayerFleetDataTest, CrewListOrderAndExclusions) {
    // The higher slot is filled first on purpose: the list must follow slot order and not the
    // order of seating or of person numbers.
    Seat(3, Officer(10).GetNumber());  // lookout
    Seat(0, Officer(11).GetNumber());  // mast
    AddShip(2, 1, Officer(12).GetNumber());
    AddShip(3, 2, 150);  // a captain from outside the force
    Officer(13);
    Officer(15);
    Officer(16).SetCondition(6);                  // dead
    OtherHeroForceFleet(20, 14);                  // commands another fleet of the force
    OtherHeroForceFleet(30, 17).SetInUse(false);  // a fleet out of use commands nobody
    // The last proxy fleet's outside commander is never crew, in use or not.
    GetFleetTable().GetFleet(edition::kFleetCount - 1).SetCommander(Officer(45).GetNumber());

    using E = std::vector<SCrewEntry>;
    // The order is the player, the seated by slot, the captains of the fleet's other ships, then
    // the free members by number. So 11 in slot 0 precedes 10 in slot 3. Missing are 14, who
    // commands elsewhere, 16, who is dead, 45, the last fleet's commander, and 150, who is not of
    // the force. Person 17 stays because his fleet is out of use.
    EXPECT_EQ(Crew(0x1f), (E{{0, 5}, {11, 0}, {10, 1}, {12, 5}, {13, 24}, {15, 24}, {17, 24}}));
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewOthers), (E{{13, 24}, {15, 24}, {17, 24}}));
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewCaptains), (E{{12, 5}}));
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewUnseatedPlayer), E{});
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewSeated), (E{{11, 0}, {10, 1}}));
    std::vector<int> persons;
    std::vector<int> kinds;
    // 0x05 joins the seated player and the seated officers. The two vectors run in parallel: entry
    // n of one belongs to entry n of the other.
    EXPECT_EQ(Data().ListCrew(0x05, persons, kinds), 3);
    EXPECT_EQ(persons, (std::vector<int>{0, 11, 10}));
    EXPECT_EQ(kinds, (std::vector<int>{5, 0, 1}));

    // Once he leaves his place, the player moves from one flag's group to the other, so a caller
    // who wants him in either state must pass both flags.
    Data().ClearPost(kPlayerPostSlot);
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewSeatedPlayer), E{});
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewUnseatedPlayer), (E{{0, 24}}));

    // An outside commander below 39 of the last proxy fleet is still crew.
    Person(45).SetForce(edition::kForceNone);
    // Person 45 left the force just above because, once replaced as commander, he would be listed
    // like any other free officer. The list then grows by 38 alone.
    GetFleetTable().GetFleet(edition::kFleetCount - 1).SetCommander(Officer(38).GetNumber());
    EXPECT_EQ(Crew(CPlayerFleetData::kCrewOthers), (E{{13, 24}, {15, 24}, {17, 24}, {38, 24}}));
}

class SuppliesTest : public PlayerFleetDataTest {
protected:
    // Ship 0 serves as the flagship of the fixture's fleet, so stocking it stocks the ship in the
    // fleet's first place.
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    static void Stock(CShip& ship, int sailors, int water, int food) {
        ship.SetSailors(sailors);
        ship.SetWater(water);
        ship.SetFood(food);
    }
    // Collects the talk calls made since the test began. The list is not emptied between days, so
    // a test compares the growing size to see whether a day added a line.
    std::vector<PresenterCall> Talks() const {
        return presenter_.CallsOf(PresenterCall::Kind::Talk);
    }
};

TEST_F(SuppliesTest, FiftySevenSailorsDrinkFiveOrSixAsTheTenthsFall) {
    // A fixed seed makes the count below repeatable.
    SetRandomState(12345);
    int six = 0;
    for (int n = 0; n < 1000; ++n) {
        // Restocked on each pass, since otherwise the water would run down and the amount used
        // could no longer be read as 100 less the rest.
        Stock(Flagship(), 57, 100, 100);
        const SSupplyShortfall s = Data().ConsumeSupplies();
        EXPECT_EQ(s.water, 0);
        const int used = 100 - Flagship().GetWater();
        // A need of 5.7 is drawn as 5 or 6, where 6 comes up with the chance of the leftover
        // tenths. Anything else stops the test at once instead of failing up to a thousand times.
        ASSERT_TRUE(used == 5 || used == 6) << used;
        six += used == 6 ? 1 : 0;
    }
    // Seven in ten.
    EXPECT_GT(six, 650);
    EXPECT_LT(six, 750);
}

TEST_F(SuppliesTest, WholeTenthsOfNeedAndTheirDivisors) {
    struct Case {
        const char* what;
        int event;
        int figurehead;
        int water, food;  // used by 60 sailors
    };
    // Sixty sailors divide evenly by ten, so the plain need is exactly 6 with no random part, and
    // each row can expect one fixed number.
    const Case cases[] = {
        {"plain", kNoSeaEvent, kNoFigurehead, 6, 6},
        {"rain doubles the water divisor", 4, kNoFigurehead, 3, 6},
        {"a blizzard too", 3, kNoFigurehead, 3, 6},
        {"thunder does not", 6, kNoFigurehead, 6, 6},
        {"the thrifty figurehead saves food", kNoSeaEvent, 1, 6, 5},
    };
    for (const Case& c : cases) {
        // The event of the previous row is ended first, or the plain figurehead row would still
        // run under thunder.
        Data().EndSeaEvent();
        if (c.event != kNoSeaEvent) Data().StartSeaEvent(c.event);
        Flagship().SetFigurehead(c.figurehead);
        Stock(Flagship(), 60, 100, 100);
        Data().ConsumeSupplies();
        EXPECT_EQ(100 - Flagship().GetWater(), c.water) << c.what;
        EXPECT_EQ(100 - Flagship().GetFood(), c.food) << c.what;
    }
    // Rats spoil a twentieth of the food before the day's need.
    Data().StartSeaEvent(kSeaEventRats);
    Flagship().SetFigurehead(kNoFigurehead);
    // With no sailors the day's need is 0, so the whole drop comes from the rats: 100 / 20 = 5
    // leaves 95. Water is untouched.
    Stock(Flagship(), 0, 100, 100);
    Data().ConsumeSupplies();
    EXPECT_EQ(Flagship().GetFood(), 95);
    EXPECT_EQ(Flagship().GetWater(), 100);
}

TEST_F(SuppliesTest, ShortfallsAreMadeUpInPlaceOrderAndTheFirstMateSpeaksWhenAllIsGone) {
    CShip& second = AddShip(1, 1, kNone);
    // The flagship needs 6 water and has 2: 4 short, which the second ship makes up.
    Stock(Flagship(), 60, 2, 100);
    Stock(second, 30, 10, 100);
    // The second ship serves its own 30 sailors first, 10 - 3 = 7, and then gives 4, leaving 3.
    // The result still carries the 4 that the flagship lacked. Nobody speaks, because some water
    // is left in the fleet.
    SSupplyShortfall s = Data().ConsumeSupplies();
    EXPECT_EQ(s.water, 4);
    EXPECT_EQ(s.food, 0);
    EXPECT_EQ(Flagship().GetWater(), 0);
    EXPECT_EQ(second.GetWater(), 3);
    EXPECT_TRUE(Talks().empty());

    // Partly made up: 4 short, the second ship has 1 left after its own 3.
    Stock(Flagship(), 60, 2, 100);
    Stock(second, 30, 4, 100);
    s = Data().ConsumeSupplies();
    EXPECT_EQ(s.water, 3);
    EXPECT_EQ(second.GetWater(), 0);
    // The size is asserted before the entry is read, as indexing an empty list would be undefined.
    ASSERT_EQ(Talks().size(), 1u);
    const PresenterCall talk = Talks()[0];
    // Nobody sits in the first mate's cabin nor in another post: the fleet's sailor speaks.
    EXPECT_EQ(talk.speaker, Sailor());
    // The line is a run of messages starting at 659, one for each personality, and the edition
    // helper turns the number into the one the running edition uses.
    EXPECT_EQ(talk.id, test::EditionLine(659 + Person(Sailor()).GetPersonality()));
    ASSERT_EQ(talk.args.size(), 1u);
    EXPECT_EQ(talk.args[0].text, "水");

    // With no stock at all before, nothing ran out today: no line, the whole need is short.
    Stock(Flagship(), 60, 0, 100);
    Stock(second, 30, 0, 100);
    s = Data().ConsumeSupplies();
    // Both needs are short in full: 6 for the flagship and 3 for the second ship. The talk count
    // stays at 1 because the line belongs to the day on which the stock reaches nothing.
    EXPECT_EQ(s.water, 9);
    EXPECT_EQ(Talks().size(), 1u);

    // Food running out is told with its name, by the first mate when there is one.
    Seat(6, Officer(30).GetNumber());
    // The stocks equal the needs exactly, 6 and 3. So there is no shortfall, yet the food is gone
    // and the line is spoken: what triggers it is the stock reaching zero and not a lack.
    Stock(Flagship(), 60, 100, 6);
    Stock(second, 30, 100, 3);
    s = Data().ConsumeSupplies();
    EXPECT_EQ(s.food, 0);
    ASSERT_EQ(Talks().size(), 2u);
    EXPECT_EQ(Talks()[1].speaker, 30);
    EXPECT_EQ(Talks()[1].id, test::EditionLine(659 + Person(30).GetPersonality()));
    EXPECT_EQ(Talks()[1].args[0].text, "糧食");
}

// At sea the crews live in the ships' battle units: a fight, a storm or a desertion cuts the
// units while the records keep the crews of the last port until the fleet comes in. The day's
// share is for the crews aboard; the stocks stay with the records.
TEST_F(SuppliesTest, TheCrewsAboardEatTheDaysShare) {
    struct Case {
        const char* what;
        bool atSea;                // the ships stand in the ocean as battle units of 20 and 10
        bool comeIn;               // ... and the fleet has come in since
        std::array<int, 2> used;   // water and food each, by the flagship and the second ship
        std::array<int, 2> crews;  // the records' crews afterwards
    };
    // All crews are multiples of ten, so no random tenths enter: 150 and 80 use 15 and 8, while 20
    // and 10 use 2 and 1.
    const Case cases[] = {
        {"in port the records' crews eat", false, false, {15, 8}, {150, 80}},
        {"at sea the units' few eat", true, false, {2, 1}, {150, 80}},
        {"come in, the units' crews reach the records", true, true, {2, 1}, {20, 10}},
    };
    CShip& second = AddShip(1, 1, kNone);
    const std::array<CShip*, 2> ships{&Flagship(), &second};
    for (const Case& c : cases) {
        Stock(Flagship(), 150, 100, 100);
        Stock(second, 80, 100, 100);
        if (c.atSea) {
            // Entering the ocean slot must follow the stocking and precede the crew cuts, since
            // the battle units reached through GetMobileShip stand for the ships only while the
            // fleet is there. A failed entry ends the test before those pointers are used.
            ASSERT_EQ(GetFleetTable().SetOceanSlot(0, Fleet().GetIndex(), kSideOwn), 1) << c.what;
            Fleet().GetFleetShip(0).GetMobileShip()->SetSailors(20);
            Fleet().GetFleetShip(1).GetMobileShip()->SetSailors(10);
        }
        // Leaving the ocean slot is what writes the units' crews back to the records. Done before
        // the day is consumed, it makes the records themselves read 20 and 10.
        if (c.comeIn) GetFleetTable().ClearOceanSlot(0);
        Data().ConsumeSupplies();
        for (std::size_t i = 0; i < ships.size(); ++i) {
            EXPECT_EQ(100 - ships[i]->GetWater(), c.used[i]) << c.what << " " << i;
            EXPECT_EQ(100 - ships[i]->GetFood(), c.used[i]) << c.what << " " << i;
            EXPECT_EQ(ships[i]->GetSailors(), c.crews[i]) << c.what << " " << i;
        }
        // The row that stays at sea leaves here, after its checks. The crews this writes back do
        // no harm to the next row, which stocks both ships anew.
        GetFleetTable().ClearOceanSlot(0);
    }
}

TEST(CrewTalk, TheTableEntryOfThePersonalityOrTheFirstPresentOne) {
    const int table[9] = {-1, 11, 12, -1, 14, 15, 16, 17, 18};
    // Without a speaker, the first entry that is not -1 is taken: entry 0 is absent, so 11 from
    // entry 1 is the answer. A table of nothing but -1 gives -1.
    EXPECT_EQ(PickMessageForSpeaker(nullptr, std::span<const int, 9>(table)), 11);
    const int none[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(PickMessageForSpeaker(nullptr, std::span<const int, 9>(none)), -1);
}

// The saved fields in order, with chosen values; a test changes one to a value out of range.
struct SavedFields {
    int post0 = 10;
    int town = 11;
    // 27 loads as sound although 26 does not: the accepted values are not one unbroken range.
    int event = 27;
    int formationPerson = 10;
    int formationKind = 0;
    int navigatorSegment = edition::kRouteSegmentCount + 1;
};

// Writes the fields one by one in the order the loader reads them. A field added, dropped or
// widened there has to be matched here, or every later byte shifts and the damaged cases fail for
// the wrong reason.
std::vector<std::uint8_t> WriteFields(const SavedFields& v) {
    return test::SaveBody([&](CSaveDataFile& f) {
        auto u8 = [&](int x) { f.WriteU8(static_cast<std::uint8_t>(x)); };
        u8(1);
        u8(0);
        // One byte for each slot: the chosen person in slot 0, the player in his own place and
        // nobody in the rest.
        for (int slot = 0; slot < kPostSlotCount; ++slot)
            u8(slot == 0 ? v.post0 : slot == kPlayerPostSlot ? 0 : kNone);
        u8(v.town);
        f.WriteS32(-1);
        u8(v.event);
        f.WriteU32(0);
        if constexpr (edition::kIsBase) {
            // The base tail is one chosen segment, five bytes, 86 more segments and a closing
            // byte: 1 + 5 + 86 + 1 = 93, the figure that the size check of the round trip uses.
            u8(v.navigatorSegment);
            for (const int x : {0, 7, 0, edition::kTownNone, edition::kTownNone})
                u8(x);
            for (int i = 0; i < 86; ++i)
                u8(edition::kRouteSegmentCount + 1);
            u8(0);
        } else {
            // Formations are stored as pairs of person and cabin kind, slot after slot. Only the
            // first pair takes the chosen values; the others are empty seats with kind 24.
            for (int n = 0; n < kFormationCount * kPostSlotCount; ++n) {
                u8(n == 0 ? v.formationPerson : kNone);
                u8(n == 0 ? v.formationKind : 24);
            }
            f.WriteU32(0);
        }
    });
}

TEST_F(PlayerFleetDataTest, SavedIndicesOutOfTheirTablesMarkTheLoadDamaged) {
    struct Case {
        const char* what;
        SavedFields fields;
        bool sound;
    };
    // A field that an edition does not write cannot damage its load. So the bad formation rows are
    // expected to be sound in the base edition, and the bad navigator row in the enhanced one.
    const bool base = edition::kIsBase;
    const Case cases[] = {
        {"sound", {}, true},
        {"a seat past the person table", {.post0 = 240}, false},
        {"a seat of a person kept in part by an enhanced save", {.post0 = 100}, true},
        {"a town past the table", {.town = 150}, false},
        {"no town", {.town = edition::kTownNone}, true},
        {"event 26", {.event = 26}, false},
        {"event 25", {.event = 25}, true},
        {"a formation's cabin kind 23", {.formationKind = 23}, base},
        {"a formation's seat past the table", {.formationPerson = 235}, base},
        {"a navigator's segment past the table", {.navigatorSegment = 250}, !base},
    };
    for (const Case& c : cases) {
        const auto bytes = WriteFields(c.fields);
        EXPECT_EQ(LoadBody(bytes, [&](CSaveDataFile& f) { Data().Load(f); }), c.sound) << c.what;
    }
}

TEST_F(PlayerFleetDataTest, SavesAndLoadsByteIdentically) {
    CPlayerFleetData& data = Data();
    Seat(0, Officer(10).GetNumber());
    Seat(12, Officer(12).GetNumber());
    data.SetFlag(CPlayerFleetData::kStopped, true);
    data.SetSailAngle(77);
    // The clock is set before the departure, the event and the review tick are recorded, because
    // each takes the current tick.
    GetWorld().SetTickCount(5000);
    data.SetDeparture(42);
    data.StartSeaEvent(9);
    data.SaveFormation(2);
    data.SetPostingReviewTickNow();
    const auto bytes = SaveBody([&](CSaveDataFile& f) { data.Save(f); });
    const std::size_t size = edition::kIsBase ? 1 + 1 + 31 + 1 + 4 + 1 + 4 + 93
                                              : 1 + 1 + 31 + 1 + 4 + 1 + 4 + 4 * 31 * 2 + 4;
    // The body starts at byte 256, and the sums come to 136 bytes in the base edition and 295 in
    // the enhanced one. The flags are its first byte, the sail angle its second and slot 0 its
    // third, hence the + 2 below.
    ASSERT_EQ(bytes.size(), 256 + size);
    EXPECT_EQ(bytes[256], 0x03);  // half sail and stopped
    EXPECT_EQ(bytes[256 + 2], 10);

    // A new game wipes the values, so what is read afterwards can only have come from the bytes.
    GetWorld().NewGame(SGameSeed(0));
    ASSERT_TRUE(LoadBody(bytes, [&](CSaveDataFile& f) { data.Load(f); }));
    EXPECT_EQ(data.GetPostPerson(12), 12);
    EXPECT_EQ(data.GetDepartureTown(), 42);
    EXPECT_EQ(data.GetDepartureTick(), 5000);
    EXPECT_EQ(data.GetSeaEvent(), 9);
    // Formations are not part of the base layout, so one saved before the new game does not come
    // back there.
    EXPECT_EQ(data.HasFormation(2), !edition::kIsBase);
    // Saving again and comparing all bytes also covers the fields not read back one by one, such
    // as the sail angle and the review tick.
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { data.Save(f); }), bytes);

    // The whole fleet table carries it between the fleets and the reports.
    const auto table = SaveBody([&](CSaveDataFile& f) { GetFleetTable().CFleetElement::Save(f); });
    GetWorld().NewGame(SGameSeed(0));
    // The same round trip through the whole table: it fails if the fleet data is written at one
    // place in the sequence and read at another.
    ASSERT_TRUE(LoadBody(table, [&](CSaveDataFile& f) { GetFleetTable().CFleetElement::Load(f); }));
    EXPECT_EQ(SaveBody([&](CSaveDataFile& f) { GetFleetTable().CFleetElement::Save(f); }), table);
}

}  // namespace
}  // namespace nv7
