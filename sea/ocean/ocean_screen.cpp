// The ocean scene's screen: its run (music, set-up, the frame loop of one or two simulation
// steps a frame, tear-down), the screen's set-up and tear-down in the order it is drawn up, the
// commands of its buttons, steering by keys and the pause.

#include "sea/ocean/ocean_screen.h"

#include <string>

#include "core/game_state.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "game/events/event_engine.h"
#include "game/management_screens.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "sea/maps/command_bar_pictures.h"
#include "sea/ocean/discover_title.h"
#include "sea/ocean/ocean_scene.h"
#include "sea/ocean/ship_steering.h"
#include "sea/ocean/voyage_talk.h"
#include "sea/view/sea_projection.h"
#include "ui/display/d3d_manager.h"
#include "ui/display/display_manager.h"
#include "ui/shell/start_checks.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/routes/town_route.h"
#include "world/save/system_data.h"
#include "world/sea_area.h"
#include "world/sea_event/sea_event.h"
#include "world/ship/mobile_ship_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

COceanScreens* g_screens = nullptr;

constexpr std::uint32_t kButtonLayer = 101;
constexpr const char* kCommandPack = "combtn.nv7";
constexpr const char* kWorldMapFile = "World.dat";
constexpr int kNoMusic = 27;
constexpr int kBattleTrack = 20;
constexpr int kStoryBattleTrack = 21;
constexpr int kSailsFillEffect = 17;
constexpr int kFirstAreaTrack = 4;
constexpr int kAreaCount = 7;
constexpr int kSailTurnDelta = 4;
constexpr int kMostTurnStep = 32;
constexpr int kSailHandlersCabin = 0;
constexpr int kCrewSpeaker = 1;
constexpr int kCrewViewLayer = 401;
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
constexpr SFramePlace kFrames[3] = {
    {{0, 0, 16, 480}, 5}, {{16, 0, 480, 32}, 4}, {{16, 464, 480, 480}, 6}};
// The sail-turning buttons' places and faces (normal, pressed).
constexpr SPoint kSailTurnAt[2] = {{496, 192}, {568, 192}};
constexpr int kSailTurnFaces[2][2] = {{9, 10}, {11, 12}};
// Commands 7-10: first faces, then (9 and 10) the second.
constexpr int kToggleFaces[4][4] = {
    {13, 14, -1, -1}, {17, 18, -1, -1}, {19, 20, 21, 22}, {23, 24, 25, 26}};
constexpr int kStopPicture = 27;
constexpr int kShortStopPicture = 28;
constexpr int kSpeedPictures[2] = {29, 30};
constexpr int kSwiftFigurehead = 0;
constexpr int kOceanSlots = 4;
// The looping sound of a sea event the base edition's music restarts.
struct SEventLoop {
    int event;
    int effect;
};
constexpr SEventLoop kBaseEventLoops[] = {{2, 36},  {3, 34},  {4, 33}, {11, 30},
                                          {12, 31}, {13, 32}, {16, 21}};

CPlayerFleetData& Data() {
    return GetFleetTable().GetPlayerFleetData();
}

const SSceneDesc& Place() {
    return GetGameContext().CurrentSceneDesc();
}

bool Playing() {
    return GetGameContext().GetGameState() == GameState::Playing;
}

bool Anchored() {
    return Data().TestFlag(CPlayerFleetData::kStopped) != 0;
}

bool HalfSail() {
    return Data().TestFlag(CPlayerFleetData::kHalfSail) != 0;
}

bool HeroFleetCarries(int figurehead) {
    const CFleet* hero = GetHeroFleet();
    for (int place = 0; hero != nullptr && place < kFleetShipPlaces; ++place) {
        const CShipBase* ship = hero->GetFleetShip(place).GetShipObject();
        if (ship != nullptr && ship->IsShipPresent() && ship->GetFigurehead() == figurehead)
            return true;
    }
    return false;
}

int AreaTrack(int area) {
    return area >= 0 && area < kAreaCount ? kFirstAreaTrack + area : kNoMusic;
}

int HeroSeaArea() {
    const CFleet* hero = GetHeroFleet();
    if (hero == nullptr) return kAnyArea;
    const SWorldPoint p = hero->GetCurrentPosition();
    return FindSeaAreaAt(p.x, p.y);
}

