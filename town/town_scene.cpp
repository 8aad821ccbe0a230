// The town scene's run (the stay's visit loop, its commands and the facility dispatch), its
// screen and the panorama's pan.

#include "town/town_scene.h"

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "core/format.h"
#include "core/game_state.h"
#include "core/rect.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "game/play_menus.h"
#include "game/scene_manager.h"
#include "game/title/place_music.h"
#include "sea/ocean/ocean_screen.h"
#include "town/facility_lists.h"
#include "town/town_facility.h"
#include "town/town_info.h"
#include "town/town_screens.h"
#include "ui/display/display_manager.h"
#include "ui/shell/program_upcalls.h"
#include "ui/sound/sound_manager.h"
#include "ui/sprites/box_pictures.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/force/force_element.h"
#include "world/game_context.h"
#include "world/person/person.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/town/request_element.h"
#include "world/town/town.h"
#include "world/town/town_element.h"
#include "world/upcalls.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {
namespace {

constexpr const char* kBoxPack = "infobox2.nv7";
constexpr int kFramePicture = 0;
constexpr int kCommandBarPicture = 1;
constexpr ColorRef kMagenta = MakeColorRef(255, 0, 255);
constexpr ColorRef kWhite = MakeColorRef(255, 255, 255);

constexpr int kTowedShipsMessage = 325;
constexpr int kMissionaryMessage = 814;
constexpr int kMissionary = edition::kMissionaryPerson;
// Only the enhanced edition uses the names marked this way; the mark keeps the base build from
// warning about them.
[[maybe_unused]] constexpr int kEscortArrivedMessage = 2882;
constexpr std::uint32_t kMissionaryAboard = 0x4;
[[maybe_unused]] constexpr std::uint32_t kEscortArrived = 0x8;
constexpr std::array<int, 9> kWantedGoodsLine = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr int kCrewViewLayer = 401;
// Rounds of the visit loop in a row that stepped no frame before the stay ends.
constexpr int kFramelessRoundLimit = 16;

TownSceneMaker g_townSceneMaker = nullptr;

struct SSpritePlace {
    SRect screen;
    std::uint32_t layer;
};
// Indexed by the Sprite enumeration, so the order of the entries must follow it. For the three
// sprites cut from the frame picture, the screen rectangle is also the source rectangle.
constexpr SSpritePlace kSpritePlaces[6] = {{{0, 0, 480, 480}, 0},     {{0, 0, 16, 480}, 18},
                                           {{480, 0, 640, 480}, 18},  {{496, 0, 640, 480}, 19},
                                           {{304, 424, 480, 440}, 1}, {{0, 440, 497, 480}, 20}};
constexpr SRect kDateRect{0, 436, 144, 480};

bool Playing() {
    return GetGameState() == GameState::Playing;
}

// Heroes 1 and 4 keep the ships they captured in tow.
[[maybe_unused]] bool CurrentHeroTowsShips() {
    const int hero = GetGameContext().CurrentHero();
    return hero == 1 || hero == 4;
}

[[maybe_unused]] CPlayerPerson& Player() {
    return GetPersonTable().GetPlayerPerson();
}

// While a stay runs the world's question "which town is the player in" is answered by it.
class CTownIndexSlot {
public:
    // The old answer is saved before the slot is replaced, so the destructor can put it back.
    CTownIndexSlot() : previous_(ProgramUpCalls().Slots().getCurrentTownIndex) {
        ProgramUpCalls().Slots().getCurrentTownIndex = [] { return GetCurrentTownIndex(); };
    }
    // Being a destructor, this runs on every way out of Run, the early return after leaving by the
    // harbour included.
    ~CTownIndexSlot() { ProgramUpCalls().Slots().getCurrentTownIndex = previous_; }
    // A copy would restore the slot a second time, possibly while the stay is still running.
    CTownIndexSlot(const CTownIndexSlot&) = delete;
    CTownIndexSlot& operator=(const CTownIndexSlot&) = delete;

private:
    std::function<int()> previous_;
};

}  // namespace

