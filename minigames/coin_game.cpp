/*
 * Runs a coin puzzle: five coins alternate in kind, and the player jumps touching pairs until
 * equal kinds lie together. CCoinRow keeps the rules and places; the view hands its slots to the
 * sprites, which ease toward them while reading the view's timer_ through a pointer. A click goes
 * from OnChildCommand to ChoosePair, then MovePair, which changes the row at once and starts the
 * timer; Update counts it down, stands the coins on their slots and calls Judge. timer_ is -1 at
 * rest, and only then can a pair be chosen. CreateGame must precede PrepareGame, which plays the
 * demonstration before making the buttons.
 */
#include "minigames/coin_game.h"

#include <algorithm>
#include <tuple>

#include "ui/sprites/screen_effect.h"
#include "ui/text/surface_text_area.h"
#include "ui/views/view.h"
#include "world/game_context.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 14;
// The first kind (even start slots) and the second (odd).
constexpr std::array<int, 2> kCoinPictures = {11, 13};
constexpr std::uint32_t kLayer = 401;
constexpr int kCoinSize = 48;
constexpr SPoint kFirstSlot{200, 216};

constexpr int kSpeaker = 23;
constexpr int kOutOfRangeMessage = 3492;
constexpr int kResetEffect = 9;

constexpr SRect kRetryRect{372, 452, 500, 476};
constexpr SRect kGiveUpRect{504, 452, 632, 476};
// Two arrows side by side are as wide as the cancel button (32 + 32 = 64), and an arrow above it
// fills a coin's height (24 + 24 = 48). ChoosePair relies on both sums.
constexpr SSize kArrowSize{32, 24};
constexpr SSize kCancelSize{64, 24};

// The demonstration's frame (two coins wide) and its blinking arrow.
constexpr SSize kFrameSize{96, 48};
constexpr ColorRef kFrameColour = 0x00FF00;
constexpr ColorRef kKeyColour = 0xFF00FF;
constexpr SSize kDemoArrowSize{48, 24};
constexpr int kPieceWidth = 16;
constexpr int kFaceStyle = 1;
constexpr ColorRef kArrowInk = 0xF0F0F0;

// One bit per pair, (1 << 4) - 1 = 15. MovablePairs gives the same mask for a reset row, where the
// coins all touch and alternate.
constexpr int kAllPairs = (1 << kSlidePairCount) - 1;

SRect RectAt(SPoint at, SSize size) {
    return {at.x, at.y, at.x + size.cx, at.y + size.cy};
}

// A line of a person; a world without his record skips it.
void TalkLine(int person, int id) {
    if (GetPersonTable().GetPersonRecord(person) == nullptr) return;
    GetPresenter().TalkMessage(person, id, {});
}

}  // namespace

// ---- the row ----

std::size_t CCoinRow::Index(int index) {
    // A place outside the row is clamped to the nearest end, so callers that must refuse a bad
    // index have to test it themselves, as PairMayMove does.
    return static_cast<std::size_t>(std::clamp(index, 0, kSlideCoinCount - 1));
}

void CCoinRow::Reset() {
    for (int i = 0; i < kSlideCoinCount; ++i)
        coins_[Index(i)] = {i, i};
    selected_ = -1;
    leftCount_ = 0;
    rightCount_ = 0;
    moves_ = 0;
}

bool CCoinRow::PairMayMove(int pair) const {
    if (pair < 0 || pair >= kSlidePairCount) return false;
    const int slot = Slot(pair);
    if (Slot(pair + 1) != slot + 1 || Kind(pair) == Kind(pair + 1)) return false;
    const bool leftTouches = pair > 0 && Slot(pair - 1) == slot - 1;
    const bool rightTouches = pair + 2 < kSlideCoinCount && Slot(pair + 2) == slot + 2;
    return leftTouches || rightTouches;
}

int CCoinRow::MovablePairs() const {
    int mask = 0;
    for (int i = 0; i < kSlidePairCount; ++i)
        if (PairMayMove(i)) mask |= 1 << i;
    return mask;
}

