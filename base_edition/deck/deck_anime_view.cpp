/*
 * Plays short scenes on the flagship's deck, with the crew in one shared pose or frightened by
 * mice, and slides a victory banner across the screen. Each Run takes the same path: Create makes
 * the figures, then the frame counter and the ship view; the cabins are drawn, the figures placed
 * on them, and the scene lasts for a frame count or the banner's run. Placing needs both the
 * figures and the ship view. Detach follows even when Create failed, so each Detach has to cope
 * with a scene that is only half made.
 */
#include "base_edition/deck/deck_anime_view.h"

#include <array>

#include "base_edition/deck/deck_crew.h"
#include "core/game_state.h"
#include "edition/edition.h"
#include "game/events/event_back_effect.h"
#include "game/events/event_display.h"
#include "game/nv7_game.h"
#include "game/scene.h"
#include "platform/window.h"
#include "ui/display/display_manager.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/button.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/world.h"

namespace nv7::base {
namespace {

constexpr SRect kSceneWindow{16, 32, 480, 464};
constexpr int kScenePictureOffset = 80;
constexpr int kMiceFrames = 150;
constexpr std::uint32_t kBannerLayer = 501;
constexpr std::uint32_t kCaptureLayer = 401;
constexpr ColorRef kMagenta = 0xFF00FF;

// Ends the wait of a deck scene on a click, confirm or cancel.
class CSceneTriggerView final : public CPushButton {
public:
    int IsModal() override { return 1; }
    int ShowsFocusMark() override { return 0; }
    int ShowsHoverMark() override { return 0; }
    int ProcessInput(std::uint32_t buttons) override {
        // Only the two lowest button bits end the scene. The wait for their release keeps the same
        // press from reaching whatever takes input next.
        if ((buttons & 0x3) == 0) return 0;
        WaitInputRelease();
        return Press(nullptr);
    }
    int Press(const SPoint*) override {
        pressed = true;
        return 1;
    }
    // Polled by WaitFrames between frames. A trigger lives for a single wait, so the flag is never
    // cleared.
    bool pressed = false;
};

void EndScene() {
    GetDisplay().RequestFullRedraw();
}

}  // namespace

// --- CDeckAnimeView ---

CDeckAnimeView::~CDeckAnimeView() = default;

// The frame sprite is the clock of the scene: WaitFrames compares its count with the length asked
// for.
int CDeckAnimeView::Create(std::uint32_t layer) {
    const int created = CView::Create(0, nullptr);
    if (!created) return 0;
    frames_ = std::make_unique<CDeckAnimeFrameSprite>();
    frames_->ShowSprite(layer);
    return created;
}

// The trigger covers the whole client area, so a click anywhere ends the wait. The count is not
// cleared at the start: frames counted since Create are part of n.
void CDeckAnimeView::WaitFrames(int n) {
    CSceneTriggerView trigger;
    trigger.Create({0, 0, platform::kClientWidth, platform::kClientHeight}, -1, nullptr);
    trigger.ActivateView();
    while (!IsQuitting() && !trigger.pressed && frames_ != nullptr && frames_->count < n)
        ViewManager().StepFrame();
    // Lets a second wait in the same scene begin from zero.
    if (frames_ != nullptr) frames_->count = 0;
    trigger.DeactivateView();
    trigger.Detach();
}

int CDeckAnimeView::Detach() {
    if (frames_ != nullptr) frames_->HideSprite();
    frames_.reset();
    return CView::Detach();
}

// --- CBaseDeckAnimeView ---

CBaseDeckAnimeView::~CBaseDeckAnimeView() = default;

int CBaseDeckAnimeView::Create(std::uint32_t layer) {
    const int created = CDeckAnimeView::Create(layer);
    if (!created) return 0;
    auto ship = std::make_unique<CDeckAnimeShipView>();
    // Without a flagship there is no deck to show: the scene has nothing to play.
    if (!ship->Create(GetHeroFlagshipNumber(), kSceneWindow, false, layer, -1, this)) {
        // The ship is not yet in ship_, so Detach of this view would not find it and it has to be
        // taken down here. The frame sprite made above stays for the caller's Detach.
        ship->Detach();
        return 0;
    }
    ship->ActivateView();
    ship_ = std::move(ship);
    return created;
}

int CBaseDeckAnimeView::Detach() {
    // Null when Create failed before the ship was ready; the frame sprite is then still removed by
    // the base.
    if (ship_ != nullptr) {
        ship_->DeactivateView();
        ship_->Detach();
        ship_.reset();
    }
    return CDeckAnimeView::Detach();
}

// --- Ship view scene operations ---

void CBaseDeckShipView::RevealWithTransition(int kind, int variant, int speed) {
    CDeckShipSprite* deck = GetSprite();
    if (deck == nullptr) return;
    SuspendDispatch suspend;
    CDisplayManager& display = GetDisplay();
    const SSize screen{platform::kClientWidth, platform::kClientHeight};
    // The player keeps seeing the old picture while the new one is composed behind it.
    CSurfaceSprite capture;
    // Without this surface there is no transition and the deck is left as it stands.
    if (!capture.Create(screen)) return;
    display.CaptureScreen(&capture, true, nullptr);
    capture.Show({}, kCaptureLayer);
    CSurface picture;
    if (picture.Create(screen)) {
        display.ComposeFrame();
        display.CaptureScreen(&picture, false, nullptr);
        // Both pictures are taken by now. The deck stays hidden while the effect turns the
        // captured old picture into the new one, and comes back once the capture is gone.
        deck->SetVisible(0);
        CEventBackEffect effect;
        effect.SetTarget(&capture);
        effect.SetPicture(&picture);
        effect.RunTransition({kind, variant, speed});
    }
    capture.Release();
    capture.Hide();
    deck->SetVisible(1);
    deck->Invalidate();
}

// Grows the deck picture from a 64 by 64 square in the middle to `target`, but only at sea and
// when there is a picture. In other scenes the deck is just hidden and shown again.
void CBaseDeckShipView::ZoomIn(const SRect& target) {
    CDeckShipSprite* deck = GetSprite();
    if (deck == nullptr) return;
    {
        // The inner block ends the suspension before the deck sprite is shown again.
        SuspendDispatch suspend;
        deck->HideSprite();
        const CScene* scene = TheGame().GetRunningScene();
        if (scene != nullptr && scene->GetKind() == SceneKind::Ocean && deck->GetPicture()) {
            const SRect square{208, 208, 272, 272};
            CSimpleFlatSprite grow(deck->GetPicture());
            grow.Show(square, kCaptureLayer);
            // i stops at 14, so the last frame is 14/15 of the way; the deck sprite itself then
            // takes over at its full place.
            for (int i = 0; i < 15 && !IsQuitting(); ++i) {
                grow.SetRect(LerpRect(square, target, i, 15));
                ViewManager().StepFrame();
            }
            grow.Hide();
        }
    }
    deck->Invalidate();
    deck->ShowSprite(deck->GetDeckLayer());
}

// --- The same pose for everybody ---

void CDeckSameAnimeCharaManager::Create(std::uint32_t layer, int pose) {
    // Old figures go first, so a second call does not double the crew. Posts without a person get
    // no figure.
    Clear();
    for (int position = 0; position < kDeckCabinCount; ++position) {
        const int person = Posts().GetPostPerson(position);
        if (person == edition::kPersonNone) continue;
        if (CDeckCharacter* figure = Add(person, position, layer)) figure->SetPose(pose, false);
    }
}

void CDeckSameAnimeCharaManager::HideAll() {
    for (int i = 0; i < GetCount(); ++i)
        GetFigureAt(i)->SetVisible(0);
}

// Figures go on layer + 5 and the ship on layer + 1, which keeps the crew above the deck.
int CDeckSameAnimeView::Create(std::uint32_t layer, int pose) {
    manager_ = std::make_unique<CDeckSameAnimeCharaManager>();
    manager_->Create(layer + 5, pose);
    return CBaseDeckAnimeView::Create(layer + 1);
}

void CDeckSameAnimeView::Run(std::uint32_t layer, int pose) {
    if (Create(layer, pose)) {
        CDeckAnimeShipView* ship = GetShipView();
        ship->SetPictureOffset(kScenePictureOffset);
        ship->DrawCabins();
        // The figures are hidden so that the transition composes the deck without them;
        // OnShipScrolled places them once the deck is revealed.
        manager_->HideAll();
        ship->RevealWithTransition(9, 1, 1);
        OnShipScrolled();
        ActivateView();
        // The cheer lasts as long as the banner and a click does not shorten it. Another pose runs
        // for four times its length, so a length of 8 gives 32 frames, or until a click.
        if (pose == kPoseCheer)
            ShowVictoryBanner();
        else
            WaitFrames(4 * GetPoseLength(pose));
        DeactivateView();
    }
    // Outside the condition because a failed Create can leave the figures and the frame sprite
    // behind.
    Detach();
    EndScene();
}

void CDeckSameAnimeView::OnShipScrolled() {
    // The figures are made before the ship view and dropped before it, so either may be absent
    // here.
    if (manager_ != nullptr && GetShipView() != nullptr) manager_->PlaceFigures(*GetShipView());
}

int CDeckSameAnimeView::Detach() {
    if (manager_ != nullptr) manager_->DeleteAll();
    manager_.reset();
    return CBaseDeckAnimeView::Detach();
}

void RunDeckSameAnime(std::uint32_t layer) {
    CDeckSameAnimeView view;
    view.Run(layer, kPoseCheer);
}

// --- The mice ---

void CDeckMouseAnimeManager::Create(std::uint32_t layer) {
    CDeckCharacterManager::Clear();
    CDeckMouseManager::Create(2, layer);
    // The mice must have their places before the loop below, since HasMouseAt decides who is
    // frightened and who keeps the usual pose.
    PlaceRandomly();
    for (int position = 0; position < kDeckCabinCount; ++position) {
        const int person = Posts().GetPostPerson(position);
        if (person == edition::kPersonNone) continue;
        if (CDeckCharacter* figure = Add(person, position, layer))
            figure->SetPose(HasMouseAt(position) ? kPoseFright : kPostPose, false);
    }
}

void CDeckMouseAnimeManager::PlaceAll(CBaseDeckShipView& ship) {
    PlaceFigures(ship);
    PlaceMice(ship);
}

void CDeckMouseAnimeManager::DeleteAll() {
    // Figures and mice belong to two separate base managers, so each has to be emptied by its own
    // call.
    CDeckCharacterManager::DeleteAll();
    CDeckMouseManager::DeleteAll();
}

int CDeckMouseAnimeView::Create(std::uint32_t layer) {
    manager_ = std::make_unique<CDeckMouseAnimeManager>();
    manager_->Create(layer + 5);
    return CBaseDeckAnimeView::Create(layer + 1);
}

// Unlike the shared pose scene there is no transition, so the figures and mice are placed before
// the view is activated. It ends after 150 counted frames or on a click.
void CDeckMouseAnimeView::Run(std::uint32_t layer) {
    if (Create(layer)) {
        CDeckAnimeShipView* ship = GetShipView();
        ship->SetPictureOffset(kScenePictureOffset);
        ship->DrawCabins();
        manager_->PlaceAll(*ship);
        ActivateView();
        WaitFrames(kMiceFrames);
        DeactivateView();
    }
    Detach();
    EndScene();
}

void CDeckMouseAnimeView::OnShipScrolled() {
    if (manager_ != nullptr && GetShipView() != nullptr) manager_->PlaceAll(*GetShipView());
}

int CDeckMouseAnimeView::Detach() {
    if (manager_ != nullptr) manager_->DeleteAll();
    manager_.reset();
    return CBaseDeckAnimeView::Detach();
}

void RunDeckMouseAnime(std::uint32_t layer) {
    CDeckMouseAnimeView view;
    view.Run(layer);
}

// --- The victory banner ---

int CVictoryBanner::Create() {
    auto sprite = std::make_unique<CSurfaceSprite>();
    if (!sprite->Create({288, 48})) return 0;
    sprite->FillRect(nullptr, sprite->ColorToPixel(kMagenta));
    // The key is read back from the top left pixel, so the fill must come first and the text after
    // it; what the text leaves uncovered is then transparent.
    sprite->SetColorKey(sprite->MatchColor({0, 0}, -1));
    struct SPiece {
        const char* text;
        ColorRef colour;
    };
    static constexpr std::array<SPiece, 8> kPieces{{{"大", 0x0000FF},
                                                    {"  ", 0x0080FF},
                                                    {"獲", 0x00FFFF},
                                                    {"  ", 0x00FF00},
                                                    {"全", 0xFFFF00},
                                                    {"  ", 0xFF4040},
                                                    {"勝", 0xFF0080},
                                                    {"  ", 0xFF80FF}}};
    {
        CSurfaceTextArea text(sprite.get());
        text.SetFontSize({16, 32});
        text.BeginDraw();
        for (std::size_t i = 0; i < kPieces.size(); ++i) {
            text.SetTextColor(kPieces[i].colour);
            // Each piece takes 32 pixels, one wide character or two blanks of 16, so the eight
            // fill 256 of the 288 pixels.
            text.DrawString({static_cast<int>(i) * 32, 0}, kPieces[i].text);
        }
        text.EndDraw();
    }
    // This place is not seen: ShowVictoryBanner moves the banner to step 0 before the first frame.
    sprite->CModelFlatSprite::Show({176, 0, 464, 48}, kBannerLayer);
    sprite_ = std::move(sprite);
    return 1;
}

// Steps 0 to 15 slide it from x 640 to 192, the last 16 from 192 to -256, and it rests in between.
// At -256 the 256 pixels of text are past the left edge and only the transparent rest overlaps the
// screen.
void CVictoryBanner::MoveToStep(int step) {
    if (sprite_ == nullptr) return;
    if (step < 16)
        sprite_->MoveTo(LerpPoint({640, 224}, {192, 224}, step, 15));
    else if (step >= kSteps - 16)
        sprite_->MoveTo(LerpPoint({192, 224}, {-256, 224}, step - (kSteps - 16), 15));
}

void CVictoryBanner::Release() {
    if (sprite_ == nullptr) return;
    sprite_->Release();
    sprite_->Hide();
    sprite_.reset();
}

// Advances one step per frame and looks only at quitting, not at input.
void ShowVictoryBanner() {
    CVictoryBanner banner;
    if (!banner.Create()) return;
    for (int step = 0; step < CVictoryBanner::kSteps && !IsQuitting(); ++step) {
        banner.MoveToStep(step);
        ViewManager().StepFrame();
    }
    banner.Release();
}

}  // namespace nv7::base
