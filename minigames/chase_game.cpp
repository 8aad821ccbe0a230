/*
 * Keeps the rules of the chase apart from its pictures and joins the two with one frame timer. A
 * click on a direction button goes to the rules first; when they accept it, the doll starts
 * walking and the timer is set. When the timer has run out, the view asks the rules for the next
 * turn, which settles a catch, passes over caught dolls and may move a computer doll at once. The
 * answer shows the buttons, starts another walk, or begins or ends the finale. Squares in the
 * rules therefore change at the start of a walk, but a catch counts only after it.
 */
#include "minigames/chase_game.h"

#include <tuple>

#include "edition/edition.h"
#include "ui/text/message_window.h"
#include "world/game_context.h"
#include "world/presenter.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 19;
constexpr int kFirstDollPicture = 20;
constexpr int kFirstComputerPicture = 22;
constexpr int kButtonPicture = 24;
constexpr int kButtonPressedPicture = 25;
constexpr std::uint32_t kViewLayer = 1;
constexpr std::uint32_t kButtonLayer = 1;
constexpr std::uint32_t kStringButtonLayer = 401;
constexpr std::uint32_t kDollLayer = 201;
constexpr SSize kButtonSize{40, 20};
constexpr SRect kRestartRect{372, 452, 500, 476};
constexpr SRect kGiveUpRect{504, 452, 632, 476};
constexpr int kWalkFrames = 10;
constexpr int kFinaleHopFrames = 20;
// How far a doll's picture stands up and to the left of its square's point.
constexpr int kDollRise = 73;
constexpr int kPlayerDollLeft = 10;
constexpr int kComputerDollLeft = 30;

// Screen y of each row; the gaps widen from 33 to 44 pixels toward the near edge, which gives the
// perspective.
constexpr std::array<int, kCatchBoardSize> kRowY = {149, 182, 215, 248, 284, 321, 362, 406};
// Dolls 0 and 1 are the player's, 2 and 3 the computer's; all start on row 4.
constexpr std::array<SCatchSquare, kCatchDollCount> kHomes = {{{2, 4}, {7, 4}, {0, 4}, {5, 4}}};

// The hero's cheer after the finale: heroes 0-4 share a line, heroes 5 and 6 have their own.
constexpr std::array<int, 7> kWonLines = {3505, 3505, 3505, 3505, 3505, 3506, 3507};
static_assert(edition::kHeroCount <= 7);

void SayWonLine() {
    const int hero = GetGameContext().CurrentHero();
    GetPresenter().TalkMessage(
        hero, PickMessageForHero(HeroMessageTable{kWonLines.data(), HeroMessageTable::extent}), {});
}

int OtherPlayerDoll(int doll) {
    return doll == 0 ? 1 : 0;
}

int OtherComputerDoll(int doll) {
    return doll == 2 ? 3 : 2;
}

// The squared distance is 1 only for squares that share a side; (2,4) and (3,5) give 2, so
// diagonals do not count.
bool AreNeighbours(SCatchSquare a, SCatchSquare b) {
    const int dc = a.column - b.column;
    const int dr = a.row - b.row;
    return dc * dc + dr * dr == 1;
}

}  // namespace

// --- CCatchGameRules ----------------------------------------------------------------------------

SPoint CCatchGameRules::SquarePoint(SCatchSquare square) {
    const int c = square.column;
    const int r = square.row;
    // The left and right ends of the row are worked out first, then x is divided between them by
    // column. Row 0 runs from 152 to 496, row 7 from 127 to 525. For column 3 of row 4 the ends
    // are 964 / 7 = 137 and 3588 / 7 = 512, so x = (137 * 4 + 3 * 512) / 7 = 297.
    const int x = (((1064 - 25 * r) / 7) * (7 - c) + c * ((29 * r + 3472) / 7)) / 7;
    // Only the row is clamped, because it indexes kRowY; x follows the square as given.
    const int row = r < 0 ? 0 : r >= kCatchBoardSize ? kCatchBoardSize - 1 : r;
    return {x, kRowY[static_cast<std::size_t>(row)]};
}

bool CCatchGameRules::IsOnBoard(SCatchSquare square) {
    return square.column >= 0 && square.column < kCatchBoardSize && square.row >= 0 &&
           square.row < kCatchBoardSize;
}

