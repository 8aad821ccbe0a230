/*
 * Runs the rat hunt as a view that hosts CRatHuntSchedule. RunRatGame pushes a sprite screen,
 * calls Create, StartCountdown, Hunt and Finish in that order, and then undoes its screen and
 * sound changes. During Hunt the schedule calls back through the host methods to draw rats and
 * seconds, and its StepFrame call lets cabin clicks arrive in OnChildCommand, which passes them to
 * Catch. remaining_ mirrors the schedule's count and decides the result.
 */
#include "minigames/rat_game.h"

#include <algorithm>
#include <string>

#include "core/format.h"
#include "core/game_state.h"
#include "core/ring_string.h"
#include "platform/clock.h"
#include "screens/deck_ship_view.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/text/surface_text_area.h"
#include "world/fleet/fleet_element.h"
#include "world/fleet/player_fleet_data.h"
#include "world/presenter.h"
#include "world/ship/cabin_kind.h"
#include "world/ship/ship_element.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr int kRatEffect = 66;
constexpr int kLoopEffect = 2;
constexpr std::uint32_t kDeckLayer = 0;
constexpr std::uint32_t kRatLayer = 2;
constexpr std::uint32_t kTextLayer = 5;
constexpr ColorRef kMagenta = 0xFF00FF;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr int kHighestRatCabinKind = 20;
// Rats stand a little below the top of their cabin's cell.
constexpr int kRatDrop = 24;

constexpr SRect kCountdownStart{192, 208, 448, 272};
constexpr SPoint kCountdownHunt{192, 16};
constexpr SRect kCounterRect{480, 448, 640, 480};
constexpr SSize kStartCell{32, 64};
constexpr SSize kHuntCell{24, 48};
constexpr SSize kCounterCell{16, 32};

constexpr int kGreetingLines = 2450;
constexpr int kLostLines = 2458;
constexpr int kWonLines = 2466;
constexpr int kCatchLines = 2474;
constexpr int kStartMessage = 334;

// Eight lines by the first mate's personality, from the first id on; a ninth personality takes
// the first line. Without anyone to speak for the post the line is skipped.
void FirstMateSays(int first) {
    if (GetFleetTable().GetPlayerFleetData().ChooseSpeakerRecord(kPostFirstMate) == nullptr) return;
    std::array<int, 9> table{};
    for (int i = 0; i < 8; ++i)
        table[static_cast<std::size_t>(i)] = first + i;
    table[8] = -1;
    CrewTalkMessageForSpeaker(kPostFirstMate, table, MessageArgs{});
}

std::unique_ptr<CSurfaceSprite> MakeTextSprite(const SRect& at) {
    auto sprite = std::make_unique<CSurfaceSprite>();
    if (!sprite->Create({at.Width(), at.Height()})) return nullptr;
    sprite->FillRect(nullptr, sprite->ColorToPixel(kMagenta));
    // The key is read back from pixel (0, 0), so the magenta fill must come first.
    sprite->SetColorKey(sprite->MatchColor({0, 0}, -1));
    sprite->Show(at, kTextLayer);
    return sprite;
}

// Clears the sprite to its key and writes the text in white at the cell size, centred or from
// the left.
void DrawSpriteText(CSurfaceSprite* sprite, SSize cell, const char* text, bool centred) {
    if (sprite == nullptr) return;
    // Filling with the key colour again removes the previous text, which would otherwise stay
    // under the new one.
    sprite->FillRect(nullptr, sprite->ColorToPixel(kMagenta));
    CSurfaceTextArea area(sprite);
    area.SetFontSize(cell);
    area.BeginDraw();
    area.SetTextColor(kWhite);
    area.FitToSurface();
    if (centred)
        area.DrawCentered(text);
    else
        area.DrawString({0, 0}, text);
    area.EndDraw();
    sprite->Invalidate();
}

}  // namespace

std::vector<int> ListRatCells(const CShip* flagship) {
    std::vector<int> cells;
    if (flagship == nullptr || !flagship->IsShipPresent()) return cells;
    for (int n = 0; n < kDeckCellCount; ++n) {
        const int kind = flagship->GetCabinKind(n);
        if (kind >= 0 && kind <= kHighestRatCabinKind) cells.push_back(n);
    }
    return cells;
}

// --- CRatGameView -------------------------------------------------------------------------------

CRatGameView::~CRatGameView() {
    // Detach has usually run already in RunRatGame; the pointers it reset and the emptied rats_
    // leave this second pass nothing of its own to free.
    CRatGameView::Detach();
}