// The track of the voyage: the departure town's sea area (the base edition: the area the fleet
// is in now).
int VoyageTrack() {
    if constexpr (edition::kIsBase) return AreaTrack(HeroSeaArea());
    const CTown* town = GetTownTable().GetTownRecord(Data().GetDepartureTown());
    return AreaTrack(town != nullptr ? town->GetSeaAreaIndex() : -1);
}

bool Has3DDevice() {
    return GetD3DManager().GetDevice3D() != nullptr;
}

// The file behind a failed set-up step, when one of the files it reads is not in the folder.
const char* MissingFileOf(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        if (!platform::FindGameFile(file)) return file;
    }
    return nullptr;
}

// One message naming the file and the folder searched; the same words on standard error.
void ReportSetupFailure(const char* file) {
    std::string text = file != nullptr ? std::string("無法讀取 ") + file : "無法建立海上畫面";
    text += "。\n搜尋的資料夾：" + platform::GameFolder().string();
    ReportStartProblem(std::string("the ocean scene cannot be set up: ") +
                       (file != nullptr ? file : "a picture") + " (searched " +
                       platform::GameFolder().string() + ")");
    platform::ShowMessageBox(text, edition::kWindowTitle, platform::MessageBoxButtons::Ok,
                             platform::MessageBoxIcon::Exclamation);
}

// While the scene's grid is loaded it answers the world's questions about the ocean map; the
// rest go where they went before.
class COceanUpCalls : public UpCalls {
public:
    COceanUpCalls(COceanScene& scene, UpCalls& others) : scene_(scene), others_(others) {}
    int RunCrewView(int sailors, int layer) override { return others_.RunCrewView(sailors, layer); }
    int RunRatGame() override { return others_.RunRatGame(); }
    int RunMiniGame(int game) override { return others_.RunMiniGame(game); }
    bool IsHeroFleetInOpenSea() override {
        return scene_.IsLoaded() ? scene_.IsHeroFleetInOpenSea() : others_.IsHeroFleetInOpenSea();
    }
    int GetCurrentTownIndex() override { return others_.GetCurrentTownIndex(); }
    void RunMiceAnimation() override { others_.RunMiceAnimation(); }
    bool IsOceanBlocked(int x, int y) override {
        return scene_.IsLoaded() ? scene_.IsBlocked(x, y) != 0 : others_.IsOceanBlocked(x, y);
    }

private:
    COceanScene& scene_;
    UpCalls& others_;
};

// A push button that never takes the focus (the sail-turning buttons).
class CNonFocusButton final : public CSurfaceSpritePushButton {
public:
    int IsSelectable() override { return 0; }
};

std::unique_ptr<CSurface> PictureOrNone(int entry) {
    return entry >= 0 ? LoadPanelPicture(entry) : nullptr;
}

SRect PictureRect(SPoint at, const CSurface& picture) {
    return {at.x, at.y, at.x + picture.GetWidth(), at.y + picture.GetHeight()};
}

void SetBlackKey(CSurfaceSpriteButton& button) {
    button.SetColorKey(button.ColorToPixel(0));
}

}  // namespace

COceanScreens* BindOceanScreens(COceanScreens* screens) {
    COceanScreens* previous = g_screens;
    g_screens = screens;
    return previous;
}

COceanScreens* GetOceanScreens() {
    return g_screens;
}

// ---- the panel's part of the sink ----

void COceanPanelSink::SetSpeed(int speed) {
    if (SOceanScreen* screen = scene_.GetScreen(); screen && screen->speedBar)
        screen->speedBar->SetSpeed(speed);
}

int COceanPanelSink::GetMaxSpeed() const {
    SOceanScreen* screen = scene_.GetScreen();
    return screen && screen->speedBar ? screen->speedBar->GetMaxSpeed() : 0;
}

void COceanPanelSink::ShowCourse(int heading) {
    if (SOceanScreen* screen = scene_.GetScreen(); screen && screen->wheel)
        screen->wheel->SetCourse(heading);
}

void COceanPanelSink::InvalidateShipState() {
    if (SOceanScreen* screen = scene_.GetScreen(); screen && screen->shipState)
        screen->shipState->Invalidate();
}

void COceanPanelSink::RunDiscoveryCard(int area) {
    RunDiscoverTitleView(area);
}

// ---- the port ----

int COceanScreenPort::RequestScene(const SSceneDesc& place) {
    return scene_.CScene::RequestScene(place);
}

