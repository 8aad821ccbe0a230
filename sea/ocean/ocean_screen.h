#pragma once
// The ocean scene's screen, built by the ocean panel when the scene sets up and torn down when
// it leaves (sea/ocean/ocean_panel.h): the sea view, the panel sprites, the wheel, the pause
// sign, the command buttons and, in auto-move and patrol, the mode buttons. While the screen
// exists the voyage shows itself through the sea view (and its panel part through the panel's
// sink).
//
// The screens of other parts of the game that the commands open (the route map, deck posting,
// the information and system menus, fleet and item information, the attack's target picker)
// are reached through COceanScreens, which the program binds; a command whose screen is not
// bound does nothing.

#include <array>
#include <memory>

#include "sea/ocean/ocean_info.h"
#include "sea/ocean/ocean_panel_sprites.h"
#include "sea/ocean/ocean_wheel.h"
#include "sea/view/map_view.h"
#include "ui/views/sprite_button.h"
#include "world/world_services.h"

namespace nv7 {

class COceanBattle;

class COceanScreens {
public:
    virtual ~COceanScreens() = default;
    // Command 0: the route map of the fleet's sea area, modal.
    virtual void RunSeaAreaMap() = 0;
    // Command 1: deck posting.
    virtual void RunDeckPersonnelView() = 0;
    // Command 2: the information menu.
    virtual void RunInformationMenu() = 0;
    // Command 4: the system menu without the sea settings (1).
    virtual void RunSystemMenu(int noSeaSettings) = 0;
    // Command 7: the target picker and the battle against the fleet or town chosen.
    virtual void CommandAttack(COceanBattle& battle) = 0;
    // A clicked fleet's information.
    virtual void RunFleetInformationView(int fleet) = 0;
    // The item information screen for one item.
    virtual void ShowItemInformation(int item) = 0;
};

// Binds the screens (none: the commands that need them do nothing); returns the previous.
COceanScreens* BindOceanScreens(COceanScreens* screens);
COceanScreens* GetOceanScreens();

// The world's services while the ocean scene runs: those bound (presenter, game context, the
// state saved after the world, the close-combat screens a boarding opens) with the scene's own
// up-calls in place of the bound ones.
WorldServices OceanSceneServices(UpCalls& sceneUpCalls);

struct SOceanScreen {
    // The button of command 0-10; none outside or before it is made.
    CSurfaceSpriteButton* Button(int command) const {
        return command >= 0 && command < static_cast<int>(commandButtons.size())
                   ? commandButtons[static_cast<std::size_t>(command)].get()
                   : nullptr;
    }

    std::unique_ptr<CShipStateSprite> shipState;
    std::unique_ptr<CWheelSprite> wheel;
    std::unique_ptr<CWheelView> wheelView;
    std::unique_ptr<CMapView> mapView;
    std::unique_ptr<CPauseSprite> pause;
    std::array<std::unique_ptr<CFrameSprite>, 3> frames;  // left, top, bottom
    std::unique_ptr<CFrameInfoSprite> frameInfo;
    std::unique_ptr<CRightFrameSprite> rightFrame;
    std::unique_ptr<CSpeedBarSprite> speedBar;
    std::array<std::unique_ptr<CSurfaceSpriteButton>, 11> commandButtons;
    // Command 11, then the two faces of command 12 (only the first with a plain stop button).
    std::array<std::unique_ptr<CStandardGraphicalButton>, 3> modeButtons;
    // The faces of the sail-turning buttons (normal, pressed) and of commands 7-10: the first
    // pair, and for 9 and 10 the second.
    std::array<std::unique_ptr<CSurface>, 4> sailTurnPictures;
    std::array<std::array<std::unique_ptr<CSurface>, 4>, 4> togglePictures;
    // The tip balloon counted this screen in; a set-up that failed before that must not count
    // it out, or every later screen would find the tips' nesting one short.
    bool tipScreenEntered = false;
};

}  // namespace nv7
