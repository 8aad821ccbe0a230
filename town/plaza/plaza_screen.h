#pragma once
// The plaza's animated square: the background, foreground and frame pictures in the town
// picture window, the hero's figure, the crowd walking between the stalls (CPlazaSylphid, one
// step a frame), the missionary's figure and a passer-by who can be clicked. The screen is the
// stage the plaza's rules move: every scripted walk is a run of displayed frames with input
// dispatch held off, and a figure lower on the screen is drawn in front.
//
// Everything the screen makes is released by Release, on every way out of the plaza.

#include <array>
#include <cstdint>
#include <memory>

#include "core/bitmap.h"
#include "town/plaza/plaza_rules.h"
#include "ui/display/display_manager.h"
#include "ui/figures/character.h"
#include "ui/sprites/flat_sprite.h"
#include "ui/views/view.h"

#if NV7_EDITION == NV7_ENHANCED

namespace nv7 {

class CPlazaScreen;
class CPlazaView;

inline constexpr int kPlazaCrowdMax = 10;
inline constexpr int kPasserById = 10;
// The line figures walk on, the line in front of the stalls, and the two edges of the square.
inline constexpr int kPlazaWalkY = 183;
inline constexpr int kPlazaStallY = 163;
inline constexpr int kPlazaLeftEdge = -56;
inline constexpr int kPlazaRightEdge = 536;

// Stall k's rectangle (80 x 48).
SRect PlazaStallRect(int stall);

// A modal view over the plaza for the length of the brawl, so that its buttons take no input.
class CDummyTopView final : public CView {
public:
    int IsModal() override { return 1; }
};

class CPlazaSylphid final : public CSylphid {
public:
    enum State : int { kUp = 0, kRight = 1, kDown = 2, kLeft = 3, kStanding = 4 };
    enum Direction : int { kWalksRight = 1, kWalksLeft = 3, kStopped = 4 };

    struct SWalker {
        int state = kStanding;
        int targetX = 0;
        int targetY = 0;
        int wait = 0;
    };

    CPlazaSylphid(CPlazaView& view, CPlazaScreen& screen) : view_(view), screen_(screen) {}
    ~CPlazaSylphid() override;

    void Start();
    void Stop();
    void OnFrame() override;

    void Gather(std::span<const SPoint> points, bool half);
    void GatherAroundMissionary();
    void GatherToCentre();
    void GatherHalfToCentre();
    void Disperse();
    void RingAround();
    void Gesture(int relieved);

    // The passer-by comes now (the 1-in-1000 draw of a frame, made sure).
    void BringPasserBy();
    void AllowPassersBy(bool on) { passersAllowed_ = on ? 1 : 0; }
    int PassersByAllowed() const { return passersAllowed_; }
    int IsWalking() const { return walking_; }
    int GetCrowdSize() const { return crowd_; }
    const SWalker& GetWalker(int i) const { return walkers_[static_cast<std::size_t>(i)]; }
    CCharacter* GetFigure(int i) { return figures_.GetSlot(i); }
    SPoint GetPosition(int i) const { return positions_[static_cast<std::size_t>(i)]; }
    int GetPasserByPerson() const { return passerPerson_; }
    int GetPasserByFigure() const { return passerFigure_; }
    int GetPasserByDirection() const { return passerDirection_; }
    void SetPasserByDirection(int direction) { passerDirection_ = direction; }
    void MarkSpokenTo() { spokenTo_ = 1; }
    int WasSpokenTo() const { return spokenTo_; }

    void Place(int i, SPoint at);

private:
    void NewWalker(int i);
    void MakeStander(int i);
    // 1 when the walker changed state.
    int StepWalker(int i);
    void StepPasserBy();
    // The first n figures walk to the points in 15 frames.
    void WalkCrowdTo(std::span<const SPoint> points, int n);