// The slots rise from left to right, so a coin lying exactly pair - i slots before the pair proves
// that the coins between them touch too. For slots 0, 3, 4, 5, 6 and pair 3, the coins at 3 and 4
// count and the one at 0 does not.
int CCoinRow::CountLeft(int pair) const {
    int n = 0;
    for (int i = 0; i < pair; ++i)
        if (Slot(i) == Slot(pair) - (pair - i)) ++n;
    return n;
}

int CCoinRow::CountRight(int pair) const {
    int n = 0;
    for (int i = pair + 2; i < kSlideCoinCount; ++i)
        if (Slot(i) == Slot(pair) + (i - pair)) ++n;
    return n;
}

bool CCoinRow::Choose(int pair) {
    if (!PairMayMove(pair)) return false;
    selected_ = pair;
    leftCount_ = CountLeft(pair);
    rightCount_ = CountRight(pair);
    return true;
}

bool CCoinRow::Move(bool left) {
    const int c = selected_;
    if (c < 0) return false;
    // The pair travels as many slots as there are coins to jump, and as many places in the array.
    // From the reset row, pair 1 jumping right has d = 2: its coins go from slots 1 and 2 to 3 and
    // 4, the jumped ones from 3 and 4 to 1 and 2, and the first coin from 0 to -2.
    const int d = left ? -leftCount_ : rightCount_;
    if (d == 0) return false;
    ++moves_;
    // The coins that are not jumped shift as well. Gaps between neighbours therefore change by two
    // at a time and stay even, so a gap ahead of the jump is at least two slots and closes without
    // two coins sharing a slot.
    for (int i = 0; i < kSlideCoinCount; ++i)
        coins_[Index(i)].slot += (i == c || i == c + 1) ? d : (left ? 2 : -2);
    // The jumped coins keep their order; the pair goes to c + d.
    const SCoin first = coins_[Index(c)];
    const SCoin second = coins_[Index(c + 1)];
    // Each loop starts beside the pair and walks away from it. The first two copies land on the
    // pair's own places, already saved in first and second, and later ones on places already read;
    // the opposite direction would overwrite coins before they are copied.
    if (left) {
        for (int i = c - 1; i >= c + d; --i)
            coins_[Index(i + 2)] = coins_[Index(i)];
    } else {
        for (int i = c + 2; i <= c + 1 + d; ++i)
            coins_[Index(i - 2)] = coins_[Index(i)];
    }
    coins_[Index(c + d)] = first;
    coins_[Index(c + d + 1)] = second;
    selected_ = c + d;
    // With both counts at 0 a second Move does nothing until Choose runs again. The pair stays
    // selected so that ShowPairButtons can give it the focus after the slide.
    leftCount_ = 0;
    rightCount_ = 0;
    return true;
}

void CCoinRow::Cancel() {
    selected_ = -1;
    leftCount_ = 0;
    rightCount_ = 0;
}

// The middle coin's kind needs no test: with three coins of one kind and two of the other, equal
// pairs at both ends leave only the first kind for it. The loop then refuses a row with gaps.
bool CCoinRow::IsSolved() const {
    if (Kind(0) != Kind(1) || Kind(3) != Kind(4)) return false;
    for (int k = 1; k < kSlideCoinCount; ++k)
        if (Slot(k) != Slot(0) + k) return false;
    return true;
}

bool CCoinRow::IsOutOfRange() const {
    return Slot(0) < kLowestCoinSlot || Slot(kSlideCoinCount - 1) > kHighestCoinSlot;
}

void CCoinRow::Shift(int index, int slots) {
    coins_[Index(index)].slot += slots;
}

void CCoinRow::SetSlot(int index, int slot) {
    coins_[Index(index)].slot = slot;
}

void CCoinRow::SwapPlaces(int a, int b) {
    std::swap(coins_[Index(a)], coins_[Index(b)]);
}

void CCoinRow::SortBySlot() {
    std::stable_sort(coins_.begin(), coins_.end(),
                     [](const SCoin& a, const SCoin& b) { return a.slot < b.slot; });
}

// ---- a coin ----

SPoint CCoinSprite::SlotPoint(int slot) {
    return {kFirstSlot.x + kCoinSize * slot, kFirstSlot.y};
}

