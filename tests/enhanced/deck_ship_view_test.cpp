// The ship deck view on the demo folder: which cells take a button in each mode, the remodel's
// add-ons, the hull picture by ship type and the cells keyboard navigation reaches.
#include <gtest/gtest.h>

#include "screens/deck_ship_view.h"
#include "screens/panel_fixture.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

class DeckShipViewTest : public test::PanelFixture {
protected:
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
};

TEST(DeckShipPictureTest, SpecialTypesTakeTheirOwnHull) {
    const struct {
        int type, size, picture;
    } cases[] = {{24, 2, 3},  {29, 0, 8}, {20, 1, 9}, {23, 1, 12}, {30, 2, 13},
                 {33, 0, 16}, {8, 1, 1},  {19, 2, 2}, {34, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(GetDeckShipPicture(c.type, c.size), c.picture) << c.type;
}

TEST_F(DeckShipViewTest, PostingCellsTakeOnlyStaffedRooms) {
    CDeckShipView view;
    ASSERT_EQ(view.Create(Flagship(), kDeckPostingMode, 1, nullptr), 1);
    view.ActivateView();
    for (int n = 0; n < kDeckCellCount; ++n) {
        const int kind = kLayout[static_cast<std::size_t>(n)];
        CDeckCabinButton* button = view.GetCabinButton(n);
        if (kind == kNoCabinKind) {
            EXPECT_EQ(button, nullptr) << n;
            continue;
        }
        ASSERT_NE(button, nullptr) << n;
        EXPECT_EQ(button->GetId(), 55 + n);
        // Stores, cargo holds and rowers are drawn but never chosen; single rooms can be.
        EXPECT_EQ(button->IsShown() != 0, IsStaffedCabinKind(kind) != 0) << n;
    }
    EXPECT_EQ(view.GetSailButton(0, true), nullptr);
    EXPECT_EQ(view.GetFigureheadButton(), nullptr);
    view.Detach();
}

TEST_F(DeckShipViewTest, RemodelAddsSailsFittingsAndFigurehead) {
    Flagship().SetExtraSquareSail(1, true);
    CDeckShipView view;
    ASSERT_EQ(view.Create(Flagship(), kDeckRemodelMode, 1, nullptr), 1);
    view.ActivateView();
    for (const int n : {3, 4, 5, 6, 7, 8, 14, 15})
        EXPECT_FALSE(view.GetCabinButton(n)->IsShown()) << n;
    EXPECT_TRUE(view.GetCabinButton(20)->IsShown());  // stores are remodelled
    for (int mast = 0; mast < 3; ++mast) {
        if (!Flagship().HasMast(mast)) continue;
        CDeckAddSailButton* square = view.GetSailButton(mast, true);
        CDeckAddSailButton* lateen = view.GetSailButton(mast, false);
        ASSERT_NE(square, nullptr);
        ASSERT_NE(lateen, nullptr);
        // Without an extra sail the button is there, its picture hidden.
        EXPECT_TRUE(square->IsShown());
        EXPECT_EQ(square->IsPictureShown(), Flagship().HasExtraSquareSail(mast)) << mast;
        EXPECT_EQ(square->GetId(), 88 + mast);
        EXPECT_EQ(lateen->GetId(), 92 + mast);
        EXPECT_EQ(square->GetRect().top, DeckCellPoint(mast).y - 56);
        EXPECT_EQ(lateen->GetRect().left, DeckCellPoint(mast).x - 56);
    }
    for (int place = 0; place < 4; ++place) {
        ASSERT_NE(view.GetFittingButton(place), nullptr);
        EXPECT_EQ(view.GetFittingButton(place)->GetId(), 96 + place);
    }
    EXPECT_EQ(view.GetFittingButton(0)->GetFitting(), Flagship().GetBowFitting());
    ASSERT_NE(view.GetFigureheadButton(), nullptr);
    EXPECT_EQ(view.GetFigureheadButton()->GetId(), 87);
    view.Detach();
}

TEST_F(DeckShipViewTest, NeighbourCellsFollowTheGridAndWrap) {
    CDeckShipView view;
    ASSERT_EQ(view.Create(Flagship(), kDeckRatGameMode, 1, nullptr), 1);
    view.ActivateView();
    std::array<int, 4> around{};
    view.GetNeighbourCells(12, around);
    EXPECT_EQ(around, (std::array<int, 4>{5, 13, 19, 11}));
    // Nothing lies left of the row's first cell: the search wraps to the row's far end.
    view.GetNeighbourCells(11, around);
    EXPECT_EQ(around[3], 17);
    // Cells without a room answer themselves.
    view.GetNeighbourCells(27, around);
    EXPECT_EQ(around, (std::array<int, 4>{27, 27, 27, 27}));
    view.Detach();
}

TEST_F(DeckShipViewTest, TheHullShowsThroughAnEmptyCell) {
    CDeckShipView view;
    ASSERT_EQ(view.Create(Flagship(), kDeckPostingMode, 1, nullptr), 1);
    view.ActivateView();
    const test::Picture565 shot = Frame();
    // Cell 27 has no room: the hull's own colour; cell 12 a room picture of its own.
    const SPoint empty = DeckCellPoint(27);
    const SPoint room = DeckCellPoint(12);
    EXPECT_NE(shot.At(empty.x + 28, empty.y + 40), shot.At(room.x + 28, room.y + 40));
    EXPECT_EQ(shot.At(empty.x + 28, empty.y + 40), shot.At(DeckCellPoint(28).x + 28, 392));
    view.Detach();
}

}  // namespace
}  // namespace nv7