CTownScene::~CTownScene() {
    TearDownScreen();
}

bool TownHasWantedGoods(int townNumber) {
    const CTown* town = GetTownTable().GetTownRecord(townNumber);
    if (town == nullptr) return false;
    // One filled entry is enough, so the order of the two does not change the answer.
    for (int i : {1, 0}) {
        const SWantedEntry* wanted = town->GetWantedEntry(i);
        if (wanted != nullptr && !wanted->IsEmpty()) return true;
    }
    return false;
}

TownSceneMaker SetTownSceneMaker(TownSceneMaker maker) {
    // Hands back the previous maker so that a caller can restore it; setting null returns
    // MakeTownScene to the plain CTownScene.
    return std::exchange(g_townSceneMaker, maker);
}

std::unique_ptr<CScene> MakeTownScene() {
    if (g_townSceneMaker != nullptr) return g_townSceneMaker();
    return std::make_unique<CTownScene>();
}

int CTownScene::CurrentMode() const {
    const CSceneManager* manager = GetManager();
    // A scene running without a manager reads its place from the game context instead.
    const SSceneDesc& place =
        manager != nullptr ? manager->CurrentSceneDesc() : GetGameContext().CurrentSceneDesc();
    // p2 is a facility mode only when the place is a town; for another kind of place the map mode
    // is the answer.
    return place.kind == SceneKind::Town ? place.p2 : kMapMode;
}

void CTownScene::PlayBgm() {
    SoundManager().PlayMusic(TownBgmTrack(GetCurrentTownIndex()), 0, 1);
}

void CTownScene::Run(int samePlace, int firstRun) {
    // Declared first so that the events, checks and facilities below all run with the slot in
    // place, and it is restored last.
    const CTownIndexSlot slot;
    const int town = GetCurrentTownIndex();
    // On a first run the music waits until the arrival events are over; a later run starts it
    // before the screen is built as well.
    if (!firstRun) PlayBgm();
    BuildScreen();
    // The arrival events may end play or send the player to another kind of place.
    if (samePlace || RunPlaceEvents()) {
        // Reached either with samePlace set, which skips the arrival events, or when the events
        // let the stay go on.
        PlayBgm();
        RunArrivalChecks(town);
        if (CSurfaceSprite* window = GetSprite(kPicture)) window->Invalidate();
        innVisit_ = 0;
        // Events may end play or move the player to another kind of place.
        const auto stays = [this] {
            // A pending scene ends the stay even while the current place is still this town.
            // Without a manager, only the game state decides.
            const CSceneManager* manager = GetManager();
            return Playing() &&
                   (manager == nullptr || (!manager->HasPendingScene() &&
                                           manager->CurrentSceneDesc().kind == SceneKind::Town));
        };
        // A round runs the map or a facility, and so steps frames; one that cannot (no map to
        // show, events that send the player from facility to facility without a word) would
        // go round unseen.
        CFramelessRounds rounds(kFramelessRoundLimit);
        while (stays()) {
            RefreshTownHeader();
            // Read afresh each round, because a map choice, a facility or an event may have
            // changed it.
            const int mode = CurrentMode();
            if (mode == kMapMode) {
                const int chosen = ChooseOnMap();
                // Done before acting on the choice, so that the map's points and buttons are gone
                // while a command's own screen runs.
                HideMapControls();
                if (chosen >= 0 && chosen < kFacilityCount) {
                    // Choosing a facility only records it and changes the mode; the facility
                    // itself runs in a later round, when CurrentMode reports it. The picture of
                    // the last choice stays in use for later pans.
                    currentFacility_ = chosen;
                    ShowTownPicture(chosen);
                    ChangeTownMode(chosen);
                } else if (mapChoice_ >= 0 && !RunCommand(mapChoice_)) {
                    // A command returning 0 means that play has ended; leaving the loop still
                    // reaches the teardown below.
                    break;
                }
            } else {
                HideMapControls();
                // Zero means the harbour has requested a sea scene and RunFacility has already
                // torn the screen down, so nothing here may touch it again.
                if (!RunFacility(mode)) return;
                ChangeTownMode(kMapMode);
                // Starts the town's track again after the visit, in case the facility played
                // another.
                PlayBgm();
            }
            ShowMapControls();
            if (rounds.LimitReached()) break;
        }
    }
    TearDownScreen();
}

