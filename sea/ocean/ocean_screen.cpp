// The ocean panel's screen: built in the order it is drawn up (the panel's sprites, the wheel,
// the grid and the sea view over it, the frames, the command bar and the panel's buttons) and
// torn down again; the pictures and tips it brings up to date each frame.

#include "sea/ocean/ocean_screen.h"

#include <initializer_list>
#include <span>

#include "core/bitmap.h"
#include "platform/folders.h"
#include "sea/maps/command_bar_pictures.h"
#include "sea/ocean/ocean_panel.h"
#include "sea/ocean/ocean_voyage.h"
#include "sea/sea_world.h"
#include "sea/view/ocean_map_data.h"
#include "sea/view/sea_projection.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/routes/town_route.h"
#include "world/scene_desc.h"

namespace nv7 {
namespace {

// Held without ownership: whoever binds the screens keeps them alive until another set, or null,
// is bound.
COceanScreens* g_screens = nullptr;

constexpr std::uint32_t kButtonLayer = 101;
constexpr const char* kCommandPack = "combtn.nv7";
constexpr const char* kWorldMapFile = "World.dat";
constexpr SRect kShipStateRect{528, 248, 608, 328};
constexpr SRect kWheelRect{528, 344, 608, 424};
constexpr SRect kPauseRect{216, 240, 296, 256};
constexpr SRect kFrameInfoRect{496, 0, 640, 190};
constexpr SRect kRightFrameRect{480, 0, 640, 480};
constexpr SRect kSpeedBarRect{496, 464, 640, 480};
struct SFramePlace {
    SRect rect;
    int picture;
};
// In the order of SOceanScreen::frames: left, top, bottom. With the right frame starting at x 480
// they leave 16 to 480 by 32 to 464 open for the sea.
constexpr SFramePlace kFrames[3] = {
    {{0, 0, 16, 480}, 5}, {{16, 0, 480, 32}, 4}, {{16, 464, 480, 480}, 6}};
// The sail-turning buttons' places and faces (normal, pressed).
constexpr SPoint kSailTurnAt[2] = {{496, 192}, {568, 192}};
constexpr int kSailTurnFaces[2][2] = {{9, 10}, {11, 12}};
// Commands 7-10: first faces, then (9 and 10) the second.
constexpr int kToggleFaces[4][4] = {
    {13, 14, -1, -1}, {17, 18, -1, -1}, {19, 20, 21, 22}, {23, 24, 25, 26}};

// The file behind a failed set-up step, when one of the files it reads is not in the folder.
const char* MissingFileOf(std::initializer_list<const char*> files) {
    // Files are tried in list order and the first one not found is named. Null means they were all
    // found, so the failure has another cause. The answer is the caller's own pointer, which must
    // outlive the call, as string literals do.
    for (const char* file : files) {
        if (!platform::FindGameFile(file)) return file;
    }
    return nullptr;
}

// A push button that never takes the focus (the sail-turning buttons).
class CNonFocusButton final : public CSurfaceSpritePushButton {
public:
    int IsSelectable() override { return 0; }
};

// Null can mean that there is no such face (a negative entry) or that loading failed; the caller
// looks at the entry again to tell the two apart.
std::unique_ptr<CSurface> PictureOrNone(int entry) {
    return entry >= 0 ? LoadPanelPicture(entry) : nullptr;
}

// The right and bottom edges are the corner plus the size: a picture 24 by 20 at (507, 436) gives
// {507, 436, 531, 456}.
SRect PictureRect(SPoint at, const CSurface& picture) {
    return {at.x, at.y, at.x + picture.GetWidth(), at.y + picture.GetHeight()};
}

void SetBlackKey(CSurfaceSpriteButton& button) {
    button.SetColorKey(button.ColorToPixel(0));
}

}  // namespace

// The previous binding is returned so that a caller can bind its own screens for a while and then
// put the old ones back.
COceanScreens* BindOceanScreens(COceanScreens* screens) {
    COceanScreens* previous = g_screens;
    g_screens = screens;
    return previous;
}

COceanScreens* GetOceanScreens() {
    return g_screens;
}

// Each step that fails returns 0 at once with the file to blame, or null when none is. What was
// built by then stays in m_screen until TearDown releases it. The tip balloon is entered last,
// when nothing more can fail.
int COceanPanel::Build(CView& scene, COceanMapData& map, CSeaViewOwner& owner,
                       const char*& failure) {
    failure = nullptr;
    m_turnStep = 1;
    m_sceneView = &scene;
    m_screen = std::make_unique<SOceanScreen>();
    SOceanScreen& s = *m_screen;
    auto fail = [&failure](const char* file) {
        failure = file;
        return 0;
    };

    s.shipState = std::make_unique<CShipStateSprite>();
    if (!s.shipState->Create(kShipStateRect)) return fail(kPanelPack);
    s.wheel = std::make_unique<CWheelSprite>();
    if (!s.wheel->Create(kWheelRect)) return fail(kPanelPack);
    s.wheel->SetCourse(m_voyage.GetCourseHeading());
    s.wheelView = std::make_unique<CWheelView>();
    if (!s.wheelView->Create(kWheelRect, -1, &scene, &m_voyage)) return fail(nullptr);
    // The grid is read before the sea view is created over it, and a failure here can be blamed on
    // the one file.
    if (!map.Load()) return fail(kWorldMapFile);
    s.mapView = std::make_unique<CMapView>();
    // Creating the view reads several files, so the blame goes to the first that is missing. If
    // the four are present the failure names no file.
    if (!s.mapView->Create(kSeaViewRect, -1, &scene, &map, &owner))
        return fail(MissingFileOf({"Chip.nv7", "Sky.nv7", "Weather.nv7", "ship.nv7"}));
    // The view is given a pointer to the panel's sink, a member of this panel, so the panel has to
    // outlive the view.
    s.mapView->BindPanel(&m_sink);
    s.pause = std::make_unique<CPauseSprite>();
    if (!s.pause->Create(kPauseRect)) return fail(nullptr);
    for (std::size_t i = 0; i < s.frames.size(); ++i) {
        s.frames[i] = std::make_unique<CFrameSprite>();
        if (!s.frames[i]->Create(kFrames[i].rect, kFrames[i].picture, 0)) return fail(kPanelPack);
    }
    s.frameInfo = std::make_unique<CFrameInfoSprite>();
    if (!s.frameInfo->Create(kFrameInfoRect)) return fail(kPanelPack);
    s.rightFrame = std::make_unique<CRightFrameSprite>();
    if (!s.rightFrame->Create(kRightFrameRect)) return fail(kPanelPack);
    s.speedBar = std::make_unique<CSpeedBarSprite>();
    if (!s.speedBar->Create(kSpeedBarRect)) return fail(kPanelPack);

    // A graphical button alone stands without its palette, with the shared pieces; the ocean
    // screen is not played without its command bar's pictures: its set-up fails on that file.
    if (CPalette palette; !palette.LoadFromPack(kCommandPack, 0)) return fail(kCommandPack);
    // Commands 0 to 4 stand in a row, 80 wide with gaps of 16: command 0 spans x 16 to 96, command
    // 4 spans 400 to 480, ending where the right frame begins.
    for (int n = kCommandRouteMap; n <= kCommandSystem; ++n) {
        auto button = std::make_unique<CStandardGraphicalButton>();
        const SRect rect{16 + 96 * n, 8, 16 + 96 * n + 80, 24};
        // The table gives the first face; the second is the next entry of the pack.
        const int picture = kCommandBarPictures[static_cast<std::size_t>(n)];
        if (!button->Create(kButtonLayer, rect, n, &scene, kCommandPack, picture, picture + 1, 0,
                            true))
            return fail(kCommandPack);
        SetBlackKey(*button);
        // The slot is the command's number, which is what lets SOceanScreen::Button look a button
        // up directly.
        s.commandButtons[static_cast<std::size_t>(n)] = std::move(button);
    }
    for (int i = 0; i < 2; ++i) {
        // Faces lie in pairs, normal then pressed: the first button uses slots 0 and 1, the second
        // 2 and 3.
        auto& normal = s.sailTurnPictures[static_cast<std::size_t>(2 * i)];
        auto& pressed = s.sailTurnPictures[static_cast<std::size_t>(2 * i + 1)];
        normal = LoadPanelPicture(kSailTurnFaces[i][0]);
        pressed = LoadPanelPicture(kSailTurnFaces[i][1]);
        if (!normal || !pressed) return fail(kPanelPack);
        auto button = std::make_unique<CNonFocusButton>();
        // The button gets bare pointers; the screen keeps ownership of the pictures. The normal
        // face also decides the button's size below.
        button->SetPictures(normal.get(), pressed.get());
        if (!button->Create(kButtonLayer, PictureRect(kSailTurnAt[i], *normal),
                            kCommandSailsLeft + i, &scene, true))
            return fail(nullptr);
        s.commandButtons[static_cast<std::size_t>(kCommandSailsLeft + i)] = std::move(button);
    }
    // The four buttons stand 33 apart, at x 507, 540, 573 and 606.
    for (int i = 0; i < 4; ++i) {
        auto& faces = s.togglePictures[static_cast<std::size_t>(i)];
        for (int f = 0; f < 4; ++f) {
            faces[static_cast<std::size_t>(f)] = PictureOrNone(kToggleFaces[i][f]);
            // A null face is a failure just where the table names an entry; the -1 entries of the
            // first two rows stay null on purpose.
            if (kToggleFaces[i][f] >= 0 && !faces[static_cast<std::size_t>(f)])
                return fail(kPanelPack);
        }
        auto button = std::make_unique<CSurfaceSpritePushButton>();
        button->SetPictures(faces[0].get(), faces[1].get());
        if (!button->Create(kButtonLayer, PictureRect({507 + 33 * i, 436}, *faces[0]),
                            kCommandAttack + i, &scene, true))
            return fail(nullptr);
        SetBlackKey(*button);
        s.commandButtons[static_cast<std::size_t>(kCommandAttack + i)] = std::move(button);
    }
    // This goes through the slots without a null check, so the loops above must have filled all
    // eleven: five on the bar, two for the sails and four toggles.
    for (auto& button : s.commandButtons)
        button->ActivateView();
    s.wheelView->ActivateView();
    s.mapView->ActivateView();

    // The stopped and half-sail flags live in the fleet's data, not in the screen, so freshly made
    // buttons and the wheel have to be brought into line with them.
    if (PlayerFleetData().TestFlag(CPlayerFleetData::kStopped)) {
        ShowToggleFaces(kCommandAnchor, true);
        s.wheel->SetAnchored(true);
    }
    if (PlayerFleetData().TestFlag(CPlayerFleetData::kHalfSail))
        ShowToggleFaces(kCommandHalfSail, true);
    if (!CurrentPlace().IsBattle() && CurrentPlace().p2 != 0) SetAutoMoveButtons(0);
    ScreenEffect().GetTipBalloon().EnterScreen();
    s.tipScreenEntered = true;
    return 1;
}

// Without a screen this does nothing, so it may be called twice or after a set-up that failed
// partway.
void COceanPanel::TearDown() {
    if (!m_screen) return;
    // Asked before the reset, because the mode buttons belong to the screen that is about to go.
    const bool hadModeButtons = HasModeButtons();
    if (m_screen->tipScreenEntered) ScreenEffect().GetTipBalloon().LeaveScreen();
    m_screen.reset();
    m_sceneView = nullptr;
    // Mode buttons mean that auto-move or patrol was on. The navigator, if the hero has one, goes
    // idle and double speed is switched off, so that neither carries over to the next screen.
    if (hadModeButtons) {
        if (CTownNavigator* navigator = PlayerFleetData().GetHeroNavigator()) navigator->SetIdle();
        m_voyage.SetFlag(COceanVoyage::kFlagDoubleSpeed, false);
    }
}

// Null while no screen is built, which callers must expect.
CMapView* COceanPanel::GetMapView() const {
    return m_screen ? m_screen->mapView.get() : nullptr;
}

// Needs a built screen: unlike GetMapView, this and ShowTips use m_screen without a check.
void COceanPanel::UpdatePictures() {
    m_screen->mapView->UpdateFrame();
    m_screen->shipState->UpdateWind();
}

// The sea's hover tip comes first. A button's tip is tried when the grid shows none or the view
// has no grid, so the two don't compete.
void COceanPanel::ShowTips() {
    if (!m_screen->mapView->GetMapData() || !m_screen->mapView->GetMapData()->ShowHoverTip())
        ShowButtonTip();
}

}  // namespace nv7