CCoinSprite::~CCoinSprite() {
    Hide();
}

int CCoinSprite::Create(std::uint32_t layer) {
    if (surface_ == nullptr) return 0;
    return Show(RectAt(SlotPoint(slot_), {kCoinSize, kCoinSize}), layer);
}

void CCoinSprite::StandOnTarget() {
    CModelFlatSprite::MoveTo(SlotPoint(slot_));
}

// Each frame covers 1 / (n + 1) of the way left, which makes even steps as n falls. From x = 200
// to 296 with n = 3, 2, 1, 0 the coin stands at 224, 248, 272 and 296.
void CCoinSprite::Update() {
    const int n = timer_ != nullptr ? *timer_ : -1;
    if (n < 0) return;
    if (n == 0) {
        StandOnTarget();
        return;
    }
    const SPoint target = SlotPoint(slot_);
    const SRect& at = GetScreenRect();
    CModelFlatSprite::MoveTo(
        {(at.left * n + target.x) / (n + 1), (at.top * n + target.y) / (n + 1)});
}

// ---- the blinking arrow ----

int CBlinkSurfaceSprite::Draw(CRenderTarget& target) {
    // Bit 4 of the counter flips every 16 draws: draws 0 to 15 are hidden, 16 to 31 shown. Hidden
    // draws must count too, or the sprite would never appear; Update asks for a redraw at each
    // multiple of 16, where the state changes.
    const bool on = (draws_ & 16u) != 0;
    ++draws_;
    return on ? CSurfaceSprite::Draw(target) : 0;
}

void CBlinkSurfaceSprite::Update() {
    if ((draws_ & 15u) == 0) Invalidate();
}

// ---- the screen ----

CCoinGameView::~CCoinGameView() {
    CCoinGameView::Release();
}

int CCoinGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false)) return 0;
    CopySurface(&background, nullptr, nullptr);
    for (std::size_t k = 0; k < pictures_.size(); ++k) {
        auto picture = std::make_unique<CSurface>();
        if (!picture->LoadPackImage(kPicturePack, kCoinPictures[k], false)) return 0;
        picture->SetColorKey(picture->MatchColor({0, 0}, -1));
        pictures_[k] = std::move(picture);
    }
    row_.Reset();
    timer_ = -1;
    for (int i = 0; i < kSlideCoinCount; ++i) {
        // The sprite keeps bare pointers to the picture and to timer_. The parity of the start
        // slot picks the picture, matching CCoinRow::Kind.
        auto coin = std::make_unique<CCoinSprite>(
            i, pictures_[static_cast<std::size_t>(i & 1)].get(), &timer_);
        if (!coin->Create(kLayer)) return 0;
        coins_[static_cast<std::size_t>(i)] = std::move(coin);
    }
    return 1;
}

void CCoinGameView::Release() {
    // The pair pointers are forgotten before the base class releases its views. Further down, the
    // coins go before the pictures they point to.
    pairs_.fill(nullptr);
    CMiniGameView::Release();
    for (auto& coin : coins_)
        coin.reset();
    frame_.reset();
    arrow_.reset();
    for (auto& picture : pictures_)
        picture.reset();
}

int CCoinGameView::PrepareGame() {
    // The demonstration runs before any button exists, so the player has nothing to press while
    // the script changes the row.
    RunDemonstration();
    return CreateButtons();
}

CCoinSprite* CCoinGameView::CoinAt(int index) const {
    // Sprites are stored by start slot and never reordered, while the row is. After pair 1 jumps
    // right from the reset row, place 1 holds the coin that started at 3, so CoinAt(1) gives
    // coins_[3].
    return coins_[static_cast<std::size_t>(row_.StartSlot(index))].get();
}

void CCoinGameView::SyncCoins(bool atOnce) {
    for (int i = 0; i < kSlideCoinCount; ++i) {
        CCoinSprite* coin = CoinAt(i);
        if (coin == nullptr) continue;
        coin->SetSlot(row_.Slot(i));
        if (atOnce) coin->StandOnTarget();
    }
}

