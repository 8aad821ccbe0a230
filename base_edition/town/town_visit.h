#pragma once
// The base program's town scene: the stay's visit loop of the shared scene on the base town
// screen. Arrival builds the windows; each round redraws the header, makes the view of points
// and buttons and runs it; the view is deleted before the chosen facility or command runs; every
// path out of the stay tears the windows down.

#include <memory>

#include "base_edition/town/town_windows.h"
#include "town/town_scene.h"

namespace nv7::base {

class CMoneyInformationView;

class CTownScene final : public nv7::CTownScene {
public:
    static constexpr SPoint kMoneyAt{304, 424};

    ~CTownScene() override;

    int BuildScreen() override { return CreateWindows(); }
    void TearDownScreen() override { DestroyWindows(); }
    int ChooseOnMap() override;
    void ShowMapControls() override {}
    void HideMapControls() override { DeleteTownSceneView(); }
    // The money window is made anew with the force's money.
    void DrawTownHeader() override;

    int CreateWindows();
    void DestroyWindows();
    void RemoveHeaderWindows();
    void CreateTownSceneView();
    void DeleteTownSceneView();

    bool IsSecondSet() const { return secondSet_; }
    CTownSceneView* GetBaseView() const { return view_.get(); }
    CMoneyInformationView* GetMoneyWindow() const { return money_.get(); }

protected:
    // The view reports ids by meaning; the shared loop runs them by column.
    int RunCommand(int command) override;

private:
    bool secondSet_ = false;
    STownWindowPictures pictures_;
    std::unique_ptr<CTownSceneView> view_;
    std::unique_ptr<CMoneyInformationView> money_;
};

// The scene the base program's factory makes for towns.
std::unique_ptr<CScene> MakeTownScene();

}  // namespace nv7::base
