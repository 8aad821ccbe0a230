// The item uses on a headless world: the four remedies by sea event and by who is aboard, the
// equipping and mounting choices, and the treasure chart drawn from a grid at the map's edges.
#include "screens/item_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/scripted_screens.h"
#include "sea/view/ocean_map_data.h"
#include "ui/display/surface.h"
#include "ui/display_fixture.h"
#include "world/person/hero_fleet_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

// These are item numbers, not sea event numbers. In the cases below scurvy is event 0, rats event
// 1 and the storm event 2; only the epidemic has 23 in both numberings.
constexpr int kRats = 20, kScurvy = 21, kStorm = 22, kEpidemic = 23;
// The flagship slots of the fixture's layout holding cabin kinds 14, 15, 17 and 18.
constexpr int kSlotOfCabin14 = 15, kSlotOfCabin15 = 12, kSlotOfCabin17 = 13, kSlotOfCabin18 = 17;

// The scripted screens answer in the player's place: a case sets the person or ship to be chosen,
// or the none value for a cancel, before it calls the function under test. They also keep what the
// chooser was offered, so a case can check the question as well as the answer.
class ItemUseTest : public test::HeroFleetTest {
protected:
    // Used to accept whichever line of a table was spoken, so the cases do not depend on how one
    // is picked for the speaker.
    bool InTable(const ItemLineTable& table, int id) {
        return std::find(table.begin(), table.end(), id) != table.end();
    }
    // Searches from the back, since other presenter calls may follow the talk. The pointer leads
    // into presenter_.calls, so it holds only until that list is cleared or grows; it is null when
    // nobody spoke.
    const PresenterCall* LastTalk() const {
        for (auto it = presenter_.calls.rbegin(); it != presenter_.calls.rend(); ++it)
            if (it->kind == PresenterCall::Kind::Talk) return &*it;
        return nullptr;
    }
    test::ScriptedScreens screens;
};