int CCoinGameView::CreateButtons() {
    for (int i = 0; i < kSlidePairCount; ++i) {
        auto* pair = new CPushButton();
        // Pair ids are places in the row, not slots. The two agree only in the reset row;
        // ShowPairButtons moves the buttons once the coins have moved.
        const SPoint at = CCoinSprite::SlotPoint(i);
        if (!pair->Create(RectAt(at, {2 * kCoinSize, kCoinSize}), i, this)) {
            delete pair;
            return 0;
        }
        pairs_[static_cast<std::size_t>(i)] = pair;
    }
    const std::tuple<int, SRect, const char*> strings[] = {
        {kRetryButton, kRetryRect, "重來"},
        {kGiveUpButton, kGiveUpRect, "放棄"},
        {kLeftButton, RectAt({}, kArrowSize), "←"},
        {kRightButton, RectAt({}, kArrowSize), "→"},
        {kCancelButton, RectAt({}, kCancelSize), "取消"}};
    for (const auto& [id, rect, caption] : strings) {
        auto* button = new CSurfaceSpriteStringButton();
        if (!button->Create(kLayer, rect, id, this, caption, true)) {
            delete button;
            return 0;
        }
        // The arrows and "取消" wait hidden until a pair is chosen.
        if (id == kRetryButton || id == kGiveUpButton) button->ActivateView();
    }
    ShowPairButtons(kAllPairs);
    return 1;
}

void CCoinGameView::ShowPairButtons(int mask) {
    // The focus goes to the pair still selected in the row, so Judge and CancelChoice call this
    // before row_.Cancel. After a Reset nothing is selected and the focus is left alone.
    const int focus = row_.Selected();
    for (int i = 0; i < kSlidePairCount; ++i) {
        CPushButton* pair = pairs_[static_cast<std::size_t>(i)];
        if (pair == nullptr) continue;
        if ((mask & (1 << i)) == 0) {
            pair->DeactivateView();
            continue;
        }
        if (const CCoinSprite* coin = CoinAt(i))
            pair->MoveTo(CCoinSprite::SlotPoint(coin->GetSlot()));
        pair->ActivateView();
        if (i == focus) SetFocus(pair);
    }
}

void CCoinGameView::HideChoiceButtons() {
    for (int id : {kLeftButton, kRightButton, kCancelButton})
        if (CView* button = FindChild(id)) button->DeactivateView();
}

void CCoinGameView::ChoosePair(int pair) {
    // A pair is chosen from the row at rest, one at a time.
    if (timer_ != -1 || row_.Selected() >= 0 || !row_.Choose(pair)) return;
    // Remembers which pair buttons were showing, so that CancelChoice can bring back the same
    // ones.
    pairMask_ = 0;
    for (int i = 0; i < kSlidePairCount; ++i) {
        CPushButton* button = pairs_[static_cast<std::size_t>(i)];
        if (button == nullptr || !button->IsShown()) continue;
        pairMask_ |= 1 << i;
        button->DeactivateView();
    }
    // This is the line where the two coins meet. For pair 1 of the reset row it is x = 200 + 48 *
    // 2 = 296: the left arrow spans 264 to 296, the right one 296 to 328, and the cancel button
    // lies below both from 264.
    const SPoint at = CCoinSprite::SlotPoint(row_.Slot(pair + 1));
    auto place = [this](int id, SPoint topLeft) {
        auto* button = dynamic_cast<CRectView*>(FindChild(id));
        if (button == nullptr) return;
        button->MoveTo(topLeft);
        button->ActivateView();
    };
    if (row_.LeftCount() > 0) place(kLeftButton, {at.x - kArrowSize.cx, at.y});
    if (row_.RightCount() > 0) place(kRightButton, at);
    place(kCancelButton, {at.x - kArrowSize.cx, at.y + kArrowSize.cy});
}

void CCoinGameView::MovePair(bool left) {
    // The row already holds the final places here; only the pictures lag behind. ChoosePair has
    // hidden the pair buttons, and they return when Judge runs after the slide.
    if (!row_.Move(left)) return;
    SyncCoins(false);
    timer_ = kSlideFrames;
    HideChoiceButtons();
}