// When this answers 0 the view may already be partly built, since CView::Create comes before the
// deck, so Detach must follow a failure too, as it does in RunRatGame.
int CRatGameView::Create() {
    CShip* flagship = GetHeroFlagship();
    if (flagship == nullptr || !flagship->IsShipPresent()) return 0;
    if (!CView::Create(0, nullptr)) return 0;
    deck_ = std::make_unique<CDeckShipView>();
    if (!deck_->Create(*flagship, kDeckRatGameMode, kDeckLayer, this)) {
        deck_->Detach();
        deck_.reset();
        return 0;
    }
    deck_->ActivateView();

    const std::vector<int> cells = ListRatCells(flagship);
    // 30 usable cells give 7 rats, and 80 or more reach the cap of 20. An empty list still gives
    // 1, which Hunt corrects after placement.
    ratCount_ = std::min(EnhancedRatCount(static_cast<int>(cells.size())), kMaxRats);
    remaining_ = ratCount_;
    for (int i = 0; i < ratCount_; ++i) {
        auto rat = std::make_unique<CCharacter>();
        // Shown at the layer, invisible until the hunt shows it.
        rat->SetFigure(kRatFigure, kRatLayer);
        rats_.push_back(std::move(rat));
    }
    SRatHuntParameters parameters;
    parameters.rats = ratCount_;
    // With these two settings the other rats keep their old show times after a catch, and a hidden
    // rat blocks its cell for the rest.
    parameters.newShowTimeAfterCatch = false;
    parameters.hiddenRatsHoldCells = true;
    // The callback holds a plain pointer to the deck, so the schedule must not ask for neighbours
    // once deck_ is gone. Detach drops both, and no hunt step runs in between.
    CDeckShipView* deck = deck_.get();
    schedule_ = std::make_unique<CRatHuntSchedule>(parameters, cells, [deck](int cell) {
        std::array<int, 4> next{};
        deck->GetNeighbourCells(cell, next);
        // The view answers the cell itself where nothing lies that way.
        for (int& n : next)
            if (n == cell || n < 0 || n >= kDeckCellCount) n = CRatHuntSchedule::kNoCell;
        return next;
    });
    countdown_ = MakeTextSprite(kCountdownStart);
    counter_ = MakeTextSprite(kCounterRect);
    return 1;
}

// The deck was created on this view, so it is detached before CView::Detach. Either text sprite
// may be null here, because Create stopped early or the sprite could not be made.
int CRatGameView::Detach() {
    if (deck_ != nullptr) deck_->Detach();
    deck_.reset();
    for (auto& rat : rats_) {
        rat->ClearFigure();
        rat->Hide();
    }
    rats_.clear();
    schedule_.reset();
    for (auto* sprite : {countdown_.get(), counter_.get()}) {
        if (sprite == nullptr) continue;
        sprite->Hide();
        sprite->Release();
    }
    countdown_.reset();
    counter_.reset();
    return CView::Detach();
}

CCharacter* CRatGameView::GetRat(int rat) const {
    if (rat < 0 || rat >= static_cast<int>(rats_.size())) return nullptr;
    return rats_[static_cast<std::size_t>(rat)].get();
}

void CRatGameView::DrawCountdown(const char* text, SSize cell) {
    DrawSpriteText(countdown_.get(), cell, text, true);
}

// The waits add up to 500 + 3 * 1000 + 500 = 4000 ms, besides the two messages. A quit is tested
// before each number and before the last text. No rat is placed yet, so the count drawn at the end
// is the planned number.
void CRatGameView::StartCountdown() {
    FirstMateSays(kGreetingLines);
    GetPresenter().ShowMessageId(kStartMessage, {});
    if (countdown_ != nullptr) countdown_->MoveTo({kCountdownStart.left, kCountdownStart.top});
    DrawCountdown("開始", kStartCell);
    ViewManager().WaitMilliseconds(500);
    for (int n = 3; n >= 1 && !IsQuitting(); --n) {
        DrawCountdown(FullWidthNumber(n), kStartCell);
        ViewManager().WaitMilliseconds(1000);
    }
    if (!IsQuitting()) {
        DrawCountdown("ＧＯ　！", kStartCell);
        ViewManager().WaitMilliseconds(500);
    }
    DrawRemaining();
}