    CPlazaView& view_;
    CPlazaScreen& screen_;
    int walking_ = 1;
    int passersAllowed_ = 0;
    CCharacterManager figures_;
    int crowd_ = 0;
    std::array<SWalker, kPlazaCrowdMax> walkers_{};
    std::array<SPoint, kPlazaCrowdMax> positions_{};
    int passerPerson_ = 0;
    int passerFigure_ = 50;
    int passerDirection_ = kStopped;
    int spokenTo_ = 0;
};

class CPlazaScreen : public CPlazaStage {
public:
    explicit CPlazaScreen(CTownScene* scene) : CPlazaStage(scene) {}
    ~CPlazaScreen() override;

    int Create(CPlazaView& view, std::uint32_t layer);
    void Release();
    void SortByDepth();

    // ---- the hero's walks ----
    void WalkIn() override;
    void WalkOut();
    void WalkToStall(int stall);
    void ApproachPasserBy();
    void MoveHero(SPoint from, SPoint to, int frames);
    // The figure walks from one point to the other in `frames` displayed frames.
    void MoveFigure(CCharacter& figure, SPoint from, SPoint to, int frames);
    void FaceHero(int mirror);

    // ---- the stage of the rules ----
    void GatherToCentre() override;
    void GatherHalfToCentre() override;
    void Disperse() override;
    void Gesture(int relieved) override;
    void MissionaryLeaves(SPoint exit) override;
    void ClientArrives(int figure) override;
    void ClientLeaves() override;
    void BrawlBegins() override;
    void FighterArrives(int person) override;
    void FightersFaceOff(bool separateFighter) override;
    void PlayRound(bool fighterHits) override;
    void BrawlEnds(bool separateFighter) override;

    // The missionary's figure stands beside the hero until he leaves.
    void ShowMissionary();
    // The passer-by comes as a clickable figure at the point; none stays.
    void ShowPasserBy(int figure, SPoint at, int mirror);
    void RemovePasserBy();
    CCharacterPushButton* GetPasserBy() const { return passerBy_.get(); }
    SPoint GetPasserByPosition() const;

    CCharacter& GetHero() { return hero_; }
    SPoint GetHeroPosition() const { return heroAt_; }
    CCharacter* GetMissionary() const { return missionary_.get(); }
    CPlazaSylphid* GetCrowd() const { return crowd_.get(); }
    std::uint32_t GetLayer() const { return layer_; }
    CSurfaceSprite* GetOverlay() const { return overlay_.get(); }
    const CBitmap* GetHeroPicture() const { return heroPicture_.get(); }

private:
    void PlaceHero(SPoint at);
    void ShowFigureAt(CCharacter& figure, int figureNumber, std::uint32_t layer, SPoint at,
                      int mirror);

    CPlazaView* view_ = nullptr;
    std::uint32_t layer_ = 2;
    std::unique_ptr<CSurfaceSprite> overlay_;
    std::unique_ptr<CSurfaceSprite> background_;
    std::unique_ptr<CSurfaceSprite> foreground_;
    std::unique_ptr<CPlazaSylphid> crowd_;
    CCharacter hero_;
    // The hero's own picture (entry 18 of his figure's pack), drawn over his figure's sheet
    // whenever he turns to walk; none when the pack lacks it.
    std::unique_ptr<CBitmap> heroPicture_;
    SPoint heroAt_{kPlazaRightEdge, kPlazaWalkY};
    std::unique_ptr<CCharacter> missionary_;
    SPoint missionaryAt_{};
    std::unique_ptr<CCharacterPushButton> passerBy_;
    // The fighter who comes in for the hero, the client who comes to meet him.
    std::unique_ptr<CCharacter> visitor_;
    SPoint visitorAt_{};
    std::unique_ptr<CDummyTopView> blocker_;
};

// Displayed frames with input dispatch held off; fewer when the program quits.
void PassPlazaFrames(int frames);

}  // namespace nv7

#endif
