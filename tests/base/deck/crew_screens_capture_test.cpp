// The base program's crew screens on the demo folder, as captured frames: the information menu's
// "海員" (the sortable person list, then a person's panel), a crewless ship's menu in the
// program's menu window, and the distribution screen that menu opens through the world's up-call.
// Each screen is run by the program's binding and captured once it has shown a few frames; ending
// play then closes it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/base_hooks.h"
#include "base/modal_capture.h"
#include "base_edition/base_bindings.h"
#include "core/game_state.h"
#include "game/management_screens.h"
#include "screens/management_screens.h"
#include "screens/panel_fixture.h"
#include "support/golden_frame.h"
#include "ui/display/display_manager.h"
#include "ui/effects_fixture.h"
#include "ui/shell/program_upcalls.h"
#include "ui/text/window_presenter.h"
#include "world/headless_services.h"
#include "world/sea_event/sea_event_crewless_ships.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

class BaseCrewCaptureTest : public test::PanelFixture {
protected:
    static constexpr int kOfficer = 5;

    void SetUp() override {
        test::PanelFixture::SetUp();
        if (IsSkipped()) return;
        SetGameState(GameState::Playing);
        Officer(kOfficer);
        previous_ = BindManagementScreens(nullptr);
        BindProgramManagementScreens();
        base::BindBaseEdition();
    }
    void TearDown() override {
        BindManagementScreens(previous_);
        SetGameState(GameState::Playing);
        test::PanelFixture::TearDown();
    }

    test::Picture565 Capture(const std::function<void()>& run) {
        return test::CaptureModalFrame(sink, 4, run);
    }

    ManagementScreens* previous_ = nullptr;
    test::ScopedBaseHooks hooks_;
};

TEST_F(BaseCrewCaptureTest, TheCrewEntryShowsThePersonListAndThePanel) {
    SKIP_WITHOUT_TYPEFACE();
    const std::vector<int> crew{0, kOfficer};
    EXPECT_TRUE(test::MatchesGolden(
        "base_crew_list", Capture([&] { GetManagementScreens().ShowPersonList(crew, 401); })));
    EXPECT_TRUE(test::MatchesGolden("base_crew_panel", Capture([&] {
                                        GetManagementScreens().ShowPersonInformation(crew, 1, 401);
                                    })));
}

TEST_F(BaseCrewCaptureTest, ACrewlessShipsMenuOpensTheDistributionScreen) {
    SKIP_WITHOUT_TYPEFACE();
    // The second ship has nobody aboard; the menu's first entry mans it through the world's
    // up-call, which the program binds to its distribution screen.
    CShip& second = ShipIn(Fleet(), 1, 30, 8);
    second.SetSailors(0);
    GetShipTable().GetShip(0).SetSailors(60);
    WorldServices services = BindWorldServices({});
    const WorldServices headless = services;
    services.upCalls = &ProgramUpCalls();
    BindWorldServices(services);
    presenter_.answers = {0};
    const test::Picture565 shot = Capture([&] { SettleHeroShipsWithoutSailors(Fleet()); });
    BindWorldServices(headless);
    EXPECT_TRUE(test::MatchesGolden("base_crewless_distribution", shot));
}

// The messages and talk of the fixture's presenter, the menus in the program's window.
class MenuWindowPresenter final : public HeadlessPresenter {
public:
    int RunStringMenu(std::span<const std::string_view> texts) override {
        return window_.RunStringMenu(texts);
    }

private:
    CWindowPresenter window_;
};

TEST_F(BaseCrewCaptureTest, TheCrewlessShipsMenuInTheProgramsWindow) {
    SKIP_WITHOUT_TYPEFACE();
    CShip& second = ShipIn(Fleet(), 1, 30, 8);
    second.SetSailors(0);
    GetShipTable().GetShip(0).SetSailors(60);
    MenuWindowPresenter menus;
    WorldServices services = BindWorldServices({});
    const WorldServices headless = services;
    services.presenter = &menus;
    BindWorldServices(services);
    const test::Picture565 shot = Capture([&] { SettleHeroShipsWithoutSailors(Fleet()); });
    BindWorldServices(headless);
    EXPECT_TRUE(test::MatchesGolden("base_crewless_menu", shot));
}

}  // namespace
}  // namespace nv7
