/*
 * Plays a game of coin Nim against a computer opponent, from building the screen to tearing it
 * down. Run draws lots for the first turn and hands over to Play, which alternates the two turns
 * until JudgeNimTurn settles the game or the player quits. The table keeps the state of the coins
 * and the views show it; a coin's number is its index in both, so a change to one needs the
 * matching change to the other. Coins chosen during a turn stay merely picked until EndTurn has
 * let their glides finish and takes them away.
 */
#include "minigames/nim_game.h"

#include <algorithm>

#include "core/bitmap.h"
#include "core/random.h"
#include "core/unreadable_entry.h"
#include "edition/edition.h"
#include "ui/display/bitmap_draw.h"
#include "ui/display/display_manager.h"
#include "ui/sound/sound_manager.h"
#include "ui/text/message_window.h"
#include "world/person/person_element.h"
#include "world/world.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 14;
constexpr std::array<int, 2> kCoinPictures = {11, 12};
constexpr const char* kButtonPack = "infobox.nv7";
constexpr int kButtonFace = 5;
constexpr int kButtonPalette = 0;
constexpr SRect kButtonRect{560, 448, 624, 464};
constexpr std::uint32_t kLayer = 1;

constexpr int kOpponent = edition::kIsBase ? 20 : 23;
constexpr int kPickAtLeastOneMessage = edition::kIsBase ? 2721 : 2852;
constexpr int kCoinEffect = 9;
constexpr int kPlayerMoveFrames = 15;
constexpr int kComputerMoveFrames = 22;
// Exclusive bound of the random wait between two of the computer's coins: Random(7) gives 0 to 6.
constexpr int kComputerPauses = 7;
// The longest glide lasts 22 frames, so a turn normally ends far below this; the bound keeps
// EndTurn from waiting forever on a coin that never arrives.
constexpr int kMaxTurnEndFrames = 5000;
constexpr int kEndPauseFrames = 150;

void PlayCoinEffect() {
    SoundManager().PlayEffect(kCoinEffect, 2, 1);
}

}  // namespace

// --- CCoinView ----------------------------------------------------------------------------------

int CCoinView::Create(std::uint32_t layer, SPoint home, int id, CView* parent, CSurface* picture) {
    const SRect rect{home.x, home.y, home.x + kNimCoinSize, home.y + kNimCoinSize};
    if (!CSurfaceSpriteModelButton::Create(layer, rect, id, parent, true)) return 0;
    // The face is copied without its keyed pixels: the rest of the coin's square stays keyed.
    std::uint32_t key = 0;
    if (picture != nullptr && picture->GetColorKey(&key)) {
        FillRect(nullptr, key);
        SetColorKey(key);
    }
    home_ = home;
    SetPictures(picture, picture);
    return 1;
}

// A new glide replaces one still under way. A frame count of 0 or less is taken as 1, so the next
// Update puts the coin on its target.
void CCoinView::StartMove(SPoint from, SPoint to, int frames) {
    from_ = from;
    to_ = to;
    step_ = 0;
    frames_ = std::max(frames, 1);
    moving_ = true;
    CRectView::MoveTo(from);
}

// Starts from where the coin is now, even in mid-glide, so a coin sent elsewhere does not jump.
void CCoinView::MoveFromHere(SPoint to, int frames) {
    const SRect& at = CRectView::GetRect();
    StartMove({at.left, at.top}, to, frames);
}

void CCoinView::Update() {
    if (!moving_) return;
    // With 15 frames, updates 1 to 14 place the coin between the two points and the 15th sets it
    // exactly on the target, free of any rounding.
    if (++step_ >= frames_) {
        moving_ = false;
        CRectView::MoveTo(to_);
        return;
    }
    CRectView::MoveTo(LerpPoint(from_, to_, step_, frames_));
}

// --- CNimGameManager ----------------------------------------------------------------------------

CNimGameManager::CNimGameManager() = default;

CNimGameManager::~CNimGameManager() {
    CNimGameManager::Release();
}

