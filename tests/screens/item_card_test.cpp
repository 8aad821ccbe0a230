// The item card: paging through a list (one item, a start past the end, an empty list), the story
// button behind event flag 4, the one command each owner and kind allow, and the card's texts.
#include "screens/item_information_view.h"

#include <gtest/gtest.h>

#include "game/events/event.h"
#include "screens/screen_world_fixture.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using View = CItemInformationView;

class ItemCardTest : public test::ScreenWorldTest {
protected:
    void TearDown() override {
        TheEvent().GetFlagSet().Set(4, false);
        test::ScreenWorldTest::TearDown();
    }
    static CItem& Item(int n, int kind, int value = 100) { return MakeItem(n, kind, value); }
    static bool Shown(View& view, int id) {
        CView* child = view.FindChild(id);
        return child != nullptr && child->IsShown() != 0;
    }
};

TEST_F(ItemCardTest, PagingClampsToTheListAndAnEmptyListShowsNothing) {
    const int items[] = {3, 4, 5};
    View view;
    ASSERT_EQ(view.Create(items, 7, 400, nullptr, true), 1);
    view.ActivateView();
    EXPECT_EQ(view.GetCurrentItem(), 5) << "past the end: the last item";
    EXPECT_TRUE(Shown(view, View::kPreviousId));
    EXPECT_FALSE(Shown(view, View::kNextId));
    view.OnChildCommand(nullptr, View::kPreviousId, STriggerState{});
    EXPECT_EQ(view.GetCurrentItem(), 4);
    EXPECT_TRUE(Shown(view, View::kNextId));
    view.SelectItem(-3);
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    EXPECT_FALSE(Shown(view, View::kPreviousId));
    view.DeactivateView();
    view.Release();

    View single;
    ASSERT_EQ(single.Create({items, 1}, 0, 400, nullptr, false), 1);
    single.ActivateView();
    EXPECT_FALSE(Shown(single, View::kPreviousId));
    EXPECT_FALSE(Shown(single, View::kNextId));
    EXPECT_EQ(single.FindChild(View::kUseId), nullptr) << "no commands without them";
    single.DeactivateView();

    View empty;
    EXPECT_EQ(empty.Create({}, 0, 400, nullptr, true), 0);
    EXPECT_EQ(RunItemInformationView({}, 0, nullptr, 400), edition::kItemNone);
}

TEST_F(ItemCardTest, TheStoryButtonComesWithEventFlagFour) {
    const int items[] = {3};
    View before;
    ASSERT_EQ(before.Create(items, 0, 400, nullptr, false), 1);
    EXPECT_EQ(before.FindChild(View::kStoryId), nullptr);
    TheEvent().GetFlagSet().Set(4, true);
    View after;
    ASSERT_EQ(after.Create(items, 0, 400, nullptr, false), 1);
    EXPECT_NE(after.FindChild(View::kStoryId), nullptr);
}

TEST_F(ItemCardTest, EachOwnerAndKindOffersItsOneCommand) {
    Item(30, 1).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Item(31, 9).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Item(32, 2).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Item(33, 7).MoveToOwner(SItemOwner(SItemOwner::Store, 0));
    Item(34, 2);
    ASSERT_EQ(GetItemTable().GetItem(34).MoveToOwner(SItemOwner(SItemOwner::Person, 0)), 1);
    Item(35, 0).MoveToOwner(SItemOwner(SItemOwner::Town, kHomeTown));
    const struct {
        int item;
        int offered;  // -1: none
    } cases[] = {
        {30, View::kUseId}, {31, View::kUseId},     {32, View::kEquipId},
        {33, -1},           {34, View::kTakeOffId}, {35, -1},
    };
    for (const auto& c : cases) {
        const int items[] = {c.item};
        View view;
        ASSERT_EQ(view.Create(items, 0, 400, nullptr, true), 1);
        view.ActivateView();
        for (int id = View::kUseId; id <= View::kTakeOffId; ++id)
            EXPECT_EQ(Shown(view, id), id == c.offered) << "item " << c.item << " id " << id;
        view.DeactivateView();
    }
}

TEST_F(ItemCardTest, TheCardWritesTheNameInWhiteAndNothingForANumberOutsideTheItems) {
    SKIP_WITHOUT_TYPEFACE();
    Item(30, 2);
    CSurface card;
    ASSERT_EQ(card.Create(View::kSize), 1);
    card.FillRect(nullptr, 0);
    EXPECT_FALSE(DrawItemCard(card, edition::kItemNone));
    ASSERT_TRUE(DrawItemCard(card, 30));
    platform::LockedPixels pixels;
    ASSERT_TRUE(card.Lock(pixels));
    int white = 0;
    for (int y = 18; y < 32; ++y)
        for (int x = 20; x < 120; ++x)
            white += pixels.Row(y)[x] == 0xFFFF ? 1 : 0;
    EXPECT_GT(white, 10);
}

}  // namespace
}  // namespace nv7