void CCoinGameView::CancelChoice() {
    if (row_.Selected() < 0) return;
    ShowPairButtons(pairMask_);
    row_.Cancel();
    HideChoiceButtons();
}

void CCoinGameView::Retry() {
    // This also clears the move count, so GameCounter reports only the moves since the last reset,
    // including one forced by the range test.
    row_.Reset();
    // A slide under way ends with the reset: nothing is judged for it.
    timer_ = -1;
    SyncCoins(true);
    HideChoiceButtons();
    ShowPairButtons(kAllPairs);
}

void CCoinGameView::Judge() {
    // The goal is tested before the range, so a finished row wins even if it lies past the limits.
    if (row_.IsSolved()) {
        EndModal(1);
        return;
    }
    if (row_.IsOutOfRange()) {
        GetPresenter().PlayEffect(kResetEffect, 2, 1);
        TalkLine(kSpeaker, kOutOfRangeMessage);
        Retry();
        return;
    }
    // When no pair may move the mask is 0, and only the retry and give-up buttons remain.
    ShowPairButtons(row_.MovablePairs());
    row_.Cancel();
}

void CCoinGameView::Update() {
    CMiniGameView::Update();
    // From 20, twenty updates bring the timer to 0 and the next one lands the coins, so the value
    // 0 lasts a frame in which the sprites can reach their targets. Below 0 nothing is sliding.
    if (timer_ > 0) {
        --timer_;
        return;
    }
    if (timer_ < 0) return;
    timer_ = -1;
    // The coins stand on their slots whatever order the sprites were updated in.
    SyncCoins(true);
    if (demonstrating_ || !IsRunningModal()) return;
    Judge();
}

int CCoinGameView::OnChildCommand(CView*, int id, const STriggerState&) {
    if (!IsRunningModal()) return 1;
    if (id >= 0 && id < kSlidePairCount) {
        ChoosePair(id);
    } else if (id == kLeftButton || id == kRightButton) {
        MovePair(id == kLeftButton);
    } else if (id == kCancelButton) {
        CancelChoice();
    } else if (id == kRetryButton) {
        Retry();
    } else if (id == kGiveUpButton) {
        EndModal(0);
    }
    return 1;
}

CView* CCoinGameView::GetCancelView() {
    CView* cancel = FindChild(kCancelButton);
    return cancel != nullptr && cancel->IsShown() ? cancel : nullptr;
}

// ---- the demonstration ----

void CCoinGameView::Say(int id) {
    TalkLine(kSpeaker, id);
}

void CCoinGameView::SayHero(int first, int fifth, int sixth) {
    const int hero = GetGameContext().CurrentHero();
    TalkLine(hero, hero == 5 ? fifth : hero == 6 ? sixth : first);
}

void CCoinGameView::AnimateDemo(int line) {
    SyncCoins(false);
    timer_ = kDemoSlideFrames;
    Say(line);
    SettleDemo();
}

void CCoinGameView::SettleDemo() {
    // The slide may already have ended while the line was being read. If not, the timer is cut to
    // 0 and one frame is stepped, with dispatch suspended, to land the coins.
    if (timer_ == -1) return;
    timer_ = 0;
    SuspendDispatch suspend;
    ViewManager().StepFrame();
    // A quit ends the frame early: the coins stand where they belong all the same.
    if (timer_ != -1) {
        timer_ = -1;
        SyncCoins(true);
    }
}

void CCoinGameView::ShowFrameAt(int index) {
    if (!frame_) return;
    const CCoinSprite* coin = CoinAt(index);
    if (coin == nullptr) return;
    const SPoint at = CCoinSprite::SlotPoint(coin->GetSlot());
    frame_->MoveTo(at);
    frame_->SetVisible(1);
}