// Loads the pictures before making the view, so a missing picture ends it with no view built. The
// opponent may be null. On 0 the caller still has to call Release, since pictures loaded so far
// are kept until then.
int CNimGameManager::Create(const CPerson* opponent) {
    opponent_ = opponent;
    CBitmap background;
    if (!background.LoadPackBitmap(kPicturePack, kBackgroundPicture)) return 0;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        auto picture = std::make_unique<CSurface>();
        if (!picture->LoadPackImage(kPicturePack, kCoinPictures[i], false)) return 0;
        // Must be set before the coins are made: CCoinView::Create reads this key back to fill the
        // coin's square.
        picture->SetColorKey(picture->MatchColor({0, 0}, -1));
        pictures_[i] = std::move(picture);
    }
    if (!CSurfaceSpriteView::Create(kLayer, {0, 0, 640, 480}, -1, nullptr)) return 0;
    StretchToSurface(background, this, nullptr, nullptr);

    // The count drawn here decides how many views are made. View i gets id i, which lets
    // OnChildCommand use a clicked id directly as the table's coin number.
    table_ = CNimTable(DrawNimCoinCount());
    std::vector<SPoint> placed;
    for (int i = 0; i < table_.Count(); ++i) {
        const SPoint at = PlaceNimCoin(placed, [] { return IsQuitting(); });
        placed.push_back(at);
        // The face is chosen by chance and is looks alone; the table is not told of it.
        CSurface* picture = pictures_[Random(2) == 1 ? 0 : 1].get();
        auto* coin = new CCoinView();
        if (!coin->Create(kLayer, at, i, this, picture)) {
            delete coin;
            Release();
            return 0;
        }
        coins_[static_cast<std::size_t>(i)] = coin;
    }
    done_ = new CStandardGraphicalButton();
    if (!done_->Create(kLayer, kButtonRect, kDoneButton, this, kButtonPack, kButtonFace,
                       kButtonFace, kButtonPalette, true)) {
        delete done_;
        done_ = nullptr;
        Release();
        return 0;
    }
    ActivateView();
    return 1;
}

void CNimGameManager::Release() {
    DeactivateView();
    DestroyChildren();
    // DestroyChildren has deleted the coins and the button, so these plain pointers must be
    // cleared before anything tests them again.
    coins_.fill(nullptr);
    done_ = nullptr;
    CSurfaceSpriteView::Release();
    // The pictures go last, after the coins that were given pointers to them.
    for (auto& picture : pictures_)
        picture.reset();
}

// A world without the opponent's record skips his lines; the game itself goes on.
void CNimGameManager::Say(const char* text) {
    // The text goes in as an argument, so a percent sign in it is not read as a format.
    if (opponent_ != nullptr) Talk(opponent_, "%s", {text});
}

void CNimGameManager::SayDoneMessage() {
    if (opponent_ != nullptr) TalkMessage(opponent_, kPickAtLeastOneMessage);
}

int CNimGameManager::Run() {
    CDisplayManager& display = GetDisplay();
    display.PushSpriteScreen(nullptr);
    int result = 0;
    // Has to exist before Create starts reading files, as it is what TellUnreadableFiles reports
    // from afterwards.
    const CUnreadableFilesWatch unreadable;
    const int created = Create(GetPersonTable().GetPersonRecord(kOpponent));
    if (created) {
        Say("來決定先攻後攻吧？");
        PlayCoinEffect();
        // 0 to 49 out of 0 to 99: an even chance.
        const bool playerFirst = Random(100) < 50;
        Say(playerFirst ? "由你先開始。" : "就讓我我先來囉。");
        for (int i = 0; i < table_.Count(); ++i)
            coins_[static_cast<std::size_t>(i)]->ActivateView();
        result = Play(playerFirst) == NimOutcome::PlayerWins ? 1 : 0;
    }
    WaitInputRelease();
    WaitForTrigger(kEndPauseFrames, nullptr);
    Release();
    display.PopSpriteScreen();
    // Without its pieces the game is lost, and the player learns which file is damaged.
    if (!created) TellUnreadableFiles(unreadable);
    return result;
}

// The judge gets the coins left and who has just moved, so the side changes only after judging.
// The second quit test keeps a turn that was broken off from being judged; quitting counts as a
// loss.
NimOutcome CNimGameManager::Play(bool playerFirst) {
    bool playerMoves = playerFirst;
    while (!IsQuitting()) {
        if (playerMoves)
            PlayerTurn();
        else
            ComputerTurn();
        if (IsQuitting()) break;
        const NimOutcome outcome = JudgeNimTurn(table_.OnTable(), playerMoves);
        if (outcome != NimOutcome::Continue) return outcome;
        playerMoves = !playerMoves;
    }
    return NimOutcome::PlayerLoses;
}

