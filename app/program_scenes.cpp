/*
 * Connects the shared scene interfaces to the code that does their work. Small adapter classes
 * pass each request on to a free function, a view or the management screens, and fill in fixed
 * layers and positions on the way. The binder hands over one lasting object of each class, then a
 * maker function for each town facility. The adapters keep no state between calls.
 */
#include "app/program_scenes.h"

#include <memory>

#include "edition/edition.h"
#include "game/play_menus.h"
#include "game/scene_factory.h"
#include "game/scene_manager.h"
#include "sea/battle/into_battle_view.h"
#include "sea/maps/route_map.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ocean_scenes.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/view/map_view.h"
#include "town/exchange/exchange_facility.h"
#include "town/guild/guild.h"
#include "town/harbour.h"
#include "town/inn.h"
#include "town/palace.h"
#include "town/plaza/plaza_view.h"
#include "town/remains_facility.h"
#include "town/shipyard.h"
#include "town/tavern.h"
#include "town/town_info.h"
#include "town/town_scene.h"
#include "town/town_screens.h"
#include "ui/text/message_window.h"
#include "ui/text/window_presenter.h"
#include "world/town/request_template.h"
#include "world/town/town.h"

namespace nv7 {
namespace {

// Makes a new scene that the caller owns. A kind without a case here gives null, so a new kind
// needs its own case before it can be played.
class CProgramSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        switch (kind) {
            case SceneKind::Ocean:
                return MakeOceanScene();
            case SceneKind::SeaArea:
                return MakeSeaAreaScene();
            case SceneKind::Town:
                return MakeTownScene();
            default:
                return nullptr;
        }
    }
};

// The ocean's commands: the route map, the menus of the game flow and the battle's target picker;
// deck posting, fleet and item information through the management screens.
class CProgramOceanScreens final : public COceanScreens {
public:
    // The nv7:: prefix reaches the free function of the same name. Without it the call would find
    // this method again and never end; the two menus below need it for the same reason.
    void RunSeaAreaMap() override { nv7::RunSeaAreaMap(); }
    void RunDeckPersonnelView() override { GetManagementScreens().RunDeckPersonnelView(); }
    void RunInformationMenu() override { nv7::RunInformationMenu(); }
    void RunSystemMenu(int noSeaSettings) override { nv7::RunSystemMenu(noSeaSettings); }
    // The target picker over the sea view.
    void CommandAttack(COceanScene& scene) override {
        // The scene calls this back with its view sink. When the sink is not a CMapView the cast
        // gives null, and the picker runs without map data.
        scene.CommandAttack([](CSeaViewSink* sink) {
            const auto* view = dynamic_cast<CMapView*>(sink);
            const SAttackTarget target =
                RunIntoBattleView(view != nullptr ? view->GetMapData() : nullptr, sink);
            // The picker and the scene have separate result types, so a further value of the
            // target reaches the scene only if it is copied here as well.
            COceanScene::SBattleChoice choice;
            choice.fleet = target.fleet;
            choice.town = target.town;
            return choice;
        });
    }
    void RunFleetInformationView(int fleet) override {
        GetManagementScreens().RunFleetInformationView(fleet, false, nullptr, kMenuScreenLayer);
    }
    void ShowItemInformation(int item) override {
        GetManagementScreens().ShowItemInformation(item, kMenuScreenLayer);
    }
};

// The route map's panels: the town's information; deck posting and the force panel through the
// management screens.
class CProgramRouteMapScreens final : public CRouteMapScreens {
public:
    void RunDeckPersonnelView() override { GetManagementScreens().RunDeckPersonnelView(); }
    void RunForceInformationView(int force, int area, std::uint32_t layer) override {
        // The runner takes the layer before the area, the reverse of this method's own order. The
        // position goes by address, which stays valid because the constant is static.
        GetManagementScreens().RunForceInformationView(force, &kForcePanelAt, layer, area);
    }
    std::unique_ptr<CRectView> CreateTownInformationView(int town, std::uint32_t layer) override {
        auto view = std::make_unique<CTownInformationView>();
        // When Create fails, the view is destroyed on return by its unique_ptr and the caller gets
        // null.
        if (!view->Create(town, layer, kTownPanelAt, 0, nullptr)) return nullptr;
        return view;
    }

private:
    static constexpr SPoint kTownPanelAt{496, 0};
    static constexpr SPoint kForcePanelAt{160, 0};
};

// The town's questions: a client speaks through the talk window; the force selection view is the
// management screens'.
class CProgramTownScreens final : public CTownScreens {
public:
    int ChooseForce(std::span<const int> forces, int layer) override {
        return GetManagementScreens().ChooseForce(forces, static_cast<std::uint32_t>(layer));
    }
    void TalkClientMessage(int client, int id, MessageArgs args) override {
        // The clients' lines take at most two arguments.
        const std::vector<FormatArg> a = ToFormatArgs(args);
        const SRequestTemplate* t = GetRequestTemplate(client);
        // A braced list has its length fixed in the source, hence one call for each count. A third
        // argument or a later one would be dropped.
        if (a.empty())
            nv7::TalkClientMessage(t, id);
        else if (a.size() == 1)
            nv7::TalkClientMessage(t, id, {a[0]});
        else
            nv7::TalkClientMessage(t, id, {a[0], a[1]});
    }
};

}  // namespace

// The binders are given addresses, so the objects are static and live on after this function
// returns; as locals they would leave dangling pointers behind.
void BindProgramScenes() {
    static CProgramSceneFactory scenes;
    BindSceneFactory(&scenes);
    static CProgramOceanScreens screens;
    BindOceanScreens(&screens);
    static CProgramRouteMapScreens routeMapScreens;
    BindRouteMapScreens(&routeMapScreens);
    static CProgramTownScreens townScreens;
    BindTownScreens(&townScreens);
    BindTownFacility(kFacilityExchange, MakeExchangeFacility);
    BindTownFacility(CGuild::kFacility, MakeGuildFacility);
    BindTownFacility(kFacilityTavern, MakeTavernFacility);
    // Palace and governor share one maker, as do the ruins, the church and the gate below.
    BindTownFacility(kFacilityPalace, MakePalaceFacility);
    BindTownFacility(kFacilityGovernor, MakePalaceFacility);
    BindTownFacility(kFacilityInn, MakeInnFacility);
    for (const int ruins : {kFacilityRuins, kFacilityChurch, kFacilityGate})
        BindTownFacility(ruins, MakeRemainsFacility);
    BindTownFacility(kFacilityHarbour, MakeHarbourFacility);
    BindTownFacility(kFacilityShipyard, MakeShipyardFacility);
    // The shared plaza is the enhanced program's; the base program binds its own.
    if constexpr (!edition::kIsBase) BindTownFacility(kFacilityPlaza, MakePlazaFacility);
}

}  // namespace nv7
