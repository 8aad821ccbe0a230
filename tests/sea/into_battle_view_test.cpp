/*
 * Checks the picker that offers units and towns in sight as buttons over the sea view: which
 * targets get a button, where it may lie, what its tip tells with and without an officer in the
 * lookout's seat, and what a cancelled run returns. The fixture binds headless services and builds
 * a battle scene under a flat view. The test makes two pickers over that same view, detaching the
 * first before it seats the officer and creates the second.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "platform/message_box.h"
#include "sea/battle/into_battle_view.h"
#include "sea/sea_view_fixture.h"
#include "ui/text/font.h"
#include "world/headless_services.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

using Button = CIntoBattleViewButton;

class IntoBattleViewTest : public test::SeaViewTest {
protected:
    void SetUp() override {
        SeaViewTest::SetUp();
        // A skip raised in the base SetUp returns only from the base, so this body must stop by
        // itself.
        if (IsSkipped()) return;
        bound.emplace(WorldServices{&presenter, nullptr, nullptr, nullptr});
        platform::UseHeadlessMessageBoxes();
        ProgramFont().Create(kProgramFontCell);
        MakeBattleScene();
        MakeView(false);
    }
    void TearDown() override {
        bound.reset();
        SeaViewTest::TearDown();
    }

    std::set<int> ButtonIds(const CIntoBattleView& picker) const {
        std::set<int> ids;
        for (const auto& b : picker.Buttons())
            ids.insert(b->GetId());
        return ids;
    }

    HeadlessPresenter presenter;
    // Declared after the presenter it points to, so it would be destroyed first even without the
    // reset in TearDown.
    std::optional<ScopedWorldServices> bound;
};

TEST_F(IntoBattleViewTest, ButtonsCoverWhatIsInSightAndTipsNeedALookout) {
    // Unit 7 far ahead, beyond the horizon.
    Unit(7).finePosition = {Unit(0).finePosition.x, Unit(0).finePosition.y - 400 * kFineScale};
    CIntoBattleView picker;
    ASSERT_EQ(picker.Create(*view->GetMapData(), view.get()), 1);
    const std::set<int> ids = ButtonIds(picker);
    EXPECT_TRUE(ids.count(Button::kFirstUnitId + 5));
    EXPECT_TRUE(ids.count(Button::kFirstUnitId + 6));
    EXPECT_FALSE(ids.count(Button::kFirstUnitId + 7));
    EXPECT_TRUE(ids.count(Button::kFirstTownId + kNearTown));
    for (const auto& b : picker.Buttons()) {
        const SRect r = b->GetScreenRect();
        EXPECT_TRUE(r.left >= kSeaViewRect.left && r.right <= kSeaViewRect.right &&
                    r.top >= kSeaViewRect.top && r.bottom <= kSeaViewRect.bottom)
            << b->GetId();
        // Nobody in the lookout's seat: nothing is revealed.
        EXPECT_EQ(b->GetTipText(), "？？？");
    }
    EXPECT_EQ(picker.GetDefaultChild()->GetId(), 0);
    picker.Detach();

    Seat(3, Officer(41).GetIndex());
    CIntoBattleView seen;
    ASSERT_EQ(seen.Create(*view->GetMapData(), view.get()), 1);
    for (const auto& b : seen.Buttons()) {
        if (b->GetId() != Button::kFirstTownId + kNearTown) continue;
        // Searching back from position 0 can match only at the start, so 0 means the tip begins
        // with the town's name and a line break.
        EXPECT_EQ(b->GetTipText().rfind(GetTownTable().GetTown(kNearTown).GetName() + "\n", 0), 0u);
    }
    // The cancel button ends the run with nothing chosen.
    seen.OnChildCommand(nullptr, 0, ShortcutTrigger());
    EXPECT_EQ(seen.GetModalResult(), 0);
    EXPECT_EQ(seen.GetChosenFleet(), edition::kFleetNone);
    EXPECT_EQ(seen.GetChosenTown(), edition::kTownNone);
}

}  // namespace
}  // namespace nv7
