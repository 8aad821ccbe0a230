// Persons 87 and above keep only their force and familiarity in a save. That is all their
// serving the hero's force needs: events make them join it and take posts, and a load keeps
// them there. Their equipment is not kept, so an item given to one would be lost at the next
// load: the data kit refuses such updates and the game leaves the item where it was.
#include "game/event_fixture.h"
#include "game/events/event_check.h"
#include "game/events/event_update.h"
#include "world/person/person.h"
#include "world/save/save_data_file.h"
#include "world/save/save_game.h"
#include "world/ship/cabin_kind.h"

namespace nv7::test {
namespace {

constexpr std::string_view kGivesItem = "update u person person=100 what=7 n=5\n";
constexpr std::string_view kJoins = "update u join join=1 nopost=1 person=90\n";
constexpr std::string_view kForce = "update u person person=90 what=15 n=0\n";

TEST(EventPartialPersonTest, TheDataKitRefusesOnlyAnItemForThem) {
    struct Case {
        std::uint32_t word;
        int person;  // given an item; -1 none
    };
    const Case cases[] = {
        {EventWord(6) | (100u << 16) | (7u << 8) | 5, 100},
        {EventWord(6) | (87u << 16) | (9u << 8) | 5, 87},
        {EventWord(6) | (234u << 16) | (8u << 8), 234},
        {EventWord(6) | (86u << 16) | (7u << 8) | 5, -1},  // kept whole
        {EventWord(6) | (100u << 16) | (15u << 8), -1},    // a force change
        {EventWord(6) | (100u << 16) | (12u << 8) | 2, -1},
        {EventWord(2) | (1u << 16) | 90, -1},  // joining
    };
    for (const Case& c : cases)
        EXPECT_EQ(PartialPersonGivenItem(c.word), c.person) << std::hex << c.word;

    pack::EventBuildOptions options;
    for (const std::string_view text :
         {kJoins, kForce,
          std::string_view("script s pack\n  apply inline join join=1 "
                           "person=90\nend-script\n")}) {
        EXPECT_TRUE(pack::AssembleEventText(text, options).Ok()) << text;
    }
    for (const std::string_view text :
         {kGivesItem, std::string_view("script s pack\n  apply inline person person=100 what=7 "
                                       "n=5\nend-script\n")}) {
        const pack::EventBuild refused = pack::AssembleEventText(text, options);
        ASSERT_EQ(refused.errors.size(), 1u) << text;
        EXPECT_NE(refused.errors[0].find("item to person 100"), std::string::npos)
            << refused.errors[0];
    }
    // A file built without the refusal fails the check, naming the update and the person.
    options.refusePartialPersons = false;
    const pack::EventBuild build = pack::AssembleEventText(kGivesItem, options);
    ASSERT_TRUE(build.Ok());
    SEventCheckOptions check;
    const std::vector<std::string> faults = CheckEventData(build.file, {}, check);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].rfind("update 0 gives an item to person 100", 0), 0u) << faults[0];
    check.refusePartialPersons = false;
    EXPECT_TRUE(CheckEventData(build.file, {}, check).empty());
}

class EventPartialPersonGameTest : public EventTest {
protected:
    int Apply(std::uint32_t word) { return SEventUpdateData(word).Apply(event_); }
};

TEST_F(EventPartialPersonGameTest, TheyJoinTakePostsAndStayThroughALoadButTakeNoItem) {
    Start("revision 1\n");
    const int hero = HeroForceIndex();
    CPlayerFleetData& data = GetFleetTable().GetPlayerFleetData();
    // Person 95, able in everything, joins into a post with a free seat; 90 joins without one
    // and 120 by a force change.
    CPerson& officer = GetPersonTable().GetPerson(95);
    for (int a = 0; a < 6; ++a)
        officer.SetAttribute(a, 100);
    std::uint32_t post = 0;
    while (post < 16 &&
           data.FindFreeSlotOfCabinKind(ShipPostToCabinKind(static_cast<int>(post))) == kNoPostSlot)
        ++post;
    ASSERT_LT(post, 16u);
    EXPECT_EQ(Apply(EventWord(2) | (1u << 16) | (post << 8) | 95), 1);
    EXPECT_EQ(Apply(EventWord(2) | (1u << 16) | (1u << 12) | 90), 1);
    EXPECT_EQ(Apply(EventWord(6) | (120u << 16) | (15u << 8) | static_cast<std::uint32_t>(hero)),
              1);
    const auto joined = presenter_.CallsOf(PresenterCall::Kind::MessageId);
    ASSERT_EQ(joined.size(), 3u);
    EXPECT_EQ(joined[1].id, kJoinedMessage);
    EXPECT_EQ(joined[1].args.at(0).text, GetPersonTable().GetPerson(90).GetFullName());
    const int slot = data.FindPersonSlot(95);
    ASSERT_NE(slot, kNoPostSlot);

    // No item reaches them, and nothing is told.
    presenter_.calls.clear();
    EXPECT_EQ(Apply(EventWord(6) | (100u << 16) | (7u << 8) | 5), 0);
    EXPECT_NE(GetItemTable().GetItem(5).GetOwner().kind, SItemOwner::Person);
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::MessageId).empty());

    // A save keeps them in the force and in the post; the load is whole.
    SSaveSummary summary;
    summary.hero = context_.hero;
    const std::vector<std::uint8_t> bytes = SaveWorldToBytes(summary, false);
    GetWorld().NewGame(SGameSeed(context_.hero));
    CSaveDataFile file;
    ASSERT_TRUE(file.OpenReadBytes(bytes, false));
    ASSERT_TRUE(LoadWorldBody(file, false));
    EXPECT_FALSE(file.IsDamaged());
    for (const int person : {90, 95, 120})
        EXPECT_EQ(GetPersonTable().GetPerson(person).GetForce(), hero) << person;
    EXPECT_EQ(data.GetPostPerson(slot), 95);
}

}  // namespace
}  // namespace nv7::test
