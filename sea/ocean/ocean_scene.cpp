// The ocean scene: its run (music, set-up, the frame loop of one or two simulation steps a frame,
// tear-down), the order of a simulation step over its parts, the start of a voyage, and the
// port through which the voyage asks the scene manager, the event engine and the screens.

#include "sea/ocean/ocean_scene.h"

#include <string>

#include "core/ring_string.h"
#include "core/settings.h"
#include "edition/edition.h"
#include "game/events/event_engine.h"
#include "game/management_screens.h"
#include "platform/folders.h"
#include "platform/message_box.h"
#include "sea/ocean/ocean_screen.h"
#include "sea/sea_world.h"
#include "sea/view/sea_projection.h"
#include "ui/display/d3d_manager.h"
#include "ui/display/display_manager.h"
#include "ui/shell/start_checks.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/balloon.h"
#include "ui/views/input_manager.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/game_context.h"
#include "world/save/save_game.h"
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

constexpr int kNoMusic = 27;
constexpr int kBattleTrack = 20;
constexpr int kStoryBattleTrack = 21;
constexpr int kFirstAreaTrack = 4;
constexpr int kAreaCount = 7;
constexpr int kOceanSlots = 4;
constexpr int kDepartureMessage = 93;
// The looping sound of a sea event the base edition's music restarts.
struct SEventLoop {
    int event;
    int effect;
};
constexpr SEventLoop kBaseEventLoops[] = {{2, 36},  {3, 34},  {4, 33}, {11, 30},
                                          {12, 31}, {13, 32}, {16, 21}};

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
    const CTown* town = GetTownTable().GetTownRecord(PlayerFleetData().GetDepartureTown());
    return AreaTrack(town != nullptr ? town->GetSeaAreaIndex() : -1);
}

bool Has3DDevice() {
    return GetD3DManager().GetDevice3D() != nullptr;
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

// Only a world continued from a damaged save leaves the hero's fleet without a flagship afloat:
// there is nothing to sail, and the voyage would give up at every run. The player is told as at
// a load refused, and play goes back to the title.
void ReportNoFlagship() {
    ReportStartProblem("the hero's fleet has no flagship to sail; play goes back to the title");
    GetPresenter().ShowMessage(kDamagedSaveText, {});
    GameContext& context = GetGameContext();
    if (context.GetGameState() == GameState::Playing) context.SetGameState(GameState::Title);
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
        return scene_.IsLoaded() ? scene_.Voyage().IsHeroFleetInOpenSea()
                                 : others_.IsHeroFleetInOpenSea();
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

}  // namespace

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
    if (!place.IsSamePlace(CurrentPlace())) scene_.CScene::RequestScene(place);
    return place;
}

void COceanScreenPort::PlayBgm() {
    scene_.PlayBgm();
}

void COceanScreenPort::StopMusic() {
    SoundManager().StopMusic(0);
}

void COceanScreenPort::ShowItemInformation(int item) {
    if (COceanScreens* screens = GetOceanScreens()) screens->ShowItemInformation(item);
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
    if (m_panel.GetScreen()) COceanScene::Detach();
}

void COceanScene::PlayBgm() {
    CSoundManager& sound = SoundManager();
    if (PlayerFleetData().GetSeaEvent() == kSeaEventSeaMonster) {
        sound.StopMusic(0);
        return;
    }
    int track = m_sailingTrack;
    if (CurrentPlace().IsBattle())
        track = PlayerFleetData().TestFlag(CPlayerFleetData::kStoryBattle) ? kStoryBattleTrack
                                                                          : kBattleTrack;
    sound.PlayMusic(track, 0, 1);
}

