#pragma once
// The management screens as each program binds them: every operation of the interface, called
// through the program's binding on the demo folder, either shows a screen of its own (something
// else than the interface's default, the object picker or nothing at all) or is one of the few
// this program leaves to the default because nothing in it reaches that operation (the base
// program's towns, docks and battles run their own screens). The base program's own forms of
// some operations come with its binders, which its own tests bind.
//
// A screen is stopped by ending play once it has presented a few frames; what it showed last is
// compared with what the default shows for the same call.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "game/management_screens.h"
#include "platform/clock.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "screens/management_screens.h"
#include "support/golden_frame.h"
#include "support/test_paths.h"
#include "ui/display/display_manager.h"
#include "ui/shell/app_activation.h"
#include "ui/shell/program_upcalls.h"
#include "ui/sprites/screen_effect.h"
#include "ui/text/font.h"
#include "world/fleet/fleet_test_fixture.h"
#include "world/headless_services.h"
#include "world/scene_desc.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/request_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7::test {

// The enhanced program's commission in hand; the base program takes none.
inline void HoldACommission() {
#if NV7_EDITION == NV7_ENHANCED
    GetRequestTable().GetAcceptedRequest().SetGetRecommendationLetter();
#endif
}

// Captures frames and ends play once a screen has shown `framesShown` of them.
class BoundServicesSink final : public platform::CapturedFrameSink {
public:
    bool PresentFrame(const platform::VideoSurface& frame) override {
        const bool presented = CapturedFrameSink::PresentFrame(frame);
        if (armed_ && ++presents_ >= kFramesShown) SetGameState(GameState::Quit);
        return presented;
    }
    void Arm() {
        armed_ = true;
        presents_ = 0;
    }
    int Disarm() {
        armed_ = false;
        return presents_;
    }

private:
    static constexpr int kFramesShown = 4;
    bool armed_ = false;
    int presents_ = 0;
};

// What a call showed: the frames presented and the last of them.
struct SServiceShown {
    int frames = 0;
    test::Picture565 last;
};

// Built: the program's management screens show a screen of their own. Left: the program never
// reaches the operation, and the default stays. Base: the base edition's binders bring the base
// program's own screen; the management screens alone keep the default.
enum class ServiceBinding { Built, Left, Base };

struct SBoundService {
    const char* name;
    std::function<void(ManagementScreens&)> call;
    ServiceBinding enhanced;
    ServiceBinding base;
};

class BoundServicesTest : public test::FleetTest {
protected:
    static constexpr int kOfficer = 5;
    static constexpr int kBeatenFleet = 1;
    static constexpr int kCapturedShip = 40;

    void SetUp() override {
        const std::filesystem::path demo =
            edition::kIsBase ? nv7::test::BaseDemoDataDir() : nv7::test::DemoDataDir();
        if (!std::filesystem::exists(demo / "TownGrp.NV7")) GTEST_SKIP() << "no demo folder";
        platform::UseFakeClock(100000);
        platform::UseHeadlessWindow();
        platform::ResetHeadlessWindow();
        AppActivation().Reset();
        AppActivation().SetTracking(true);
        platform::SetGameFolder(demo);
        LoadDefaultSettings();
        CDisplayManager& display = GetDisplay();
        display.Release();
        display.SetForceAllUpdate(false);
        ASSERT_TRUE(display.Initialize(&sink_, false, nullptr));
        display.SetPointerSource([] { return SPoint{-100, -100}; });
        ScreenEffect().Setup();
        ProgramFont().Create(kProgramFontCell);
        Fleet().SetTownByte(kHomeTown);
        context_.place = SSceneDesc::ForTown(kHomeTown, 0);
        SetGameState(GameState::Playing);

        // A crew, a second ship, an item, a commission and a beaten fleet with a struck ship.
        Officer(kOfficer);
        CShip& second = ShipIn(Fleet(), 1, 30, 8);
        second.SetSailors(20);
        // A figurehead, which the base program's list of the fleet's ships names.
        second.SetFigurehead(3);
        CFleet& beaten = FleetOf(kBeatenFleet, 60);
        CShip& captured = ShipIn(beaten, 0, kCapturedShip, 8);
        captured.SetLoad(0, 4, 1, 30);
        beaten.LoadCargo(4, 1, 0, 30);
        Fleet().PlaceInOcean(0);
        beaten.PlaceInOcean(1);
        EXPECT_EQ(GetFleetTable().SetOceanSlot(1, kBeatenFleet, 2), 1);
        beaten.GetFleetShip(0).GetMobileShip()->state = CMobileShip::kStateStruck;
        HoldACommission();
        previous_ = BindManagementScreens(nullptr);
    }
    void TearDown() override {
        BindManagementScreens(previous_);
        SetGameState(GameState::Playing);
        ScreenEffect().Teardown();
        GetDisplay().SetPointerSource(nullptr);
        GetDisplay().Release();
        LoadDefaultSettings();
        AppActivation().SetTracking(false);
        platform::ResetHeadlessWindow();
    }