void CCoinGameView::RunDemonstration() {
    demonstrating_ = true;
    frame_ = std::make_unique<CSurfaceSprite>();
    if (frame_->Create(kFrameSize)) {
        const std::uint32_t key = frame_->ColorToPixel(kKeyColour);
        const std::uint32_t green = frame_->ColorToPixel(kFrameColour);
        // Filling all of it green and then all but a one-pixel edge with the key colour leaves a
        // thin, see-through frame.
        frame_->FillRect(nullptr, green);
        const SRect inside{1, 1, kFrameSize.cx - 1, kFrameSize.cy - 1};
        frame_->FillRect(&inside, key);
        frame_->SetColorKey(key);
        frame_->Show(RectAt({}, kFrameSize), kLayer);
        frame_->SetVisible(0);
    } else {
        frame_.reset();
    }
    arrow_ = std::make_unique<CBlinkSurfaceSprite>();
    if (arrow_->Create(kDemoArrowSize)) {
        const std::uint32_t key = arrow_->ColorToPixel(kKeyColour);
        arrow_->FillRect(nullptr, key);
        arrow_->SetColorKey(key);
        for (int piece = 0; piece < 3; ++piece) {
            CSurface* face = ScreenEffect().GetBoxPiece(3 * kFaceStyle + piece);
            if (face == nullptr) continue;
            const int x = piece * kPieceWidth;
            const SRect dest{x, 0, x + kPieceWidth, kDemoArrowSize.cy};
            arrow_->CopySurface(face, &dest, nullptr);
        }
        CSurfaceTextArea text(arrow_.get());
        text.BeginDraw();
        text.SetFontSize(CSurfaceSpriteStringButton::kDefaultCell);
        text.SetTextColor(kArrowInk);
        text.DrawCentered("→");
        text.EndDraw();
        arrow_->Show(RectAt({}, kDemoArrowSize), kLayer);
        arrow_->SetVisible(0);
    } else {
        arrow_.reset();
    }
    auto hideFrame = [this] {
        if (frame_) frame_->SetVisible(0);
    };

    Say(3463);
    // The two coins trade places: the row as it should end.
    row_.Shift(1, 3);
    // Places 1 and 4 exchange slots (1 becomes 4, 4 becomes 1), and SwapPlaces then puts the array
    // back in slot order. The kinds now read 0, 0, 0, 1, 1, a row IsSolved accepts.
    row_.Shift(4, -3);
    row_.SwapPlaces(1, 4);
    AnimateDemo(3464);
    SayHero(3465, 3466, 3467);
    ShowFrameAt(2);
    Say(3468);
    ShowFrameAt(1);
    Say(3469);
    Say(3470);
    hideFrame();
    TalkLine(GetGameContext().CurrentHero(), 3471);
    ShowFrameAt(2);
    Say(3472);
    hideFrame();
    // Moves the middle pair from slots 2 and 3 to -2 and -1 without re-sorting, so the places no
    // longer follow the slots. CoinAt and ShowFrameAt go by place and still find the pair; rules
    // such as CountLeft would not hold until the Reset below.
    row_.Shift(2, -4);
    row_.Shift(3, -4);
    AnimateDemo(3473);
    SayHero(3474, 3475, 3476);
    row_.SetSlot(2, 2);
    row_.SetSlot(3, 3);
    SyncCoins(false);
    // A timer of 0 makes the coins jump back on the next frame instead of sliding.
    timer_ = 0;
    Say(3477);
    SettleDemo();
    ShowFrameAt(2);
    Say(3478);
    row_.Shift(2, 3);
    row_.Shift(3, 3);
    hideFrame();
    AnimateDemo(3479);
    ShowFrameAt(2);
    if (arrow_) {
        if (const CCoinSprite* coin = CoinAt(3))
            arrow_->MoveTo(CCoinSprite::SlotPoint(coin->GetSlot()));
        arrow_->SetVisible(1);
    }
    TalkLine(GetGameContext().CurrentHero(), 3480);
    Say(3481);
    hideFrame();
    if (arrow_) arrow_->SetVisible(0);
    SayHero(3482, 3483, 3484);
    // Undoes all the scripted changes, so play starts from a sorted row with no moves counted.
    row_.Reset();
    SyncCoins(true);
    Say(3485);
    TalkLine(GetGameContext().CurrentHero(), 3486);
    Say(3487);
    SayHero(3488, 3489, 3490);
    Say(3491);

    frame_.reset();
    arrow_.reset();
    demonstrating_ = false;
}

int RunCoinGame() {
    CCoinGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
