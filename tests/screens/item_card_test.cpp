// The item card: paging through a list (one item, a start past the end, an empty list), the story
// button behind event flag 4, the one command each owner and kind allow, and the card's texts.
#include "screens/item_information_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/bitmap.h"
#include "core/message_store.h"
#include "game/events/event.h"
#include "screens/screen_world_fixture.h"
#include "support/test_paths.h"
#include "support/text_contrast.h"
#include "support/typeface.h"
#include "world/person/fixed_items.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

using View = CItemInformationView;

// The cases share one pattern: make items, build a card over a list of their numbers, then read
// back which child views show or which pixels were drawn. The helpers here keep the first and last
// of those steps short.
class ItemCardTest : public test::ScreenWorldTest {
protected:
    // The event flags and the message store are reached through global functions, so a change made
    // by one case could reach the next. Without the two resets a later card could get its story
    // button unasked, or keep texts read from the demo message file.
    void TearDown() override {
        TheEvent().GetFlagSet().Set(4, false);
        ResetMessageStore();
        test::ScreenWorldTest::TearDown();
    }
    static CItem& Item(int n, int kind, int value = 100) { return MakeItem(n, kind, value); }
    // False both for a child that was not created and for one that is hidden. Where the difference
    // matters, a case calls FindChild itself and compares the result with null.
    static bool Shown(View& view, int id) {
        CView* child = view.FindChild(id);
        return child != nullptr && child->IsShown() != 0;
    }
};

TEST_F(ItemCardTest, PagingClampsToTheListAndAnEmptyListShowsNothing) {
    const int items[] = {3, 4, 5};
    View view;
    // Three items have the indexes 0 to 2, so a start at 7 has to come down to 2, which is item 5.
    ASSERT_EQ(view.Create(items, 7, 400, nullptr, true), 1);
    view.ActivateView();
    EXPECT_EQ(view.GetCurrentItem(), 5) << "past the end: the last item";
    EXPECT_TRUE(Shown(view, View::kPreviousId));
    EXPECT_FALSE(Shown(view, View::kNextId));
    // Calling the handler directly stands in for a click on the button: index 2 goes to 1, item 4,
    // and there is a next card again.
    view.OnChildCommand(nullptr, View::kPreviousId, STriggerState{});
    EXPECT_EQ(view.GetCurrentItem(), 4);
    EXPECT_TRUE(Shown(view, View::kNextId));
    view.SelectItem(-3);
    EXPECT_EQ(view.GetCurrentIndex(), 0);
    EXPECT_FALSE(Shown(view, View::kPreviousId));
    view.DeactivateView();
    view.Release();

    View single;
    // The span covers only the first element of the array, so this list has one item and neither
    // paging button has anywhere to go.
    ASSERT_EQ(single.Create({items, 1}, 0, 400, nullptr, false), 1);
    single.ActivateView();
    EXPECT_FALSE(Shown(single, View::kPreviousId));
    EXPECT_FALSE(Shown(single, View::kNextId));
    EXPECT_EQ(single.FindChild(View::kUseId), nullptr) << "no commands without them";
    single.DeactivateView();

    View empty;
    // Create answers 0 for an empty list, and the runner passes the same case on to its caller as
    // kItemNone instead of an item number.
    EXPECT_EQ(empty.Create({}, 0, 400, nullptr, true), 0);
    EXPECT_EQ(RunItemInformationView({}, 0, nullptr, 400), edition::kItemNone);
}

// Both cards look for the button right after Create, without being activated, so what counts is
// the flag's state while the card is being built. The case says nothing about a card that is
// already open when the flag changes.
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
    // This move is asserted because a refusal would leave item 34 with its former owner, and the
    // take-off row below would then fail for a misleading reason.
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
        // No id in the range equals -1, so a row with -1 demands that every command be hidden. The
        // loop relies on the command ids forming one run from kUseId to kTakeOffId; an id outside
        // it would go unchecked.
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
    // A black ground first, so that white found later was put there by the drawing and not left in
    // the new surface.
    card.FillRect(nullptr, 0);
    EXPECT_FALSE(DrawItemCard(card, edition::kItemNone));
    ASSERT_TRUE(DrawItemCard(card, 30));
    platform::LockedPixels pixels;
    ASSERT_TRUE(card.Lock(pixels));
    int white = 0;
    // The name's strip is 14 rows by 100 columns, and 0xFFFF is white in a 16-bit pixel. Asking
    // for just over 10 of its 1400 pixels keeps the check independent of the typeface's exact
    // shapes.
    for (int y = 18; y < 32; ++y)
        for (int x = 20; x < 120; ++x)
            white += pixels.Row(y)[x] == 0xFFFF ? 1 : 0;
    EXPECT_GT(white, 10);
}

// On the demo folder's card the name, the kind, the post and the effect are written in white and
// the description in black, each on a ground it stands out from.
TEST_F(ItemCardTest, EveryTextStandsOutFromTheDemoCardUnderIt) {
    SKIP_WITHOUT_TYPEFACE();
    const std::filesystem::path demo =
        edition::kIsBase ? test::BaseDemoDataDir() : test::DemoDataDir();
    if (!std::filesystem::exists(demo / "mesfile.nv7")) GTEST_SKIP() << "no demo folder";
    std::filesystem::copy_file(demo / "mesfile.nv7", folder.Game() / "mesfile.nv7",
                               std::filesystem::copy_options::overwrite_existing);
    // Reset after the copy, so that texts held from before are dropped and the card's words come
    // from the demo file.
    ResetMessageStore();
    Item(30, 2, 40);
    CSurface card;
    ASSERT_EQ(card.Create(View::kSize), 1);
    ASSERT_TRUE(DrawItemCard(card, 30));
    CSurface bare;
    ASSERT_EQ(bare.Create(View::kSize), 1);
    CBitmap picture;
    // This must be the same picture that DrawItemCard lays under its texts, 2 in the base edition
    // and 29 in the other. With another one the contrast would be measured against a ground the
    // player does not see.
    ASSERT_TRUE(picture.LoadIndexedBitmap("infobox2.nv7", edition::kIsBase ? 2 : 29, 0));
    bare.DrawBitmap(&picture, nullptr, nullptr);
    const test::Picture565 shot = test::CaptureSurface(*card.GetVideoSurface());
    const test::Picture565 ground = test::CaptureSurface(*bare.GetVideoSurface());
    for (const std::uint16_t colour : {test::Pixel565(255, 255, 255), test::Pixel565(0, 0, 0)}) {
        const test::STextGround text = test::TextGround(shot, ground, colour);
        // The minimum amount of text keeps the contrast check from passing or failing on a few
        // stray pixels of that colour.
        EXPECT_GT(text.glyphs, 100) << "colour " << colour;
        EXPECT_GE(text.contrast, test::kReadableContrast) << "colour " << colour;
    }
}

}  // namespace
}  // namespace nv7