SCatchSquare CCatchGameRules::Neighbour(SCatchSquare square, int direction) {
    switch (direction) {
        case 0:
            return {square.column - 1, square.row};
        case 1:
            return {square.column + 1, square.row};
        case 2:
            return {square.column, square.row - 1};
        default:
            return {square.column, square.row + 1};
    }
}

// The first direction leads away from the nearest edge and the last one straight toward it; the
// second leaves the nearer of the other two edges. On (1,4) the left edge is 1 away and the bottom
// 3, so the order is right, up, down, left.
std::array<int, kCatchDirectionCount> CCatchGameRules::FleeOrder(SCatchSquare square) {
    const int c = square.column;
    const int r = square.row;
    if (c < 4 && r < 4) return r < c ? std::array{3, 1, 0, 2} : std::array{1, 3, 2, 0};
    if (c < 4) return r < 7 - c ? std::array{1, 2, 3, 0} : std::array{2, 1, 0, 3};
    if (r < 4) return r <= 7 - c ? std::array{3, 0, 1, 2} : std::array{0, 3, 2, 1};
    return r <= c ? std::array{0, 2, 3, 1} : std::array{2, 0, 1, 3};
}

SCatchSquare CCatchGameRules::HomeSquare(int doll) {
    return kHomes[static_cast<std::size_t>(doll)];
}

// Caught player dolls count too, so a fleeing doll never enters a square where a catch took place.
bool CCatchGameRules::IsPlayerSquare(SCatchSquare square) const {
    return squares_[0] == square || squares_[1] == square;
}

// Caught player dolls are no threat and are passed over.
bool CCatchGameRules::IsNextToFreePlayer(SCatchSquare square) const {
    for (int doll = 0; doll < 2; ++doll)
        if (!IsCaught(doll) && AreNeighbours(square, Square(doll))) return true;
    return false;
}

bool CCatchGameRules::CanMove(int direction) const {
    // mover_ is -1 once the finale has begun, so it is tested before it can index a square.
    if (!awaiting_ || mover_ < 0 || IsComputerDoll(mover_)) return false;
    if (direction < 0 || direction >= kCatchDirectionCount) return false;
    const SCatchSquare to = Neighbour(Square(mover_), direction);
    // The other player doll blocks its square even when caught. The square of an earlier catch
    // therefore stays closed, and each player doll takes a different computer doll.
    return IsOnBoard(to) && !(to == Square(OtherPlayerDoll(mover_)));
}

bool CCatchGameRules::MovePlayer(int direction) {
    if (!CanMove(direction)) return false;
    squares_[static_cast<std::size_t>(mover_)] = Neighbour(Square(mover_), direction);
    // Makes CanMove refuse a second click until NextTurn or Restart awaits a player doll again.
    awaiting_ = false;
    return true;
}

// A square is safe when no free player doll is beside it; the first open but unsafe one is kept as
// a fallback. With player dolls on (3,4) and (6,4), the doll on (5,4) first tries (4,4), which
// touches (3,4), and remembers it. Then (5,3) touches neither, so it goes there.
SCatchSquare CCatchGameRules::FleeTarget(int doll) const {
    const SCatchSquare from = Square(doll);
    const SCatchSquare other = Square(OtherComputerDoll(doll));
    int risky = -1;
    for (const int direction : FleeOrder(from)) {
        const SCatchSquare to = Neighbour(from, direction);
        if (!IsOnBoard(to) || to == other || IsPlayerSquare(to)) continue;
        if (!IsNextToFreePlayer(to)) return to;
        if (risky < 0) risky = direction;
    }
    // A doll with no open square stays put, and the view then walks it to its own square.
    return risky >= 0 ? Neighbour(from, risky) : from;
}

