#include "app/program_scenes.h"

#include <memory>

#include "game/play_menus.h"
#include "game/scene_factory.h"
#include "game/scene_manager.h"
#include "game/stand_in_scenes.h"
#include "sea/ocean_scenes.h"
#include "sea/ocean_screen.h"
#include "sea/route_map.h"

namespace nv7 {
namespace {

// The ocean and the sea area are played by their own scenes; the towns by a stand-in until
// theirs exists.
class CProgramSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::Ocean) return MakeOceanScene();
        if (kind == SceneKind::SeaArea) return MakeSeaAreaScene();
        return standIns_.MakeScene(kind);
    }

private:
    CStandInSceneFactory standIns_;
};

// The menus of the game flow and the route map; deck posting, the battle's target picker, fleet and
// item information belong to screens the program does not have yet, and their commands do
// nothing.
class CProgramOceanScreens final : public COceanScreens {
public:
    void RunSeaAreaMap() override { nv7::RunSeaAreaMap(); }
    void RunDeckPersonnelView() override {}
    void RunInformationMenu() override { nv7::RunInformationMenu(); }
    void RunSystemMenu(int noSeaSettings) override { nv7::RunSystemMenu(noSeaSettings); }
    void CommandAttack(COceanScene& /*scene*/) override {}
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
