// Searching, discovering towns and villages, the questions on arriving, and the village menu.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sea/ocean/voyage_crew.h"
#include "sea/sea_world.h"
#include "tests/support/test_paths.h"
#include "voyage_fixture.h"
#include "world/fleet/player_fleet_data.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/ship/ship_element.h"
#include "world/town/town_element.h"
#include "world/town/village_element.h"

namespace nv7 {
namespace voyage_search_test {

// The tests take this place as open water, and also as one far enough from the villages to leave
// them.
constexpr SWorldPoint kOpenSea{20808, 12008};

// The first of the hero's seven special items.
#if NV7_EDITION == NV7_ENHANCED
int SetBase() {
    return GetItemSetBase();
}
#else
// The set starts at a fixed number in this edition, so SetBase() + 2 is item 150. The other
// edition has to ask for it.
int SetBase() {
    return 148;
}
#endif

// The searches run on items the tests lay themselves. Call NothingLies before Lay, since it takes
// every item out of the world, those just laid included.
class VoyageSearch : public test::VoyageTest {
protected:
    // Item n of the kind lies in the world at the place.
    static CItem& Lay(int n, int kind, SWorldPoint at) {
        SFixedItemRecord record;
        record.name = "寶物";
        record.kind = static_cast<std::uint8_t>(kind);
        CItem& item = GetItemTable().GetItem(n);
        item.SetFromFixed(record);
        // Place and presence are set after the record is taken over, so that they hold whatever
        // the record brings.
        item.SetPosition(at.x, at.y);
        item.SetInWorld(true);
        return item;
    }
    static void NothingLies() {
        for (int n = 0; n < edition::kItemCount; ++n)
            GetItemTable().GetItem(n).SetInWorld(false);
    }
    // Places whose whole degrees are the latitude and longitude (north and west negative).
    static SWorldPoint At(int latitude, int longitude) {
        // Degree 0, 0 begins at 20000, 10000 and a degree is 111.1 units. The half degree puts the
        // place in the middle of its degree, clear of rounding at the edges, also for negative
        // ones: At(10, 10) is 21166, 11166 and latitude -20 gives y = 7833.
        return {static_cast<std::int32_t>(20000 + (longitude + 0.5) * 111.1),
                static_cast<std::int32_t>(10000 + (latitude + 0.5) * 111.1)};
    }
    // Counts the yes/no questions with an id from first to last, both included. It goes over all
    // calls still recorded, so the number grows through a test unless the calls are cleared.
    int Asked(int first, int last) const {
        int n = 0;
        for (const PresenterCall& call : presenter_.CallsOf(PresenterCall::Kind::TalkYesNo))
            if (call.id >= first && call.id <= last) ++n;
        return n;
    }
};

TEST_F(VoyageSearch, CoastAndSupplyZonesByLatitudeAndLongitude) {
    struct Case {
        int latitude, longitude, coast, supply;
    };
    // The two zones divide the map differently, so each place is checked for both: -50, 0 and -70,
    // -100 share coast 5 but have supply zones 2 and 0.
    const Case cases[] = {
        {10, 10, 0, 4},   {-20, -50, 1, 1},  {20, -50, 0, 3}, {-35, 130, 2, 3},
        {-10, 100, 0, 4}, {-40, -120, 3, 0}, {-10, 20, 4, 4}, {20, 100, 4, 0},
        {-50, 0, 5, 2},   {-70, -100, 5, 0}, {-5, 70, 5, 2},  {50, -150, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.latitude) + " " + std::to_string(c.longitude));
        EXPECT_EQ(COceanDiscovery::CoastZone(At(c.latitude, c.longitude)), c.coast);
        EXPECT_EQ(COceanDiscovery::SupplyZone(At(c.latitude, c.longitude)), c.supply);
    }
}

TEST_F(VoyageSearch, TheLowerOfTwoTreasuresInSightIsFoundAndOneNotPlacedNever) {
    SailFrom(kOpenSea);
    NothingLies();
    // This item has the lowest number and is marked as in the world, yet its negative x means it
    // has no place. The search must pass over it.
    Lay(3, 0, {-5, kOpenSea.y});
    // Laid before item 30, so that the order of laying cannot be what decides.
    Lay(40, 1, {kOpenSea.x + 10, kOpenSea.y});
    Lay(30, 1, {kOpenSea.x, kOpenSea.y + 5});
    Discovery().SearchCommand();
    // The whole list is compared: one search brings up one item and leaves the other for later.
    EXPECT_EQ(voyage_.Port().CallsOf("item"), std::vector<std::string>{"item 30"});
    EXPECT_TRUE(GetItemTable().GetItem(30).IsFound());
    EXPECT_FALSE(GetItemTable().GetItem(40).IsFound());
    EXPECT_EQ(voyage_.Port().CallsOf("events").front(), "events 0 30 0");
    EXPECT_EQ(voyage_.View().CallsOf("circle").size(), 2u) << "shown and hidden";
}

TEST_F(VoyageSearch, ASpecialItemShowsItsAreasCardUnlessItIsNotOfTheHerosSet) {
    SailFrom(kOpenSea);
    NothingLies();
    const int base = SetBase();
    Lay(base + 2, 8, kOpenSea);
    Discovery().Search(64);
    // The card's number is the item's place in the set, counted from its base: base + 2 shows card
    // 2.
    EXPECT_EQ(voyage_.View().CallsOf("card"), std::vector<std::string>{"card 2"});
    // A special item numbered outside the set is found as any other.
    Lay(20, 8, kOpenSea);
    Discovery().Search(64);
    // The calls are not cleared between the searches. The count still being 1 shows that item 20
    // brought no card, and the list below that the set's item was not shown as a plain item.
    EXPECT_EQ(voyage_.View().CallsOf("card").size(), 1u);
    EXPECT_EQ(voyage_.Port().CallsOf("item"), std::vector<std::string>{"item 20"});
}

TEST_F(VoyageSearch, NothingFoundAtSeaTiresTheCrew) {
    SailFrom(kOpenSea);
    NothingLies();
    Hero().SetFatigue(10);
    Discovery().Search(64);
    // The fruitless search adds 3 to the fatigue, and the message names the same 3 as a full-width
    // digit.
    EXPECT_EQ(Hero().GetFatigue(), 13);
    // Stops the test when there is no message, since back() on an empty list is undefined.
    ASSERT_FALSE(presenter_.CallsOf(PresenterCall::Kind::MessageId).empty());
    const PresenterCall told = presenter_.CallsOf(PresenterCall::Kind::MessageId).back();
    EXPECT_EQ(told.id, 327);
    EXPECT_EQ(told.args.at(0).text, "３");
    // Declined, the search does nothing at all.
    presenter_.answers = {0};
    // The answer 0 queued above refuses the search, so the fatigue stays at 13.
    Discovery().Search(64);
    EXPECT_EQ(Hero().GetFatigue(), 13);
}

TEST_F(VoyageSearch, ASearchAshoreShowsItsPictureAndPutsItAwayAgain) {
    SailFrom(kOpenSea);
    NothingLies();
    // Turns the cell under the fleet into coast, so that the search is made ashore.
    SetCell(kOpenSea.x, kOpenSea.y, kCoast);
    Reload();
    // What a search ashore brings depends on the draw, so many seeds are tried to meet pictures
    // among the results.
    for (std::uint32_t seed = 1; seed < 30; ++seed) {
        SetRandomState(seed);
        Discovery().Search(64);
    }
    const auto stills = voyage_.View().CallsOf("still");
    // Without this the sum below would also be 0 if no picture had ever been shown.
    EXPECT_FALSE(stills.empty());
    int shown = 0;
    // Each picture shown counts +1 and each one put away -1, so 0 means that none is left on the
    // screen.
    for (const std::string& call : stills)
        shown += call == "still off" ? -1 : 1;
    EXPECT_EQ(shown, 0);
}

TEST_F(VoyageSearch, LosingSailorsLeavesTheFlagshipOne) {
    SailFrom(kOpenSea);
    Flagship().SetSailors(30);
    // Far more than there are: the loss stops at one sailor, and a second loss from there takes
    // nobody.
    LoseSailors(1000);
    EXPECT_EQ(Flagship().GetSailors(), 1);
    LoseSailors(5);
    EXPECT_EQ(Flagship().GetSailors(), 1);
}

TEST_F(VoyageSearch, TheEntryQuestionIsAskedOncePerArrival) {
    ASSERT_TRUE(voyage_.SetSail(0));
    // Leaving port inside the departure town's circle asks nothing.
    EXPECT_EQ(Discovery().ApproachTown(), 0);
    EXPECT_EQ(Asked(70, 76), 0);

    const int town = 0;
    CTown& record = GetTownTable().GetTown(town);
    record.SetDiscovered(true);
    const int size = record.IsCity() ? 24 : 16;
    // The entry circle is measured from a point beside the town's own position, 24 further on both
    // axes for a city and 16 for any other town.
    const SWorldPoint anchor{record.GetPosition().x + size, record.GetPosition().y + size};
    MoveHeroTo(anchor);
    presenter_.defaultYes = false;
    EXPECT_EQ(Discovery().ApproachTown(), 0);
    // The second call at the same place, after a refusal, must not ask again.
    EXPECT_EQ(Discovery().ApproachTown(), 0);
    EXPECT_EQ(Asked(70, 76), 1);
    MoveHeroTo({anchor.x + 500, anchor.y});
    // This call lets ApproachTown see the fleet outside the circle. Coming back then counts as a
    // new arrival.
    EXPECT_EQ(Discovery().ApproachTown(), 0);
    MoveHeroTo(anchor);
    presenter_.defaultYes = true;
    EXPECT_EQ(Discovery().ApproachTown(), 1) << "the town scene is requested";
    // Two in all: the one refused before and the one accepted now.
    EXPECT_EQ(Asked(70, 76), 2);
    EXPECT_EQ(voyage_.Port().CallsOf("request").back(), "request 2 0 13");
}

// On the demo coast a fleet that steers at a town's mark, as a player does, from the water around
// it on every side comes into the town's entry circle and is asked to put in. Seville stands on a
// river mouth with a coast to its west and a bay to its south.
TEST_F(VoyageSearch, AFleetSteeringAtTheMarkOfATownOfTheDemoCoastIsAskedToPutIn) {
    const std::string folder = edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
    std::ifstream file(folder + "/World.dat", std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration; {} is the end of
    // the stream. A file that does not open gives an empty map.
    const std::vector<std::uint8_t> map((std::istreambuf_iterator<char>(file)), {});
    ASSERT_TRUE(voyage_.LoadMap(map));
    // Refusing to put in keeps the fleet at sea, so the steps below go on in the same scene.
    presenter_.defaultYes = false;
    constexpr int kTowns[] = {13};
    constexpr int kDirections = 16;
    constexpr int kMostSteps = 400;
    for (const int town : kTowns) {
        const CTown& record = GetTownTable().GetTown(town);
        const SWorldPoint mark = TownAnchor(record);
        const int radius = record.IsCity() ? kCityEntryRadius : kPortEntryRadius;
        int approaches = 0;
        for (int k = 0; k < kDirections; ++k) {
            // Both distances lie outside the entry circle, so the fleet has to sail in. With 16
            // directions that makes 32 starts, less those on land.
            for (const int distance : {radius + 12, radius + 24}) {
                // 256 to the turn over 16 directions gives headings 0, 16, 32 up to 240.
                const SDirection direction{static_cast<std::uint8_t>(k * 256 / kDirections)};
                const SWorldPoint offset = VectorFromDirection(direction, distance);
                const SWorldPoint start{mark.x + offset.x, mark.y + offset.y};
                if (Scene().IsBlocked(start.x, start.y)) continue;
                SCOPED_TRACE(::testing::Message() << "town " << town << " from " << offset.x
                                                  << ", " << offset.y);
                ++approaches;
                SetRandomState(77);
                // Each approach begins with the same seed and a new game, so that no approach
                // depends on the ones before it. Everything set up below has to come after this.
                GetWorld().NewGame(SGameSeed(0));
                context_.place = SSceneDesc::ForTown(Hero().GetTownByte(), 13);
                ASSERT_TRUE(voyage_.SetSail(0));
                // Alone at sea: no other fleet meets it on the way.
                for (int f = 0; f < edition::kFleetCount; ++f)
                    if (f != Hero().GetIndex()) GetFleetTable().GetFleet(f).SetInUse(false);
                GetTownTable().GetTown(town).SetDiscovered(true);
                MoveHeroTo(start);
                // Setting sail may leave a town remembered as approached. If it were this one, the
                // first step would pass as asked.
                Discovery().SetApproachedTown(edition::kTownNone);
                bool asked = false;
                for (int step = 0; step < kMostSteps && !asked; ++step) {
                    const SWorldPoint here = Hero().GetCurrentPosition();
                    // The course is aimed at the mark again before every step, so a turn away from
                    // land is corrected as a player would do it.
                    Scene().SetCourse(DirectionOfVector(MapDelta(here, mark)).value);
                    ASSERT_FALSE(voyage_.Step());
                    asked = Discovery().GetApproachedTown() == town;
                }
                const SWorldPoint end = MapDelta(mark, Hero().GetCurrentPosition());
                EXPECT_TRUE(asked) << "the fleet stopped at " << end.x << ", " << end.y;
            }
        }
        // At least 16 of the 32 starts must be on water; otherwise the test could pass with hardly
        // an approach made.
        EXPECT_GE(approaches, kDirections) << "town " << town << ": the sea on half its sides";
    }
}

TEST_F(VoyageSearch, VillagesOfferTheirServicesByTheirNumbers) {
    struct Case {
        int village;
        std::string menu;
    };
    // A menu is compared as its entries joined by bars, in order. Village 0 has all the services,
    // 7 only supplies and 15 all but lodging; the last entry sails on.
    const Case cases[] = {
        {0, "補給|住宿|修理船|募集水手|出港"}, {7, "補給|出港"}, {15, "補給|修理船|募集水手|出港"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.village);
        // Emptied so that the first menu found below belongs to this village and not to the one
        // before.
        presenter_.calls.clear();
        ASSERT_TRUE(voyage_.SetSail(0));
        CVillage& village = GetVillageTable().GetVillage(c.village);
        GetVillageTable().SetKnown(c.village, true);
        MoveHeroTo({village.GetPosition().x + 16, village.GetPosition().y + 16});
        Discovery().VisitVillage();
        const auto menus = presenter_.CallsOf(PresenterCall::Kind::Menu);
        ASSERT_FALSE(menus.empty());
        EXPECT_EQ(menus.front().text, c.menu);
        // The visit is called once more from the open sea, so that the fleet has left the village
        // before the next case.
        MoveHeroTo(kOpenSea);
        Discovery().VisitVillage();
    }
}

TEST_F(VoyageSearch, RecruitingWithAFullFleetStillOffersOneSailor) {
    ASSERT_TRUE(voyage_.SetSail(0));
    // Fills every ship to its limit, so that there is no berth left. Places without a ship are
    // passed over.
    for (int place = 0; place < kFleetShipPlaces; ++place)
        if (CShipBase* ship = Hero().GetFleetShip(place).GetShipObject())
            ship->SetSailors(ship->GetMaxSailors());
    GetVillageTable().SetKnown(0, true);
    const CVillage& village = GetVillageTable().GetVillage(0);
    MoveHeroTo({village.GetPosition().x + 16, village.GetPosition().y + 16});
    // The answers are used up in order, one for each question or menu, so a question added on the
    // way would shift them.
    presenter_.answers = {1, 3, 3};  // go ashore; recruit; then sail on (the last entry)
    Discovery().VisitVillage();
    // With no room the number offered is still 1, not 0.
    EXPECT_EQ(upCalls_.calls.back(), "crew 1 401");
}

}  // namespace voyage_search_test
}  // namespace nv7
