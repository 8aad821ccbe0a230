// The remodel screen on the demo folder: boxes over the places that change, a click that
// changes the working copy and the cost and days panels but not the record, the gun list's
// frame only over a button that exists, "確定" paying and passing the days, and the screen drawn;
// a cancelled remodel leaves the whole game as it was, a confirmed one writes exactly the
// changes made.
#include <gtest/gtest.h>

#include "screens/deck_remodel_view.h"
#include "screens/panel_fixture.h"
#include "ui/sprites/sprite.h"
#include "world/force/force_element.h"
#include "world/save/game_image.h"
#include "world/ship/ship_element.h"
#include "world/world_test_fixture.h"

namespace nv7 {
namespace {

class DeckRemodelViewTest : public test::PanelFixture {
protected:
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    static std::int64_t Money() { return GetForceTable().GetForce(kHeroForce).GetMoney(); }
    static void Press(CDeckRemodelView& view, int id) { view.OnChildCommand(nullptr, id, {}); }
};

TEST_F(DeckRemodelViewTest, AClickChangesTheCopyAndTheFiguresAndConfirmPays) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    // The fixed rooms carry no box; the stores room at 20 does.
    EXPECT_FALSE(view.IsBoxShown(4));
    EXPECT_TRUE(view.IsBoxShown(20) || view.Remodel().GetLastStoresPosition() == 20);
    const int type = Flagship().GetTypeNumber();
    Press(view, kFirstSquareSailId + 0);
    EXPECT_TRUE(view.Remodel().Working().HasExtraSquareSail(0));
    EXPECT_FALSE(Flagship().HasExtraSquareSail(0)) << "the record waits for the commit";
    EXPECT_GT(view.Remodel().GetCost(), 0);
    EXPECT_EQ(view.Remodel().GetDays(), 2);
    const test::Picture565 shot = Frame();
    // The money and cost panels carry white digits, the buttons their captions.
    EXPECT_GT(Count(shot, {16 + 17, 440 + 18, 16 + 140, 440 + 30}, kWhite), 5);
    EXPECT_GT(Count(shot, {160 + 17, 440 + 18, 160 + 140, 440 + 30}, kWhite), 5);
    const std::int64_t before = Money();
    const int cost = view.Remodel().GetCost();
    presenter_.answers = {1};
    Press(view, CDeckRemodelView::kConfirmId);
    EXPECT_EQ(before - Money(), cost);
    EXPECT_TRUE(Flagship().HasExtraSquareSail(0));
    EXPECT_EQ(Flagship().GetTypeNumber(), type);
    bool played = false;
    for (const PresenterCall& c : presenter_.calls)
        played = played || (c.kind == PresenterCall::Kind::Effect && c.id == 39);
    EXPECT_TRUE(played);
    view.Detach();
}

TEST_F(DeckRemodelViewTest, TheGunListFramesOnlyATypeItOffers) {
    const struct {
        int gunType;
        int offered;
        bool frame;
    } cases[] = {{1, 3, true}, {0, 0, false}, {7, 6, false}, {4, 2, false}};
    for (const auto& c : cases) {
        Flagship().SetGunType(c.gunType);
        CSelectGunTypeView list;
        ASSERT_EQ(list.Create(Flagship(), c.offered, 401), 1);
        EXPECT_EQ(list.HasFrame(), c.frame) << c.gunType << " of " << c.offered;
        EXPECT_EQ(list.GetRect().bottom - list.GetRect().top, 40 * c.offered + 44);
        // Every row shows its gun's name and power in white: the buttons over the rows hide
        // nothing.
        list.ActivateView();
        const test::Picture565 shot = Frame();
        for (int j = 0; j < c.offered; ++j) {
            const int y = list.GetScreenRect().top + 16 + 40 * j;
            EXPECT_GT(Count(shot, {240 + 56, y + 4, 240 + 144, y + 36}, kWhite), 20) << j;
        }
        list.DeactivateView();
        const STriggerState trigger{};
        list.OnChildCommand(nullptr, CSelectGunTypeView::kFirstTypeId + 2, trigger);
        EXPECT_EQ(list.GetModalResult(), 2);
        list.OnChildCommand(nullptr, CSelectGunTypeView::kCloseId, trigger);
        EXPECT_EQ(list.GetModalResult(), 7);
        list.Release();
    }
}

// Closing the screen takes every sprite of it away, its buttons too: nothing of it is left on
// the sprite screen, where the town would go on drawing it.
TEST_F(DeckRemodelViewTest, ClosingTheScreenLeavesNoSpriteBehind) {
    const auto sprites = [] {
        int n = 0;
        if (const CSpriteManager* list = CurrentSpriteList(SpriteListKind::BackFlat))
            for (CSprite* s = list->FirstSprite(); s != nullptr; s = CSpriteManager::Above(s))
                ++n;
        return n;
    };
    const int before = sprites();
    {
        CDeckRemodelView view;
        ASSERT_EQ(view.Create(0, 1), 1);
        view.ActivateView();
        EXPECT_GT(sprites(), before);
        view.Detach();
    }
    EXPECT_EQ(sprites(), before);
}

// Changes on the screen touch only the working copy: after "取消" the game saves to the very
// bytes it saved to before the screen opened.
TEST_F(DeckRemodelViewTest, ACancelledRemodelLeavesTheGameByteIdentical) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    const std::vector<std::uint8_t> before = test::SaveGameImage();
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    for (const int id : {kFirstSquareSailId + 0, kFirstLateenSailId + 1, kFirstCabinButtonId + 10,
                         kFirstCabinButtonId + 11, kFirstFittingId + 0, kFirstFittingId + 2})
        Press(view, id);
    ASSERT_GT(view.Remodel().GetDays(), 0) << "something was changed";
    Press(view, CDeckRemodelView::kCancelId);
    EXPECT_EQ(view.GetModalResult(), CDeckRemodelView::kCancelId);
    view.Detach();
    EXPECT_EQ(test::SaveGameImage(), before);
}

// "確定" writes the ship record as it was with exactly the changes made on the screen, and
// takes exactly the cost shown.
TEST_F(DeckRemodelViewTest, AConfirmedRemodelWritesExactlyTheChangesMade) {
    GetForceTable().GetForce(kHeroForce).AddMoney(1000000);
    // Few sailors and no supplies: nothing has to move when the rooms change.
    Flagship().SetSailors(1);
    Flagship().SetWater(0);
    Flagship().SetFood(0);
    const CShip original = Flagship();
    CDeckRemodelView view;
    ASSERT_EQ(view.Create(0, 1), 1);
    view.ActivateView();
    Press(view, kFirstSquareSailId + 0);
    Press(view, kFirstCabinButtonId + 10);
    const int room = view.Remodel().Working().GetCabinKind(10);
    ASSERT_NE(room, original.GetCabinKind(10));
    const std::int64_t money = Money();
    const int cost = view.Remodel().GetCost();
    presenter_.answers = {1};
    Press(view, CDeckRemodelView::kConfirmId);
    ASSERT_EQ(view.GetModalResult(), CDeckRemodelView::kConfirmId);
    view.Detach();
    EXPECT_EQ(money - Money(), cost);

    CShip expected = original;
    expected.SetExtraSquareSail(0, true);
    expected.SetCabinKind(10, room);
    const auto bytes = [](CShip& ship) {
        return test::SaveBody([&ship](CSaveDataFile& f) { ship.Save(f); });
    };
    EXPECT_EQ(bytes(Flagship()), bytes(expected));
}

}  // namespace
}  // namespace nv7
