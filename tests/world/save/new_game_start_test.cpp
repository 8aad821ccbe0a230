/*
 * Starts new games through the NewGameTest fixture and checks the resulting world, partly against
 * itself and partly against the fixed start records. Start runs a new game, either for a hero
 * number or for a prepared SGameSeed, and the tests then read the shared world through GetWorld
 * and the force, fleet and person tables, so what they read belongs to the latest Start. One test
 * saves a game, starts another and loads the first back over it. The last test starts no game and
 * looks at the record tables alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "edition/edition.h"
#include "world/data/fixed_start_records.h"
#include "world/new_game_fixture.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/ship_element.h"
#include "world/town/town.h"
#include "world/zodiac.h"

namespace nv7 {
namespace {

using test::NewGameTest;

// The null check comes first, so a number without a force record counts as not in play and is not
// dereferenced. A wrong force number in a person, a fleet or a town then shows as a failed
// expectation with its index, not as a crash.
bool IsForceInPlay(int force) {
    const CForce* record = GetForceTable().GetForceRecord(force);
    return record != nullptr && record->IsInUse();
}

// Persons and fleets may belong to no force, so kForceNone passes, and it is tested before the
// number is looked up as a force. Influence entries use the stricter IsForceInPlay instead, since
// an entry that exists must name a force.
bool IsNoneOrInPlay(int force) {
    return force == edition::kForceNone || IsForceInPlay(force);
}

// Runs the same checks for each hero in turn, with the hero's number in the trace of a failure. A
// failed ASSERT leaves the whole test, so the heroes after it go unchecked; it is used where the
// lines below would index or dereference the value.
TEST_F(NewGameTest, EveryHeroStartsInAConsistentWorld) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE(hero);
        Start(hero);
        CWorld& world = GetWorld();

        // The hero in his own fleet, on a copy of his flagship, in a town he knows.
        const CFleet& own = world.GetFleet(hero);
        EXPECT_TRUE(own.IsInUse());
        EXPECT_EQ(own.GetCommanderIndex(), hero);
        const int t = own.GetTownIndex();
        const auto known = GetHeroStartTowns(hero);
        // The start town may be any one of the hero's start towns, so membership is checked and
        // not one fixed number. It is an ASSERT because t picks the town whose arrival point and
        // sea area are compared below.
        ASSERT_NE(std::find(known.begin(), known.end(), t), known.end()) << t;
        for (const int town : known)
            EXPECT_TRUE(world.GetTown(town).IsDiscovered()) << town;
        EXPECT_EQ(own.GetPosition(), world.GetTown(t).GetArrivalPoint());
        // The first place of the hero's fleet must hold ship 0, because the flagship checks that
        // follow read ship 0 directly.
        ASSERT_EQ(own.GetShipIndex(0), 0);
        const CShip& flagship = world.GetShip(0);
        EXPECT_TRUE(flagship.IsShipPresent());
        EXPECT_EQ(flagship.GetCaptain(), hero);
        // The crew starts halfway between the required and the greatest number, rounded down: 10
        // required and 25 at most give 35 / 2 = 17 sailors.
        EXPECT_EQ(flagship.GetSailors(),
                  (flagship.GetRequiredSailors() + flagship.GetMaxSailors()) / 2);
        EXPECT_EQ(world.GetCurrentSeaArea(), world.GetTown(t).GetSeaAreaIndex());
        // Hero 4 is left out, so this test promises nothing about his departure town and tick.
        if (hero != 4) {
            EXPECT_EQ(world.GetPlayerFleetData().GetDepartureTown(), t);
            EXPECT_EQ(world.GetPlayerFleetData().GetDepartureTick(), 0);
        }

        // His force holds its home town and he belongs to it.
        const int heroForce = HeroForceOf(hero);
        EXPECT_EQ(world.GetPlayerPerson().GetForce(), heroForce);
        // The loop below skips forces that are not in use. Without this check a hero's force that
        // is out of play would be passed over there without a failure.
        ASSERT_TRUE(IsForceInPlay(heroForce));

        // Every force in play holds its home town and is led by one of its members; nobody
        // belongs to a force out of play, and no fleet sails for one.
        for (int f = 0; f < edition::kForceCount; ++f) {
            const CForce& force = world.GetForce(f);
            if (!force.IsInUse()) continue;
            SCOPED_TRACE(f);
            // The force's own number selects its share in the town, so holding the home town means
            // a share above 0 there, not merely naming it.
            EXPECT_GT(world.GetTown(force.GetHomeTownIndex()).GetShare(f), 0);
            const CPerson* leader = world.GetPersonRecord(force.GetLeaderIndex());
            ASSERT_NE(leader, nullptr);
            EXPECT_EQ(leader->GetForce(), f);
            // Every computer force has chosen its strategy; the hero's force keeps none.
            if (f == heroForce) {
                // The hero's force must keep the unchosen mark: its decisions are left to the
                // player, so a strategy here would mean it was handled like a computer force.
                EXPECT_EQ(force.GetStrategy(), kStrategyUnchosen);
            } else {
                // An upper bound is enough only while kStrategyUnchosen is greater than
                // kStrategyCampaign; a strategy added after kStrategyCampaign needs a new bound
                // here.
                EXPECT_LE(force.GetStrategy(), kStrategyCampaign);
            }
        }
        for (int n = 0; n < edition::kPersonCount; ++n)
            EXPECT_TRUE(IsNoneOrInPlay(world.GetPersonRecord(n)->GetForce())) << n;
        for (int n = 0; n < edition::kFleetCount; ++n) {
            const CFleet& fleet = world.GetFleet(n);
            // Only fleets in use need a place and a valid force. For them the point (0, 0) counts
            // as no place, so a fleet that was never positioned fails below.
            if (!fleet.IsInUse()) continue;
            EXPECT_TRUE(IsNoneOrInPlay(fleet.GetForceIndex())) << n;
            EXPECT_NE(fleet.GetPosition(), (SWorldPoint{0, 0})) << n;
        }
        for (int town = 0; town < edition::kTownCount; ++town) {
            for (int slot = 0; slot < 3; ++slot) {
                // A slot without an entry gives null and is passed over.
                if (const SInfluenceSlot* entry = world.GetTown(town).GetInfluenceEntry(slot)) {
                    EXPECT_TRUE(IsForceInPlay(entry->force)) << town;
                }
            }
        }
    }
}

// Compares a new game of hero 0 with the records, field by field. The hero's own fleet is skipped
// because the start places it by the hero's start towns, as the test above checks.
TEST_F(NewGameTest, FleetsAndForcesStartFromTheirFixedRecords) {
    const int hero = 0;
    Start(hero);
    CWorld& world = GetWorld();
    for (int n = 0; n < edition::kFleetCount; ++n) {
        if (n == hero) continue;
        SCOPED_TRACE(n);
        const SFixedFleetRecord& r = GetFixedFleetRecord(n);
        const CFleet& fleet = world.GetFleet(n);
        EXPECT_EQ(fleet.GetCommanderIndex(), r.commander);
        for (int place = 0; place < kFleetShipPlaces; ++place)
            EXPECT_EQ(fleet.GetShipIndex(place), r.ships[static_cast<std::size_t>(place)]);
        EXPECT_EQ(fleet.GetTownByte(), r.town);
        // A fleet at sea takes its point and order straight from the record. For a fleet in port
        // the record's x, y and order are not compared, since both follow from the town and the
        // commander.
        if (r.town == edition::kTownNone) {
            EXPECT_EQ(fleet.GetPosition(), (SWorldPoint{r.x, r.y}));
            EXPECT_EQ(fleet.GetOrder(), r.order);
        } else {
            // In port: at the arrival point, staying (a pirate captain wandering).
            EXPECT_EQ(fleet.GetPosition(), world.GetTown(r.town).GetArrivalPoint());
            // A commander of person class 2 gets order 8, others order 3; the order's target is
            // the town itself in both cases.
            EXPECT_EQ(fleet.GetOrder(), GetPersonClass(r.commander) == 2 ? 8 : 3);
            EXPECT_EQ(fleet.GetOrderTarget(), r.town);
        }
        EXPECT_EQ(fleet.GetFlags(), r.flags);
    }
    for (int f = 0; f < edition::kForceCount; ++f) {
        SCOPED_TRACE(f);
        const SFixedForceRecord& r = GetWorldForceRecord(0, f);
        const CForce& force = world.GetForce(f);
        EXPECT_EQ(force.GetLeaderIndex(), r.leader);
        EXPECT_EQ(force.GetHomeTownIndex(), r.homeTown);
        EXPECT_EQ(force.GetMoney(), r.money);
        for (int area = 0; area < kFixedSeaAreas; ++area)
            EXPECT_EQ(force.GetAreaPower(area), r.areaPower[static_cast<std::size_t>(area)]);
        // Each pair is compared once, from the record of the lower-numbered force. For f = 2 the
        // loop begins at 3, as the pair 1 and 2 was already compared with force 1's record. Values
        // in a record for lower-numbered forces are therefore not tested here.
        for (int other = f + 1; other < edition::kForceCount; ++other) {
            EXPECT_EQ(force.GetRelation(other), r.relations[static_cast<std::size_t>(other)]);
            EXPECT_EQ(force.GetGoodwill(other), r.goodwill[static_cast<std::size_t>(other)]);
        }
        EXPECT_EQ(force.GetAllianceTarget(), edition::kForceNone);
        EXPECT_EQ(force.GetStrategyTarget(), edition::kForceNone);
    }
    // The pair values of the authored world: England and Spain at war.
    EXPECT_TRUE(world.GetForce(6).IsAtWarWith(4));
}

TEST_F(NewGameTest, TheSeedCarriesTheHerosNamesBirthdayAndForceName) {
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE(hero);
        const SGameSeed seed(hero);
        const SFixedPersonName name = GetFixedPersonName(hero);
        EXPECT_FALSE(name.first.empty());
        // The seed's names are character arrays. Building the view from data() reads up to the
        // terminating zero, so a missing terminator would fail here too.
        EXPECT_EQ(std::string_view(seed.firstName.data()), name.first);
        EXPECT_EQ(std::string_view(seed.lastName.data()), name.last);
        EXPECT_EQ(std::string_view(seed.middleName.data()), name.middle);
        EXPECT_EQ(std::string_view(seed.forceName.data()), GetFixedForceName(HeroForceOf(hero)));
        EXPECT_EQ(seed.strengths, (std::array<int, 3>{kNoStrength, kNoStrength, kNoStrength}));
    }
    const SGameSeed first(0);
    // Months and days count from 0, so month 2 and day 4 are the 5th of March.
    EXPECT_EQ(first.birthMonth, 2);
    EXPECT_EQ(first.birthDay, 4);
    // A hero number one past the last still builds a seed, with an empty first name.
    const SGameSeed none(edition::kHeroCount);
    EXPECT_EQ(none.firstName[0], '\0');
}

TEST_F(NewGameTest, ThePlayersRecordTakesTheSeed) {
    SGameSeed seed(1);
    SGameSeed::CopyName(seed.firstName, "Anna");
    SGameSeed::CopyName(seed.middleName, "");
    SGameSeed::CopyName(seed.lastName, "Holm");
    SGameSeed::CopyName(seed.forceName, "Holm & Co");
    seed.birthMonth = 1;
    seed.birthDay = 28;  // the 29th of February is kept as the 1st of March
    // The names and the birthday now differ from hero 1's own, so the values read back below can
    // only come from the seed.
    Start(seed);
    const CPlayerPerson& player = GetPersonTable().GetPlayerPerson();
    EXPECT_EQ(player.GetFirstName(), "Anna");
    EXPECT_EQ(player.GetLastName(), "Holm");
    EXPECT_EQ(player.GetMiddleName(), "");
    EXPECT_EQ(player.GetForceName(), "Holm & Co");
    // The force name goes to two places, the player's record and the table entry of the hero's
    // force, and both must agree.
    EXPECT_EQ(GetForceTable().GetForce(HeroForceOf(1)).GetName(), "Holm & Co");
    // Month 1 and day 28, counted from 0, are the 29th of February; the record holds month 2 and
    // day 0. The zodiac sign is expected to match this stored date.
    EXPECT_EQ(player.GetBirthMonth(), 2);
    EXPECT_EQ(player.GetBirthDay(), 0);
    EXPECT_EQ(player.GetZodiacSign(), GetZodiacSignOfDate(2, 0));
    EXPECT_EQ(player.GetFamiliarity(), 2);
    EXPECT_EQ(player.GetWaterShare(), 50);
    EXPECT_EQ(player.GetPlayerFlags(), 0u);
    EXPECT_EQ(player.GetLife(), player.GetMaxLife());
    // Hero 1 keeps half of his record's experience; each attribute loses 2 to 4.
    const SFixedPersonRecord& fixed = GetWorldPersonRecord(WorldOfHero(1), 1);
    // The halving is a whole-number division, so an odd value loses its half: 101 becomes 50.
    EXPECT_EQ(player.GetFirstExperience(), static_cast<std::int32_t>(fixed.firstExperience / 2));
    EXPECT_EQ(player.GetSecondExperience(), static_cast<std::int32_t>(fixed.secondExperience / 2));
    for (int a = 0; a < 6; ++a) {
        const int base = fixed.attributes[static_cast<std::size_t>(a)];
        // The loss is not one fixed number, so two bounds are checked: a base of 60 must come out
        // from 56 to 58.
        EXPECT_LE(player.GetAttribute(a), base - 2) << a;
        EXPECT_GE(player.GetAttribute(a), base - 4) << a;
    }

    // Hero 0 is the contrast to hero 1: he starts with no experience at all, not with half of his
    // record's.
    Start(0);
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetFirstExperience(), 0);
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetSecondExperience(), 0);
}

TEST_F(NewGameTest, StrengthsAddToTheirAttributesUpToTheCap) {
    struct Case {
        std::array<int, 3> codes;
        std::array<int, 6> gains;
    };
    // Codes may repeat, as 0 does in the first row. In the last row only 7 counts, so that code
    // alone gives 15 to attribute 2 and 3 to attribute 3.
    const Case cases[] = {
        {{0, 0, 5}, {45, 3, 0, 0, 6, 0}},
        {{9, 11, 3}, {0, 9, 0, 9, 5, 13}},
        {{12, -1, 7}, {0, 0, 15, 3, 0, 0}},  // codes outside 0-9 add nothing
    };
    for (int hero = 0; hero < edition::kHeroCount; ++hero) {
        SCOPED_TRACE(hero);
        // Both games are started with the same second argument, 11, so that they come out with the
        // same attribute losses. Only then is the difference to the plain game the gain of the
        // strengths.
        Start(SGameSeed(hero), 11);
        std::array<int, 6> plain{};
        for (int a = 0; a < 6; ++a)
            plain[static_cast<std::size_t>(a)] = GetPersonTable().GetPlayerPerson().GetAttribute(a);
        for (const Case& c : cases) {
            SGameSeed seed(hero);
            seed.strengths = c.codes;
            Start(seed, 11);
            for (int a = 0; a < 6; ++a) {
                const auto i = static_cast<std::size_t>(a);
                // The cap applies to the sum: 70 with a gain of 45 gives 100, not 115.
                EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetAttribute(a),
                          std::min(100, plain[i] + c.gains[i]))
                    << a;
            }
        }
    }
}

TEST_F(NewGameTest, ALoadStartsANewGameOfTheSavedHeroFirst) {
    const int saved = edition::kHeroCount - 1;
    Start(saved);
    // Read now, because the Start(0) below replaces the fleets.
    const int startTown = GetFleetTable().GetFleet(saved).GetTownIndex();
    SSaveSummary summary;
    // The header's hero decides which new game the load runs, so it must name the hero whose world
    // is saved.
    summary.hero = saved;
    const std::vector<std::uint8_t> bytes = SaveWorldToBytes(summary, false);
    // Puts a different hero's world in place, so that anything the load fails to replace shows up
    // in the checks.
    Start(0);
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(bytes, false));
    EXPECT_TRUE(LoadWorldBody(file, false));
    file.CloseRead();
    // What a save does not keep (a force's leader, the fixed values of persons) comes from the
    // new game of the saved hero's world that the load ran first.
    EXPECT_EQ(GetFleetTable().GetFleet(saved).GetTownIndex(), startTown);
    EXPECT_EQ(GetPersonTable().GetPlayerPerson().GetIndex(), saved);
    EXPECT_TRUE(GetForceTable().GetForce(HeroForceOf(saved)).IsInUse());
    for (int f = 0; f < edition::kForceCount; ++f)
        EXPECT_EQ(GetForceTable().GetForce(f).GetLeaderIndex(),
                  GetWorldForceRecord(WorldOfHero(saved), f).leader)
            << f;
}

TEST(FixedStartRecords, TheBuiltInRecordsKeepTheRulesOfTheWorld) {
    std::vector<std::string> problems;
    // The check appends one text for each broken rule, and each text becomes a failure of its own,
    // so one run reports them together.
    CheckFixedStartRecords(problems);
    for (const std::string& problem : problems)
        ADD_FAILURE() << problem;
    // An index just outside the table gives null, or an empty name for a force, so callers can
    // test the result without checking the range first.
    EXPECT_EQ(GetBuiltInFleetRecord(0, edition::kFleetCount), nullptr);
    EXPECT_EQ(GetBuiltInPersonRecord(0, edition::kPersonCount), nullptr);
    EXPECT_EQ(GetBuiltInForceRecord(0, -1), nullptr);
    EXPECT_EQ(GetFixedForceName(edition::kForceCount), "");
    // The proxy fleets and the event fleet start free and empty.
    for (int world = 0; world < (edition::kIsBase ? 1 : kWorldCount); ++world) {
        // These are the last six fleet numbers, kFleetCount - 6 to kFleetCount - 1. Only bit 0x01
        // of their flags is required; the other bits are not looked at.
        for (int n = edition::kFleetCount - 6; n < edition::kFleetCount; ++n) {
            const SFixedFleetRecord& r = GetWorldFleetRecord(world, n);
            EXPECT_EQ(r.flags & 0x01, 0x01) << n;
            EXPECT_EQ(r.commander, edition::kPersonNone) << n;
        }
    }
}

}  // namespace
}  // namespace nv7