    SServiceShown Show(const std::function<void(ManagementScreens&)>& call,
                       ManagementScreens& screens) {
        SetGameState(GameState::Playing);
        sink_.Arm();
        call(screens);
        SServiceShown shown;
        shown.frames = sink_.Disarm();
        if (shown.frames > 0) shown.last = test::CaptureFrame(sink_);
        SetGameState(GameState::Playing);
        return shown;
    }

    // Every operation of the interface, each with what each program's binding does.
    static std::vector<SBoundService> Services();
    // Every operation of the table through the bound screens against the defaults.
    void ExpectBindings(bool baseBinders);

    BoundServicesSink sink_;
    ManagementScreens* previous_ = nullptr;
};

inline std::vector<SBoundService> BoundServicesTest::Services() {
    const std::vector<int> crew{0, 5};
    const auto ships = std::make_shared<std::vector<int>>(std::vector<int>{0, 30});
    constexpr std::uint32_t kLayer = 401;
    constexpr auto B = ServiceBinding::Built;
    constexpr auto L = ServiceBinding::Left;
    constexpr auto Base = ServiceBinding::Base;
    return {
        {"ShowPersonList", [crew](ManagementScreens& s) { s.ShowPersonList(crew, kLayer); }, B,
         Base},
        {"ChoosePerson", [crew](ManagementScreens& s) { s.ChoosePerson(crew, 0, false, kLayer); },
         B, Base},
        {"ShowPersonInformation",
         [crew](ManagementScreens& s) { s.ShowPersonInformation(crew, 1, kLayer); }, B, Base},
        // The base program's equipment panel is its person panel.
        {"ShowPersonEquipment", [](ManagementScreens& s) { s.ShowPersonEquipment(5, kLayer); }, B,
         Base},
        // The base program's information menu, docks and shipyard show ships through their own
        // lists and the ship information view.
        {"ShowShipList",
         [ships](ManagementScreens& s) {
             ShipListRequest request{*ships};
             s.ShowShipList(request);
         },
         B, L},
        {"ChooseShip",
         [ships](ManagementScreens& s) {
             ShipListRequest request{*ships};
             s.ChooseShip(request);
         },
         B, L},
        // The base program lists the fleet's ships in action (a figurehead's ship, say).
        {"ChooseFleetShip", [](ManagementScreens& s) { s.ChooseFleetShip(0, false); }, B, Base},
        {"ChooseFleet",
         [](ManagementScreens& s) {
             const int fleets[] = {0, kBeatenFleet};
             s.ChooseFleet(fleets, kLayer);
         },
         B, Base},
        {"ChooseForce",
         [](ManagementScreens& s) {
             const int forces[] = {0, 1};
             s.ChooseForce(forces, kLayer);
         },
         B, B},
        {"ChooseTown",
         [](ManagementScreens& s) {
             const int towns[] = {10, 11};
             s.ChooseTown(towns, kLayer);
         },
         B, B},
        {"RunFleetInformationView",
         [](ManagementScreens& s) { s.RunFleetInformationView(0, true, nullptr, kLayer); }, B, B},
        {"RunForceInformationView",
         [](ManagementScreens& s) { s.RunForceInformationView(0, nullptr, kLayer, 8); }, B, B},
        // The base dock arranges its fleets on its own screens.
        {"RunChangeFormationView", [](ManagementScreens& s) { s.RunChangeFormationView(); }, B, L},
        {"RunChangeProxyFleetView",
         [](ManagementScreens& s) {
             std::array<int, 5> proxy{};
             proxy.fill(edition::kShipNone);
             s.RunChangeProxyFleetView(kOfficer, proxy, true);
         },
         B, L},
        {"RunShipChangeView", [](ManagementScreens& s) { s.RunShipChangeView(); }, B, L},
        {"ChooseItem",
         [](ManagementScreens& s) {
             const int items[] = {0, 1};
             int filter = 0;
             s.ChooseItem(items, filter, 0, kLayer);
         },
         B, Base},
        {"RunItemInformationView",
         [](ManagementScreens& s) {
             const int items[] = {0, 1};
             s.RunItemInformationView(items, 0, kLayer);
         },
         B, B},
        {"ShowItemInformation", [](ManagementScreens& s) { s.ShowItemInformation(0, kLayer); }, B,
         B},
        {"ShowTreasureMap", [](ManagementScreens& s) { s.ShowTreasureMap(0); }, B, B},
        // The base program takes no commissions.
        {"ShowCommission", [](ManagementScreens& s) { s.ShowCommission(); }, B, L},
        // The base harbour, plaza and settlement have screens of their own.
        {"RunOrganizeLoadView", [](ManagementScreens& s) { s.RunOrganizeLoadView({}, true); }, B,
         L},
        {"ChooseCargoToHandOut", [](ManagementScreens& s) { s.ChooseCargoToHandOut(); }, B, L},
        {"RunSupplyRateView", [](ManagementScreens& s) { s.RunSupplyRateView(kLayer); }, B, L},
        {"TakeCapturedShips", [](ManagementScreens& s) { s.TakeCapturedShips(kBeatenFleet); }, B,
         L},
        {"RunCrewView", [](ManagementScreens& s) { s.RunCrewView(0, kLayer); }, B, B},
        {"RunDeckPersonnelView", [](ManagementScreens& s) { s.RunDeckPersonnelView(); }, B, Base},
        // The base shipyard's refit runs the base remodel screens.
        {"RunDeckRemodelView", [](ManagementScreens& s) { s.RunDeckRemodelView(0); }, B, L},
        {"RunDeckCharaAnime", [](ManagementScreens& s) { s.RunDeckCharaAnime(); }, B, Base},
        // The enhanced settlement shares the spoils on the cargo screen.
        {"RunBootyView", [](ManagementScreens& s) { s.RunBootyView(); }, L, Base},
    };
}

inline void BoundServicesTest::ExpectBindings(bool baseBinders) {
    ManagementScreens defaults;
    ManagementScreens& bound = GetManagementScreens();
    ASSERT_NE(&bound, &defaults);
    for (const SBoundService& service : Services()) {
        ServiceBinding expected = edition::kIsBase ? service.base : service.enhanced;
        if (expected == ServiceBinding::Base)
            expected = baseBinders ? ServiceBinding::Built : ServiceBinding::Left;
        const SServiceShown before = Show(service.call, defaults);
        const SServiceShown shown = Show(service.call, bound);
        const bool same = shown.frames == before.frames &&
                          (shown.frames == 0 || shown.last.pixels == before.last.pixels);
        if (expected == ServiceBinding::Built) {
            EXPECT_GT(shown.frames, 0) << service.name << ": nothing shown";
            EXPECT_FALSE(same) << service.name << ": the default shown";
        } else {
            EXPECT_TRUE(same) << service.name << ": bound, though listed as left";
        }
    }
}

}  // namespace nv7::test
