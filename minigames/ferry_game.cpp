/*
 * Runs a river-crossing puzzle whose cast and rules depend on the current hero. CAcrossGameRules
 * decides who may board, when the boat may leave and whether a bank breaks a rule; the view only
 * turns its answers into walking figures and a sailing boat. A click seats or unseats a person, GO
 * calls Cross, and when crossingTimer_ runs out Update has the crossing judged: won, broken and
 * restarted, or on to the next trip. The rules change at once while the figures follow over
 * several frames, so the view copies the seats before each change to see who has to move.
 */
#include "minigames/ferry_game.h"

#include <algorithm>
#include <tuple>

#include "core/format.h"
#include "ui/sprites/balloon.h"
#include "ui/sprites/screen_effect.h"
#include "ui/views/sprite_button.h"
#include "world/game_context.h"
#include "world/person/person_element.h"
#include "world/presenter.h"
#include "world/world.h"
#include "world/world_services.h"

namespace nv7 {

namespace {

constexpr const char* kPicturePack = "EvItem.nv7";
constexpr int kBackgroundPicture = 16;
constexpr int kBoatPicture = 15;
constexpr std::uint32_t kViewLayer = 1;
constexpr std::uint32_t kBankLayer = 3;
constexpr std::uint32_t kBoatLayer = 10;
constexpr std::uint32_t kButtonLayer = 401;
constexpr SSize kPersonSize{20, 40};

constexpr SRect kGoRect{288, 240, 352, 264};
constexpr SRect kGiveUpRect{216, 432, 312, 456};
constexpr SRect kRestartRect{328, 432, 424, 456};

// Person 186 stands in each of the three casts as well as announcing a broken rule.
constexpr int kJudge = 186;
constexpr int kRuleBrokenMessage = 3493;

constexpr auto kTipLayer = static_cast<std::uint32_t>(-4);
constexpr int kTipPlacement = 0;
constexpr ColorRef kTipColour = 0;

constexpr std::array<const char*, 3> kKindLabels = {"男性", "女性", "老人"};

// Each entry gives the figure, the kind, the person whose record supplies the name, and a fixed
// name that takes precedence over it.
constexpr std::array<SAcrossCast, 4> kHero4Cast = {{{52, kAcrossElder, 186, nullptr},
                                                    {52, kAcrossElder, 186, nullptr},
                                                    {4, kAcrossMan, 4, nullptr},
                                                    {31, kAcrossMan, 31, nullptr}}};
constexpr std::array<SAcrossCast, 4> kHero6Cast = {{{52, kAcrossElder, 186, nullptr},
                                                    {48, kAcrossMan, -1, "弟子"},
                                                    {6, kAcrossWoman, 6, nullptr},
                                                    {36, kAcrossMan, 36, nullptr}}};
constexpr std::array<SAcrossCast, 6> kOtherCast = {{{52, kAcrossMan, 186, nullptr},
                                                    {5, kAcrossMan, 5, nullptr},
                                                    {32, kAcrossWoman, 32, nullptr},
                                                    {33, kAcrossWoman, 33, nullptr},
                                                    {34, kAcrossWoman, 34, nullptr},
                                                    {35, kAcrossMan, 35, nullptr}}};

std::string CastName(const SAcrossCast& cast) {
    if (cast.name != nullptr) return cast.name;
    const CPerson* person = GetPersonTable().GetPersonRecord(cast.person);
    return person != nullptr ? person->GetFirstName() : std::string();
}

// Covers 1 / (n + 1) of the way left, so a falling n makes even steps and 0 lands exactly. From 96
// to 196 with n = 3, 2, 1, 0 it gives 121, 146, 171 and 196.
SPoint Lerp(SPoint at, SPoint target, int n) {
    return {(at.x * n + target.x) / (n + 1), (at.y * n + target.y) / (n + 1)};
}

}  // namespace

// ---- the rules ----

std::size_t CAcrossGameRules::Index(int i) {
    return static_cast<std::size_t>(std::clamp(i, 0, kAcrossMaxPeople - 1));
}

std::span<const SAcrossCast> CAcrossGameRules::CastOf(int hero) {
    if (hero == 4) return kHero4Cast;
    if (hero == 6) return kHero6Cast;
    return kOtherCast;
}

void CAcrossGameRules::SetHero(int hero) {
    hero_ = hero;
    const auto cast = CastOf(hero);
    count_ = static_cast<int>(cast.size());
    // Entries past count_ may still hold an earlier, longer cast, so loops over the people must
    // stop at count_.
    std::copy(cast.begin(), cast.end(), cast_.begin());
    Restart();
}

void CAcrossGameRules::Restart() {
    people_.fill(SPerson{});
    boatSide_ = kAcrossRightBank;
    passengers_ = 0;
    crossings_ = 0;
}

bool CAcrossGameRules::Click(int i) {
    if (i < 0 || i >= count_) return false;
    SPerson& p = people_[Index(i)];
    if (!p.clickable) return false;
    if (p.seat < 0) {
        // Only people on the boat's bank may board, and they take the next free seat, which keeps
        // the seats numbered from 0 without gaps.
        if (p.bank != boatSide_ || passengers_ >= kAcrossBoatSeats) return false;
        p.seat = passengers_++;
    } else {
        if (passengers_ <= 0) return false;
        const int old = p.seat;
        p.seat = -1;
        --passengers_;
        // Those who sat behind move up one seat.
        for (int j = 0; j < count_; ++j) {
            SPerson& other = people_[Index(j)];
            if (other.seat > old) --other.seat;
        }
    }
    // The clicked person is passed on because hero 4's rule compares kinds with him. When one of
    // two passengers gets off, he stands for the one still seated; under that rule both were old
    // men, so the answer is the same.
    DecideClickable(i);
    return true;
}

void CAcrossGameRules::DecideClickable(int clicked) {
    for (int j = 0; j < count_; ++j) {
        SPerson& p = people_[Index(j)];
        // Seated people are skipped and stay clickable, so they can get off again. People on the
        // far bank are skipped because the boat is not there.
        if (p.bank != boatSide_ || p.seat >= 0) continue;
        if (passengers_ == 0)
            p.clickable = true;
        else if (passengers_ == 1)
            // Hero 4: only the two old men may share the boat.
            p.clickable = hero_ != 4 || (Kind(clicked) == kAcrossElder && Kind(j) == kAcrossElder);
        else
            p.clickable = false;
    }
}

bool CAcrossGameRules::MayLeave() const {
    if (passengers_ <= 0) return false;
    // Hero 6's boat leaves only with an old man aboard; for the others one passenger of any kind
    // is enough.
    if (hero_ != 6) return true;
    for (int j = 0; j < count_; ++j)
        if (Seat(j) >= 0 && Kind(j) == kAcrossElder) return true;
    return false;
}

bool CAcrossGameRules::Cross() {
    if (!MayLeave()) return false;
    ++crossings_;
    for (int j = 0; j < count_; ++j) {
        SPerson& p = people_[Index(j)];
        if (p.seat >= 0) {
            // The flip needs the two banks to be numbered 0 and 1. Passengers count as ashore from
            // here on, so IsRuleBroken can judge by the banks alone.
            p.bank = 1 - p.bank;
            p.seat = -1;
        }
        // Nobody can be clicked during the crossing. Judge opens the boat's new bank again once
        // the trip is found to be in order.
        p.clickable = false;
    }
    boatSide_ = 1 - boatSide_;
    passengers_ = 0;
    return true;
}

bool CAcrossGameRules::IsRuleBroken() const {
    if (hero_ != 5 && hero_ != 6) return false;
    for (int bank : {kAcrossRightBank, kAcrossLeftBank}) {
        std::array<int, 3> kinds{};
        for (int j = 0; j < count_; ++j)
            if (Bank(j) == bank) ++kinds[static_cast<std::size_t>(std::clamp(Kind(j), 0, 2))];
        // A bank breaks the rule when its women are outnumbered by men; a bank without women is
        // fine. From three and three, sending two women first leaves one woman with three men,
        // while sending a man and a woman leaves two and two.
        if (hero_ == 5 && kinds[kAcrossWoman] > 0 && kinds[kAcrossWoman] < kinds[kAcrossMan])
            return true;
        // This asks for exactly one man and one woman without the old man. If he takes a man over
        // first, the other man and the woman stay behind and the rule is broken; if he goes alone,
        // two men and the woman stay and it is not.
        if (hero_ == 6 && kinds[kAcrossMan] == 1 && kinds[kAcrossWoman] == 1 &&
            kinds[kAcrossElder] == 0)
            return true;
    }
    return false;
}

// Besides giving the verdict, this makes the people on the boat's bank clickable when the game
// goes on, so the view must copy the flags with ApplyClickable afterwards.
CAcrossGameRules::Judgement CAcrossGameRules::Judge() {
    bool allAcross = true;
    for (int j = 0; j < count_; ++j)
        allAcross = allAcross && Bank(j) == kAcrossLeftBank;
    if (allAcross) return Judgement::Won;
    if (IsRuleBroken()) return Judgement::Broken;
    for (int j = 0; j < count_; ++j) {
        SPerson& p = people_[Index(j)];
        if (p.bank == boatSide_) p.clickable = true;
    }
    return Judgement::GoOn;
}

// ---- a person ----

CAcrossGameCharacterPushButton::~CAcrossGameCharacterPushButton() = default;

int CAcrossGameCharacterPushButton::Create(SPoint at, const SAcrossCast& cast, int kindLabel,
                                           int id, CView* parent) {
    name_ = CastName(cast);
    // The kind is also the index into the labels, so it is clamped to that table.
    kind_ = std::clamp(kindLabel, 0, static_cast<int>(kKindLabels.size()) - 1);
    if (!CreateInRect({at.x, at.y, at.x + kPersonSize.cx, at.y + kPersonSize.cy}, cast.figure,
                      kBankLayer, id, parent))
        return 0;
    ActivateView();
    PlaceAt(at);
    return 1;
}

int CAcrossGameCharacterPushButton::Detach() {
    // A balloon opened by OnHover is closed here too, since a button removed under the pointer may
    // get no leaving call.
    if (IsHovered()) HideTipBalloon();
    return CCharacterPushButton::Detach();
}

std::string CAcrossGameCharacterPushButton::TipText() const {
    std::array<char, 128> text{};
    FormatInto(text, "%s\n%s", name_.c_str(), kKindLabels[static_cast<std::size_t>(kind_)]);
    return text.data();
}

void CAcrossGameCharacterPushButton::OnHover(int entered) {
    CCharacterPushButton::OnHover(entered);
    if (entered)
        ShowTipBalloon(TipText().c_str(), GetScreenPosition(), kTipPlacement, kTipColour, kTipLayer,
                       nullptr);
    else
        HideTipBalloon();
}

void CAcrossGameCharacterPushButton::SetClickable(bool on) {
    clickable_ = on;
}

void CAcrossGameCharacterPushButton::WalkTo(SPoint target, int frames, int seat) {
    target_ = target;
    timer_ = frames;
    const int x = CRectView::GetRect().left;
    CCharacter& figure = GetCharacter();
    // A figure turns toward its target; when the x is the same it keeps the way it faces.
    if (x != target.x) figure.SetMirror(x < target.x ? 1 : 0);
    // Seat 0 gets layer 5 and seat 1 layer 4, both apart from the bank's 3. A seat 2 would fall on
    // the bank's layer.
    figure.SetLayer(seat < 0 ? kBankLayer : static_cast<std::uint32_t>(5 - seat));
}

void CAcrossGameCharacterPushButton::PlaceAt(SPoint at) {
    target_ = at;
    timer_ = -1;
    Land();
    MoveTo(at);
    CCharacter& figure = GetCharacter();
    figure.SetMirror(0);
    figure.SetLayer(kBankLayer);
}

// Called once a frame. It returns true only on the frame of arrival, which is the view's cue to
// send a rider up the bank; a walk given F frames arrives on step F + 1.
bool CAcrossGameCharacterPushButton::Step(int bank) {
    if (timer_ < 0) return false;
    if (timer_ > 0) {
        const SRect& at = CRectView::GetRect();
        MoveTo(Lerp({at.left, at.top}, target_, timer_));
        --timer_;
        return false;
    }
    MoveTo(target_);
    timer_ = -1;
    GetCharacter().SetMirror(bank == kAcrossLeftBank ? 1 : 0);
    return true;
}

// ---- the boat ----

int CShipSurfaceSprite::Create(std::uint32_t layer) {
    if (!LoadPackImage(kPicturePack, kBoatPicture, false)) return 0;
    SetColorKey(MatchColor({0, 0}, -1));
    target_ = {kRightX, kY};
    return Show({kRightX, kY, kRightX + GetWidth(), kY + GetHeight()}, layer);
}

void CShipSurfaceSprite::SailTo(int side, int frames) {
    target_ = {side == kAcrossLeftBank ? kLeftX : kRightX, kY};
    timer_ = frames;
}

void CShipSurfaceSprite::PlaceAt(int side) {
    // A frame count of -1 sets the target without starting a voyage, and MoveTo then puts the boat
    // there at once.
    SailTo(side, -1);
    MoveTo(target_);
}

void CShipSurfaceSprite::Update() {
    if (timer_ < 0) return;
    if (timer_ > 0) {
        const SRect& at = GetScreenRect();
        MoveTo(Lerp({at.left, at.top}, target_, timer_));
        --timer_;
        return;
    }
    MoveTo(target_);
    timer_ = -1;
}

// ---- the screen ----

CAcrossGameView::~CAcrossGameView() {
    CAcrossGameView::Release();
}

SPoint CAcrossGameView::BankPlace(int i, int bank) const {
    if (bank == kAcrossLeftBank) return {96 + 20 * i, 168};
    // Hero 5's six people start further left so that the row ends where a row of four does: 424 +
    // 6 * 20 = 544 and 464 + 4 * 20 = 544. Each person keeps his own place on a bank, whoever else
    // is there.
    return {(rules_.Hero() == 5 ? 424 : 464) + 20 * i, 168};
}

SPoint CAcrossGameView::BoardingPlace(int side, int seat) {
    // Seat 0 is the front one in the direction of travel. Together with ArrivingPlace each rider
    // covers the same 344 pixels: from the right bank seat 0 goes from 462 to 118 and seat 1 from
    // 502 to 158.
    return side == kAcrossLeftBank ? SPoint{158 - 40 * seat, 203} : SPoint{462 + 40 * seat, 203};
}

SPoint CAcrossGameView::ArrivingPlace(int side, int seat) {
    return side == kAcrossLeftBank ? SPoint{118 + 40 * seat, 203} : SPoint{502 - 40 * seat, 203};
}

CAcrossGameCharacterPushButton* CAcrossGameView::Person(int i) const {
    return i >= 0 && i < kAcrossMaxPeople ? people_[static_cast<std::size_t>(i)] : nullptr;
}

int CAcrossGameView::CreateGame() {
    if (!CSurfaceSpriteView::Create(kViewLayer, {0, 0, 640, 480}, 0, nullptr)) return 0;
    CSurface background;
    if (!background.LoadPackImage(kPicturePack, kBackgroundPicture, false)) return 0;
    CopySurface(&background, nullptr, nullptr);
    ScreenEffect().GetTipBalloon().EnterScreen();
    // Records that EnterScreen was called, so that Release pairs it with exactly one LeaveScreen
    // even if creation fails further on.
    tipsEntered_ = true;
    rules_.SetHero(GetGameContext().CurrentHero());
    boat_ = std::make_unique<CShipSurfaceSprite>();
    if (!boat_->Create(kBoatLayer)) return 0;
    for (int i = 0; i < rules_.Count(); ++i) {
        auto* person = new CAcrossGameCharacterPushButton();
        const SAcrossCast& cast = rules_.Cast(i);
        if (!person->Create(BankPlace(i, kAcrossRightBank), cast, cast.kind, i, this)) {
            delete person;
            return 0;
        }
        people_[static_cast<std::size_t>(i)] = person;
    }
    for (const auto& [id, rect, caption] :
         {std::tuple{kGoButton, kGoRect, "GO"}, std::tuple{kGiveUpButton, kGiveUpRect, "放棄"},
          std::tuple{kRestartButton, kRestartRect, "重來"}}) {
        auto* button = new CSurfaceSpriteStringButton();
        if (!button->Create(kButtonLayer, rect, id, this, caption, true)) {
            delete button;
            return 0;
        }
        if (id != kGoButton) button->ActivateView();
    }
    crossingTimer_ = -1;
    buttonTimer_ = -1;
    return 1;
}

void CAcrossGameView::Release() {
    people_.fill(nullptr);
    CMiniGameView::Release();
    boat_.reset();
    if (tipsEntered_) {
        ScreenEffect().GetTipBalloon().LeaveScreen();
        tipsEntered_ = false;
    }
}

void CAcrossGameView::ApplyClickable() {
    for (int i = 0; i < rules_.Count(); ++i)
        if (CAcrossGameCharacterPushButton* person = Person(i))
            person->SetClickable(rules_.IsClickable(i));
}

void CAcrossGameView::HideGo() {
    CView* go = FindChild(kGoButton);
    if (go == nullptr) return;
    // Read before the button is deactivated, which may change the focus. The restart button takes
    // it over so that the keyboard still has a target.
    const bool focused = GetFocusChild() == go;
    go->DeactivateView();
    if (focused) SetFocus(FindChild(kRestartButton));
}

void CAcrossGameView::ClickPerson(int i) {
    // The old seats show who else has to move: if the passenger in seat 0 gets off, the one in
    // seat 1 slides to seat 0 and must walk as well.
    std::array<int, kAcrossMaxPeople> seats{};
    for (int j = 0; j < rules_.Count(); ++j)
        seats[static_cast<std::size_t>(j)] = rules_.Seat(j);
    if (!rules_.Click(i)) return;
    const int side = rules_.BoatSide();
    for (int j = 0; j < rules_.Count(); ++j) {
        const int seat = rules_.Seat(j);
        if (j != i && seat == seats[static_cast<std::size_t>(j)]) continue;
        CAcrossGameCharacterPushButton* person = Person(j);
        if (person == nullptr) continue;
        if (seat < 0)
            person->WalkTo(BankPlace(j, rules_.Bank(j)),
                           CAcrossGameCharacterPushButton::kWalkFrames, -1);
        else
            person->WalkTo(BoardingPlace(side, seat), CAcrossGameCharacterPushButton::kWalkFrames,
                           seat);
    }
    ApplyClickable();
    // GO stays hidden for this delay after each click and returns only if MayLeave still agrees,
    // so an emptied boat does not offer it.
    buttonTimer_ = kButtonFrames;
    HideGo();
}

void CAcrossGameView::Cross() {
    // Taken before rules_.Cross, which empties every seat; afterwards nothing would tell who rode
    // or where he sat.
    std::array<int, kAcrossMaxPeople> seats{};
    for (int j = 0; j < rules_.Count(); ++j)
        seats[static_cast<std::size_t>(j)] = rules_.Seat(j);
    if (!rules_.Cross()) return;
    crossingTimer_ = kCrossingFrames;
    // A boat on its way cannot be sent again.
    HideGo();
    const int side = rules_.BoatSide();
    for (int j = 0; j < rules_.Count(); ++j) {
        const int seat = seats[static_cast<std::size_t>(j)];
        CAcrossGameCharacterPushButton* person = Person(j);
        if (seat < 0 || person == nullptr) continue;
        person->Ride(seat);
        person->WalkTo(ArrivingPlace(side, seat), CAcrossGameCharacterPushButton::kRideFrames,
                       seat);
    }
    ApplyClickable();
    // The boat gets the same number of frames as its riders, so they travel together.
    if (boat_) boat_->SailTo(side, CAcrossGameCharacterPushButton::kRideFrames);
}

void CAcrossGameView::JudgeCrossing() {
    switch (rules_.Judge()) {
        case CAcrossGameRules::Judgement::Won:
            EndModal(1);
            break;
        case CAcrossGameRules::Judgement::Broken:
            if (GetPersonTable().GetPersonRecord(kJudge) != nullptr)
                GetPresenter().TalkMessage(kJudge, kRuleBrokenMessage, {});
            Restart();
            break;
        case CAcrossGameRules::Judgement::GoOn:
            ApplyClickable();
            break;
    }
}

void CAcrossGameView::Restart() {
    rules_.Restart();
    // Zero rather than -1 makes the next Update judge the starting position. That breaks no rule
    // (hero 5 has three and three, hero 6 two men on the bank), so it ends in GoOn and refreshes
    // who may be clicked.
    crossingTimer_ = 0;
    buttonTimer_ = 0;
    for (int i = 0; i < rules_.Count(); ++i)
        if (CAcrossGameCharacterPushButton* person = Person(i))
            person->PlaceAt(BankPlace(i, kAcrossRightBank));
    ApplyClickable();
    if (boat_) boat_->PlaceAt(kAcrossRightBank);
    HideGo();
}

void CAcrossGameView::Update() {
    CMiniGameView::Update();
    for (int i = 0; i < rules_.Count(); ++i) {
        CAcrossGameCharacterPushButton* person = Person(i);
        // Step has to come before IsRiding: it moves everyone, while the riding test matters only
        // on arrival. Someone who has just walked to his seat stops here and waits in the boat.
        if (person == nullptr || !person->Step(rules_.Bank(i)) || !person->IsRiding()) continue;
        // Landed: off the boat and up the bank.
        person->Land();
        person->WalkTo(BankPlace(i, rules_.Bank(i)), CAcrossGameCharacterPushButton::kWalkFrames,
                       -1);
    }
    if (!IsRunningModal()) return;
    if (crossingTimer_ == 0) {
        // Cleared before judging, because a broken rule calls Restart, which sets the timer to 0
        // for a fresh judgement; clearing it afterwards would lose that.
        crossingTimer_ = -1;
        JudgeCrossing();
    } else if (crossingTimer_ > 0) {
        --crossingTimer_;
    }
    if (buttonTimer_ == 0) {
        buttonTimer_ = -1;
        if (rules_.MayLeave())
            if (CView* go = FindChild(kGoButton)) go->ActivateView();
    } else if (buttonTimer_ > 0) {
        --buttonTimer_;
    }
}

int CAcrossGameView::OnChildCommand(CView* child, int id, const STriggerState&) {
    if (!IsRunningModal()) return 1;
    if (id == kRestartButton) {
        Restart();
    } else if (id == kGiveUpButton) {
        EndModal(0);
    } else if (id == kGoButton) {
        // A GO command from a button that is hidden again is ignored.
        if (child == nullptr || child->IsShown()) Cross();
    } else if (id >= 0 && id < rules_.Count()) {
        // People use their cast index as command id; Click refuses those who may not move now.
        ClickPerson(id);
    }
    return 1;
}

int RunAcrossGame() {
    CAcrossGameView view;
    return RunMiniGameView(view);
}

}  // namespace nv7