CCatchGameRules::Turn CCatchGameRules::NextTurn() {
    // The finale left mover_ at -1, so this is the call that follows it.
    if (mover_ < 0) return Turn::Won;
    if (!IsComputerDoll(mover_)) {
        // A player doll on a computer doll's square takes it out of play with itself, also when
        // that doll was caught before.
        for (int doll = 2; doll < kCatchDollCount; ++doll) {
            if (!(Square(doll) == Square(mover_))) continue;
            caught_[static_cast<std::size_t>(doll)] = true;
            caught_[static_cast<std::size_t>(mover_)] = true;
        }
    }
    awaiting_ = false;
    // Four steps from the mover reach each doll once, the mover itself last: from doll 1 they go
    // 2, 3, 0, 1. The counter rises on passing doll 0 even when that doll is caught.
    for (int i = 0; i < kCatchDollCount; ++i) {
        mover_ = (mover_ + 1) % kCatchDollCount;
        if (mover_ == 0) ++turns_;
        if (IsCaught(mover_)) continue;
        if (!IsComputerDoll(mover_)) {
            awaiting_ = true;
            return Turn::Player;
        }
        // The square changes here, before the picture starts to walk, so Square already gives the
        // destination.
        squares_[static_cast<std::size_t>(mover_)] = FleeTarget(mover_);
        return Turn::Computer;
    }
    // Nobody left to move: every doll is caught.
    mover_ = -1;
    finale_ = true;
    return Turn::Finale;
}

// The constructor runs this too, so a new game and a restarted one begin alike.
void CCatchGameRules::Restart() {
    for (int doll = 0; doll < kCatchDollCount; ++doll)
        squares_[static_cast<std::size_t>(doll)] = HomeSquare(doll);
    caught_.fill(false);
    finale_ = false;
    awaiting_ = true;
    mover_ = 0;
    turns_ = 1;
}

// --- CDollSprite --------------------------------------------------------------------------------

int CDollSprite::Create(int picture, SCatchSquare home) {
    if (!picture_.LoadPackImage(kPicturePack, picture, false) ||
        !mirrored_.LoadPackImage(kPicturePack, picture, true))
        return 0;
    // Both are keyed on the picture's own top-left colour: the mirror image's top-left pixel is
    // the picture's top-right one, which need not be the key.
    const std::uint32_t key = picture_.MatchColor({0, 0}, -1);
    picture_.SetColorKey(key);
    mirrored_.SetColorKey(key);
    // Pictures 20 and 21 are the player's dolls, 22 and 23 the computer's. The flag must be set
    // before StandPoint, which picks the left offset by it.
    flags_ = picture >= kFirstComputerPicture ? kComputer : 0;
    home_ = home;
    square_ = home;
    at_ = target_ = StandPoint(home);
    // The row is added to the layer, so a doll nearer the viewer covers one farther back.
    Show({at_.x, at_.y, at_.x + picture_.GetWidth(), at_.y + picture_.GetHeight()},
         kDollLayer + static_cast<std::uint32_t>(home.row));
    return 1;
}

// The mirrored flag alone selects the picture, so code that changes the flag has to call
// Invalidate.
CSurfaceBase* CDollSprite::GetSurface() {
    return (flags_ & kMirrored) != 0 ? &mirrored_ : &picture_;
}

// A player doll and a computer doll on one square stand 20 pixels apart, the computer's to the
// left, so both can be seen after a catch.
SPoint CDollSprite::StandPoint(SCatchSquare square) const {
    const SPoint p = CCatchGameRules::SquarePoint(square);
    const int left = (flags_ & kComputer) != 0 ? kComputerDollLeft : kPlayerDollLeft;
    return {p.x - left, p.y - kDollRise};
}

void CDollSprite::Place(SPoint topLeft) {
    at_ = topLeft;
    MoveTo(topLeft);
}

// Sets only the goal and the timer; Update moves the picture. The layer stays that of the old row
// until the doll arrives.
void CDollSprite::WalkTo(SCatchSquare square) {
    square_ = square;
    target_ = StandPoint(square);
    timer_ = kWalkFrames;
}

void CDollSprite::StandAtHome() {
    flags_ &= ~(kCaught | kMirrored | kFinale);
    square_ = home_;
    target_ = StandPoint(home_);
    // Cancels a walk in progress, which would otherwise go on from the home square.
    timer_ = -1;
    Place(target_);
    SetLayer(kDollLayer + static_cast<std::uint32_t>(square_.row));
    Invalidate();
}

void CDollSprite::StartFinale() {
    flags_ |= kFinale;
    // Update mirrors a doll and sets target_.y when it is caught and the timer stands at exactly
    // this value, so SetCaught must have run before.
    timer_ = kWalkFrames;
    // The pairs change sides: each doll steps over to where its partner stood.
    const SPoint p = CCatchGameRules::SquarePoint(square_);
    target_.x = p.x - ((flags_ & kComputer) != 0 ? kPlayerDollLeft : kComputerDollLeft);
}