void CNimGameManager::PlayerTurn() {
    playersTurn_ = true;
    if (done_ != nullptr) done_->ActivateView();
    // Blocks while OnChildCommand handles the clicks, until the done button ends the modal run
    // with an allowed number of coins or the player quits.
    RunModal(-1);
    // The coins glide to the tray after the turn: a click then no longer picks or puts back.
    playersTurn_ = false;
    EndTurn();
    if (done_ != nullptr) done_->DeactivateView();
}

void CNimGameManager::ComputerTurn() {
    playersTurn_ = false;
    // The number is settled once, before any coin is picked; which coins go is left to chance,
    // since only the count matters to the game.
    const int take = ComputerTakeCount(table_.OnTable());
    for (int k = 0; k < take && !IsQuitting(); ++k) {
        // Read anew for each coin: Pick has taken the previous one out of the table state, so it
        // cannot be drawn twice.
        const std::vector<int> onTable = table_.CoinsIn(CoinState::Table);
        if (onTable.empty()) break;
        const int coin =
            onTable[static_cast<std::size_t>(Random(static_cast<int>(onTable.size())))];
        table_.Pick(coin);
        coins_[static_cast<std::size_t>(coin)]->MoveFromHere(ComputerTraySlot(k),
                                                             kComputerMoveFrames);
        // The wait is shorter than the 22-frame glide, so several coins can be on their way at
        // once; EndTurn waits for the last.
        WaitForTrigger(Random(kComputerPauses), nullptr);
    }
    EndTurn();
}

void CNimGameManager::EndTurn() {
    auto anyMoving = [this] {
        return std::any_of(coins_.begin(), coins_.end(),
                           [](const CCoinView* c) { return c != nullptr && c->IsMoving(); });
    };
    for (int frame = 0; frame < kMaxTurnEndFrames && !IsQuitting() && anyMoving(); ++frame)
        ViewManager().StepFrame();
    // Listed before TakePicked, after which these coins no longer count as picked and could not be
    // found to hide.
    const std::vector<int> picked = table_.CoinsIn(CoinState::Picked);
    table_.TakePicked();
    for (int coin : picked)
        coins_[static_cast<std::size_t>(coin)]->DeactivateView();
    if (!picked.empty()) PlayCoinEffect();
}

void CNimGameManager::PickCoin(int coin) {
    if (!table_.Pick(coin)) return;
    // Pick has already counted this coin, hence the minus one: the third coin picked goes to slot
    // 2.
    coins_[static_cast<std::size_t>(coin)]->MoveFromHere(PlayerTraySlot(table_.PickedCount() - 1),
                                                         kPlayerMoveFrames);
}

void CNimGameManager::PutBackCoin(int coin) {
    if (!table_.PutBack(coin)) return;
    coins_[static_cast<std::size_t>(coin)]->MoveHome(kPlayerMoveFrames);
    int slot = 0;
    // Closes the gap in the tray. With three coins picked and one put back, the other two glide to
    // slots 0 and 1, and the next pick lands in slot 2.
    for (int other : table_.CoinsIn(CoinState::Picked))
        coins_[static_cast<std::size_t>(other)]->MoveFromHere(PlayerTraySlot(slot++),
                                                              kPlayerMoveFrames);
}

int CNimGameManager::OnChildCommand(CView*, int id, const STriggerState&) {
    // Clicks that arrive while the computer moves or the coins still glide are swallowed.
    if (!playersTurn_) return 1;
    if (id == kDoneButton) {
        const int picked = table_.PickedCount();
        // With no coin or too many picked the turn stays open, and the player can change the
        // choice and press again.
        if (picked >= 1 && picked <= kNimMaxTake)
            EndModal(1);
        else
            SayDoneMessage();
    } else if (id >= 0 && id < table_.Count()) {
        if (table_.State(id) == CoinState::Table)
            PickCoin(id);
        else
            PutBackCoin(id);
    }
    return 1;
}

// Gives 1 for a win and 0 for a loss, a quit or a screen that could not be built.
int RunNimGame() {
    CNimGameManager game;
    return game.Run();
}

}  // namespace nv7