void CRatGameView::DrawRemaining() {
    std::array<char, 64> text{};
    const std::string count = FullWidthNumber(remaining_);
    FormatInto(text, "剩餘%4s匹", count.c_str());
    DrawSpriteText(counter_.get(), kCounterCell, text.data(), false);
}

bool CRatGameView::Hunt() {
    if (schedule_ == nullptr) return false;
    if (countdown_ != nullptr) countdown_->MoveTo(kCountdownHunt);
    // Placement waits until here because the first show times count from this moment. The longest
    // delay is 2000 ms, so rats placed before the count-down would all be overdue and appear
    // together.
    schedule_->PlaceRats(Now());
    // Rats that found no free cell never came aboard.
    if (schedule_->Remaining() != remaining_) {
        // With no usable cell the one planned rat is dropped here, 1 becoming 0, and the hunt
        // below is won at once.
        remaining_ = schedule_->Remaining();
        DrawRemaining();
    }
    return schedule_->Hunt(*this);
}

int CRatGameView::Finish() {
    // Rats still count as aboard when a quit came before they were placed.
    const bool won = remaining_ == 0;
    // A quit gets no closing remark, but the result is still worked out from remaining_.
    if (!IsQuitting()) FirstMateSays(won ? kWonLines : kLostLines);
    return won ? 1 : 0;
}

// Turns a cabin button's id into a cell and answers 1 for foreign ids, misses and catches alike. A
// click before PlaceRats catches nothing, because no rat is active yet.
int CRatGameView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    const int cell = id - kFirstCabinButtonId;
    if (cell < 0 || cell >= kDeckCellCount || schedule_ == nullptr) return 1;
    // The clock is read before the catch so that the remark falls inside the measured time. If
    // both take 2400 ms, catchTime_ becomes 2400 and the schedule moves its second on by as much.
    const std::uint32_t start = Now();
    const int rat = schedule_->Catch(cell);
    if (rat < 0) return 1;
    // Catch changes only the schedule's own state, and UpdateRats skips a caught rat from then on,
    // so its figure must be hidden here or it would stay on the deck.
    HideRat(rat);
    FirstMateSays(kCatchLines);
    remaining_ = schedule_->Remaining();
    DrawRemaining();
    // The remark's time is not counted against the player; never 0 for a catch.
    catchTime_ = std::max<std::uint32_t>(Now() - start, 1);
    return 1;
}

std::uint32_t CRatGameView::Now() {
    return platform::TickCount();
}

bool CRatGameView::IsStopped() {
    return IsQuitting();
}

void CRatGameView::ShowSeconds(int seconds) {
    DrawCountdown(FullWidthNumber(seconds), kHuntCell);
}

void CRatGameView::ShowRat(int rat, int cell) {
    CCharacter* figure = GetRat(rat);
    CDeckCabinButton* button = deck_ != nullptr ? deck_->GetCabinButton(cell) : nullptr;
    if (figure == nullptr) return;
    if (button == nullptr) {
        // A cell without a button (a damaged cabin kind) shows the rat at the cell's place.
        const SPoint at = DeckCellPoint(cell);
        figure->ShowAt({at.x, at.y + kRatDrop});
        return;
    }
    const SRect r = button->GetScreenRect();
    figure->ShowAt({r.left, r.top + kRatDrop});
}

void CRatGameView::HideRat(int rat) {
    // The figure is made invisible rather than cleared as in Detach, since ShowRat may need it
    // again.
    if (CCharacter* figure = GetRat(rat)) figure->SetVisible(0);
}

std::uint32_t CRatGameView::StepFrame() {
    // Cleared first, because OnChildCommand sets it during the frame. A value left over would make
    // the schedule hide the rats and lengthen the second on every later frame.
    catchTime_ = 0;
    ViewManager().StepFrame();
    return catchTime_;
}

// --- the runner ---------------------------------------------------------------------------------

int RunRatGame() {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    CSoundManager& sound = SoundManager();
    sound.PauseMusic();
    sound.PlayEffect(kRatEffect, kLoopEffect, 1);
    int result = 0;
    {
        // The inner block ends the view's life before PopSpriteScreen, so its sprites are gone
        // while the screen they were shown on is still there.
        CRatGameView view;
        if (view.Create()) {
            view.ActivateView();
            view.StartCountdown();
            if (!IsQuitting()) view.Hunt();
            result = view.Finish();
            view.DeactivateView();
        }
        view.Detach();
    }
    sound.StopEffect(kRatEffect, 0);
    sound.ResumeMusic();
    display.PopSpriteScreen();
    return result;
}

}  // namespace nv7