// A timer above 0 means walking, 0 arriving and -1 at rest.
void CDollSprite::Update() {
    const int n = timer_;
    if (n < 0) return;
    const SPoint p = CCatchGameRules::SquarePoint(square_);
    if (n > 0) {
        // The timer passes 10 at the start of the step over and halfway through each hop of 20, so
        // each time the doll turns round and heads for standing height.
        if ((flags_ & kCaught) != 0 && n == kWalkFrames) {
            flags_ ^= kMirrored;
            target_.y = p.y - kDollRise;
            Invalidate();
        }
        // Covering 1 / (n + 1) of what is left makes the steps equal: from 0 to 110 the ten
        // updates give 10, 20 and so on to 100, and the update at 0 sets 110. That last one also
        // removes what the integer divisions lost.
        Place({(at_.x * n + target_.x) / (n + 1), (at_.y * n + target_.y) / (n + 1)});
        timer_ = n - 1;
        return;
    }
    if ((flags_ & kFinale) != 0) {
        // A hop: up and across, then down again at the half (the step above).
        timer_ = kFinaleHopFrames;
        // f is 1 for the doll passing in front: it dips 20 pixels below standing height on the
        // next row's layer, while its partner rises 10 on its own row's. After the step over both
        // are mirrored, so a player doll has 1 ^ 0 = 1 and heads for (p.x, p.y - 53), a computer
        // doll 1 ^ 1 = 0 and (p.x - 40, p.y - 83). The next turn-round swaps the roles.
        const int f = ((flags_ & kMirrored) != 0 ? 1 : 0) ^ ((flags_ & kComputer) != 0 ? 1 : 0);
        target_ = {p.x + 40 * f - 40, p.y + 30 * f - 83};
        SetLayer(kDollLayer + static_cast<std::uint32_t>(square_.row + f));
        return;
    }
    Place(target_);
    timer_ = -1;
    SetLayer(kDollLayer + static_cast<std::uint32_t>(square_.row));
}

// --- CMoveTergetButton --------------------------------------------------------------------------

int CMoveTergetButton::Create(int direction, CSurfaceBase* normal, CSurfaceBase* pressed,
                              CView* parent) {
    SetPictures(normal, pressed);
    // Created hidden: it shows once it is placed on a square.
    return CSurfaceSpriteModelButton::Create(kButtonLayer, {0, 0, kButtonSize.cx, kButtonSize.cy},
                                             direction, parent, true);
}

void CMoveTergetButton::PlaceOn(SCatchSquare square) {
    const SPoint p = CCatchGameRules::SquarePoint(square);
    MoveTo({p.x - kButtonSize.cx / 2, p.y - kButtonSize.cy / 2});
    ActivateView();
}

// --- CCatchGameView -----------------------------------------------------------------------------

CCatchGameView::~CCatchGameView() {
    CCatchGameView::Release();
}

// A failure returns 0 with the parts built so far still in place; Release allows for that by
// testing each doll for null.
int CCatchGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kViewLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false)) return 0;
    CopySurface(&background, nullptr, nullptr);

    buttonFace_ = std::make_unique<CSurface>();
    buttonPressed_ = std::make_unique<CSurface>();
    if (!buttonFace_->LoadPackImage(kPicturePack, kButtonPicture, false) ||
        !buttonPressed_->LoadPackImage(kPicturePack, kButtonPressedPicture, false))
        return 0;
    for (CSurface* face : {buttonFace_.get(), buttonPressed_.get()})
        face->SetColorKey(face->MatchColor({0, 0}, -1));
    for (int d = 0; d < kCatchDirectionCount; ++d) {
        auto* button = new CMoveTergetButton();
        // The direction doubles as the button's id, so OnChildCommand can hand the id straight to
        // MovePlayer.
        if (!button->Create(d, buttonFace_.get(), buttonPressed_.get(), this)) {
            delete button;
            return 0;
        }
        buttons_[static_cast<std::size_t>(d)] = button;
    }
    for (const auto& [id, rect, caption] : {std::tuple{kRestartButton, kRestartRect, "重來"},
                                            std::tuple{kGiveUpButton, kGiveUpRect, "放棄"}}) {
        auto* button = new CSurfaceSpriteStringButton();
        if (!button->Create(kStringButtonLayer, rect, id, this, caption, true)) {
            delete button;
            return 0;
        }
        button->ActivateView();
    }
    for (int d = 0; d < kCatchDollCount; ++d) {
        auto& doll = dolls_[static_cast<std::size_t>(d)];
        doll = std::make_unique<CDollSprite>();
        if (!doll->Create(kFirstDollPicture + d, CCatchGameRules::HomeSquare(d))) return 0;
    }
    // The rules already await doll 0, so its buttons must show before the first click.
    PlaceDirectionButtons();
    return 1;
}

