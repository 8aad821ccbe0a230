#pragma once
// Game 2, the ferry crossing: a group stands on the right bank and a boat for two must bring
// them all to the left bank. Who is in the group and what may not happen depends on the hero
// being played: with hero 4 a man always crosses alone while the two old men may cross together;
// with hero 5 the women may never be outnumbered by the men on a bank; with hero 6 the old man
// rows every crossing and the woman may never be left with one man alone. A broken rule makes
// person 186 say message 3493 and everything starts again. Event counter 3 gets the crossings
// since the last restart.
//
// The rules (CAcrossGameRules) run without pixels; the screen walks the figures to their places,
// moves the boat over 40 frames, judges a crossing 50 frames after "GO" and shows "GO" 9 frames
// after the last boarding when the boat may leave.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "minigames/mini_game_view.h"
#include "ui/figures/character.h"
#include "ui/sprites/flat_sprite.h"

namespace nv7 {

inline constexpr int kAcrossMaxPeople = 6;
inline constexpr int kAcrossBoatSeats = 2;
// Person kinds.
inline constexpr int kAcrossMan = 0;
inline constexpr int kAcrossWoman = 1;
inline constexpr int kAcrossElder = 2;
// Banks and boat sides.
inline constexpr int kAcrossRightBank = 0;
inline constexpr int kAcrossLeftBank = 1;

// One of the group: figure, kind, and whose first name is shown (or a fixed name).
struct SAcrossCast {
    int figure;
    int kind;
    int person;
    const char* name;
};

class CAcrossGameRules {
public:
    enum class Judgement { Won, Broken, GoOn };

    explicit CAcrossGameRules(int hero = 0) { SetHero(hero); }

    // The group of the hero being played, everybody back on the right bank.
    void SetHero(int hero);
    static std::span<const SAcrossCast> CastOf(int hero);
    int Hero() const { return hero_; }
    int Count() const { return count_; }
    const SAcrossCast& Cast(int i) const { return cast_[Index(i)]; }
    int Kind(int i) const { return Cast(i).kind; }
    int Bank(int i) const { return people_[Index(i)].bank; }
    int Seat(int i) const { return people_[Index(i)].seat; }
    bool IsClickable(int i) const { return people_[Index(i)].clickable; }
    int BoatSide() const { return boatSide_; }
    int Passengers() const { return passengers_; }
    int Crossings() const { return crossings_; }

    // A person boards or leaves the boat, and who on the boat's bank may board next is decided
    // anew. False (nothing changes) for a person who may not be clicked now.
    bool Click(int i);
    // Whether "GO" may be shown: anyone aboard, and with hero 6 the old man among them.
    bool MayLeave() const;
    // The boat and its riders go to the other bank; nobody may be clicked until the crossing is
    // judged. False when the boat may not leave.
    bool Cross();
    // After a crossing: all on the left bank wins; a broken rule restarts; otherwise the people
    // on the boat's bank may board.
    Judgement Judge();
    bool IsRuleBroken() const;
    void Restart();

private:
    struct SPerson {
        int bank = kAcrossRightBank;
        int seat = -1;
        bool clickable = true;
    };
    static std::size_t Index(int i);
    void DecideClickable(int clicked);

    int hero_ = 0;
    int count_ = 0;
    std::array<SAcrossCast, kAcrossMaxPeople> cast_{};
    std::array<SPerson, kAcrossMaxPeople> people_{};
    int boatSide_ = kAcrossRightBank;
    int passengers_ = 0;
    int crossings_ = 0;
};

// A clickable person figure of 20 x 40 that walks to its places; hovering shows its name and
// kind.
class CAcrossGameCharacterPushButton final : public CCharacterPushButton {
public:
    static constexpr int kWalkFrames = 8;
    static constexpr int kRideFrames = 40;

    ~CAcrossGameCharacterPushButton() override;
    // The figure at the point, shown and clickable.
    int Create(SPoint at, const SAcrossCast& cast, int kindLabel, int id, CView* parent);
    int IsSelectable() override { return clickable_ ? 1 : 0; }
    int HitTest(SPoint point) override { return clickable_ ? CRectView::HitTest(point) : 0; }
    void OnHover(int entered) override;
    int Detach() override;

    void SetClickable(bool on);
    // Heads for the point in the frames: on a bank at layer 3, in seat s of the boat at 5 - s.
    void WalkTo(SPoint target, int frames, int seat);
    // Stands there at once, facing right, on the right bank.
    void PlaceAt(SPoint at);
    // One frame of the walk; true when it ended this frame.
    bool Step(int bank);
    bool IsWalking() const { return timer_ >= 0; }
    const std::string& GetName() const { return name_; }
    std::string TipText() const;

    // The crossing: riding in its seat until the boat lands.
    void Ride(int seat) {
        riding_ = true;
        rideSeat_ = seat;
    }
    void Land() {
        riding_ = false;
        rideSeat_ = -1;
    }
    bool IsRiding() const { return riding_; }
    int GetRideSeat() const { return rideSeat_; }

private:
    bool riding_ = false;
    int rideSeat_ = -1;
    std::string name_;
    int kind_ = 0;
    bool clickable_ = true;
    int timer_ = -1;
    SPoint target_;
};

// The boat: "EvItem.nv7" picture 15 at layer 10, at x = 444 on the right bank and x = 100 on the
// left.
class CShipSurfaceSprite final : public CSurfaceSprite {
public:
    static constexpr int kRightX = 444;
    static constexpr int kLeftX = 100;
    static constexpr int kY = 218;

    using CSurfaceSprite::Create;
    int Create(std::uint32_t layer);
    void SailTo(int side, int frames);
    void PlaceAt(int side);
    void Update() override;
    bool IsSailing() const { return timer_ >= 0; }

private:
    int timer_ = -1;
    SPoint target_;
};

class CAcrossGameView final : public CMiniGameView {
public:
    static constexpr int kRestartButton = 20;
    static constexpr int kGiveUpButton = 21;
    static constexpr int kGoButton = 22;
    static constexpr int kCrossingFrames = 50;
    static constexpr int kButtonFrames = 9;

    ~CAcrossGameView() override;
    int CreateGame() override;
    int GameCounter() const override { return rules_.Crossings(); }
    int OnChildCommand(CView* child, int id, const STriggerState& trigger) override;
    // The walks, the boat, the crossing and button timers, once a frame.
    void Update() override;
    void Release() override;

    const CAcrossGameRules& Rules() const { return rules_; }
    CAcrossGameCharacterPushButton* Person(int i) const;
    CShipSurfaceSprite* Boat() const { return boat_.get(); }
    int GetCrossingTimer() const { return crossingTimer_; }
    int GetButtonTimer() const { return buttonTimer_; }

    // Places of person i: on a bank, boarding at the boat's side, arriving with the boat.
    SPoint BankPlace(int i, int bank) const;
    static SPoint BoardingPlace(int side, int seat);
    static SPoint ArrivingPlace(int side, int seat);

private:
    void ClickPerson(int i);
    void Cross();
    void JudgeCrossing();
    void Restart();
    void HideGo();
    void ApplyClickable();

    CAcrossGameRules rules_;
    std::array<CAcrossGameCharacterPushButton*, kAcrossMaxPeople> people_{};
    std::unique_ptr<CShipSurfaceSprite> boat_;
    int crossingTimer_ = -1;
    int buttonTimer_ = -1;
    bool tipsEntered_ = false;
};

int RunAcrossGame();

}  // namespace nv7