int COceanScreenPort::StartBattle(int opponent, int attacker, const SOpeningLine* line) {
    (void)attacker;
    (void)line;
    return scene_.EnterBattle(opponent);
}

void COceanScreenPort::EndBattle(int outcome) {
    scene_.LeaveBattle(0, outcome);
}

int COceanScreenPort::RunPlaceEvents() {
    return scene_.CScene::RunPlaceEvents();
}

SSceneDesc COceanScreenPort::RunEventsHere(const SVoyageOccasion& occasion) {
    SEventOccasion events;
    switch (occasion.kind) {
        case SVoyageOccasion::Kind::Search:
            events = SEventOccasion::ItemFound(occasion.index);
            break;
        case SVoyageOccasion::Kind::Fleet:
            events = occasion.group == kGroupFleetMet ? SEventOccasion::FleetMet(occasion.index)
                                                      : SEventOccasion::BattleStart(occasion.index);
            break;
        case SVoyageOccasion::Kind::NearTown:
            events = SEventOccasion::NearTown(occasion.index);
            break;
    }
    const SSceneDesc place = GetEventEngine().RunEventsHere(events);
    // A script that sent the player elsewhere is followed as any request is.
    if (!place.IsSamePlace(Place())) scene_.CScene::RequestScene(place);
    return place;
}

void COceanScreenPort::PlayBgm() {
    scene_.PlayBgm();
}

void COceanScreenPort::StopMusic() {
    SoundManager().StopMusic(0);
}

void COceanScreenPort::ShowItemInformation(int item) {
    if (g_screens != nullptr) g_screens->ShowItemInformation(item);
}

void COceanScreenPort::TakeCapturedShips(int fleet) {
    GetManagementScreens().TakeCapturedShips(fleet);
}

void COceanScreenPort::RunDeckCharaAnime() {
    GetManagementScreens().RunDeckCharaAnime();
}

void COceanScreenPort::RunBootyView() {
    GetManagementScreens().RunBootyView();
}

// ---- the scene ----

COceanScene::COceanScene() = default;

COceanScene::~COceanScene() {
    if (m_screen) COceanScene::Detach();
}

void COceanScene::PlayBgm() {
    CSoundManager& sound = SoundManager();
    if (Data().GetSeaEvent() == kSeaEventSeaMonster) {
        sound.StopMusic(0);
        return;
    }
    int track = m_sailingTrack;
    if (Place().IsBattle())
        track = Data().TestFlag(CPlayerFleetData::kBattleMode) ? kStoryBattleTrack : kBattleTrack;
    sound.PlayMusic(track, 0, 1);
}

// The base edition's music routine: the voyage's track, and the sea event's looping sound
// started again.
[[maybe_unused]] static void PlayBaseMusic(COceanScene& scene) {
    scene.PlayBgm();
    for (const SEventLoop& loop : kBaseEventLoops) {
        if (loop.event == Data().GetSeaEvent() && !GetPresenter().IsEffectPlaying(loop.effect))
            GetPresenter().PlayEffect(loop.effect, 1, 1);
    }
}

WorldServices OceanSceneServices(UpCalls& sceneUpCalls) {
    // Every other service stays as bound: a boarding in battle opens the program's duel and
    // melee screens, not the quiet defaults.
    WorldServices services = BoundWorldServices();
    services.upCalls = &sceneUpCalls;
    return services;
}

void COceanScene::Run(int samePlace, int firstRun) {
    m_sailingTrack = VoyageTrack();
    if constexpr (edition::kIsBase)
        PlayBaseMusic(*this);
    else if (!firstRun)
        PlayBgm();
    if ((Settings().rendering3d == 0 || !Has3DDevice()) && GetSystemData().GetDisplayMode() == 0)
        GetSystemData().SetDisplayMode(1);

    COceanUpCalls upCalls(*this, GetUpCalls());
    const ScopedWorldServices bound(OceanSceneServices(upCalls));
    if (!Setup()) {
        // Without its screen the scene cannot be played: play goes back to the title rather
        // than running (and failing) the scene again.
        ReportSetupFailure(m_setupFailure);
        GetGameContext().SetGameState(GameState::Title);
        return;
    }
    ActivateView();
    if (platform::Viewport3D* viewport = GetDisplay().GetViewport()) {
        const platform::VideoRect whole[] = {{0, 0, 640, 480}};
        viewport->Clear(whole, 0);
    }
    if (Place().IsBattle()) {
        for (int command : {kCommandCrew, kCommandAttack, kCommandSearch}) {
            if (CSurfaceSpriteButton* button = m_screen->Button(command)) button->DeactivateView();
        }
    }
    UpdateSailButtons();
    if (!Place().IsBattle()) AdmitNearFleets(true);
    GetDisplay().SetForceAllUpdate(true);
    m_screen->mapView->UpdateFrame();
    m_screen->shipState->UpdateWind();
    if (BeginVoyage(samePlace != 0)) {
        if constexpr (edition::kIsBase) QueueAreaMusic();
        RunFrameLoop();
    }
    TearDown();
}