void CCatchGameView::Release() {
    buttons_.fill(nullptr);
    CMiniGameView::Release();
    for (auto& doll : dolls_) {
        if (doll) doll->Hide();
        doll.reset();
    }
    // The direction buttons were given plain pointers to these two faces, so the faces go last.
    buttonFace_.reset();
    buttonPressed_.reset();
}

void CCatchGameView::HideDirectionButtons() {
    for (CMoveTergetButton* button : buttons_)
        if (button != nullptr) button->DeactivateView();
}

void CCatchGameView::PlaceDirectionButtons() {
    const int mover = rules_.Mover();
    for (int d = 0; d < kCatchDirectionCount; ++d) {
        CMoveTergetButton* button = buttons_[static_cast<std::size_t>(d)];
        if (button == nullptr) continue;
        // With no mover CanMove refuses all four directions, so Square is never asked for doll -1.
        if (rules_.CanMove(d))
            button->PlaceOn(CCatchGameRules::Neighbour(rules_.Square(mover), d));
        else
            button->DeactivateView();
    }
}

void CCatchGameView::TakeNextTurn() {
    const CCatchGameRules::Turn turn = rules_.NextTurn();
    // The pictures learn of a catch before the switch, because StartFinale depends on the flag.
    for (int d = 0; d < kCatchDollCount; ++d)
        if (rules_.IsCaught(d) && Doll(d) != nullptr) Doll(d)->SetCaught();
    switch (turn) {
        case CCatchGameRules::Turn::Player:
            PlaceDirectionButtons();
            break;
        case CCatchGameRules::Turn::Computer: {
            frameTimer_ = kMoveFrames;
            const int mover = rules_.Mover();
            if (CDollSprite* doll = Doll(mover)) doll->WalkTo(rules_.Square(mover));
            break;
        }
        case CCatchGameRules::Turn::Finale:
            // The step over takes 11 updates and each hop 21, so three whole hops fit: 11 + 3 * 21
            // = 74 of the 80.
            frameTimer_ = kFinaleFrames;
            for (auto& doll : dolls_)
                if (doll) doll->StartFinale();
            HideDirectionButtons();
            // From here on OnChildCommand drops every click, so the finale can be neither
            // restarted nor given up.
            gameOver_ = true;
            break;
        case CCatchGameRules::Turn::Won:
            SayWonLine();
            EndModal(1);
            break;
    }
}

void CCatchGameView::Update() {
    CMiniGameView::Update();
    if (frameTimer_ > 0) {
        --frameTimer_;
        return;
    }
    // A negative timer means no turn is due, as while the player chooses. At 0 the turn waits
    // until the view runs modally.
    if (frameTimer_ < 0 || !IsRunningModal()) return;
    // Reset before the turn is taken: TakeNextTurn may start a new countdown, which a later reset
    // would erase.
    frameTimer_ = -1;
    TakeNextTurn();
}

void CCatchGameView::Restart() {
    // Drops a turn still pending; left running, it would pass over doll 0 on the fresh board.
    frameTimer_ = -1;
    rules_.Restart();
    for (auto& doll : dolls_)
        if (doll) doll->StandAtHome();
    PlaceDirectionButtons();
}

int CCatchGameView::OnChildCommand(CView* /*child*/, int id, const STriggerState& /*trigger*/) {
    if (gameOver_ || !IsRunningModal()) return 1;
    if (id >= 0 && id < kCatchDirectionCount) {
        const int mover = rules_.Mover();
        // A refused step leaves the buttons, the doll and the timer untouched.
        if (!rules_.MovePlayer(id)) return 1;
        HideDirectionButtons();
        if (CDollSprite* doll = Doll(mover)) doll->WalkTo(rules_.Square(mover));
        frameTimer_ = kMoveFrames;
    } else if (id == kRestartButton) {
        Restart();
    } else if (id == kGiveUpButton) {
        EndModal(0);
    }
    return 1;
}

int RunCatchGame() {
    CCatchGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
