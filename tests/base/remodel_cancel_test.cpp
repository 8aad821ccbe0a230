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

}  // namespace
}  // namespace nv7
