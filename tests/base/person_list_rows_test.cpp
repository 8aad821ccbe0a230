// The base edition's crew list as the management screens open it, on the demo folder: while an
// item is being equipped its rows show what each person holds in that item's slot, drawn by the
// equip rows; otherwise name and title.
#include <gtest/gtest.h>

#include <vector>

#include "base/modal_capture.h"
#include "base_edition/screens/item_rows.h"
#include "base_edition/screens/person_list.h"
#include "screens/item_use.h"
#include "screens/panel_fixture.h"
#include "ui/effects_fixture.h"
#include "world/person/item.h"
#include "world/person/item_element.h"

namespace nv7 {
namespace {

class BasePersonListRowsTest : public test::PanelFixture {
protected:
    void TearDown() override {
        SetItemBeingEquipped(edition::kItemNone);
        base::SetEquippingItem(edition::kItemNone);
        test::PanelFixture::TearDown();
    }
    test::Picture565 Shot(base::PersonRowFunction drawRow, bool crewList) {
        return test::CaptureModalFrame(sink, 3, [&] {
            std::vector<int> persons{0};
            if (crewList)
                base::ChooseCrewPerson(persons, 0, 401);
            else
                base::ChoosePersonSorted(persons, 0, drawRow, nullptr, 401);
        });
    }
};

TEST_F(BasePersonListRowsTest, WhileEquippingTheCrewListShowsTheItemHeld) {
    SKIP_WITHOUT_TYPEFACE();
    SetGameState(GameState::Playing);
    std::vector<int> weapons;
    for (int i = 0; i < edition::kItemCount && weapons.size() < 2; ++i)
        if (GetItemTable().GetItem(i).GetKind() == 2) weapons.push_back(i);
    ASSERT_EQ(weapons.size(), 2U);
    ASSERT_EQ(GetItemTable().GetItem(weapons[0]).MoveToOwner(SItemOwner(SItemOwner::Person, 0)), 1);
    const test::Picture565 plain = Shot(nullptr, true);
    SetItemBeingEquipped(weapons[1]);
    const test::Picture565 equipping = Shot(nullptr, true);
    SetItemBeingEquipped(edition::kItemNone);
    base::SetEquippingItem(weapons[1]);
    const test::Picture565 expected = Shot(base::DrawEquipPersonRow, false);
    base::SetEquippingItem(edition::kItemNone);
    EXPECT_EQ(equipping.pixels, expected.pixels);
    EXPECT_NE(equipping.pixels, plain.pixels);
    EXPECT_EQ(Shot(nullptr, false).pixels, plain.pixels);
}

}  // namespace
}  // namespace nv7
