// The item choice: items sorted into the six tabs (48 at most a tab), the start tab falling back
// to the first with items, grey tabs that do nothing, the choice or the item none with the tab
// written back, and the balloon's price and holder.
#include "screens/select_item_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/screen_world_fixture.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using View = CSelectItemView;

class SelectItemViewTest : public test::ScreenWorldTest {
protected:
    static CItem& Item(int n, int kind, int value = 100) { return MakeItem(n, kind, value); }
};

TEST_F(SelectItemViewTest, TabsCollectTheirKindsAndAnEmptyStartTabFallsBack) {
    // 50 weapons, two charts, one item of a kind no tab shows.
    std::vector<int> items;
    for (int n = 0; n < 50; ++n) {
        Item(n, 2);
        items.push_back(n);
    }
    Item(60, 9);
    Item(61, 12);
    Item(62, 13);
    items.insert(items.end(), {60, 61, 62, edition::kItemNone});
    View view;
    ASSERT_EQ(view.Create(items, 400), 1);
    EXPECT_EQ(view.GetTabCount(0), 48) << "a tab offers 48";
    EXPECT_EQ(view.GetTabCount(5), 2);
    EXPECT_EQ(view.GetSelectedTab(), 0);
    EXPECT_EQ(view.ItemOfResult(View::kFirstItemId + 47), 47);
    EXPECT_FALSE(view.SelectTab(1)) << "a grey tab";
    view.OnChildCommand(nullptr, View::kFirstTabId + 1, STriggerState{});
    EXPECT_EQ(view.GetSelectedTab(), 0);
    view.OnChildCommand(nullptr, View::kFirstTabId + 5, STriggerState{});
    EXPECT_EQ(view.GetSelectedTab(), 5);
    EXPECT_EQ(view.ItemOfResult(View::kFirstItemId + 1), 61);
    EXPECT_EQ(view.ItemOfResult(View::kFirstItemId + 2), edition::kItemNone);
    EXPECT_EQ(view.ItemOfResult(View::kCloseId), edition::kItemNone);
}

TEST_F(SelectItemViewTest, ChoosingAnswersTheItemAndClosingTheNoneWithTheTabWrittenBack) {
    Item(3, 3);
    Item(4, 0);
    const int items[] = {3, 4};
    const SPoint view{88, 64};
    // The first button of the "other" tab (the start tab 4 has items).
    ClickSoon({view.x + 56 + 16, view.y + 64 + 16}, 200);
    int tab = 4;
    EXPECT_EQ(ChooseItem(items, tab, 0, 400), 4);
    EXPECT_EQ(tab, 4);
    // An empty start tab falls back to the first with items; the close button gives none.
    ClickSoon({view.x + 480 - 40, view.y + 384 - 24}, 200);
    tab = 2;
    EXPECT_EQ(ChooseItem(items, tab, 0, 400), edition::kItemNone);
    EXPECT_EQ(tab, 1);
    // Nothing to show: every tab grey, only closing.
    ClickSoon({view.x + 480 - 40, view.y + 384 - 24}, 200);
    tab = 7;
    EXPECT_EQ(ChooseItem({}, tab, 0, 400), edition::kItemNone);
}

TEST_F(SelectItemViewTest, TheBalloonTellsThePriceOrTheHolder) {
    CItem& item = Item(5, 2, 1005);
    ColorRef colour = 0;
    EXPECT_EQ(ItemBalloonText(item, 2, colour), "   800");
    item.MoveToOwner(SItemOwner(SItemOwner::Town, kHomeTown));
    EXPECT_EQ(ItemBalloonText(item, 0, colour), "  1005");
    item.MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    EXPECT_EQ(ItemBalloonText(item, 0, colour), "");
    ASSERT_EQ(item.MoveToOwner(SItemOwner(SItemOwner::Person, 0)), 1);
    EXPECT_EQ(ItemBalloonText(item, 0, colour), GetPersonTable().GetPlayerPerson().GetFirstName());
}

}  // namespace
}  // namespace nv7