void COceanScene::QueueAreaMusic() {
    if (Place().IsBattle()) return;
    const int area = HeroSeaArea();
    if (area < 0 || area >= kAreaCount) return;
    SoundManager().QueueMusic(AreaTrack(area), 1);
}

void COceanScene::RunFrameLoop() {
    for (;;) {
        if (!IsPaused()) {
            m_screen->mapView->UpdateFrame();
            m_screen->shipState->UpdateWind();
        }
        if (!m_screen->mapView->GetMapData() || !m_screen->mapView->GetMapData()->ShowHoverTip())
            ShowButtonTip();
        ViewManager().StepFrame();
        CheckSeaEventChange();
        HideTipBalloon();
        TurnSailsByHeldButtons();
        if (!Playing() || !m_screen) return;
        if (FrameSteps()) return;
    }
}

bool COceanScene::FrameSteps() {
    const int steps = (m_flags & kFlagDoubleSpeed) != 0 ? 2 : 1;
    for (int i = 0; i < steps; ++i) {
        if (SimulationStep()) return true;
    }
    return false;
}

void COceanScene::TearDown() {
    GetPresenter().FadeOutLoopingEffects();
    for (int slot = 1; slot < kOceanSlots; ++slot)
        GetFleetTable().ClearOceanSlot(slot);
    DeactivateView();
    Detach();
}

int COceanScene::Setup() {
    if (m_screen) Detach();
    m_setupFailure = nullptr;
    if (!CView::Create(0, nullptr)) return 0;
    ResetVoyageState();
    m_turnStep = 1;
    m_screen = std::make_unique<SOceanScreen>(*this);
    SOceanScreen& s = *m_screen;
    auto fail = [this](const char* file) {
        m_setupFailure = file;
        Detach();
        return 0;
    };

    s.shipState = std::make_unique<CShipStateSprite>();
    if (!s.shipState->Create(kShipStateRect)) return fail(kPanelPack);
    s.wheel = std::make_unique<CWheelSprite>();
    if (!s.wheel->Create(kWheelRect)) return fail(kPanelPack);
    s.wheel->SetCourse(m_courseHeading);
    s.wheelView = std::make_unique<CWheelView>();
    if (!s.wheelView->Create(kWheelRect, -1, this, this)) return fail(nullptr);
    if (!Load()) return fail(kWorldMapFile);
    s.mapView = std::make_unique<CMapView>();
    if (!s.mapView->Create(kSeaViewRect, -1, this, this, this))
        return fail(MissingFileOf({"Chip.nv7", "Sky.nv7", "Weather.nv7", "ship.nv7"}));
    s.mapView->BindPanel(&s.panelSink);
    BindVoyage(s.mapView.get(), &s.port);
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

    for (int n = kCommandRouteMap; n <= kCommandSystem; ++n) {
        auto button = std::make_unique<CStandardGraphicalButton>();
        const SRect rect{16 + 96 * n, 8, 16 + 96 * n + 80, 24};
        const int picture = kCommandBarPictures[static_cast<std::size_t>(n)];
        if (!button->Create(kButtonLayer, rect, n, this, kCommandPack, picture, picture + 1, 0,
                            true))
            return fail(kCommandPack);
        SetBlackKey(*button);
        s.commandButtons[static_cast<std::size_t>(n)] = std::move(button);
    }
    for (int i = 0; i < 2; ++i) {
        auto& normal = s.sailTurnPictures[static_cast<std::size_t>(2 * i)];
        auto& pressed = s.sailTurnPictures[static_cast<std::size_t>(2 * i + 1)];
        normal = LoadPanelPicture(kSailTurnFaces[i][0]);
        pressed = LoadPanelPicture(kSailTurnFaces[i][1]);
        if (!normal || !pressed) return fail(kPanelPack);
        auto button = std::make_unique<CNonFocusButton>();
        button->SetPictures(normal.get(), pressed.get());
        if (!button->Create(kButtonLayer, PictureRect(kSailTurnAt[i], *normal),
                            kCommandSailsLeft + i, this, true))
            return fail(nullptr);
        s.commandButtons[static_cast<std::size_t>(kCommandSailsLeft + i)] = std::move(button);
    }
    for (int i = 0; i < 4; ++i) {
        auto& faces = s.togglePictures[static_cast<std::size_t>(i)];
        for (int f = 0; f < 4; ++f) {
            faces[static_cast<std::size_t>(f)] = PictureOrNone(kToggleFaces[i][f]);
            if (kToggleFaces[i][f] >= 0 && !faces[static_cast<std::size_t>(f)])
                return fail(kPanelPack);
        }
        auto button = std::make_unique<CSurfaceSpritePushButton>();
        button->SetPictures(faces[0].get(), faces[1].get());
        if (!button->Create(kButtonLayer, PictureRect({507 + 33 * i, 436}, *faces[0]),
                            kCommandAttack + i, this, true))
            return fail(nullptr);
        SetBlackKey(*button);
        s.commandButtons[static_cast<std::size_t>(kCommandAttack + i)] = std::move(button);
    }
    for (auto& button : s.commandButtons)
        button->ActivateView();
    s.wheelView->ActivateView();
    s.mapView->ActivateView();

    if (Anchored()) {
        ShowToggleFaces(kCommandAnchor, true);
        s.wheel->SetAnchored(true);
    }
    if (HalfSail()) ShowToggleFaces(kCommandHalfSail, true);
    if (!Place().IsBattle() && Place().p2 != 0) SetAutoMoveButtons(0);
    ScreenEffect().GetTipBalloon().EnterScreen();
    return 1;
}