// The base edition's music routine: the voyage's track, and the sea event's looping sound
// started again.
[[maybe_unused]] static void PlayBaseMusic(COceanScene& scene) {
    scene.PlayBgm();
    for (const SEventLoop& loop : kBaseEventLoops) {
        if (loop.event == PlayerFleetData().GetSeaEvent() &&
            !GetPresenter().IsEffectPlaying(loop.effect))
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
    if (GetHeroFleet() == nullptr || GetPresentFlagshipUnit() == nullptr) {
        ReportNoFlagship();
        return;
    }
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
        // than running (and failing) the scene again. A quit that came while the message was
        // up stands.
        ReportSetupFailure(m_setupFailure);
        GameContext& context = GetGameContext();
        if (context.GetGameState() == GameState::Playing) context.SetGameState(GameState::Title);
        return;
    }
    ActivateView();
    if (platform::Viewport3D* viewport = GetDisplay().GetViewport()) {
        const platform::VideoRect whole[] = {{0, 0, 640, 480}};
        viewport->Clear(whole, 0);
    }
    if (CurrentPlace().IsBattle()) m_panel.ShowBattleControls(true);
    m_panel.UpdateSailButtons();
    if (!CurrentPlace().IsBattle()) m_encounters.AdmitNearFleets(true);
    GetDisplay().SetForceAllUpdate(true);
    m_panel.UpdatePictures();
    if (BeginVoyage(samePlace != 0)) {
        if constexpr (edition::kIsBase) QueueAreaMusic();
        RunFrameLoop();
        GetDisplay().SetRestWhenUnchanged(false);
    }
    TearDown();
}

void COceanScene::QueueAreaMusic() {
    if (CurrentPlace().IsBattle()) return;
    const int area = HeroSeaArea();
    if (area < 0 || area >= kAreaCount) return;
    SoundManager().QueueMusic(AreaTrack(area), 1);
}

void COceanScene::RunFrameLoop() {
    for (;;) {
        PreparePictures();
        m_panel.ShowTips();
        ViewManager().StepFrame();
        m_seaEvents.CheckSeaEventChange();
        HideTipBalloon();
        m_panel.TurnSailsByHeldButtons();
        if (!IsPlaying() || !m_panel.GetScreen()) return;
        if (FrameSteps()) return;
    }
}

void COceanScene::PreparePictures() {
    const bool paused = m_voyage.IsPaused();
    GetDisplay().SetRestWhenUnchanged(paused);
    if (!paused) m_panel.UpdatePictures();
}

bool COceanScene::FrameSteps() {
    const int steps = (m_voyage.GetFlags() & COceanVoyage::kFlagDoubleSpeed) != 0 ? 2 : 1;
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
    if (m_panel.GetScreen()) Detach();
    m_setupFailure = nullptr;
    if (!CView::Create(0, nullptr)) return 0;
    ResetVoyageState();
    if (!m_panel.Build(*this, *this, *this, m_setupFailure)) {
        Detach();
        return 0;
    }
    BindVoyage(m_panel.GetMapView(), &m_port);
    return 1;
}

int COceanScene::Detach() {
    CView::Detach();
    Unload();
    BindVoyage(nullptr, nullptr);
    m_panel.TearDown();
    return 1;
}

// ---- the scene's view ----

int COceanScene::OnChildCommand(CView* child, int id, const STriggerState& trigger) {
    (void)child;
    (void)trigger;
    m_panel.OnCommand(id);
    return 1;
}

int COceanScene::ProcessInput(std::uint32_t buttons) {
    m_panel.ProcessInput(buttons);
    return CView::ProcessInput(buttons);
}

int COceanScene::OnWheel(int delta) {
    m_panel.OnWheel(delta);
    return 1;
}

int COceanScene::OnCancel() {
    // A step plays out whole whatever is pressed in the frames it passes (a ship's sinking): the
    // pause holds between steps, and a sign put up inside one would stand over what the step
    // goes on to show, a lost battle's lines and the fading picture of a game that is over.
    if (m_inStep) return 1;
    m_panel.OnCancel();
    return 1;
}

// ---- binding and the steps ----

void COceanScene::BindVoyage(CSeaViewSink* view, COceanScenePort* port) {
    m_binding.view = view;
    m_binding.port = port;
}

void COceanScene::ResetVoyageState() {
    m_voyage.Reset();
    m_seaEvents.Reset();
    m_discovery.Reset();
    m_battle.Reset();
}

// One step of the voyage or the battle. Whether the fleet is fighting is read afresh before each
// part: a battle opened by an encounter fights the rest of the very step, and one that ended
// leaves the rest to sailing.
bool COceanScene::SimulationStep() {
    if (m_voyage.IsPaused()) return false;
    m_inStep = true;
    const bool leave = PlayStep();
    m_inStep = false;
    return leave;
}

