#pragma once
// The town scene: one run is one stay in the port the hero's fleet lies in. It builds the town
// screen (the panorama in its window, the frame, the information panel with date and money, the
// command bar and the town map), runs the arrival events and checks, then the visit loop: a
// facility chosen on the map is made, run and destroyed, and the player is back on the map. The
// stay ends when the harbour's departure is accepted or the game leaves play; the screen is torn
// down on every path, so that views, sprites and surfaces end as they began.

#include <array>
#include <memory>

#include "core/bitmap.h"
#include "game/scene.h"
#include "town/town_map_view.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

class CTownScene : public CScene {
public:
    static constexpr int kMapMode = 13;
    static constexpr int kNoPicture = 61;
    static constexpr int kMiddlePan = 72;
    static constexpr int kRightPan = 143;
    static constexpr SRect kPictureWindow{16, 16, 480, 464};

    // The screen's sprites, in the order they are made.
    enum Sprite : int { kPicture, kLeftStrip, kRightFrame, kPanel, kMoneyBox, kCommandBar };

    CTownScene() = default;
    ~CTownScene() override;

    SceneKind GetKind() const override { return SceneKind::Town; }
    void Run(int samePlace, int firstRun) override;
    void PlayBgm() override;

    // ---- what the facilities call ----
    // n days pass, the header following each; n of 0 only redraws.
    void PassDays(int n);
    virtual void RefreshTownHeader();
    virtual void DrawTownHeader();
    void DrawDate();
    void ShowHomeFleetMarkers();
    // Set while the inn's once-a-stay story has been told in this stay.
    int& InnVisitFlag() { return innVisit_; }

    // ---- the screen ----
    virtual int BuildScreen();
    virtual void TearDownScreen();
    // A facility 0-11, or the map mode when a command was chosen (GetMapChoice then holds the
    // command) or the game left play.
    virtual int ChooseOnMap();
    virtual void ShowMapControls();
    virtual void HideMapControls();
    void ShowTownPicture(int facility);
    void DrawPictureWindow(int facility, const SRect& dest, const SRect& source);
    // 1 when the panorama moved a pixel toward the facility's side, 0 when it stands there.
    int PanTowardFacility(int facility);
    void CheckEscortArrival();

    CTownSceneView* GetView() const { return view_.get(); }
    CSurfaceSprite* GetSprite(Sprite which) const {
        return sprites_[static_cast<std::size_t>(which)].get();
    }
    int GetCurrentFacility() const { return currentFacility_; }
    int GetPanOffset() const { return panOffset_; }
    int GetLoadedPicture() const { return loadedPicture_; }
    // How often the whole header was drawn since the scene was made.
    int GetHeaderRedraws() const { return headerRedraws_; }
    // What the last round on the map chose: a facility, a command or -1.
    int GetMapChoice() const { return mapChoice_; }

protected:
    // Command 12-16 of the map, column by column: the sea-area map, the deck, the information
    // menu, the crew, the system menu. 1 when the stay goes on.
    virtual int RunCommand(int command);
    void SetSprite(Sprite which, std::unique_ptr<CSurfaceSprite> sprite) {
        sprites_[static_cast<std::size_t>(which)] = std::move(sprite);
    }
    void ReleaseSprites();
    void ResetPicture(int facility) {
        currentFacility_ = facility;
        loadedPicture_ = kNoPicture;
        panOffset_ = kMiddlePan;
    }
    void ReleasePicture() { picture_.DeleteObject(); }
    void SetMapChoice(int choice) { mapChoice_ = choice; }
    int CurrentMode() const;

private:
    void RunArrivalChecks(int town);
    // 1 when the stay goes on.
    int RunFacility(int mode);

    std::unique_ptr<CTownSceneView> view_;
    std::array<std::unique_ptr<CSurfaceSprite>, 6> sprites_;
    CBitmap picture_;
    int currentFacility_ = 3;
    int loadedPicture_ = kNoPicture;
    int panOffset_ = kMiddlePan;
    int innVisit_ = 0;
    int headerRedraws_ = 0;
    int mapChoice_ = -1;
};

// A town wants goods in one of its two wanted entries.
bool TownHasWantedGoods(int town);

// The scene the programs' factory makes for towns: the bound maker's, else this one.
std::unique_ptr<CScene> MakeTownScene();
// The base program's stay runs the same visit on its own town screen: its program sets the maker
// at start-up, and the setter answers the maker it replaces.
using TownSceneMaker = std::unique_ptr<CScene> (*)();
TownSceneMaker SetTownSceneMaker(TownSceneMaker maker);

}  // namespace nv7
