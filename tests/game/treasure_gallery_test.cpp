// The treasure gallery: pages of twenty cards that wrap both ways, the page label, the heading's
// two forms and a card opening the item's information; captured with its twenty cards.
#include "game/title/treasure_gallery.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "core/ring_string.h"
#include "game/play_menus.h"
#include "game/title_extras_fixture.h"
#include "world/game_seed.h"
#include "world/world.h"
#include "support/demo_packs.h"

namespace nv7::demodata {
// Handed to WriteDemoPack as a function by SetUp below, which has it write into the test's game
// folder.
bool WriteItemPictures(const std::filesystem::path& folder);
}  // namespace nv7::demodata

namespace nv7 {
namespace {

// Item numbers equal their list positions, so a count alone fixes the paging: 41 items give pages
// of 20, 20 and 1.
std::vector<int> FirstItems(int count) {
    std::vector<int> items(static_cast<std::size_t>(count));
    std::iota(items.begin(), items.end(), 0);
    return items;
}

// Records the items whose information a card asked for.
class RecordingScreens final : public ManagementScreens {
public:
    std::vector<int> shown;
    // `first` is a position in `items`, not an item number, so the number is looked up before it
    // is recorded. The list keeps the order of the calls, which lets a test check both which cards
    // opened and how many.
    int RunItemInformationView(std::span<const int> items, int first, std::uint32_t) override {
        shown.push_back(items[static_cast<std::size_t>(first)]);
        return 0;
    }
};

class TreasureGalleryTest : public test::TitleExtrasTest {
protected:
    // Runs once, before the first test of the suite, so the tests here share one new world.
    static void SetUpTestSuite() { GetWorld().NewGame(SGameSeed(0)); }
    void SetUp() override {
        // The pictures are written before the base SetUp runs. If writing fails, ASSERT_TRUE
        // returns here and the test body does not run.
        ASSERT_TRUE(test::WriteDemoPack(demodata::WriteItemPictures, folder.Game()));
        test::TitleExtrasTest::SetUp();
    }
    // Counts panels that exist and are shown; the null check comes first because a place may have
    // no panel.
    static int ActivePanels(const CItemViewer& viewer) {
        int active = 0;
        for (int i = 0; i < CItemViewer::kCards; ++i)
            active += viewer.GetPanel(i) != nullptr && viewer.GetPanel(i)->IsShown();
        return active;
    }
    // Calls the command handler directly, without a mouse click. An id is either a page button or
    // a card's place on the current page, counted from 0.
    static void Press(CItemViewer& viewer, int id) { viewer.OnChildCommand(nullptr, id, {}); }
};

TEST_F(TreasureGalleryTest, FortyOneTreasuresPageAndWrap) {
    const std::vector<int> items = FirstItems(41);
    CItemViewer viewer;
    ASSERT_TRUE(viewer.Create(items, 1));
    struct Step {
        int button;  // -1: none, as created
        int page;
        int cards;
    };
    // Each step starts from the page the last one left, so the order matters: forward 0, 1, 2 and
    // round to 0, then back round to 2 and on to 1.
    constexpr Step kSteps[] = {{-1, 0, 20},
                               {CItemViewer::kNextId, 1, 20},
                               {CItemViewer::kNextId, 2, 1},
                               {CItemViewer::kNextId, 0, 20},
                               {CItemViewer::kPreviousId, 2, 1},
                               {CItemViewer::kPreviousId, 1, 20}};
    for (const Step& step : kSteps) {
        if (step.button >= 0) Press(viewer, step.button);
        EXPECT_EQ(viewer.GetPage(), step.page) << "after button " << step.button;
        EXPECT_EQ(ActivePanels(viewer), step.cards) << "page " << step.page;
    }
}

TEST_F(TreasureGalleryTest, ExactlyTwentyIsOnePageThatStays) {
    const std::vector<int> items = FirstItems(20);
    CItemViewer viewer;
    ASSERT_TRUE(viewer.Create(items, 1));
    // Kept to show that paging within a single page leaves the label's pixels unchanged as well as
    // the page number.
    const test::Picture565 before = test::CaptureSurface(*viewer.GetLabel().GetVideoSurface());
    for (const int button : {CItemViewer::kNextId, CItemViewer::kPreviousId}) {
        Press(viewer, button);
        EXPECT_EQ(viewer.GetPage(), 0);
        EXPECT_EQ(ActivePanels(viewer), 20);
    }
    EXPECT_EQ(test::CaptureSurface(*viewer.GetLabel().GetVideoSurface()).pixels, before.pixels);
}

TEST_F(TreasureGalleryTest, TheHeadingCountsWhatRemains) {
    const int total = TreasureTotal();
    EXPECT_EQ(total, edition::kIsBase ? 174 : 208);
    const std::string all = TreasureHeading("T", total);
    EXPECT_NE(all.find("全部"), std::string::npos) << "every treasure";
    EXPECT_NE(all.find(FullWidthNumber(total)), std::string::npos);
    // With 41 held, the remainder is 174 - 41 = 133 in the base edition and 208 - 41 = 167
    // otherwise.
    const std::string some = TreasureHeading("T", 41);
    EXPECT_NE(some.find(std::string("現在") + FullWidthNumber(41)), std::string::npos);
    EXPECT_NE(some.find(std::string("剩餘") + FullWidthNumber(total - 41)), std::string::npos);
}

TEST_F(TreasureGalleryTest, ACardOpensItsItemsInformation) {
    RecordingScreens screens;
    ManagementScreens* previous = BindManagementScreens(&screens);
    // Twenty-one items: the first page is full and 144 sits alone on the second.
    const std::vector<int> items = {3,  5,  8,  13, 21, 34, 55, 89,  90,  91, 92,
                                    93, 94, 95, 96, 97, 98, 99, 100, 101, 144};
    CItemViewer viewer;
    ASSERT_TRUE(viewer.Create(items, 1));
    // Place 2 on the first page is the third item, 8.
    Press(viewer, 2);
    Press(viewer, CItemViewer::kNextId);
    // Place 0 now means list position 20, item 144, because the page has turned.
    Press(viewer, 0);
    Press(viewer, 1);  // no card past the last item
    // Bound back before `screens`, a local, goes out of scope.
    BindManagementScreens(previous);
    EXPECT_EQ(screens.shown, (std::vector<int>{8, 144}));
}

TEST_F(TreasureGalleryTest, CapturedWithItsCardsAndLabel) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<int> items = FirstItems(41);
    CItemViewer viewer;
    ASSERT_TRUE(viewer.Create(items, 1));
    viewer.ActivateView();
    // The base edition is compared with a golden picture of its own.
    const std::string prefix = edition::kIsBase ? "base_" : "";
    EXPECT_TRUE(test::MatchesGolden(prefix + "treasure_gallery", Capture()));
}

}  // namespace
}  // namespace nv7