void CTownScene::RunArrivalChecks(int town) {
    const CTown* record = GetTownTable().GetTownRecord(town);
    if (record == nullptr) return;
    CheckEscortArrival();
    if constexpr (!edition::kIsBase) {
        // The order of the tests matters: DockMarkedShips acts on the ships, so it may run only
        // for a hero who tows and in a town with a shipyard. The message follows only when it
        // reports a result.
        if (CurrentHeroTowsShips() && record->HasFacility(kFacilityShipyard) &&
            GetShipTable().DockMarkedShips(town))
            GetPresenter().ShowMessageId(kTowedShipsMessage, {});
    }
    // The base edition's first mate remarks on wanted goods whether or not there is a plaza.
    if (TownHasWantedGoods(town) && (edition::kIsBase || record->HasFacility(kFacilityPlaza)))
        CrewTalkMessageForSpeaker(kPostFirstMate, kWantedGoodsLine, {});
    if constexpr (!edition::kIsBase) {
        CPlayerPerson& player = Player();
        CAdman& adman = GetTownTable().GetAdman();
        // The missionary stays aboard while the player calls at the town where the adman already
        // is, and leaves at the first other town.
        if ((player.GetPlayerFlags() & kMissionaryAboard) != 0 && adman.GetTownIndex() != town) {
            GetPresenter().TalkMessage(kMissionary, kMissionaryMessage, {});
            // Clears only this bit: flags 0xC become 0x8, so the escort mark survives. Without
            // this the scene would play again at the next new town.
            player.SetPlayerFlags(player.GetPlayerFlags() & ~kMissionaryAboard);
            adman.SetTown(town);
            // Comes after the first mate's remark above, so a good placed here plays no part in
            // that remark on this arrival.
            adman.PlaceWantedGood(1);
        }
    }
}

#if NV7_EDITION == NV7_ENHANCED
void CTownScene::CheckEscortArrival() {
    const CRequest& request = GetRequestTable().GetAcceptedRequest();
    CPlayerPerson& player = Player();
    // Each test ends the check quietly: no accepted request, another kind of request, another
    // target town, or an arrival already announced.
    if (!request.IsInUse() || request.GetKind() != RequestKind::Escort ||
        request.GetTargetTown() != GetCurrentTownIndex() ||
        (player.GetPlayerFlags() & kEscortArrived) != 0)
        return;
    // Marks the arrival so that the client does not speak again on a later call while the bit
    // stays set.
    player.SetPlayerFlags(player.GetPlayerFlags() | kEscortArrived);
    TalkAsClient(request.GetTemplate(), kEscortArrivedMessage);
}
#else
// The base edition has no commissions to escort.
void CTownScene::CheckEscortArrival() {}
#endif

// Returns 0 only when the stay should end. The route map and the system menu can end play, so they
// report the game state; the other commands return 1. Without ocean screens the first two do
// nothing and the stay goes on.
int CTownScene::RunCommand(int command) {
    COceanScreens* screens = GetOceanScreens();
    switch (command) {
        case kFirstTownCommand:
            if (screens != nullptr) screens->RunSeaAreaMap();
            return Playing() ? 1 : 0;
        case kFirstTownCommand + 1:
            if (screens != nullptr) screens->RunDeckPersonnelView();
            return 1;
        case kFirstTownCommand + 2:
            RunInformationMenu();
            return 1;
        case kFirstTownCommand + 3:
            GetUpCalls().RunCrewView(0, kCrewViewLayer);
            return 1;
        case kFirstTownCommand + 4:
            RunSystemMenu(0);
            return Playing() ? 1 : 0;
        default:
            return 1;
    }
}