void COceanScene::ShowToggleFaces(int command, bool second) {
    if (!m_screen) return;
    const auto i = static_cast<std::size_t>(command - kCommandAttack);
    auto& faces = m_screen->togglePictures[i];
    CSurfaceSpriteButton* button = m_screen->Button(command);
    if (button == nullptr || !faces[2]) return;
    button->SetPictures(second ? faces[2].get() : faces[0].get(),
                        second ? faces[3].get() : faces[1].get());
    button->Redraw();
}

int COceanScene::Detach() {
    const bool hadModeButtons = HasModeButtons();
    CView::Detach();
    if (m_screen) ScreenEffect().GetTipBalloon().LeaveScreen();
    Unload();
    BindVoyage(nullptr, nullptr);
    m_screen.reset();
    if (hadModeButtons) {
        if (CTownNavigator* navigator = Data().GetHeroNavigator()) navigator->SetIdle();
        SetFlag(kFlagDoubleSpeed, false);
    }
    return 1;
}

CView* COceanScene::GetDefaultChild() {
    return m_screen ? m_screen->Button(kCommandSystem) : nullptr;
}

CView* COceanScene::GetShortcutView(int n) {
    if (!m_screen || n < kCommandRouteMap || n > kCommandSystem) return nullptr;
    return m_screen->Button(n);
}

bool COceanScene::HasModeButtons() const {
    return m_screen && m_screen->modeButtons[0];
}

// ---- commands ----

int COceanScene::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    (void)child;
    (void)trigger;
    OnCommand(id);
    return 1;
}

void COceanScene::OnCommand(int id) {
    if (id >= kCommandAttack && IsPaused()) ShowPause(false);
    switch (id) {
        case kCommandRouteMap:
            if (g_screens) g_screens->RunSeaAreaMap();
            break;
        case kCommandDeck:
            if (g_screens) g_screens->RunDeckPersonnelView();
            UpdateSailButtons();
            break;
        case kCommandInformation:
            if (g_screens) g_screens->RunInformationMenu();
            break;
        case kCommandCrew:
            GetUpCalls().RunCrewView(0, kCrewViewLayer);
            break;
        case kCommandSystem:
            if (g_screens) g_screens->RunSystemMenu(1);
            break;
        case kCommandAttack:
            if (g_screens) g_screens->CommandAttack(*this);
            break;
        case kCommandSearch:
            SearchCommand();
            break;
        case kCommandAnchor:
            ToggleAnchor();
            break;
        case kCommandHalfSail:
            ToggleHalfSail();
            break;
        case kCommandStop:
            EndModeSailing();
            break;
        case kCommandDoubleSpeed:
            SetFlag(kFlagDoubleSpeed, (m_flags & kFlagDoubleSpeed) == 0);
            ShowSpeedFace();
            break;
        default:
            break;
    }
}