bool COceanScene::PlayStep() {
    const auto inBattle = [] { return CurrentPlace().IsBattle(); };
    m_seaEvents.UpdateSeaEvent();
    if (!IsPlaying()) return true;
    if (!inBattle()) {
        if (CurrentPlace().p2 == 0) {
            if (!PlayerFleetData().TestFlag(CPlayerFleetData::kStopped)) {
                if (m_discovery.ApproachTown() == 1) return true;
                m_discovery.VisitVillage();
            }
        } else if (CurrentPlace().p2 == 1) {
            if (m_discovery.RunAutoMove() == 1) return true;
        }
    }
    if (!IsPlaying()) return true;
    // In battle the world's time runs at a third of the sailing rate (the base edition's at a
    // half).
    const bool battle = inBattle();
    if (!battle || m_battle.IsBattleTickDue()) {
        if (!TickWorld()) return true;
        if (battle) m_battle.CheckBattleOver();
        if (!IsPlaying()) return true;
        m_seaEvents.CheckSeaEventChange();
    }
    if (!inBattle()) {
        m_encounters.DropFarFleets();
        m_encounters.AdmitNearFleets(false);
        m_encounters.CheckEncounters();
        if (!IsPlaying()) return true;
    }
    if (!inBattle() && CurrentPlace().p2 == 1)
        m_voyage.AutoMoveFleet();
    else
        m_voyage.MoveFleet();
    if (inBattle())
        m_battle.SteerEnemyFlagships();
    else
        m_encounters.MoveComputerFleets();
    if (!IsPlaying()) return true;
    m_encounters.FollowTracks();
    if (inBattle()) {
        m_battle.StepBoarding();
        if (!IsPlaying()) return true;
    }
    m_seaEvents.StepSeaHazards();
    if (!IsPlaying()) return true;
    if (inBattle()) {
        m_battle.StepGunnery();
        if (!IsPlaying()) return true;
        if (inBattle()) m_battle.CheckDisengagement(CurrentPlace().p2);
    }
    return !IsPlaying();
}

int COceanScene::BeginVoyage(bool samePlace) {
    CFleet* hero = GetHeroFleet();
    const CMobileShip* unit = GetPresentFlagshipUnit();
    if (hero == nullptr || unit == nullptr) return 0;
    CPlayerFleetData& data = PlayerFleetData();
    COceanScenePort* port = m_binding.port;
    if (static_cast<std::int64_t>(GetWorld().GetTickCount()) == data.GetDepartureTick()) {
        // Just left port: no entry question for the town left behind.
        const int town = data.GetDepartureTown();
        m_discovery.SetApproachedTown(town);
        m_voyage.Depart(town);
        if (!samePlace && (port == nullptr || port->RunPlaceEvents() == 0)) return 0;
        if (CurrentPlace().IsBattle()) {
            data.SetFlag(CPlayerFleetData::kStoryBattle, true);
            m_battle.StartBattle(CurrentPlace().p2, hero->GetIndex(), nullptr);
            return 1;
        }
        m_encounters.CheckEncounters();
        if (CurrentPlace().kind == SceneKind::Ocean && CurrentPlace().p1 == 0 &&
            CurrentPlace().p2 == 0) {
            int month = 0;
            int day = 0;
            GetWorld().GetMonthDayTick(&month, &day, nullptr);
            const CTown* record = GetTownTable().GetTownRecord(town);
            const MessageArg args[] = {
                std::string(FullWidthNumber(month + 1)), std::string(FullWidthNumber(day + 1)),
                COceanVoyage::WeatherText(), record != nullptr ? record->GetName() : std::string()};
            GetPresenter().ShowMessageId(kDepartureMessage, args);
        }
        return 1;
    }
    m_voyage.SetCourse(unit->heading);
    if (!samePlace && (port == nullptr || port->RunPlaceEvents() == 0)) return 0;
    m_seaEvents.PlaySeaEventSound();
    if (port != nullptr) port->PlayBgm();
    return 1;
}

}  // namespace nv7