int CTownScene::RunFacility(int mode) {
    // A mode with no maker, or a maker that yields nothing, counts as a finished visit, and Run
    // goes back to the map.
    const TownFacilityMaker maker = GetTownFacilityMaker(mode);
    if (maker == nullptr) return 1;
    std::unique_ptr<CTownFacility> facility = maker(mode);
    if (facility == nullptr) return 1;
    const int result = facility->Run(*this);
    // Only the harbour can end the stay: result 0 requests the sea, 1 the current sea area, and 2
    // or more stays in town.
    if (mode != kFacilityHarbour || result >= 2) return 1;
    const SSceneDesc place = result == 0 ? SSceneDesc::ForSea(0)
                                         : SSceneDesc::ForSeaArea(GetWorld().GetCurrentSeaArea());
    // If the request is refused the screen is still intact, so the stay simply continues.
    if (!RequestScene(place)) return 1;
    // Run returns at once on 0 without reaching its own teardown, so it has to happen here.
    TearDownScreen();
    return 0;
}

// Shows one frame per day and one more at the end: n = 3 runs three days of ticks and draws four
// frames. With n at 0 or below no time passes and only the final frame is drawn.
void CTownScene::PassDays(int n) {
    for (int day = 0; day < n; ++day) {
        for (int tick = 0; tick < kTicksPerDay; ++tick)
            TickWorld();
        RefreshTownHeader();
        GetDisplay().DisplayFrame();
    }
    RefreshTownHeader();
    GetDisplay().DisplayFrame();
}

// ---- the screen ----

int CTownScene::BuildScreen() {
    // Lets the screen be built again over an old one without leaving its sprites or view behind.
    TearDownScreen();
    // The teardown deleted the bitmap, so the remembered number must go too, or the first draw
    // would take the picture as loaded.
    loadedPicture_ = kNoPicture;
    const CTown* town = GetCurrentTown();
    const bool alternate =
        town != nullptr &&
        UsesAlternateMapLayout(edition::kIsBase, town->GetIndex(), town->GetCultureIndex());
    view_ = std::make_unique<CTownSceneView>();
    if (!view_->Create(alternate, *this)) {
        // Run does not look at this result: with no view, ChooseOnMap returns at once without a
        // frame, and the frameless-round limit ends the stay.
        view_.reset();
        return 0;
    }
    view_->ActivateFacilities();

    CSurface frame;
    frame.LoadPackImage(kTownPicturePack, kFramePicture, false);
    for (Sprite which : {kPicture, kLeftStrip, kRightFrame}) {
        const SSpritePlace& place = kSpritePlaces[which];
        auto sprite = std::make_unique<CSurfaceSprite>();
        const SSize size{place.screen.Width(), place.screen.Height()};
        if (sprite->Create(size)) {
            const SRect dest{0, 0, size.cx, size.cy};
            // Each sprite takes its own part of the frame picture. If the frame is missing, the
            // sprite is still shown and stored, so later lookups find it.
            if (frame.IsCreated()) sprite->CopySurface(&frame, &dest, &place.screen);
        }
        sprite->Show(place.screen, place.layer);
        sprites_[which] = std::move(sprite);
    }
    // Must be set, and the picture sprite stored, before ShowTownPicture, which cuts its source
    // from this offset and draws into that sprite.
    panOffset_ = kMiddlePan;
    ShowTownPicture(currentFacility_);
    frame.Release();

    auto panel = std::make_unique<CSurfaceSprite>();
    if (panel->Create(
            {kSpritePlaces[kPanel].screen.Width(), kSpritePlaces[kPanel].screen.Height()})) {
        // The fill comes before the key is taken from the corner pixel: this makes magenta the
        // transparent colour, so the panel shows only what is drawn on it.
        panel->FillRect(nullptr, panel->ColorToPixel(kMagenta));
        panel->SetColorKey(panel->MatchColor({0, 0}, -1));
    }
    panel->Show(kSpritePlaces[kPanel].screen, kSpritePlaces[kPanel].layer);
    sprites_[kPanel] = std::move(panel);

    auto money = std::make_unique<CSurfaceSprite>();
    if (money->LoadIndexedImage(kBoxPack, MoneyBoxPicture(edition::kIsBase), 0, false))
        money->SetColorKey(money->MatchColor({0, 0}, -1));
    money->Show(kSpritePlaces[kMoneyBox].screen, kSpritePlaces[kMoneyBox].layer);
    sprites_[kMoneyBox] = std::move(money);

    auto bar = std::make_unique<CSurfaceSprite>();
    bar->LoadPackImage(kTownPicturePack, kCommandBarPicture, false);
    bar->Show(kSpritePlaces[kCommandBar].screen, kSpritePlaces[kCommandBar].layer);
    sprites_[kCommandBar] = std::move(bar);

    // Comes last because it draws into the panel and the money box made above.
    RefreshTownHeader();
    return 1;
}

