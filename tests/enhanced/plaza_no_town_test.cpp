// The town screen and the plaza when the hero's fleet lies in no town (an event moved it out
// while the screen stood): the header redraws a panel holding the date alone, the plaza opens with
// one empty stall and a crowd of the missionary's figure, its frames run, and it leaves the views
// and surfaces as they were. Nothing indexes a town table with the none value. Runs on the demo
// folder's pictures; skipped without them.
#include <gtest/gtest.h>

#include "town/plaza/plaza_passers_by.h"
#include "town/plaza/plaza_rules.h"
#include "town/plaza/plaza_view.h"
#include "town/town_info.h"
#include "town/town_screen_fixture.h"
#include "ui/views/view.h"

namespace nv7 {
namespace {

int CountNoTownLinks(const CSimpleList& list) {
    int n = 0;
    for (const CSimpleLink* link = list.Head(); link != nullptr; link = link->Next())
        ++n;
    return n;
}

class PlazaNoTownTest : public test::TownScreenFixture {};

TEST_F(PlazaNoTownTest, WithoutACurrentTownThePanelIsEmptyAndThePlazaHasNothingToSell) {
    const int views = CountNoTownLinks(ViewManager());
    const int surfaces = CountNoTownLinks(static_cast<CSurfaceBaseManager&>(GetDisplay()));
    scene.emplace();
    ASSERT_EQ(scene->BuildScreen(), 1);
    scene->HideMapControls();
    Fleet().SetTownByte(edition::kTownNone);
    ASSERT_EQ(GetCurrentTown(), nullptr);

    // The header: the panel is cleared to its key and no town's text is written above the date.
    const int redraws = scene->GetHeaderRedraws();
    scene->RefreshTownHeader();
    EXPECT_EQ(scene->GetHeaderRedraws(), redraws + 1);
    CSurfaceSprite* panel = scene->GetSprite(CTownScene::kPanel);
    ASSERT_NE(panel, nullptr);
    {
        const auto key = static_cast<std::uint16_t>(panel->ColorToPixel(MakeColorRef(255, 0, 255)));
        platform::LockedPixels pixels;
        ASSERT_TRUE(panel->Lock(pixels));
        int written = 0;
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < panel->GetWidth(); ++x)
                written += pixels.Row(y)[x] != key ? 1 : 0;
        panel->Unlock();
        EXPECT_EQ(written, 0);
    }

    // Every passer-by figure stands for the missionary; no stall has a good.
    for (const int figure : {48, 49, 50, 51})
        EXPECT_EQ(PasserByPerson(figure), kMissionaryPerson) << figure;
    {
        CPlazaView view(&*scene);
        ASSERT_EQ(view.Create(2), 1);
        view.ActivateView();
        ASSERT_EQ(view.GetStallCount(), 1);
        EXPECT_EQ(ShopGood(0, 0), edition::kTradeGoodNone);
        view.GetCrowd()->AllowPassersBy(true);
        for (int frame = 0; frame < 120; ++frame) {
            if (view.GetPasserBy() == nullptr) view.GetCrowd()->BringPasserBy();
            GetDisplay().DisplayFrame();
        }
        view.DeactivateView();
        view.Detach();
    }
    scene->TearDownScreen();
    EXPECT_EQ(CountNoTownLinks(ViewManager()), views);
    EXPECT_EQ(CountNoTownLinks(static_cast<CSurfaceBaseManager&>(GetDisplay())), surfaces);
}

}  // namespace
}  // namespace nv7
