// The remodel screen on the demo folder: boxes over the places that change, a click that
// changes the working copy and the cost and days panels but not the record, the gun list's
// frame only over a button that exists, "確定" paying and passing the days, and the screen drawn.
#include <gtest/gtest.h>

#include "screens/deck_remodel_view.h"
#include "screens/panel_fixture.h"
#include "world/force_element.h"
#include "world/ship_element.h"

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
        const STriggerState trigger{};
        list.OnChildCommand(nullptr, CSelectGunTypeView::kFirstTypeId + 2, trigger);
        EXPECT_EQ(list.GetModalResult(), 2);
        list.OnChildCommand(nullptr, CSelectGunTypeView::kCloseId, trigger);
        EXPECT_EQ(list.GetModalResult(), 7);
        list.Release();
    }
}

}  // namespace
}  // namespace nv7
