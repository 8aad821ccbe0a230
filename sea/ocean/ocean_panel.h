#pragma once
// The ocean panel and its commands: the screen around the sea view (the panel's sprites, the
// wheel, the pause sign, the command bar and the panel's buttons, in auto-move and patrol the
// mode buttons), built when the scene sets up and torn down when it leaves, and what the player
// does with it: the buttons' commands, the steering and sail keys, the pause and the buttons'
// tips. It keeps the screen and how fast held steering keys turn the wheel.
//
// The commands reach the voyage (course, sails, anchor, half sail, speed, pause), the battle
// (the attack, the end of auto-move and patrol) and the discovery (the search); the screens of
// other parts of the game through COceanScreens. The battle asks the panel for the little it
// shows through CBattlePanel; the voyage shows its speed and course on the panel through the
// sea view's panel sink. Without a screen every operation does nothing.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "sea/battle/ocean_battle.h"
#include "sea/ocean/ocean_scene_port.h"
#include "sea/view/sea_view_sink.h"

namespace nv7 {

class CMapView;
class COceanDiscovery;
class COceanMapData;
class COceanVoyage;
class CSeaViewOwner;
class CView;
struct SOceanScreen;

class COceanPanel;

// The panel's part of the sea-view sink: speed bar, wheel, compass and discovery card.
class COceanPanelSink : public CSeaViewSink {
public:
    explicit COceanPanelSink(COceanPanel& panel) : panel_(panel) {}
    void SetUnitMotion(int, int, int) override {}
    void SetSpeed(int speed) override;
    int GetMaxSpeed() const override;
    void ShowCourse(int heading) override;
    void InvalidateShipState() override;
    void ScrollSky(int) override {}
    void InvalidateWeather() override {}
    void ReloadWeatherEffect() override {}
    void LookUpAtSky() override {}
    void LookBackAtSea() override {}
    void UpdateFrame() override {}
    void ShowSearchCircle(int) override {}
    void HideSearchCircle() override {}
    void ShowStill(int) override {}
    void HideStill() override {}
    void RunDiscoveryCard(int area) override;

private:
    COceanPanel& panel_;
};

class COceanPanel : public CBattlePanel {
public:
    // The buttons' command numbers.
    enum Command : int {
        kCommandRouteMap = 0,
        kCommandDeck = 1,
        kCommandInformation = 2,
        kCommandCrew = 3,
        kCommandSystem = 4,
        kCommandSailsLeft = 5,
        kCommandSailsRight = 6,
        kCommandAttack = 7,
        kCommandSearch = 8,
        kCommandAnchor = 9,
        kCommandHalfSail = 10,
        kCommandStop = 11,
        kCommandDoubleSpeed = 12,
    };

    COceanPanel(const SVoyageBinding& binding, COceanVoyage& voyage, COceanBattle& battle,
                COceanDiscovery& discovery);
    ~COceanPanel() override;

    // ---- the screen (sea/ocean/ocean_screen.cpp) ----
    // The screen in the order it is drawn up: the buttons and the sea view children of the
    // scene's view, the grid loaded between the wheel and the sea view (which reads it), clicks
    // on the sea going to the owner. 0 on any failure, `failure` naming the file whose reading
    // failed (none when no file is to blame); the caller tears down what was built.
    int Build(CView& scene, COceanMapData& map, CSeaViewOwner& owner, const char*& failure);
    // The screen destroyed; leaving auto-move or patrol resets the fleet's route navigator and
    // turns double speed off.
    void TearDown();
    // The screen while it is built; none otherwise.
    SOceanScreen* GetScreen() const { return m_screen.get(); }
    CMapView* GetMapView() const;
    // Once a frame unless paused: the sea view and the compass brought up to date.
    void UpdatePictures();
    // The tip of the sea object under the pointer, else of the button under it.
    void ShowTips();
    // The tip of the panel button under the pointer.
    void ShowButtonTip();

    // ---- commands and input (sea/ocean/ocean_panel.cpp) ----
    void OnCommand(int id);
    // The system button (command 4); shortcuts 0-4 the command bar's buttons.
    CView* GetDefaultChild() const;
    CView* GetShortcutView(int n) const;
    // Steering keys turn the wheel (faster while held); the sail keys turn the sails. Nothing
    // while the mode buttons are up.
    void ProcessInput(std::uint32_t buttons);
    void OnWheel(int delta);
    // Pauses or resumes.
    void OnCancel();
    // A ship clicked on the sea: in battle the unit display shows it, else the fleet of a known
    // force is shown.
    void OnMapObjectClicked(int unit);
    int GetTurnStep() const { return m_turnStep; }
    // Once a frame: each sail button held turns the sails a step; one pressed and let go again
    // inside the frame turned them its step as it was let go.
    void TurnSailsByHeldButtons();
    // The stop and double-speed buttons of auto-move and patrol (off 0), or back to the sailing
    // controls (off 1).
    void SetAutoMoveButtons(int off);
    bool HasModeButtons() const;

    // ---- what the battle shows ----
    void ShowBattleUnit(int unit) override;
    void ClearBattleUnit(int unit) override;
    void ShowBattleControls(bool battle) override;
    // The sail-turning buttons hidden (and the sails trimmed by themselves) in auto-move and at
    // half sail without a free sail handler's seat.
    void UpdateSailButtons() override;
    void StopAutoMove() override;

private:
    void ToggleAnchor();
    void ToggleHalfSail();
    void EndModeSailing();
    void ShowPause(bool on);
    // The command buttons shown (activated) or hidden; a button not made is passed over.
    void ShowButtons(std::initializer_list<int> commands, bool shown);
    // Commands 9 and 10 show their second faces (anchored, half sail) or their first.
    void ShowToggleFaces(int command, bool second);
    // The double-speed button shows the face of the speed now.
    void ShowSpeedFace();
    // A sail button let go inside it (command 5 or 6).
    void TurnSailsByClick(int command);

    const SVoyageBinding& m_binding;
    COceanVoyage& m_voyage;
    COceanBattle& m_battle;
    COceanDiscovery& m_discovery;
    COceanPanelSink m_sink{*this};
    std::unique_ptr<SOceanScreen> m_screen;
    // The scene's view, the parent of the screen's buttons, while the screen is built.
    CView* m_sceneView = nullptr;
    std::int32_t m_turnStep = 1;
    // Whether a frame has seen each sail button (left, right) held during its press.
    std::array<bool, 2> m_sailsTurnedByHold{};
};

}  // namespace nv7
