// Persons 87 and above keep only part of their state in a save: the data kit refuses updates that
// make them join the hero's force or take an item, and the game keeps them out when data does.
#include "game/event_fixture.h"
#include "game/events/event_check.h"
#include "game/events/event_update.h"

namespace nv7::test {
namespace {

constexpr std::string_view kGivesItem = "update u person person=100 what=7 n=5\n";
constexpr std::string_view kJoins = "update u join join=1 nopost=1 person=90\n";
constexpr std::string_view kForce = "update u person person=90 what=15 n=0\n";

TEST(EventPartialPersonTest, TheAssemblerAndTheCheckRefuseThem) {
    for (const std::string_view text : {kGivesItem, kJoins, kForce}) {
        pack::EventBuildOptions options;
        options.heroForce = 0;
        EXPECT_FALSE(pack::AssembleEventText(text, options).Ok()) << text;
        options.refusePartialPersons = false;
        const pack::EventBuild build = pack::AssembleEventText(text, options);
        ASSERT_TRUE(build.Ok());
        SEventCheckOptions check;
        check.heroForce = 0;
        EXPECT_EQ(CheckEventData(build.file, {}, check).size(), 1u) << text;
        check.refusePartialPersons = false;
        EXPECT_TRUE(CheckEventData(build.file, {}, check).empty());
    }
    // Inline in a pack script too; and a force change to another hero's force passes.
    pack::EventBuildOptions options;
    options.heroForce = 0;
    EXPECT_FALSE(pack::AssembleEventText("script s pack\n  apply inline join join=1 person=90\n"
                                         "end-script\n",
                                         options)
                     .Ok());
    EXPECT_TRUE(pack::AssembleEventText("update u person person=90 what=15 n=2\n", options).Ok());
    EXPECT_FALSE(UpdateGivesPartialPerson((2u << 28) | (1u << 16) | 86, 0));
}

class EventPartialPersonGameTest : public EventTest {};

TEST_F(EventPartialPersonGameTest, TheGameKeepsThemOutOfTheHerosForce) {
    Start("revision 1\n");
    EXPECT_EQ(SEventUpdateData((2u << 28) | (1u << 16) | (1u << 12) | 90).Apply(event_), 0);
    EXPECT_NE(GetPersonTable().GetPerson(90).GetForce(), HeroForceIndex());
    EXPECT_TRUE(presenter_.CallsOf(PresenterCall::Kind::MessageId).empty());
    EXPECT_EQ(SEventUpdateData((6u << 28) | (100u << 16) | (7u << 8) | 5).Apply(event_), 0);
    EXPECT_NE(GetItemTable().GetItem(5).GetOwner().kind, SItemOwner::Person);
}

}  // namespace
}  // namespace nv7::test