void CTownScene::ReleaseSprites() {
    for (auto& sprite : sprites_) {
        if (!sprite) continue;
        sprite->Release();
        sprite->Hide();
        sprite.reset();
    }
}

// Can be called repeatedly, as Run, RunFacility, BuildScreen and the destructor do: empty sprite
// slots and a missing view are skipped.
void CTownScene::TearDownScreen() {
    ReleaseSprites();
    if (view_) {
        // Hides the controls while the points and buttons still exist; Detach then releases them.
        view_->DeactivateFacilities();
        view_->Detach();
        view_.reset();
    }
    picture_.DeleteObject();
}

int CTownScene::ChooseOnMap() {
    mapChoice_ = -1;
    if (!view_) return kMapMode;
    const int chosen = view_->RunModal(-1);
    // Keeps the raw id beside the return value. Command 14 is stored here while the function
    // returns the map mode; facility 3 appears in both. Run needs this to tell a command from no
    // choice.
    mapChoice_ = chosen;
    return chosen >= 0 && chosen < kFacilityCount && Playing() ? chosen : kMapMode;
}

void CTownScene::ShowMapControls() {
    // The test avoids activating a map that is already up; the bar is a sprite of its own and is
    // switched separately.
    if (view_ && !view_->IsShown()) view_->ActivateFacilities();
    if (CSurfaceSprite* bar = GetSprite(kCommandBar)) bar->SetVisible(1);
}

void CTownScene::HideMapControls() {
    if (view_) view_->DeactivateFacilities();
    if (CSurfaceSprite* bar = GetSprite(kCommandBar)) bar->SetVisible(0);
}

// ---- the panorama ----

void CTownScene::DrawPictureWindow(int facility, const SRect& dest, const SRect& source) {
    CSurfaceSprite* window = GetSprite(kPicture);
    const CTown* town = GetCurrentTown();
    if (window == nullptr || town == nullptr) return;
    const int number = GetTownPictureNumber(*town, facility);
    // The bitmap is kept between calls because a pan redraws the same picture every frame; only a
    // new number loads from the pack.
    if (number != loadedPicture_) {
        picture_.DeleteObject();
        picture_.LoadPackBitmap(kTownPicturePack, number);
        // Recorded even if the load failed, so a missing picture is not looked up again on every
        // frame.
        loadedPicture_ = number;
    }
    // A panorama missing from the pack leaves the window as the frame drew it.
    if (!picture_.IsEmpty()) window->DrawBitmap(&picture_, &dest, &source);
}