void COceanScene::ToggleAnchor() {
    const bool anchored = Data().ToggleFlag(CPlayerFleetData::kStopped) != 0;
    ShowToggleFaces(kCommandAnchor, anchored);
    if (m_screen && m_screen->wheel) m_screen->wheel->SetAnchored(anchored);
}

void COceanScene::ToggleHalfSail() {
    const bool half = Data().ToggleFlag(CPlayerFleetData::kHalfSail) != 0;
    ShowToggleFaces(kCommandHalfSail, half);
    if (!half && !Place().IsBattle()) GetPresenter().PlayEffect(kSailsFillEffect, 2, 1);
    UpdateSailButtons();
}

void COceanScene::EndModeSailing() {
    if (Place().IsBattle() || Place().p2 == 0) return;
    if (m_view) m_view->InvalidateWeather();
    const char* mode = Place().p2 == 1 ? "自動移動" : "警戒";
    CrewSays(m_view, kCrewSpeaker, LineOf(669, 673), {std::string(mode)});
    EndBattle(SPlaceChange::kNoOutcome);
}

void COceanScene::ShowSpeedFace() {
    if (!m_screen || !m_screen->modeButtons[2]) return;
    const bool fast = (m_flags & kFlagDoubleSpeed) != 0;
    m_screen->modeButtons[fast ? 1 : 2]->DeactivateView();
    m_screen->modeButtons[fast ? 2 : 1]->ActivateView();
}

void COceanScene::SetAutoMoveButtons(int off) {
    if (!m_screen) return;
    SOceanScreen& s = *m_screen;
    if (off == 0) {
        struct SModeButton {
            int command;
            int picture;
            SRect rect;
        };
        const bool swift = HeroFleetCarries(kSwiftFigurehead);
        const SModeButton plain[] = {{kCommandStop, kStopPicture, {500, 434, 636, 462}}};
        const SModeButton withSpeed[] = {
            {kCommandStop, kShortStopPicture, {500, 434, 568, 462}},
            {kCommandDoubleSpeed, kSpeedPictures[0], {568, 434, 636, 462}},
            {kCommandDoubleSpeed, kSpeedPictures[1], {568, 434, 636, 462}}};
        const std::span<const SModeButton> wanted =
            swift ? std::span<const SModeButton>(withSpeed) : std::span<const SModeButton>(plain);
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            auto button = std::make_unique<CStandardGraphicalButton>();
            if (!button->Create(kButtonLayer, wanted[i].rect, wanted[i].command, this, kPanelPack,
                                wanted[i].picture, wanted[i].picture, 0, true))
                break;
            // The second speed face waits until double speed is on.
            if (i != 2) button->ActivateView();
            s.modeButtons[i] = std::move(button);
        }
    }
    for (int command : {kCommandSailsLeft, kCommandSailsRight}) {
        if (CSurfaceSpriteButton* button = s.Button(command)) button->SetEnabled(off != 0);
    }
    for (int command = kCommandAttack; command <= kCommandHalfSail; ++command) {
        CSurfaceSpriteButton* button = s.Button(command);
        if (button == nullptr) continue;
        if (off != 0)
            button->ActivateView();
        else
            button->DeactivateView();
    }
    if (off != 0) {
        for (auto& button : s.modeButtons)
            button.reset();
        SetFlag(kFlagDoubleSpeed, false);
    }
}

void COceanScene::UpdateSailButtons() {
    if (!m_screen) return;
    const bool autoMove = !Place().IsBattle() && Place().p2 == 1;
    const bool hidden =
        autoMove ||
        (HalfSail() && Data().FindFreeSlotOfCabinKind(kSailHandlersCabin) == kNoPostSlot);
    SetFlag(kFlagAutoTrim, hidden);
    for (int command : {kCommandSailsLeft, kCommandSailsRight}) {
        CSurfaceSpriteButton* button = m_screen->Button(command);
        if (button == nullptr) continue;
        if (hidden)
            button->DeactivateView();
        else
            button->ActivateView();
    }
}

