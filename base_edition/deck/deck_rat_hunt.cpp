/*
 * Runs the hunt as a screen of its own and ties three parts together: a ship view that turns
 * clicks into cabin numbers, a mouse manager that draws the rats, and a schedule that decides
 * which rat shows where and when. Run calls Create, StartCountdown, Hunt and Finish in that order,
 * then Detach. During Hunt the control is turned round: the schedule calls the deck view back
 * through the CRatHuntHost methods, and a click comes in while StepFrame runs and is handed to the
 * schedule as a try at a catch. Cabins go by their deck position throughout.
 */
#include "base_edition/deck/deck_rat_hunt.h"

#include <array>
#include <string>

#include "core/format.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "ui/display/display_manager.h"
#include "ui/display/sprite_screen.h"
#include "ui/sound/sound_manager.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/player_fleet_data.h"
#include "world/presenter.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world_services.h"

namespace nv7::base {
namespace {

constexpr int kRatEffect = 66;
constexpr std::uint32_t kHuntTextLayer = 701;
constexpr ColorRef kMagenta = 0xFF00FF;
constexpr int kFirstMate = kPostFirstMate;

// Eight lines by the first mate's personality, from the first id on.
void FirstMateSays(int first) {
    std::array<int, 9> table{};
    for (int i = 0; i < 8; ++i)
        table[static_cast<std::size_t>(i)] = first + i;
    // The ninth entry ends the table. With first = 2369 the lines are 2369 to 2376, so each
    // caller's range of eight stops right before the next one at 2377, 2385 or 2393.
    table[8] = -1;
    CrewTalkMessageForSpeaker(kFirstMate, table, MessageArgs{});
}

// Null when the surface cannot be made; the hunt then runs on without that text, since
// DrawCentredText and the callers that move the sprite test for null.
std::unique_ptr<CSurfaceSprite> MakeTextSprite(SSize size, const SRect& at) {
    auto sprite = std::make_unique<CSurfaceSprite>();
    if (!sprite->Create(size)) return nullptr;
    sprite->FillRect(nullptr, sprite->ColorToPixel(kMagenta));
    sprite->SetColorKey(sprite->MatchColor({0, 0}, -1));
    sprite->Show(at, kHuntTextLayer);
    return sprite;
}

// Clears the sprite and writes the text centred in white at the cell size.
void DrawCentredText(CSurfaceSprite* sprite, SSize cell, const char* text) {
    if (sprite == nullptr) return;
    // The whole surface goes back to the key colour first, or the strokes of the last number would
    // stay under the new one.
    sprite->FillRect(nullptr, sprite->ColorToPixel(kMagenta));
    CSurfaceTextArea area(sprite);
    area.SetFontSize(cell);
    area.BeginDraw();
    area.SetTextColor(0xFFFFFF);
    area.FitToSurface();
    area.DrawCentered(text);
    area.EndDraw();
    sprite->Invalidate();
}

}  // namespace

// Positions come in rising order. Without a flagship the list is empty and CountRatCabins gives 0.
std::vector<int> ListRatCabins() {
    std::vector<int> cabins;
    const CShip* flagship = GetHeroFlagship();
    if (flagship == nullptr || !flagship->IsShipPresent()) return cabins;
    for (int n = 0; n < kDeckCabinCount; ++n)
        if (IsDeckCabinKind(flagship->GetCabinKind(n))) cabins.push_back(n);
    return cabins;
}

int CountRatCabins() {
    return static_cast<int>(ListRatCabins().size());
}

// --- CRatShipView ---

int CRatShipView::Create(std::uint32_t layer, int id, CView* parent) {
    if (!CBaseDeckShipView::Create(GetHeroFlagshipNumber(), {0, 0, 640, 480}, false, layer, id,
                                   parent))
        return 0;
    // The kind test is the one ListRatCabins uses, so the cabins that take clicks are those the
    // rats may use.
    for (int n = 0; n < kDeckCabinCount; ++n)
        if (IsDeckCabinKind(GetCabinKind(n))) GetCabinView(n)->ActivateView();
    return 1;
}

int CRatShipView::OnChildCommand(CView* /*child*/, int id, const STriggerState& trigger) {
    // Cabin n has the id GetId() + 1 + n. With the view's id 23, cabin 5 reports 28 + 1 = 29,
    // which gives n = 5; the parent gets n + 24 and takes the 24 off again.
    const int n = id - GetId() - 1;
    if (n >= 0 && n < kDeckCabinCount && GetParent() != nullptr)
        return GetParent()->OnChildCommand(this, n + 24, trigger);
    return 0;
}

std::array<int, 4> CRatShipView::GetNeighbourCells(int cell) {
    // The index is the direction, so a direction without a neighbour keeps kNoCell in its place
    // and the others do not move up.
    std::array<int, 4> cells{CRatHuntSchedule::kNoCell, CRatHuntSchedule::kNoCell,
                             CRatHuntSchedule::kNoCell, CRatHuntSchedule::kNoCell};
    CDeckCabinView* from = GetCabinView(cell);
    if (from == nullptr) return cells;
    for (int d = 0; d < 4; ++d) {
        // Where the search finds nothing, or only the cabin itself, that direction is skipped.
        auto* next =
            dynamic_cast<CDeckCabinView*>(FindNeighbour(from, static_cast<FocusDirection>(d)));
        if (next != nullptr && next != from)
            cells[static_cast<std::size_t>(d)] = next->GetCabinPosition();
    }
    return cells;
}

// --- CRatManager ---

void CRatManager::ShowRat(int rat, bool shown) {
    CDeckMouse* mouse = GetMouse(rat);
    if (mouse == nullptr) return;
    mouse->SetVisible(shown ? 1 : 0);
    // Hiding also takes the rat's cabin away. Showing does not give it one, so SetRatCell has to
    // be called before a rat is shown again.
    if (!shown) SetMousePosition(rat, kNoDeckCabin);
}

void CRatManager::SetRatCell(int rat, int cell) {
    SetMousePosition(rat, cell);
}

bool CRatManager::IsRatShown(int rat) {
    CDeckMouse* mouse = GetMouse(rat);
    return mouse != nullptr && mouse->IsVisible() && mouse->IsDrawable();
}

// --- CRatDeckView ---

CRatDeckView::~CRatDeckView() = default;

int RunRatHunt(std::uint32_t layer) {
    CRatDeckView view;
    return view.Run(layer);
}

int CRatDeckView::Run(std::uint32_t layer) {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    CSoundManager& sound = SoundManager();
    sound.PauseMusic();
    sound.PlayEffect(kRatEffect, 2, 1);
    int result = 0;
    if (Create(layer)) {
        ActivateView();
        StartCountdown();
        Hunt();
        result = Finish();
        DeactivateView();
    }
    // Reached after a failed Create too, so that the pushed screen, the paused music and the
    // effect are undone on both paths. The sprites go before the screen they were shown on is
    // popped.
    Detach();
    display.PopSpriteScreen();
    sound.StopEffect(kRatEffect, 0);
    sound.ResumeMusic();
    return result;
}

int CRatDeckView::Create(std::uint32_t layer) {
    if (!CView::Create(-1, nullptr)) return 0;
    ship_ = std::make_unique<CRatShipView>();
    if (!ship_->Create(layer + 1, 23, this)) {
        ship_->Detach();
        ship_.reset();
        return 0;
    }
    ship_->DrawCabins();
    ship_->ActivateView();
    // remaining_ falls with each catch, while total_ keeps the number the hunt began with.
    total_ = remaining_ = BaseRatCount(CountRatCabins());
    rats_ = std::make_unique<CRatManager>();
    rats_->Create(total_, layer + 4);
    for (int i = 0; i < total_; ++i)
        rats_->ShowRat(i, false);
    SRatHuntParameters parameters;
    parameters.rats = total_;
    parameters.newShowTimeAfterCatch = true;
    parameters.hiddenRatsHoldCells = false;
    // The callback keeps a plain pointer to the ship view, so the schedule must not be asked for
    // moves once ship_ has been reset.
    CRatShipView* ship = ship_.get();
    schedule_ = std::make_unique<CRatHuntSchedule>(
        parameters, ListRatCabins(), [ship](int cell) { return ship->GetNeighbourCells(cell); });
    countdown_ = MakeTextSprite({256, 64}, {0, 0, 256, 64});
    counter_ = MakeTextSprite({192, 48}, {448, 432, 640, 480});
    return 1;
}

// Must cope with a Create that stopped half-way and with a second call, hence the null test before
// each part is used.
int CRatDeckView::Detach() {
    if (ship_ != nullptr) ship_->Detach();
    ship_.reset();
    if (rats_ != nullptr) rats_->DeleteAll();
    rats_.reset();
    schedule_.reset();
    for (auto* sprite : {countdown_.get(), counter_.get()}) {
        if (sprite == nullptr) continue;
        sprite->Release();
        sprite->Hide();
    }
    countdown_.reset();
    counter_.reset();
    return CView::Detach();
}

void CRatDeckView::DrawCountdown(const char* text) {
    DrawCentredText(countdown_.get(), {24, 48}, text);
}

void CRatDeckView::StartCountdown() {
    FirstMateSays(2369);
    GetPresenter().ShowMessageId(244, {});
    // The middle of the screen for a 256 x 64 sprite: (640 - 256) / 2 = 192 and (480 - 64) / 2 =
    // 208. Hunt moves it up to y = 16, where it shows the seconds without covering the middle of
    // the deck.
    if (countdown_ != nullptr) countdown_->MoveTo({192, 208});
    DrawCountdown("開始");
    ViewManager().WaitMilliseconds(500);
    // One second each for 3, 2 and 1, cut short when the program is quitting.
    for (int n = 3; n >= 1 && !IsQuitting(); --n) {
        DrawCountdown(FullWidthNumber(n));
        ViewManager().WaitMilliseconds(1000);
    }
    DrawCountdown("開始！");
    ViewManager().WaitMilliseconds(500);
    DrawRemaining();
}

void CRatDeckView::DrawRemaining() {
    std::array<char, 64> text{};
    const std::string count = FullWidthNumber(remaining_);
    FormatInto(text, "剩餘%4s匹", count.c_str());
    DrawCentredText(counter_.get(), {16, 32}, text.data());
}

bool CRatDeckView::Hunt() {
    if (countdown_ != nullptr) countdown_->MoveTo({192, 16});
    // The rats are placed by the same clock that the schedule reads through Now() during the hunt.
    schedule_->PlaceRats(Now());
    return schedule_->Hunt(*this);
}

int CRatDeckView::Finish() {
    const bool won = schedule_ != nullptr && schedule_->AllCaught();
    FirstMateSays(won ? 2385 : 2377);
    return won ? 1 : 0;
}

int CRatDeckView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    const int cabin = id - 24;
    if (cabin < 0 || cabin >= kDeckCabinCount || schedule_ == nullptr) return 0;
    // Taken before the catch because the first mate's line may hold the game up. If that takes
    // 1500 ms, StepFrame returns 1500 to the schedule.
    const std::uint32_t start = Now();
    const int rat = schedule_->Catch(cabin);
    // No rat was caught at this cabin, but the click still counts as handled.
    if (rat < 0) return 1;
    rats_->ShowRat(rat, false);
    FirstMateSays(2393);
    remaining_ = schedule_->Remaining();
    DrawRemaining();
    // Time spent on the catch is not counted against the player; never 0 for a catch.
    catchTime_ = std::max<std::uint32_t>(Now() - start, 1);
    return 1;
}

std::uint32_t CRatDeckView::Now() {
    return platform::TickCount();
}

bool CRatDeckView::IsStopped() {
    return IsQuitting();
}

void CRatDeckView::ShowSeconds(int seconds) {
    DrawCountdown(FullWidthNumber(seconds));
}

void CRatDeckView::ShowRat(int rat, int cell) {
    if (rats_ == nullptr || ship_ == nullptr) return;
    // The cell comes first, since PlaceMice puts the mice by their cells; made visible earlier,
    // the rat could be seen at its old place.
    rats_->SetRatCell(rat, cell);
    rats_->PlaceMice(*ship_);
    rats_->ShowRat(rat, true);
}

void CRatDeckView::HideRat(int rat) {
    if (rats_ != nullptr) rats_->ShowRat(rat, false);
}

std::uint32_t CRatDeckView::StepFrame() {
    // Cleared before the frame so that the answer covers catches made in this frame alone; 0 means
    // there was none.
    catchTime_ = 0;
    ViewManager().StepFrame();
    return catchTime_;
}

}  // namespace nv7::base