void CTownScene::ShowTownPicture(int facility) {
    // The source is a window as wide as the view, sliding over a wider picture: raising the offset
    // by one moves the view one pixel to the right.
    const SRect source{panOffset_, 0, panOffset_ + kPictureWindow.Width(), kPictureWindow.Height()};
    DrawPictureWindow(facility, kPictureWindow, source);
    if (CSurfaceSprite* window = GetSprite(kPicture)) window->Invalidate();
}

int CTownScene::PanTowardFacility(int facility) {
    const int side = FacilityPanSide(facility);
    // Side 2 aims at the right end, 1 at the left end (offset 0), and any other value at the
    // middle.
    const int target = side == 2 ? kRightPan : side == 1 ? 0 : kMiddlePan;
    if (panOffset_ == target) return 0;
    // Single steps cannot overshoot, so the offset meets the target exactly and the next call
    // returns 0, which tells the sylphid to stop.
    panOffset_ += panOffset_ < target ? 1 : -1;
    // Redraws the picture of the facility last chosen, not the one under the pointer; hovering
    // moves the view but does not change the picture.
    ShowTownPicture(currentFacility_);
    return 1;
}

// ---- the header ----

void CTownScene::RefreshTownHeader() {
    // Counts every call, even when there is no panel to draw on.
    ++headerRedraws_;
    CSurfaceSprite* panel = GetSprite(kPanel);
    if (panel != nullptr && panel->IsCreated()) {
        const int mode = CurrentMode();
        // Wipes the panel back to transparent first, so the information, markers and date drawn
        // next leave no old text behind.
        panel->FillRect(nullptr, panel->ColorToPixel(kMagenta));
        DrawTownInformation(*panel, GetCurrentTownIndex(), false,
                            mode == kFacilityHarbour || mode == kFacilityInn);
        ShowHomeFleetMarkers();
        DrawDate();
    }
    // Outside the test because the money box is a separate sprite and can be drawn without the
    // panel.
    DrawTownHeader();
}

void CTownScene::ShowHomeFleetMarkers() {
    CSurfaceSprite* panel = GetSprite(kPanel);
    if (panel == nullptr) return;
    DrawHomeFleetMarkers(GetCurrentTown(), *panel, 4);
    panel->Invalidate();
}

void CTownScene::DrawDate() {
    CSurfaceSprite* panel = GetSprite(kPanel);
    if (panel == nullptr || !panel->IsCreated()) return;
    // Clears just the date's corner, so the date can be redrawn alone without disturbing the rest
    // of the panel.
    panel->FillRect(&kDateRect, panel->ColorToPixel(kMagenta));
    int month = 0;
    int day = 0;
    int tick = 0;
    // Month and day count from 0, hence the + 1 below: month 4 and day 11 appear as 5 and 12.
    GetWorld().GetMonthDayTick(&month, &day, &tick);
    CSurfaceTextArea text(panel);
    text.BeginDraw();
    text.SetFontSize({8, 16});
    text.SetTextColor(kWhite);
    text.SetPen({16, 448});
    // Two numbers from the ring at once: the first is copied before the second is made.
    const std::string monthText = FullWidthNumber(month + 1);
    text.Format("%4s月%4s日", monthText.c_str(), FullWidthNumber(day + 1));
    text.EndDraw();
    panel->Invalidate();
}

void CTownScene::DrawTownHeader() {
    CSurfaceSprite* box = GetSprite(kMoneyBox);
    if (box == nullptr || !box->IsCreated()) return;
    const CForce* force = GetForceTable().GetForceRecord(HeroForceIndex());
    // Without a record for the hero's force the box shows 0.
    const std::uint32_t money = force != nullptr ? force->GetMoney() : 0;
    std::array<char, 32> text{};
    FormatInto(text, "%16s", FullWidthNumber(static_cast<std::int32_t>(money)));
    DrawMoneyField(*box, text.data());
    box->Invalidate();
}

}  // namespace nv7