void COceanScene::TurnSailsByHeldButtons() {
    if (!m_screen) return;
    auto held = [this](int command) {
        CSurfaceSpriteButton* button = m_screen->Button(command);
        return button != nullptr && button->IsShown() && button->IsPressed();
    };
    if (held(kCommandSailsLeft)) TurnSails(-kSailTurnDelta);
    if (held(kCommandSailsRight)) TurnSails(kSailTurnDelta);
}

void COceanScene::ShowButtonTip() {
    if (!m_screen) return;
    const bool sailing = !Place().IsBattle();
    const struct {
        int command;
        const char* tip;
    } tips[] = {
        {kCommandSailsLeft, "帆向左"},
        {kCommandSailsRight, "帆向右"},
        {kCommandAttack, sailing ? "開始戰鬥。" : nullptr},
        {kCommandSearch, "探索"},
        {kCommandAnchor, Anchored() ? "航行" : "停泊"},
        {kCommandHalfSail, HalfSail() ? "全開" : "半開"},
    };
    for (const auto& entry : tips) {
        CSurfaceSpriteButton* button = m_screen->Button(entry.command);
        if (entry.tip == nullptr || button == nullptr || !button->IsShown() || !button->IsHovered())
            continue;
        const SRect rect = button->GetScreenRect();
        ShowTipBalloon(entry.tip, {rect.left, rect.top}, 0, 0, static_cast<std::uint32_t>(-4),
                       nullptr);
        return;
    }
}

// ---- input ----

int COceanScene::ProcessInput(std::uint32_t buttons) {
    if (!HasModeButtons()) {
        if ((buttons & kSteeringKeys) != 0) {
            const int target =
                SteeringTarget(buttons, FlagshipUnit() ? FlagshipUnit()->heading : m_courseHeading);
            if (!Anchored()) {
                TurnHeadingTowards(m_courseHeading, target, m_turnStep);
                if (m_turnStep < kMostTurnStep) m_turnStep *= 2;
                if (m_screen && m_screen->wheel) m_screen->wheel->SetCourse(m_courseHeading);
            }
        } else {
            m_turnStep = 1;
        }
        if ((buttons & InputButtons::kLeftKey) != 0) TurnSails(-kSailTurnDelta);
        if ((buttons & InputButtons::kRightKey) != 0) TurnSails(kSailTurnDelta);
    }
    return CView::ProcessInput(buttons);
}

int COceanScene::OnWheel(int delta) {
    if (!HasModeButtons()) TurnSails(static_cast<std::int8_t>(delta));
    return 1;
}

void COceanScene::ShowPause(bool on) {
    SetPaused(on);
    if (m_screen && m_screen->pause) m_screen->pause->SetPaused(on);
}

int COceanScene::OnCancel() {
    ShowPause(!IsPaused());
    WaitInputRelease();
    return 1;
}

void COceanScene::OnMapObjectClicked(int unitIndex) {
    const CMobileShip* unit = GetMobileShipTable().GetMobileShip(unitIndex);
    if (unit == nullptr || !unit->IsShipPresent()) return;
    if (Place().IsBattle()) {
        if (unit->IsInAction() && m_screen && m_screen->frameInfo)
            m_screen->frameInfo->ShowUnit(unitIndex);
        return;
    }
    const CFleet* fleet = GetFleetTable().GetFleetRecord(unit->GetFleetIndex());
    const CForce* force = fleet != nullptr ? fleet->GetForce() : nullptr;
    if (force == nullptr || force->GetLeaderFamiliarity() == 0) return;
    HideTipBalloon();
    if (g_screens) g_screens->RunFleetInformationView(fleet->GetIndex());
}

}  // namespace nv7

namespace nv7 {

// ---- what the battle shows on the screen ----

void COceanScene::ShowBattleUnit(int unit) {
    if (m_screen && m_screen->frameInfo) m_screen->frameInfo->ShowUnit(unit);
}

void COceanScene::ClearBattleUnit(int unit) {
    if (m_screen && m_screen->frameInfo) m_screen->frameInfo->ClearUnit(unit);
}

void COceanScene::ShowBattleControls(bool battle) {
    if (!m_screen) return;
    for (int command : {kCommandCrew, kCommandAttack, kCommandSearch}) {
        CSurfaceSpriteButton* button = m_screen->Button(command);
        if (button == nullptr) continue;
        if (battle)
            button->DeactivateView();
        else
            button->ActivateView();
    }
}

}  // namespace nv7
