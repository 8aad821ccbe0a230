// The base edition's hold and room remodel screens write each change into the ship at once and
// take officers off the places they change; a cancel must bring back the ship and the postings
// as they came, so that the game saves to the very bytes it saved to before the screen opened.
#include <gtest/gtest.h>

#include <vector>

#include "base_edition/refit/remodel_screens.h"
#include "screens/panel_fixture.h"
#include "ui/views/scroll_bar.h"
#include "world/save/game_image.h"
#include "world/ship/ship_element.h"

namespace nv7 {
namespace {

class BaseRemodelCancelTest : public test::PanelFixture {
protected:
    static CShip& Flagship() { return GetShipTable().GetShip(0); }
    // One place changed to the kind: the kind chosen on the panel, then the place clicked.
    static void Change(base::CDeckRemodalHoldView& view, int position, int kind) {
        view.OnKindChosen(kind);
        view.OnChildCommand(nullptr, base::kFirstPlaceCommand + position, NoTrigger());
    }
};

TEST_F(BaseRemodelCancelTest, ACancelledHoldOrRoomRemodelLeavesTheGameByteIdentical) {
    const struct {
        const char* name;
        bool rooms;
        int panel;
        // Places and the kinds they are changed to; an officer sits in the first.
        std::vector<std::pair<int, int>> changes;
    } cases[] = {
        {"holds", false, 5, {{10, base::kCabinBattery}, {21, base::kCabinSailors}}},
        {"rooms", true, 6, {{13, base::kFirstOfficerRoom}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data().ResetPosts();
        Officer(40);
        const int seat = c.changes.front().first;
        ASSERT_TRUE(Data().SetPostPerson(seat, 40));
        const std::vector<std::uint8_t> before = test::SaveGameImage();

        base::CDeckRemodalHoldView view(c.rooms);
        ASSERT_EQ(view.Create(0, c.panel, 401), 1);
        ASSERT_EQ(view.Build(), 1);
        view.ActivateView();
        presenter_.answers.assign(8, 1);  // yes: the officer may leave his place
        for (const auto& [position, kind] : c.changes) {
            Change(view, position, kind);
            ASSERT_EQ(Flagship().GetCabinKind(position), kind) << position;
        }
        EXPECT_EQ(Data().FindPersonSlot(40), kNoPostSlot) << "taken off the changed place";
        EXPECT_TRUE(view.HasCabinsChanged());
        view.OnChildCommand(nullptr, base::kRemodelCancelId, NoTrigger());
        EXPECT_EQ(view.GetModalResult(), base::kRemodelCancelId);
        view.DeactivateView();
        view.Detach();

        EXPECT_EQ(Data().GetPostPerson(seat), 40);
        for (const auto& [position, kind] : c.changes)
            EXPECT_EQ(Flagship().GetCabinKind(position),
                      kLayout[static_cast<std::size_t>(position)]);
        EXPECT_EQ(test::SaveGameImage(), before);
    }
}

// The room screen opens with the focus on the panel's first kind and, in the ship view, on the
// first place of a kind the panel offers: a single room (kind 21) before it is passed over.
TEST_F(BaseRemodelCancelTest, TheRoomScreenFocusesTheFirstKindAndTheFirstOfferedPlace) {
    Data().ResetPosts();
    int single = -1;
    int offered = -1;
    for (int p = 0; p < kCabinPositionCount; ++p) {
        const int kind = Flagship().GetCabinKind(p);
        if (kind >= base::kFirstOfficerRoom && kind <= 20) {
            offered = p;
            break;
        }
        if (single < 0 && kind != kNoCabinKind) single = p;
    }
    ASSERT_GE(offered, 0);
    ASSERT_GE(single, 0);
    Flagship().SetCabinKind(single, 21);
    base::CDeckRemodalHoldView view(true);
    ASSERT_EQ(view.Create(0, 6, 401), 1);
    ASSERT_EQ(view.Build(), 1);
    view.ActivateView();
    ASSERT_NE(view.GetShipView(), nullptr);
    CView* place = view.GetShipView()->GetFocusChild();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetId(), base::kFirstPlaceCommand + offered);
    bool kindFocused = false;
    for (CView* child = view.HeadChild(); child != nullptr; child = child->NextSibling())
        if (child != view.GetShipView() && child->GetFocusChild() != nullptr)
            kindFocused = child->GetFocusChild()->GetId() == 1;
    EXPECT_TRUE(kindFocused);
    view.DeactivateView();
    view.Detach();
}

}  // namespace
}  // namespace nv7