TEST_F(ItemUseTest, RemediesEndTheirEventWithTheRightHelper) {
    struct Case {
        const char* name;
        int item;
        int event;
        std::vector<int> seatedSlots;  // officers 40, 41, ... in these slots
        bool ends;
        int speakerSlot;  // whose holder speaks (-1: the first mate)
        const ItemLineTable& (*table)();
        // What the speaker's second experience must grow by. It is not looked at in rows whose
        // speakerSlot is -1.
        int experience;
    };
    // Scurvy and rats end even with nobody to help, while the storm and the epidemic go on without
    // the right officer. For scurvy the holder of slot 15 earns 50 and the holder of slot 12 earns
    // 100. A remedy used during another event leaves that event running, whoever is aboard.
    const Case cases[] = {
        {"scurvy, doctor aboard",
         kScurvy,
         0,
         {kSlotOfCabin14},
         true,
         kSlotOfCabin14,
         ItemUsedLines,
         50},
        {"scurvy, cook only",
         kScurvy,
         0,
         {kSlotOfCabin15},
         true,
         kSlotOfCabin15,
         ItemUsedLines,
         100},
        {"scurvy, nobody", kScurvy, 0, {}, true, -1, ItemUsedLines, 0},
        {"scurvy at the wrong time", kScurvy, 1, {kSlotOfCabin14}, false, -1, NotNowLines, 0},
        {"epidemic, no doctor", kEpidemic, 23, {kSlotOfCabin15}, false, -1, NobodyAbleLines, 0},
        {"epidemic, doctor",
         kEpidemic,
         23,
         {kSlotOfCabin14},
         true,
         kSlotOfCabin14,
         ItemUsedLines,
         100},
        {"storm, navigator",
         kStorm,
         2,
         {kSlotOfCabin18},
         true,
         kSlotOfCabin18,
         StormEndedLines,
         100},
        {"storm, nobody", kStorm, 2, {}, false, -1, NobodyAbleLines, 0},
        {"rats, keeper only", kRats, 1, {kSlotOfCabin17}, true, kSlotOfCabin17, RatsLines, 100},
        {"rats, nobody", kRats, 1, {}, true, -1, RatsLines, 0},
        {"rats in a storm", kRats, 2, {kSlotOfCabin15}, false, -1, NotNowLines, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one world, so officers seated for the previous row have to leave their
        // posts before this row's are seated.
        Data().ResetPosts();
        int officer = 40;
        int speaker = -1;
        for (const int slot : c.seatedSlots) {
            // Experienced enough for the sick bay and the chart room.
            Officer(officer).GainExperience(299000, 299000, false);
            Seat(slot, officer);
            if (slot == c.speakerSlot) speaker = officer;
            ++officer;
        }
        // Rows such as the storm with nobody aboard leave their event running, so it is ended here
        // before the next one is started.
        Data().EndSeaEvent();
        ASSERT_TRUE(Data().StartSeaEvent(c.event));
        // Taken before the use and compared as a difference, because the officer already holds the
        // experience given above.
        const int before = speaker >= 0 ? Person(speaker).GetSecondExperience() : 0;
        presenter_.calls.clear();
        // The result is 0 in every row, whether the remedy worked or not, so success is read from
        // the sea event on the next line.
        EXPECT_EQ(UseItem(c.item, {0, 0}), 0);
        EXPECT_EQ(Data().GetSeaEvent() != c.event, c.ends);
        const PresenterCall* talk = LastTalk();
        ASSERT_NE(talk, nullptr);
        EXPECT_TRUE(InTable(c.table(), talk->id)) << talk->id;
        if (speaker >= 0) {
            EXPECT_EQ(talk->speaker, speaker);
            EXPECT_EQ(Person(speaker).GetSecondExperience() - before, c.experience);
        }
    }
}

TEST_F(ItemUseTest, ScurvyHealsTheWholeCrewEvenWithNobodyToHelp) {
    // Officer 40 is given to the added ship and nobody is seated in a cabin, so the cure has to
    // work without a helper and reach beyond the flagship.
    Officer(40).SetCondition(5);
    AddShip(1, 20, 40);
    Data().EndSeaEvent();
    ASSERT_TRUE(Data().StartSeaEvent(0));
    UseItem(kScurvy, {0, 0});
    EXPECT_EQ(Person(40).GetCondition(), 0);
    // Asked last because this call is itself a cure: made any earlier, it could heal officer 40
    // and hide a remedy that did not.
    EXPECT_FALSE(CureCrewCondition(5)) << "nobody is left sick";
}

TEST_F(ItemUseTest, EquippingGoesToTheChosenPersonAndACancelChangesNothing) {
    const int sword = 60;
    PutItem(sword, 2, 10, 24);
    GetItemTable().GetItem(sword).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Officer(40);
    AddShip(1, 20, 40);
    // Cancelled: the sword stays in the store.
    screens.person = edition::kPersonNone;
    EXPECT_EQ(EquipItem(sword, {0, 0}, 401), 0);
    EXPECT_EQ(GetItemTable().GetItem(sword).GetOwner().kind, SItemOwner::Store);
    // Shows that officer 40 was on the list, so the 0 above came from the cancel and not from
    // having nobody to offer.
    EXPECT_NE(std::find(screens.offered.begin(), screens.offered.end(), 40), screens.offered.end());
    EXPECT_EQ(screens.lastSortKey, 0) << "an item without a post lists by post";
    // Chosen: the sword is his, and only his.
    screens.person = 40;
    EXPECT_EQ(EquipItem(sword, {0, 0}, 401), 1);
    EXPECT_EQ(GetItemTable().GetItem(sword).GetOwner(), SItemOwner(SItemOwner::Person, 40));
    EXPECT_EQ(Person(40).FindEquipment(sword), 0);
    // Not a thing to equip.
    PutItem(61, 1, 0, 24);
    // The script still answers with officer 40, so this 0 is owed to the item's kind, 1, and not
    // to a cancelled choice.
    EXPECT_EQ(EquipItem(61, {0, 0}, 401), 0);
}

TEST_F(ItemUseTest, AFigureheadGoesOnlyOnAChosenShip) {
    int figurehead = -1;
    // Takes the first item that maps to a figurehead, so the case does not depend on one edition's
    // numbering. If none does, figurehead stays -1 and the assertion below stops the case before
    // it is used as an index.
    for (int item = 0; item < edition::kItemCount && figurehead < 0; ++item)
        if (FigureheadOfItem(item) != edition::kFigureheadNone) figurehead = item;
    ASSERT_GE(figurehead, 0);
    GetItemTable().GetItem(figurehead).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    // Starts as true so that the false expected after the cancel proves the function sets it, even
    // when nothing is mounted.
    bool lost = true;
    screens.ship = edition::kShipNone;
    EXPECT_EQ(MountFigurehead(figurehead, lost, {0, 0}), 0);
    EXPECT_FALSE(lost);
    EXPECT_EQ(GetItemTable().GetItem(figurehead).GetOwner().kind, SItemOwner::Store);
    screens.ship = 0;
    EXPECT_EQ(MountFigurehead(figurehead, lost, {0, 0}), 1);
    EXPECT_EQ(GetShipTable().GetShip(0).GetFigureheadItem(), figurehead);
    // An item that is no figurehead is refused before anything is asked.
    PutItem(61, 2, 0, 24);
    // Ship 0 is still the scripted answer, so the refusal comes from the item and not from a
    // missing choice.
    EXPECT_EQ(MountFigurehead(61, lost, {0, 0}), 0);
}

TEST_F(ItemUseTest, TheLineTablesFallBackToTheirFirstLine) {
    for (const ItemLineTable* table :
         {&NotNowLines(), &ItemUsedLines(), &NobodyAbleLines(), &StormEndedLines(), &RatsLines()}) {
        // A null speaker is given entry 0, so a -1 there would leave that speaker without a
        // message.
        EXPECT_NE((*table)[0], -1);
        EXPECT_EQ(PickMessageForSpeaker(nullptr, *table), (*table)[0]);
    }
}

class TreasureChartTest : public test::DisplayTest {};

// On a chart of 64 by 80 the place falls on pixel (32, 40). At (8, 8) the map's corner lies there:
// pixels left of 32 show the map's far east, and rows above 40 have no map behind them. The four
// pixels read below sit on either side of those two borders.
TEST_F(TreasureChartTest, TheChartShowsTheGridAboutThePlaceAtTheMapsEdges) {
    COceanMapData map;
    // The grid is stored row by row and starts as sea throughout, so land on the chart can come
    // only from column 0 or from beyond the map's top.
    std::vector<std::uint16_t> sea(ocean_map::kCellCount, ocean_map::MakeCell(0, 0));
    // Land along column 0, to see the chart wrap east-west.
    for (int y = 0; y < ocean_map::kHeight; ++y)
        sea[static_cast<std::size_t>(y) * ocean_map::kWidth] = ocean_map::MakeCell(8, 15);
    ASSERT_EQ(map.LoadCells(sea), 1);
    CSurface chart;
    ASSERT_EQ(chart.Create({64, 80}), 1);
    // Converted by the surface itself, so the comparison with raw pixels holds for the format the
    // surface uses.
    const std::uint16_t land =
        static_cast<std::uint16_t>(chart.ColorToPixel(MakeColorRef(0xB8, 0xA8, 0x6C)));
    const std::uint16_t water =
        static_cast<std::uint16_t>(chart.ColorToPixel(MakeColorRef(0xA2, 0x8E, 0x4A)));
    // The top-left corner of the world: rows above the map read as land, column 0 lies at the
    // chart's middle.
    ASSERT_EQ(DrawTreasureChart(chart, map, 8, 8), 1);
    platform::LockedPixels pixels;
    ASSERT_TRUE(chart.Lock(pixels));
    EXPECT_EQ(pixels.Row(39)[10], land) << "above the map";
    // Column 10 is well away from the land line at 32, so only the step from row 39 to row 40
    // changes land to water.
    EXPECT_EQ(pixels.Row(40)[10], water);
    EXPECT_EQ(pixels.Row(79)[32], land) << "column 0 at the centre";
    EXPECT_EQ(pixels.Row(79)[31], water) << "the last column, wrapped";
    // A surface of another size is not drawn.
    CSurface wrong;
    ASSERT_EQ(wrong.Create({32, 32}), 1);
    EXPECT_EQ(DrawTreasureChart(wrong, map, 8, 8), 0);
}

}  // namespace
}  // namespace nv7
