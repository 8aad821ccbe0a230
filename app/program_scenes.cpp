#include "app/program_scenes.h"

#include <memory>

#include "game/play_menus.h"
#include "game/scene_factory.h"
#include "game/scene_manager.h"
#include "game/stand_in_scenes.h"
#include "sea/battle_target.h"
#include "sea/ocean_scene.h"
#include "sea/ocean_scenes.h"
#include "sea/ocean_screen.h"

namespace nv7 {
namespace {

// The ocean is played by its own scene; the sea area and the towns by stand-ins until theirs
// exist.
class CProgramSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::Ocean) return MakeOceanScene();
        return standIns_.MakeScene(kind);
    }

private:
    CStandInSceneFactory standIns_;
};

// The menus of the game flow; the route map, deck posting, fleet and item information belong to
// screens the program does not have yet, and their commands do nothing.
class CProgramOceanScreens final : public COceanScreens {
public:
    void RunSeaAreaMap() override {}
    void RunDeckPersonnelView() override {}
    void RunInformationMenu() override { nv7::RunInformationMenu(); }
    void RunSystemMenu(int noSeaSettings) override { nv7::RunSystemMenu(noSeaSettings); }
    // Until the target picker's view is bound, the attack aims at the nearest other fleet.
    void CommandAttack(COceanScene& scene) override {
        scene.CommandAttack([](CSeaViewSink* view) {
            COceanScene::SBattleChoice choice;
            choice.fleet = PickFleet(view, NearestOtherFleetUnit());
            return choice;
        });
    }
    void RunFleetInformationView(int /*fleet*/) override {}
    void ShowItemInformation(int /*item*/) override {}
};

}  // namespace

void BindProgramScenes() {
    static CProgramSceneFactory scenes;
    BindSceneFactory(&scenes);
    static CProgramOceanScreens screens;
    BindOceanScreens(&screens);
}

}  // namespace nv7
