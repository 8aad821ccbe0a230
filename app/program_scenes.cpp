#include "app/program_scenes.h"

#include <memory>

#include "engine/message_window.h"
#include "game/play_menus.h"
#include "game/scene_factory.h"
#include "game/scene_manager.h"
#include "game/stand_in_scenes.h"
#include "sea/ocean_scenes.h"
#include "sea/ocean_screen.h"
#include "town/town_scene.h"
#include "town/town_screens.h"
#include "world/request_template.h"

namespace nv7 {
namespace {

// The ocean and the towns are played by their own scenes; the sea area by a stand-in until its
// own exists.
class CProgramSceneFactory final : public CSceneFactory {
public:
    std::unique_ptr<CScene> MakeScene(SceneKind kind) override {
        if (kind == SceneKind::Ocean) return MakeOceanScene();
        if (kind == SceneKind::Town) return MakeTownScene();
        return standIns_.MakeScene(kind);
    }

private:
    CStandInSceneFactory standIns_;
};

// The menus of the game flow; the route map, deck posting, the battle's target picker, fleet and
// item information belong to screens the program does not have yet, and their commands do
// nothing.
class CProgramOceanScreens final : public COceanScreens {
public:
    void RunSeaAreaMap() override {}
    void RunDeckPersonnelView() override {}
    void RunInformationMenu() override { nv7::RunInformationMenu(); }
    void RunSystemMenu(int noSeaSettings) override { nv7::RunSystemMenu(noSeaSettings); }
    void CommandAttack(COceanScene& /*scene*/) override {}
    void RunFleetInformationView(int /*fleet*/) override {}
    void ShowItemInformation(int /*item*/) override {}
};

// The town's questions: a client speaks through the talk window; the force selection view
// belongs to the management screens, which the program does not have yet, and chooses none.
class CProgramTownScreens final : public CTownScreens {
public:
    int ChooseForce(std::span<const int> /*forces*/, int /*layer*/) override { return -1; }
    void TalkClientMessage(int client, int id) override {
        nv7::TalkClientMessage(GetRequestTemplate(client), id);
    }
};

}  // namespace

void BindProgramScenes() {
    static CProgramSceneFactory scenes;
    BindSceneFactory(&scenes);
    static CProgramOceanScreens screens;
    BindOceanScreens(&screens);
    static CProgramTownScreens townScreens;
    BindTownScreens(&townScreens);
}

}  // namespace nv7
